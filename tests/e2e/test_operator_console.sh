#!/usr/bin/env bash
# The operator's console on a laptop beside the projector that carries the
# stage: "Quillaro操作台" opens on the laptop (the primary screen), the
# password window that the stage's menu asks for opens centred there, not in
# front of the audience; Space on the console starts and stops the draw,
# and the console's prize table, state and journal lines show the landing.
# Its start/stop button does as Space does. Moving the stage to the laptop
# from the console's own "显示屏幕" button during a draw sends the console
# to the projector, and back again; the projector unplugged leaves the stage
# alone on the laptop without a console, and plugged in again, both return.
source "$(dirname "$0")/lib.sh"
command -v xrandr >/dev/null || fail "xrandr is missing (x11-xserver-utils)"

XVFB_SCREEN=3286x1080x24 start_xvfb
xrandr --setmonitor '*LAPTOP' 1366/361x768/203+0+0 screen >/dev/null
xrandr --setmonitor PROJ 1920/508x1080/286+1366+0 none
[[ "$(xrandr --listmonitors | grep -c '^ [0-9]:')" == "2" ]] || fail "the X server does not show two monitors"

make_prize_pictures
{
    echo "[zbt]"
    echo "一=3"
    echo "二=2"
    echo "禁用特效=真"
    echo "显示屏幕=PROJ"
    prize_name_keys
} | write_gbk config.a
CONSOLE_LOG="$WORK/console.txt"

# The units won in all (jieguo.a, the two prizes there are).
won_total() {
    local one two
    one=$(ini_value jieguo.a zjjg j1)
    two=$(ini_value jieguo.a zjjg j2)
    echo $((${one:-0} + ${two:-0}))
}

# within ID X Y W H: the window lies on that screen, taking most of it.
within() {
    local id="$1" sx="$2" sy="$3" sw="$4" sh="$5" x y w h
    read -r x y w h < <(window_geometry "$id")
    log "window $id at $x $y ${w}x$h"
    ((x >= sx && y >= sy && x + w <= sx + sw && y + h <= sy + sh && w * 2 > sw && h * 2 > sh))
}

# console_shows TEXT: the console's text holds that line part within 5 s.
console_shows() {
    for _ in $(seq 1 50); do
        grep -qF -- "$1" "$CONSOLE_LOG" 2>/dev/null && return 0
        sleep 0.1
    done
    log "console shows:"; cat "$CONSOLE_LOG" >&2 || true
    return 1
}

start_app QUILLARO_CONSOLE_LOG="$CONSOLE_LOG"
console=$(wait_for_window "Quillaro操作台" 10) || fail "no console with the stage on PROJ"
sleep 1.5
within "$console" 0 0 1366 768 || fail "the console is not on LAPTOP"
stage=$(wait_for_window "$MAIN_TITLE" 5) || fail "no stage"
[[ "$(window_geometry "$stage")" == "1366 0 1920 1080" ]] || fail "the stage is not on PROJ: $(window_geometry "$stage")"
console_shows "待机" || fail "the console does not say 待机"
console_shows "1（手机）	3	0	3" || fail "the console does not list the prizes"
screenshot console_idle >/dev/null

# The stage's menu asks for the password of 奖项设置 on the laptop.
menu_choose 1666 800 Down Return
expect_centred "密码设置！" 0 0 1366 768

# Space on the console: the draw starts, then lands.
key_in_window "$console" space
console_shows "滚动中" || fail "Space on the console did not start the draw"
sleep 0.8
xdotool key space
console_shows "中奖：" || fail "Space on the console did not stop the draw"
sleep 1
won=$(won_total)
[[ "$won" == "1" ]] || fail "the draw from the console did not land once: $won"
console_shows "	中奖	" || fail "the console's journal lines do not show the landing"
# The won prize's row: quantity, won 1, left one less.
if [[ "$(ini_value jieguo.a zjjg j1)" == "1" ]]; then row="1（手机）	3	1	2"; else row="2（电饭煲）	2	1	1"; fi
console_shows "$row" || fail "the console's prize table does not show the win ($row)"
shot=$(screenshot console_landed)

# The big button does as Space does.
read -r cx cy cw ch < <(window_geometry "$console")
xdotool mousemove $((cx + 90)) $((cy + 50)) sleep 0.3 click 1
console_shows "滚动中" || fail "the console's button did not start the draw"
sleep 0.8
xdotool click 1
sleep 1.5
won=$(won_total)
[[ "$won" == "2" ]] || fail "the console's button did not land: $won"

# no_exit_question: the program runs and asks nothing.
no_exit_question() {
    if wait_for_window "确定退出吗？" 1 >/dev/null; then fail "$1 asked the exit question"; fi
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended: $1"
}
# choose_screen N: the Nth screen of the console's own "显示屏幕" button
# (the seventh of its nine buttons along the bottom).
choose_screen() {
    local x y w h downs=()
    read -r x y w h < <(window_geometry "$console")
    for _ in $(seq 1 "$1"); do downs+=(Down); done
    xdotool mousemove $((x + w * 13 / 18)) $((y + h - 25)) sleep 0.3 click 1 sleep 0.6
    xdotool key --delay 120 "${downs[@]}" Return
    sleep 1.5
}

# During a draw, the stage goes to the laptop through the console's own
# button: the console takes the projector; and back. The draw lands after.
key_in_window "$console" space
console_shows "滚动中" || fail "the third draw did not start"
choose_screen 1
no_exit_question "moving the stage to LAPTOP"
[[ "$(window_geometry "$(wait_for_window "$MAIN_TITLE" 5)")" == "0 0 1366 768" ]] || fail "the stage is not on LAPTOP"
within "$console" 1366 0 1920 1080 || fail "the console did not go to PROJ"
[[ "$(ini_value config.a zbt 显示屏幕)" == "LAPTOP" ]] || fail "显示屏幕 was not written"
console_shows "滚动中" || fail "the draw did not go on"
screenshot stage_on_laptop >/dev/null
choose_screen 2
no_exit_question "moving the stage back to PROJ"
[[ "$(window_geometry "$(wait_for_window "$MAIN_TITLE" 5)")" == "1366 0 1920 1080" ]] || fail "the stage is not back on PROJ"
within "$console" 0 0 1366 768 || fail "the console did not come back to LAPTOP"
key_in_window "$console" space
sleep 1.5
won=$(won_total)
[[ "$won" == "3" ]] || fail "the draw that moved twice did not land: $won"

# The projector unplugged: the stage is alone on the laptop and the console
# goes; plugged in again, the stage goes back and the console returns.
xrandr --delmonitor PROJ
sleep 1.5
no_exit_question "unplugging PROJ"
wait_gone "Quillaro操作台" 5 || fail "the console stayed with the stage alone"
[[ "$(window_geometry "$(wait_for_window "$MAIN_TITLE" 5)")" == "0 0 1366 768" ]] || fail "the stage did not come to LAPTOP"
xrandr --setmonitor PROJ 1920/508x1080/286+1366+0 none
console=$(wait_for_window "Quillaro操作台" 10) || fail "the console did not come back"
sleep 1.5
no_exit_question "plugging PROJ in again"
within "$console" 0 0 1366 768 || fail "the console is not on LAPTOP again"
[[ "$(window_geometry "$(wait_for_window "$MAIN_TITLE" 5)")" == "1366 0 1920 1080" ]] || fail "the stage is not on PROJ again"
log "ok"
