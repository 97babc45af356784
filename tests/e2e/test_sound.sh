#!/usr/bin/env bash
# Real playback through a PulseAudio null sink: the background music plays
# while the wheel rolls and stops with the stop press; the win chime plays
# once at the landing.
source "$(dirname "$0")/lib.sh"
start_pulse

start_xvfb
mkdir -p "$PROG/wav"
sox -n -r 44100 -c 2 "$PROG/wav/bjyy.mp3" synth 4 sine 440 vol 0.5 2>/dev/null
write_gbk config.a <<'INI'
[zbt]
一=5
禁用特效=真
INI
start_app
sleep 1
xdotool mousemove 200 900 sleep 0.3

xdotool key space
sleep 0.5
# A loaded machine may take a moment to start the music: listen up to three times.
for _ in 1 2 3; do peak=$(record rolling 1.5); louder "$peak" 0.2 && break; done
louder "$peak" 0.2 || fail "no music while rolling (peak $peak)"
xdotool key space
peak=$(record landing 1.5)
louder "$peak" 0.5 || fail "no win chime at the landing (peak $peak)"
sleep 1
peak=$(record after 1.5)
louder "$peak" 0.02 && fail "sound goes on after the landing (peak $peak)"
[[ "$(ini_value jieguo.a zjjg j1)" == "1" ]] || fail "win not recorded"

# Another music file copied over the old one (quieter, so it can be told
# apart) is what the next start plays.
sox -n -r 44100 -c 2 "$WORK/quiet.mp3" synth 4 sine 660 vol 0.1 2>/dev/null
cp "$WORK/quiet.mp3" "$PROG/wav/bjyy.mp3"
xdotool key space
sleep 0.5
for _ in 1 2 3 4 5; do peak=$(record replaced 1.5); louder "$peak" 0.03 && break; done
louder "$peak" 0.03 || fail "no music after the file was replaced (peak $peak)"
louder "$peak" 0.3 && fail "the old music still plays after the file was replaced (peak $peak)"
xdotool key space
sleep 1.5
[[ "$(ini_value jieguo.a zjjg j1)" == "2" ]] || fail "second win not recorded"
log "ok"
