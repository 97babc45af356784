#!/usr/bin/env bash
# The screenshots of the README: a ceremony set up with prize names and no
# pictures, rolling with each highlight style, and a win with its banner.
# Runs the real program under Xvfb (1920 x 1080) and writes the shots, at
# half size, into docs/.
#   bash tools/make_docs_highlights.sh build/quillaro (tools/make_docs_pictures.sh runs it too)
DOCS="$(cd "$(dirname "$0")/.." && pwd)/docs"
source "$(dirname "$0")/../tests/e2e/lib.sh"
mkdir -p "$DOCS"
start_xvfb

# Names only; the box holds two of each prize, drawn by probability.
ceremony() {
    write_gbk config.a <<INI
[zbt]
lx=真
一=2
二=2
三=2
四=2
五=2
六=2
七=2
八=2
名称一=电动车
名称二=二等奖 电饭煲
名称三=微波炉
名称四=蓝牙音箱
名称五=保温杯
名称六=雨伞
名称七=购物袋
名称八=谢谢参与
高亮样式=$1
INI
}

keep() {  # keep SHOT NAME: the shot at half size under docs/
    convert "$1" -resize 50% "$DOCS/$2.png"
    log "wrote docs/$2.png"
}

for style in 经典 光圈; do
    case "$style" in 经典) tag=classic ;; *) tag=halo ;; esac
    ceremony "$style"
    start_app
    sleep 1
    xdotool mousemove 200 1000 sleep 0.3   # focus follows the pointer
    xdotool key space
    sleep 0.8
    keep "$(screenshot "rolling_$tag")" "highlight_${tag}_rolling"
    xdotool key space
    sleep 1.2
    keep "$(screenshot "landed_$tag")" "highlight_${tag}_landed"
    stop_app
done
