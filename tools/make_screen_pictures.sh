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
mkdir -p "$DOCS" "$PROG/奖品图片"

prizes=("一等奖|手机|#b71c1c" "二等奖|电饭煲|#e65100" "三等奖|台灯|#1b5e20" "四等奖|水杯|#0d47a1"
        "五等奖|雨伞|#4a148c" "六等奖|毛巾|#006064" "七等奖|纸巾|#3e2723" "幸运奖|红包|#c2185b")
for i in "${!prizes[@]}"; do
    IFS='|' read -r rank name colour <<<"${prizes[$i]}"
    # At twice the slot's size, so the wall has pixels to show.
    convert -size 432x252 "gradient:$colour-#000000" -font Noto-Sans-CJK-SC-Bold -fill '#ffe082' \
        -gravity center -pointsize 60 -annotate +0-56 "$rank" \
        -fill white -pointsize 88 -annotate +0+44 "$name" \
        -quality 92 "$PROG/奖品图片/$((i + 1)).jpg"
done
write_gbk config.a <<'INI'
[zbt]
一=1
名称一=手机
名称二=电饭煲
名称三=台灯
名称四=水杯
名称五=雨伞
名称六=毛巾
名称七=纸巾
名称八=红包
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
