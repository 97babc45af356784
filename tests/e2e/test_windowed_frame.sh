#!/usr/bin/env bash
# The windowed preset under a real window manager: the whole window, frame
# included, is 20 pixels narrower and lower than the screen and lies on it,
# at start-up and when switched to from full screen through the menu.
source "$(dirname "$0")/lib.sh"

write_gbk config.a <<'INI'
[zbt]
界面大小=窗口
INI

start_xvfb
start_wm
start_app
id=$(wait_for_window "$MAIN_TITLE" 10) || fail "main window did not appear"

# Waits until the frame round the main window has settled on "X Y W H".
expect_frame() {
    local want="$1" what="$2" got=""
    for _ in $(seq 1 100); do
        got=$(frame_geometry "$id")
        [[ "$got" == "$want" ]] && return 0
        sleep 0.1
    done
    screenshot "frame_$what" >/dev/null
    fail "$what: whole window at $got, expected $want"
}

# Openbox frames the window: the frame exists, and the inside is smaller.
xprop -id "$id" _NET_FRAME_EXTENTS | grep -q "=" || fail "the window manager gave the window no frame"
expect_frame "0 0 1900 1060" "windowed at start-up"
eval "$(xdotool getwindowgeometry --shell "$id")"
((WIDTH < 1900 && HEIGHT < 1060)) || fail "the inside is ${WIDTH}x${HEIGHT}, as large as the whole window"
screenshot windowed >/dev/null

# Right click, "界面大小" (sixth from the bottom), "全屏" (its first item).
menu_choose 960 900 Up Up Up Up Up Up Right Return
expect_frame "0 0 1920 1080" "full screen"
[[ "$(ini_value config.a zbt 界面大小)" == "全屏" ]] || fail "full screen was not stored"

# And back to "窗口" (its second item).
menu_choose 960 900 Up Up Up Up Up Up Right Down Return
expect_frame "0 0 1900 1060" "windowed from the menu"
[[ "$(ini_value config.a zbt 界面大小)" == "窗口" ]] || fail "windowed was not stored"
is_running || fail "program ended"
log "ok"
