#!/usr/bin/env bash
# The Windows build under wine64 on Xvfb, end to end, beside the Linux build:
#   bash tests/wine/test_program.sh PORTABLE_FOLDER LINUX_QUILLARO
# (WINE names wine64; WINEPREFIX a prefix of its own.)
# - a first start in the portable folder (its own folder, as on a USB stick)
#   writes config.a byte for byte as the Linux build's first start does;
# - the stage looks as the Linux build's (a tolerance for font rendering);
# - in an event with prizes (a GBK config.a), a draw started and stopped
#   with Space lands: jieguo.a and 抽奖记录.csv hold it and agree;
# - a second copy in the same folder is refused and ends;
# - the prize settings window opens behind its (empty) password.
# Screenshots stay in the test's folder; QUILLARO_WINE_SHOTS names a folder
# that receives the stage after the win and the prize settings window (the
# README's pictures).
# Exits 77 when wine cannot run here.
source "$(dirname "$0")/../e2e/lib.sh" "$2"
source "$(dirname "$0")/wine_lib.sh"
PORTABLE="$(readlink -f "$1")"
[[ -d "$PORTABLE" ]] || fail "no portable folder at $1"

start_xvfb

# --- the Linux build's first start, for comparison ---------------------------
start_app
sleep 1.5
cp "$PROG/config.a" "$WORK/linux_config.a"
linux_shot=$(screenshot linux_stage)
stop_app

start_wine_here
WIN="$WORK/usb/Quillaro"
mkdir -p "$WORK/usb"
cp -r "$PORTABLE" "$WIN"

# --- first start ----------------------------------------------------------------
launch_windows "$WIN/quillaro.exe"
stage=$(wait_for_window "$MAIN_TITLE" 60) || fail "the Windows build's main window did not appear"
sleep 2
[[ -f "$WIN/config.a" ]] || fail "the Windows build wrote no config.a beside quillaro.exe"
cmp "$WORK/linux_config.a" "$WIN/config.a" ||
    fail "config.a differs: Linux $(od -An -tx1 "$WORK/linux_config.a") Windows $(od -An -tx1 "$WIN/config.a")"
[[ -d "$WIN/奖品图片" ]] || fail "no 奖品图片 folder beside quillaro.exe (a wide-character name)"

# The stage beside the Linux build's: pixels that differ by more than a
# fifth of the range, over the whole screen. Fonts are rendered by another
# engine (and, without the Windows faces, by their stand-ins): about 1 % of
# the screen; a wheel, a picture or a title out of place is far more.
windows_shot=$(screenshot windows_stage)
differing=$(compare -metric AE -fuzz 20% "$linux_shot" "$windows_shot" "$WORK/stage_difference.png" 2>&1 >/dev/null || true)
differing=${differing%%.*}
log "stage: $differing of 2073600 pixels differ from the Linux build's"
[[ "$differing" =~ ^[0-9]+$ ]] || fail "cannot compare the stages: $differing"
((differing < 62000)) || fail "the stage differs from the Linux build's in $differing pixels (stage_difference.png)"

# --- a draw with Space -------------------------------------------------------------
# An event with prizes, their pictures and names, written as an organiser's
# Windows editor would (GBK, CR LF), read on the next start.
stop_app
sleep 1   # its lock on the folder goes with it
PROG="$WIN" make_prize_pictures
{ printf '[zbt]\n界面大小=全屏\n一=2\n五=1\n八=1\n'; prize_name_keys; } | PROG="$WIN" write_gbk config.a
launch_windows "$WIN/quillaro.exe"
stage=$(wait_for_window "$MAIN_TITLE" 60) || fail "the Windows build's main window did not appear again"
sleep 2
xdotool mousemove 200 900 sleep 0.3
key_in_window "$stage" space
sleep 1.5
key_in_window "$stage" space
poll 20 test -s "$WIN/jieguo.a" || fail "no jieguo.a after a draw"
poll 10 test -s "$WIN/抽奖记录.csv" || fail "no 抽奖记录.csv after a draw (a wide-character name)"
python3 - "$WIN/抽奖记录.csv" "$WIN/jieguo.a" <<'PY' || fail "the draw's journal and jieguo.a do not agree"
import csv, io, sys
journal, results = sys.argv[1:]
raw = open(journal, "rb").read()
assert raw.startswith(b"\xef\xbb\xbf") and raw.endswith(b"\r\n"), "journal's mark or line end"
rows = list(csv.reader(io.StringIO(raw[3:].decode("utf-8"), newline="")))
assert len(rows) == 2 and rows[1][2] == "中奖", rows
won = {}
for line in open(results, "rb").read().decode("gb18030").splitlines():
    if "=" in line:
        k, v = line.split("=", 1)
        won[int(k.strip()[1:])] = int(v)
slot = int(rows[1][3])
assert won.get(slot) == 1 and sum(won.values()) == 1, (slot, won)
print("landed on", slot)
PY
sleep 3   # the win moment
win_shot=$(screenshot windows_win)

# --- a second copy in the same folder ------------------------------------------------
first_pid=$APP_PID
launch_windows "$WIN/quillaro.exe"
refusal=$(wait_for_window "Quillaro信息提示" 60) || refusal=""
screenshot windows_second_copy >/dev/null
[[ -n "$refusal" ]] || fail "the second copy showed no refusal"
key_in_window "$refusal" Return
wait_exit 20
[[ "$APP_EXIT" != "running" ]] || fail "the second copy did not end"
[[ "$APP_EXIT" != 0 ]] || fail "the second copy ended as if it had run"
APP_PID=$first_pid
is_running || fail "the first copy ended"

# --- the prize settings window ------------------------------------------------------
menu_choose 300 800 Down Return
pw=$(wait_for_window "密码设置！" 20) || fail "the password window did not open"
key_in_window "$pw" Return
settings=$(wait_for_window "设置" 20) || fail "the prize settings window did not open"
sleep 1
settings_shot=$(screenshot windows_prize_settings)
read -r sx sy sw sh <<<"$(window_geometry "$settings")" || fail "the prize settings window is gone"
key_in_window "$settings" Escape
wait_gone "设置" 10 || fail "the prize settings window did not close"

if [[ -n "${QUILLARO_WINE_SHOTS:-}" ]]; then
    mkdir -p "$QUILLARO_WINE_SHOTS"
    convert "$win_shot" -resize 1280x720 "$QUILLARO_WINE_SHOTS/windows_stage_win.png"
    convert "$settings_shot" -crop "${sw}x${sh}+${sx}+${sy}" +repage "$QUILLARO_WINE_SHOTS/windows_prize_settings.png"
fi
stop_app
log "ok"
