#!/usr/bin/env bash
# Ctrl-dragging the main title with the real mouse moves it on screen, stores
# its corner, and the next start draws it at the same place.
source "$(dirname "$0")/lib.sh"

# Pixels of the title's yellow (255, 255, 0) inside a rectangle of a shot.
yellow_count() {
    local shot="$1" x="$2" y="$3" w="$4" h="$5"
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -fuzz 15% \
        -fill black +opaque "rgb(255,255,0)" -fill white -opaque "rgb(255,255,0)" \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}

# Left edge of the yellow inside a band 80 pixels high starting at top $2.
yellow_left() {
    local shot="$1" top="$2" box
    box=$(convert "$shot" -crop "1920x80+0+${top}" +repage -fuzz 15% \
        -fill black +opaque "rgb(255,255,0)" -fill white -opaque "rgb(255,255,0)" -format "%@" info:)
    box="${box#*+}"
    echo "${box%%+*}"
}

# Waits until the main title's text shows in the band starting at top $1
# (the text lies in its upper 80 pixels) and nowhere in the band at top $2.
# Prints the shot.
wait_title_at() {
    local top="$1" elsewhere="$2" shot here there
    for i in $(seq 1 50); do
        shot=$(screenshot "title-$top-$i")
        here=$(yellow_count "$shot" 0 "$top" 1920 80)
        there=$(yellow_count "$shot" 0 "$elsewhere" 1920 80)
        if (( here > 300 && there == 0 )); then echo "$shot"; return 0; fi
        sleep 0.2
    done
    log "yellow pixels: $here at top $top, $there at top $elsewhere"
    return 1
}

# Equal but for a pixel or two of anti-aliasing.
near() { (( $1 - $2 <= 2 && $2 - $1 <= 2 )); }

wait_key() {
    local key="$1"
    for _ in $(seq 1 50); do
        [[ -n "$(ini_value config.a zbt "$key")" ]] && return 0
        sleep 0.1
    done
    return 1
}

quit_app() {
    local main box
    main=$(wait_for_window "$MAIN_TITLE") || fail "no main window to close"
    close_window "$main"
    box=$(wait_for_window "确定退出吗？" 10) || fail "no exit question"
    key_in_window "$box" Return
    wait_exit 10
    [[ "$APP_EXIT" == "0" ]] || fail "the program did not end with 0 but $APP_EXIT"
}

start_xvfb
start_app

# First start: the title lies at 8, 15 across the screen, the subtitle from
# 104 down; below the wheel (which ends at 660) the window is plain red.
shot=$(wait_title_at 15 720) || fail "main title not drawn at the top"
text_left=$(yellow_left "$shot" 15)

# Ctrl held, left button down on the title, moved in steps, released.
xdotool mousemove 968 50 sleep 0.2
xdotool keydown ctrl sleep 0.1 mousedown 1 sleep 0.1 \
    mousemove 900 200 sleep 0.1 mousemove 800 500 sleep 0.1 mousemove 668 750 sleep 0.2 \
    mouseup 1 sleep 0.1 keyup ctrl
wait_key "主标题顶边" || fail "no position stored after the drag"
left=$(ini_value config.a zbt "主标题左边")
top=$(ini_value config.a zbt "主标题顶边")
[[ "$left" == "-292" && "$top" == "715" ]] || fail "stored position $left, $top instead of -292, 715"
# The text is centred across the 1920-pixel title, now 300 pixels to the left.
shot=$(wait_title_at 720 15) || fail "the title is not drawn where it was dropped"
now_left=$(yellow_left "$shot" 720)
near "$now_left" $((text_left - 300)) || fail "title text starts at x $now_left, expected $((text_left - 300))"

quit_app
start_app
shot=$(wait_title_at 720 15) || fail "after a restart the title is not where it was left"
now_left=$(yellow_left "$shot" 720)
near "$now_left" $((text_left - 300)) || fail "after a restart the text starts at x $now_left, expected $((text_left - 300))"
[[ "$(ini_value config.a zbt "主标题左边")" == "-292" ]] || fail "left key changed by the restart"
[[ "$(ini_value config.a zbt "主标题顶边")" == "715" ]] || fail "top key changed by the restart"
quit_app
log "ok"
