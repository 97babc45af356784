#!/usr/bin/env bash
# One ceremony's layout (a dragged and enlarged wheel, a moved result
# picture, a moved title) on screens of 1024 x 768, 1366 x 768, 1920 x 1080,
# 2560 x 1440 and 3840 x 2160: after a landing every screen shows the same
# picture, compared as screenshots scaled to one size. With "舞台缩放=假" the 4K screen shows
# the stage pixel for pixel instead.
source "$(dirname "$0")/lib.sh"
mkdir -p "$PROG/奖品图片"
colours=(red orange gold green teal blue purple magenta)
for i in "${!colours[@]}"; do
    convert -size 216x126 "gradient:${colours[$i]}-black" -fill white -draw "circle 108,63 108,20" \
        "$PROG/奖品图片/$((i + 1)).jpg"
done
write_gbk config.a <<'INI'
[zbt]
一=1
禁用特效=真
外形框1左边=160
外形框1顶边=120
计次=2
中奖图片左边=1300
中奖图片顶边=520
主标题顶边=40
INI

shoot() {  # shoot SIZE: the landed stage on a screen of that size, as docs-size PNG
    local size="$1"
    XVFB_SCREEN="${size}x24" start_xvfb
    rm -f "$PROG/jieguo.a"
    start_app
    sleep 1.5
    xdotool mousemove 5 5 sleep 0.3 key space sleep 0.8 key space sleep 1.5
    [[ "$(ini_value jieguo.a zjjg j1)" == "1" ]] || fail "$size: the draw did not land"
    local shot w h
    shot=$(screenshot "stage_$size")
    w=${size%x*}; h=${size#*x}
    # The top 16:9 part, scaled to 960 x 540.
    convert "$shot" -crop "${w}x$((w * 9 / 16))+0+0" +repage -resize 960x540! "$WORK/small_$size.png"
    stop_app
    kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
}

sizes=(1024x768 1366x768 1920x1080 2560x1440 3840x2160)
for size in "${sizes[@]}"; do
    shoot "$size"
done
for size in "${sizes[@]}"; do
    [[ "$size" == 1920x1080 ]] && continue
    differ=$(compare -metric AE -fuzz 15% "$WORK/small_1920x1080.png" "$WORK/small_$size.png" null: 2>&1 || true)
    percent=$((${differ%%.*} * 100 / (960 * 540)))
    log "$size against 1920x1080: $differ pixels differ ($percent %)"
    ((percent < 3)) || fail "$size does not show the same stage ($percent % of pixels differ)"
done
# Without scaling the large screen shows the stage pixel for pixel, in its
# top-left quarter: the difference is plain.
printf '舞台缩放=假\r\n' | iconv -f utf-8 -t gb18030 >>"$PROG/config.a"
shoot 3840x2160
differ=$(compare -metric AE -fuzz 15% "$WORK/small_1920x1080.png" "$WORK/small_3840x2160.png" null: 2>&1 || true)
((${differ%%.*} * 100 / (960 * 540) >= 10)) || fail "舞台缩放=假 still scales the stage"
log "ok"
