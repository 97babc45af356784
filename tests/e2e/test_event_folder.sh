#!/usr/bin/env bash
# Two events kept apart: each started with its own folder (one named by its
# config.a, as a file manager opens it), each drawn once; every file lands in
# its event's folder and none beside the program. A file that is not one of an
# event's own is refused.
source "$(dirname "$0")/lib.sh"
start_xvfb
SPRING="$WORK/春季抽奖"
PARTY="$WORK/年会 2026"   # made by the program, space included
mkdir -p "$SPRING"

# write_gbk and ini_value work in $PROG: point it at an event folder for them.
in_event() { local saved="$PROG"; PROG="$1"; shift; "$@"; PROG="$saved"; }
in_event "$SPRING" write_gbk config.a <<'INI'
[zbt]
二=1
INI

draw_once() {
    APP_ARGS=("$1")
    start_app
    sleep 1
    xdotool mousemove 200 900 sleep 0.3 key space sleep 0.8 key space sleep 1.5
    stop_app
}

draw_once "$SPRING/config.a"
# The party's folder does not exist yet: the first start makes it.
APP_ARGS=("$PARTY")
start_app
stop_app
[[ -d "$PARTY" ]] || fail "the party's folder was not made"
in_event "$PARTY" write_gbk config.a <<'INI'
[zbt]
七=1
INI
draw_once "$PARTY"

[[ "$(in_event "$SPRING" ini_value jieguo.a zjjg j2)" == "1" ]] || fail "the spring draw was not recorded in its folder"
[[ -z "$(in_event "$SPRING" ini_value jieguo.a zjjg j7)" ]] || fail "the party's win landed in the spring folder"
[[ "$(in_event "$PARTY" ini_value jieguo.a zjjg j7)" == "1" ]] || fail "the party draw was not recorded in its folder"
[[ -d "$PARTY/奖品图片" && -d "$SPRING/奖品图片" ]] || fail "no prize picture folder in the event folders"
leftover=$(ls -A "$PROG" | grep -v '^quillaro$' || true)
[[ -z "$leftover" ]] || fail "files beside the program: $leftover"

# A folder that cannot be made is told, and nothing starts.
touch "$WORK/文件"
APP_ARGS=("$WORK/文件/活动")
launch_app
box=$(wait_for_window "Quillaro信息提示" 10) || fail "no message for a folder that cannot be made"
key_in_window "$box" Return
wait_exit 10
[[ "$APP_EXIT" == 1 ]] || fail "the program did not end with 1 after the message (got $APP_EXIT)"
# Any file but the event's own names no folder: the program says so, ends
# with 1 and makes nothing beside the file.
mkdir -p "$WORK/资料"
echo "会议记录" >"$WORK/资料/notes.txt"
APP_ARGS=("$WORK/资料/notes.txt")
launch_app
box=$(wait_for_window "Quillaro信息提示" 10) || fail "no message for a file that is not the event's"
screenshot not_an_event_file >/dev/null
key_in_window "$box" Return
wait_exit 10
[[ "$APP_EXIT" == 1 ]] || fail "the program did not end with 1 after the message (got $APP_EXIT)"
[[ "$(ls -A "$WORK/资料")" == "notes.txt" ]] || fail "made beside notes.txt: $(ls -A "$WORK/资料")"
log "ok"
