#!/usr/bin/env bash
# The Windows build's sound under wine64, through a PulseAudio null sink:
#   bash tests/wine/test_sound.sh PORTABLE_FOLDER
# the music (MCI, looping) plays while the wheel rolls and stops with the
# stop press; the win chime (PlaySoundW) plays at the landing.
# Exits 77 when wine cannot run here.
source "$(dirname "$0")/../e2e/lib.sh" /dev/null
source "$(dirname "$0")/wine_lib.sh"
PORTABLE="$(readlink -f "$1")"
[[ -d "$PORTABLE" ]] || fail "no portable folder at $1"
command -v sox >/dev/null || { log "no sox: skipped"; exit 77; }
start_pulse
start_xvfb
start_wine_here
trap 'stop_pulse; stop_wine' EXIT

WIN="$WORK/usb/Quillaro"
mkdir -p "$WORK/usb"
cp -r "$PORTABLE" "$WIN"
mkdir -p "$WIN/wav"
sox -n -r 44100 -c 2 "$WIN/wav/bjyy.mp3" synth 8 sine 440 vol 0.5 2>/dev/null
PROG="$WIN" write_gbk config.a <<'INI'
[zbt]
一=5
禁用特效=真
INI
launch_windows "$WIN/quillaro.exe"
stage=$(wait_for_window "$MAIN_TITLE" 60) || fail "the main window did not appear"
sleep 2
xdotool mousemove 200 900 sleep 0.3

key_in_window "$stage" space
sleep 0.5
# The media pipeline under wine may take a moment to start: listen up to
# four times.
for _ in 1 2 3 4; do peak=$(record rolling 1.5); louder "$peak" 0.2 && break; done
louder "$peak" 0.2 || fail "no music while rolling (peak $peak)"
key_in_window "$stage" space
peak=$(record landing 1.5)
louder "$peak" 0.5 || fail "no win chime at the landing (peak $peak)"
sleep 1.5
peak=$(record after 1.5)
louder "$peak" 0.02 && fail "sound goes on after the landing (peak $peak)"
poll 10 test -s "$WIN/jieguo.a" || fail "win not recorded"
log "ok"
