#!/usr/bin/env bash
# The same ceremony on a 1366 x 768 laptop and a 3840 x 2160 wall, from the
# real program under Xvfb: one layout (a dragged, enlarged wheel, a moved
# result picture, prize pictures of our own), a landing with its banner.
# Writes into docs/:
#   screen_1366x768.png            the laptop's whole screen, as it is
#   screen_3840x2160.png           the wall's whole screen, at half size
#   screen_3840x2160_detail.png    a part of the wall at its own pixels
#   bash tools/make_screen_pictures.sh build/quillaro (tools/make_docs_pictures.sh runs it too)
DOCS="$(cd "$(dirname "$0")/.." && pwd)/docs"
source "$(dirname "$0")/../tests/e2e/lib.sh"
mkdir -p "$DOCS"
make_prize_pictures 2  # at twice the slot's size, so the wall has pixels to show
write_gbk config.a <<INI
[zbt]
一=1
$(prize_name_keys)
外形框1左边=180
外形框1顶边=150
计次=2
中奖图片左边=1250
中奖图片顶边=380
中奖图片宽度=420
中奖图片高度=245
禁用特效=真
INI

for size in 1366x768 3840x2160; do
    XVFB_SCREEN="${size}x24" start_xvfb
    rm -f "$PROG/jieguo.a"
    start_app
    sleep 1.5
    xdotool mousemove 5 5 sleep 0.3 key space sleep 1.0 key space sleep 2.0
    shot=$(screenshot "screen_$size")
    case "$size" in
    1366x768) cp "$shot" "$DOCS/screen_1366x768.png" ;;
    3840x2160)
        convert "$shot" -resize 50% "$DOCS/screen_3840x2160.png"
        convert "$shot" -crop 1200x800+360+300 +repage "$DOCS/screen_3840x2160_detail.png"
        ;;
    esac
    stop_app
    kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
    log "wrote docs/screen_$size.png"
done
