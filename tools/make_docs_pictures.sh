#!/usr/bin/env bash
# Makes the README's pictures in docs/ from the real program under Xvfb:
# a ceremony mid-fireworks with prize pictures, the right-click menu and the
# prize settings window, then (tools/make_docs_highlights.sh) both highlight
# styles and the winner banner, and (tools/make_screen_pictures.sh) one
# ceremony on a laptop and on a 4K wall. Run it after anything visible changes:
#   bash tools/make_docs_pictures.sh build/quillaro
source "$(dirname "$0")/../tests/e2e/lib.sh"
DOCS="$E2E_DIR/../../docs"
mkdir -p "$DOCS"

# Eight prize pictures of our own, shaped like the wheel's slots.
mkdir -p "$PROG/奖品图片"
prizes=("一等奖|手机|#b71c1c" "二等奖|电饭煲|#e65100" "三等奖|台灯|#1b5e20" "四等奖|水杯|#0d47a1"
        "五等奖|雨伞|#4a148c" "六等奖|毛巾|#006064" "七等奖|纸巾|#3e2723" "幸运奖|红包|#c2185b")
for i in "${!prizes[@]}"; do
    IFS='|' read -r rank name colour <<<"${prizes[$i]}"
    convert -size 216x126 "gradient:$colour-#000000" -font Noto-Sans-CJK-SC-Bold -fill '#ffe082' \
        -gravity center -pointsize 30 -annotate +0-28 "$rank" \
        -fill white -pointsize 44 -annotate +0+22 "$name" \
        -quality 90 "$PROG/奖品图片/$((i + 1)).jpg"
done
write_gbk config.a <<'INI'
[zbt]
一=1
二=2
三=3
四=5
五=5
六=2
七=3
八=10
名称一=手机
名称二=电饭煲
名称三=台灯
名称四=水杯
名称五=雨伞
名称六=毛巾
名称七=纸巾
名称八=红包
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
