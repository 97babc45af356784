#!/usr/bin/env bash
# First start in an empty folder: the files it leaves, what the audience
# sees, and the menu's about and exit.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_app
sleep 1

# Files: config.a holds exactly the size preset; the picture folder exists.
[[ -d "$PROG/奖品图片" ]] || fail "no 奖品图片 folder"
expected=$(printf '[zbt]\r\n界面大小=全屏\r\n' | iconv -f utf-8 -t gb18030 | od -An -tx1)
actual=$(od -An -tx1 "$PROG/config.a")
[[ "$expected" == "$actual" ]] || fail "config.a is not exactly the size preset"

shot=$(screenshot first_start)
# Red background where nothing else is.
[[ "$(pixel "$shot" 100 1000)" == "255,0,0" ]] || fail "background is not red: $(pixel "$shot" 100 1000)"
# The two yellow titles, centred across the screen.
read -r w h x y <<<"$(colour_box "$shot" 0 15 1920 95 '#ffff00')"
[[ -n "${w:-}" ]] || fail "no yellow main title"
centre=$((x + w / 2))
((centre > 940 && centre < 980)) || fail "main title centred at $centre"
read -r w h x y <<<"$(colour_box "$shot" 0 104 1920 56 '#ffff00')"
[[ -n "${w:-}" ]] || fail "no yellow subtitle"
centre=$((x + w / 2))
((centre > 940 && centre < 980)) || fail "subtitle centred at $centre"
# The wheel: centred horizontally at top 160, round (the corners of its
# square stay red, its middle and the middle of its edges do not).
[[ "$(pixel "$shot" 960 410)" != "255,0,0" ]] || fail "no wheel in the middle"
[[ "$(pixel "$shot" 960 164)" != "255,0,0" ]] || fail "wheel does not reach its top edge at 160"
[[ "$(pixel "$shot" 714 410)" != "255,0,0" ]] || fail "wheel does not reach its left edge at 710"
[[ "$(pixel "$shot" 1206 410)" != "255,0,0" ]] || fail "wheel does not reach its right edge at 1210"
[[ "$(pixel "$shot" 705 410)" == "255,0,0" ]] || fail "something left of the wheel"
for corner in "713 163" "1206 163" "713 656" "1206 656"; do
    [[ "$(pixel "$shot" $corner)" == "255,0,0" ]] || fail "wheel corner $corner is not cut round"
done

# Right click, "关于" (second from the bottom), its message, OK.
menu_choose 300 800 Up Up Return
box=$(wait_for_window "自定义Quillaro软件V2.0" 10) || fail "about message did not open"
screenshot about >/dev/null
key_in_window "$box" Return
wait_gone "自定义Quillaro软件V2.0" 5 || fail "about message did not close"
is_running || fail "program ended after about"

# Right click, "退出" (the last item), OK ends the program with 0.
menu_choose 300 800 Up Return
box=$(wait_for_window "确定退出吗？" 10) || fail "no exit question from the menu"
key_in_window "$box" Return
wait_exit 10
[[ "$APP_EXIT" == "0" ]] || fail "exit code $APP_EXIT"
log "ok"
