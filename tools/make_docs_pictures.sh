#!/usr/bin/env bash
# Makes the README's pictures in docs/ from the real program under Xvfb:
# a ceremony mid-fireworks with prize pictures, the right-click menu and the
# prize settings window, then (tools/make_docs_highlights.sh) both highlight
# styles and the winner banner, and (tools/make_screen_pictures.sh) one
# ceremony on a laptop and on a 4K wall, and (tools/make_console_pictures.sh)
# the operator's console beside the stage. Run it after anything visible changes:
#   bash tools/make_docs_pictures.sh build/quillaro
source "$(dirname "$0")/../tests/e2e/lib.sh"
DOCS="$E2E_DIR/../../docs"
mkdir -p "$DOCS"

make_prize_pictures
write_gbk config.a <<INI
[zbt]
一=1
二=2
三=3
四=5
五=5
六=2
七=3
八=10
$(prize_name_keys)
INI

start_xvfb
start_app
sleep 1.5
xdotool mousemove 200 900 sleep 0.3

# A ceremony: a draw lands and the fireworks go up.
xdotool key space sleep 1.2 key space sleep 1.4
convert "$(screenshot ceremony)" -resize 1280x720 "$DOCS/ceremony.png"
sleep 4

# The right-click menu, opened near the top left so it opens downwards.
xdotool mousemove 300 150 sleep 0.2 click 3 sleep 0.8
convert "$(screenshot menu)" -crop 175x560+293+143 +repage "$DOCS/menu.png"
xdotool key Escape sleep 0.5

# The prize settings window: "奖项设置", then the password window with no
# password set yet.
menu_choose 300 150 Down Return
pw=$(wait_for_window "密码设置！" 10) || fail "password window did not open"
key_in_window "$pw" Return
settings=$(wait_for_window "设置" 10) || fail "prize settings did not open"
sleep 0.8
read -r x y w h < <(window_geometry "$settings")
convert "$(screenshot settings)" -crop "${w}x${h}+${x}+${y}" +repage "$DOCS/prize_settings.png"
log "pictures written to $(cd "$DOCS" && pwd)"

# The highlight styles and the winner banner.
stop_app
bash "$(dirname "$0")/make_docs_highlights.sh" "$QUILLARO_BIN"
bash "$(dirname "$0")/make_screen_pictures.sh" "$QUILLARO_BIN"
bash "$(dirname "$0")/make_console_pictures.sh" "$QUILLARO_BIN"
