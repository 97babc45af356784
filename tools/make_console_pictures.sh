#!/usr/bin/env bash
# The operator's console beside the stage, from the real program under Xvfb:
# a laptop (1366 x 768, primary) with the console and a projector
# (1920 x 1080) with the stage, a few draws in, the last one's fireworks up.
# Writes into docs/:
#   console.png                the laptop's whole screen: the console
#   console_and_stage.png      both screens side by side, at half size
#   bash tools/make_console_pictures.sh build/quillaro (tools/make_docs_pictures.sh runs it too)
DOCS="$(cd "$(dirname "$0")/.." && pwd)/docs"
source "$(dirname "$0")/../tests/e2e/lib.sh"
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
显示屏幕=PROJ
$(prize_name_keys)
INI

XVFB_SCREEN=3286x1080x24 start_xvfb
xrandr --setmonitor '*LAPTOP' 1366/361x768/203+0+0 screen >/dev/null
xrandr --setmonitor PROJ 1920/508x1080/286+1366+0 none
start_app
console=$(wait_for_window "Quillaro操作台" 10) || fail "no console"
sleep 1.5
# Three draws from the console; the last one's fireworks are up when the
# picture is taken.
for _ in 1 2 3; do
    key_in_window "$console" space
    sleep 1.2
    xdotool key space
    sleep 5
done
key_in_window "$console" space
sleep 1.2
xdotool key space
sleep 2.2
shot=$(screenshot console_and_stage)
convert "$shot" -crop 1366x768+0+0 +repage "$DOCS/console.png"
convert "$shot" -resize 50% "$DOCS/console_and_stage.png"
log "pictures written to $DOCS"
