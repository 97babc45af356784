#!/usr/bin/env bash
# The windowed preset under a real window manager: the whole window, frame
# included, is 20 units narrower and lower than the screen and lies on it,
# at start-up and when switched to from full screen through the menu. On a
# 1920 x 1080 screen a unit is a pixel; on a 1366 x 768 laptop the stage is
# shrunk to 0.711 and its view carries the frame.
source "$(dirname "$0")/lib.sh"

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

# on_screen SIZE WINDOWED_W WINDOWED_H
on_screen() {
    local size="$1" ww="$2" wh="$3" w="${1%x*}" h="${1#*x}"
    log "screen $size"
    write_gbk config.a <<'INI'
[zbt]
界面大小=窗口
INI
    XVFB_SCREEN="${size}x24" start_xvfb
    start_wm
    start_app
    id=$(wait_for_window "$MAIN_TITLE" 10) || fail "main window did not appear"

    # Openbox frames the window: the frame exists, and the inside is smaller.
    xprop -id "$id" _NET_FRAME_EXTENTS | grep -q "=" || fail "the window manager gave the window no frame"
    expect_frame "0 0 $ww $wh" "windowed at start-up on $size"
    eval "$(xdotool getwindowgeometry --shell "$id")"
    ((WIDTH < ww && HEIGHT < wh)) || fail "the inside is ${WIDTH}x${HEIGHT}, as large as the whole window"
    screenshot "windowed_$size" >/dev/null

    # Right click, "界面大小" (sixth from the bottom), "全屏" (its first item).
    menu_choose $((w / 2)) $((h * 5 / 6)) Up Up Up Up Up Up Right Return
    expect_frame "0 0 $w $h" "full screen on $size"
    [[ "$(ini_value config.a zbt 界面大小)" == "全屏" ]] || fail "full screen was not stored"

    # And back to "窗口" (its second item).
    menu_choose $((w / 2)) $((h * 5 / 6)) Up Up Up Up Up Up Right Down Return
    expect_frame "0 0 $ww $wh" "windowed from the menu on $size"
    [[ "$(ini_value config.a zbt 界面大小)" == "窗口" ]] || fail "windowed was not stored"
    is_running || fail "program ended"
    stop_app
    kill "$WM_PID" "$XVFB_PID" 2>/dev/null || true
    wait "$WM_PID" "$XVFB_PID" 2>/dev/null || true
    WM_PID="" XVFB_PID=""
}

on_screen 1920x1080 1900 1060
# 1901 x 1060 units at 0.711.
on_screen 1366x768 1352 754
log "ok"
