#!/usr/bin/env bash
# A laptop and a projector side by side, as two RandR monitors of one X
# screen: a stored "显示屏幕=PROJ" opens the stage on the projector, with its
# message boxes centred there; choosing the laptop from the "显示屏幕" menu
# moves the stage there (shrunk to fit), writes the key, its dialogs open
# centred on the laptop, and the draw goes on. Moved back to the projector
# during a draw, and once more to the laptop, the show goes on without an
# exit question; so it does when the projector is unplugged and plugged in
# again during a draw. Without the operator's console ("操作台=假"), as
# here, every window opens on the stage's screen.
source "$(dirname "$0")/lib.sh"
command -v xrandr >/dev/null || fail "xrandr is missing (x11-xserver-utils)"

XVFB_SCREEN=3286x1080x24 start_xvfb
# LAPTOP takes over the server's own output, so only the two remain; the
# star makes it the primary screen.
xrandr --setmonitor '*LAPTOP' 1366/361x768/203+0+0 screen >/dev/null
xrandr --setmonitor PROJ 1920/508x1080/286+1366+0 none
monitors=$(xrandr --listmonitors)
log "$monitors"
[[ "$(grep -c '^ [0-9]:' <<<"$monitors")" == "2" ]] || fail "the X server does not show two monitors"

write_gbk config.a <<'INI'
[zbt]
一=5
禁用特效=真
显示屏幕=PROJ
操作台=假
INI

main_window() { wait_for_window "$MAIN_TITLE" 10 || fail "no main window"; }

start_app
sleep 1.5
geometry=$(window_geometry "$(main_window)")
log "stored PROJ: main window at $geometry"
[[ "$geometry" == "1366 0 1920 1080" ]] || fail "the stage is not on PROJ: $geometry"
shot=$(screenshot on_proj)
laptop_mean=$(convert "$shot" -crop 1366x768+0+0 +repage -colorspace gray -format "%[fx:int(255*mean)]" info:)
proj_mean=$(convert "$shot" -crop 1920x1080+1366+0 +repage -colorspace gray -format "%[fx:int(255*mean)]" info:)
log "mean grey: LAPTOP $laptop_mean, PROJ $proj_mean"
((laptop_mean < 5 && proj_mean > 20)) || fail "the stage is not drawn on PROJ alone"
# "关于", second from the bottom: its message box on PROJ.
menu_choose 1666 800 Up Up Return
expect_centred "自定义Quillaro软件V2.0" 1366 0 1920 1080

# 显示屏幕 is the fifth item from the bottom; the screens open its submenu.
menu_choose 1666 800 Up Up Up Up Up Right Return
sleep 1
geometry=$(window_geometry "$(main_window)")
log "LAPTOP chosen: main window at $geometry"
[[ "$geometry" == "0 0 1366 768" ]] || fail "the stage did not move to LAPTOP: $geometry"
[[ "$(ini_value config.a zbt 显示屏幕)" == "LAPTOP" ]] || fail "显示屏幕 was not written"
screenshot on_laptop >/dev/null
# "奖项设置" asks for its password in a window centred on the laptop.
menu_choose 300 300 Down Return
expect_centred "密码设置！" 0 0 1366 768

xdotool mousemove 300 300 sleep 0.3 key space sleep 0.8 key space sleep 1.5
[[ "$(ini_value jieguo.a zjjg j1)" == "1" ]] || fail "the draw on LAPTOP did not land"

# The next start finds the laptop again.
stop_app
start_app
sleep 1
geometry=$(window_geometry "$(main_window)")
[[ "$geometry" == "0 0 1366 768" ]] || fail "stored LAPTOP opened at $geometry"

# expect_stage_on X Y W H: the stage fills that screen, the program runs and
# no exit question is up.
expect_stage_on() {
    local want="$1" where
    sleep 1.5
    if wait_for_window "确定退出吗？" 1 >/dev/null; then fail "moving the stage asked the exit question"; fi
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended when the stage moved"
    where=$(window_geometry "$(main_window)")
    log "stage at $where"
    [[ "$where" == "$want" ]] || fail "the stage is not at $want: $where"
}

# During a draw: LAPTOP -> PROJ, then PROJ -> LAPTOP; the draw lands after.
# ("声音测试" is greyed while the wheel rolls: 显示屏幕 is the fourth item
# from the bottom the arrow keys reach.)
xdotool mousemove 300 300 sleep 0.3 key space sleep 0.5
menu_choose 300 300 Up Up Up Up Right Down Return
expect_stage_on "1366 0 1920 1080"
[[ "$(ini_value config.a zbt 显示屏幕)" == "PROJ" ]] || fail "显示屏幕 was not written as PROJ"
screenshot back_on_proj >/dev/null
menu_choose 1666 800 Up Up Up Up Right Return
expect_stage_on "0 0 1366 768"
xdotool mousemove 300 300 sleep 0.3 key space sleep 1.5
[[ "$(ini_value jieguo.a zjjg j1)" == "2" ]] || fail "the draw that moved twice did not land"

# On PROJ, during a draw, the projector is unplugged: the laptop stands in;
# plugged in again, the stage goes back to it. The draw goes on and lands.
menu_choose 300 300 Up Up Up Up Up Right Down Return
expect_stage_on "1366 0 1920 1080"
xdotool mousemove 1666 800 sleep 0.3 key space sleep 0.5
xrandr --delmonitor PROJ
expect_stage_on "0 0 1366 768"
xrandr --setmonitor PROJ 1920/508x1080/286+1366+0 none
expect_stage_on "1366 0 1920 1080"
[[ "$(ini_value config.a zbt 显示屏幕)" == "PROJ" ]] || fail "unplugging PROJ changed 显示屏幕"
xdotool mousemove 1666 800 sleep 0.3 key space sleep 1.5
[[ "$(ini_value jieguo.a zjjg j1)" == "3" ]] || fail "the draw through the unplugging did not land"
log "ok"
