#!/usr/bin/env bash
# A ceremony set up with prize names alone, no pictures: three draws land,
# each names its prize in the winner banner below the wheel, the banner goes
# at the next start, and the won counts are kept.
source "$(dirname "$0")/lib.sh"
start_xvfb
write_gbk config.a <<'INI'
[zbt]
一=1
三=1
六=1
名称一=电动车
名称三=二等奖 电饭煲
名称六=雨伞
INI
start_app QUILLARO_BANNER_LOG="$WORK/banner.log"
sleep 1
xdotool mousemove 200 1000 sleep 0.3   # focus follows the pointer

# Gold pixels of the banner's letters in the band below the wheel.
band_gold() {
    read -r w _ <<<"$(colour_box "$1" 0 700 1920 340 '#ffd23c')"
    echo "${w:-0}"
}

for round in 1 2 3; do
    xdotool key space
    sleep 0.6
    rolling=$(screenshot "rolling_$round")
    (($(band_gold "$rolling") < 100)) || fail "round $round: a banner while rolling"
    xdotool key space
    sleep 1.2
    landed=$(screenshot "landed_$round")
    (($(band_gold "$landed") > 600)) || fail "round $round: no banner letters across the band ($(band_gold "$landed") px wide)"
    [[ "$(wc -l <"$WORK/banner.log")" == "$round" ]] || fail "round $round: banner shown $(wc -l <"$WORK/banner.log") times"
    sleep 2.5
done

# Each prize named once, in the order the draws found them.
sort "$WORK/banner.log" >"$WORK/banner.sorted"
printf '%s\n' 恭喜获得二等奖\ 电饭煲 恭喜获得电动车 恭喜获得雨伞 | sort >"$WORK/banner.expected"
cmp -s "$WORK/banner.sorted" "$WORK/banner.expected" || fail "banners: $(tr '\n' '|' <"$WORK/banner.log")"
for n in 1 3 6; do
    [[ "$(ini_value jieguo.a zjjg j$n)" == "1" ]] || fail "j$n is '$(ini_value jieguo.a zjjg j$n)', not 1"
done

# The next start takes the banner away (the box is empty now: it says so).
xdotool key space
box=$(wait_for_window "Quillaro信息提示" 10) || fail "no empty-box message"
after=$(screenshot after_last_start)
(($(band_gold "$after") < 100)) || fail "banner still shown after the next start"
key_in_window "$box" Return
wait_gone "Quillaro信息提示" 5 || fail "message did not close"
is_running || fail "program ended"
log "ok"
