#!/usr/bin/env bash
# A ceremony in quantity mode: two units of prize 1 and one of prize 8,
# started and stopped with Space until the box is empty. The music file is
# broken: the draw goes on in silence.
source "$(dirname "$0")/lib.sh"
start_xvfb
mkdir -p "$PROG/wav"
head -c 20000 /dev/urandom >"$PROG/wav/bjyy.mp3"
write_gbk config.a <<'INI'
[zbt]
一=2
八=1
INI
start_app
# A machine without an audio output is told so once, the music being on.
if told=$(wait_for_window "声音测试" 2); then
    log "told at start-up: no audio output"
    key_in_window "$told" Return
    wait_gone "声音测试" 5 || fail "the start-up sound message did not close"
fi
sleep 1
xdotool mousemove 200 900 sleep 0.3   # focus follows the pointer

for round in 1 2 3; do
    xdotool key space
    sleep 0.6
    screenshot "rolling_$round" >/dev/null
    xdotool key space
    sleep 1.5
    during=$(screenshot "fireworks_$round")
    # The landing has happened and the fireworks have gone.
    sleep 2.5
    after=$(screenshot "after_$round")
    # Fireworks drawn over the stage (the landing is in both shots, so only
    # sparks differ; some moments of a show have few), the wheel seen
    # through them.
    sparks=$(compare -metric AE -fuzz 15% "$during" "$after" null: 2>&1 || true)
    ((${sparks%%.*} > 300)) || fail "round $round: no fireworks over the stage ($sparks pixels differ)"
    # Most of the wheel round the hub looks the same through them (a spark
    # may pass over it).
    hidden=$(compare -metric AE -fuzz 20% "$during[200x200+860+310]" "$after[200x200+860+310]" null: 2>&1 || true)
    ((${hidden%%.*} < 10000)) || fail "round $round: wheel hidden by the fireworks ($hidden of 40000 pixels differ)"
done

[[ "$(ini_value jieguo.a zjjg j1)" == "2" ]] || fail "j1 is '$(ini_value jieguo.a zjjg j1)', not 2"
[[ "$(ini_value jieguo.a zjjg j8)" == "1" ]] || fail "j8 is '$(ini_value jieguo.a zjjg j8)', not 1"
for n in 2 3 4 5 6 7; do
    [[ -z "$(ini_value jieguo.a zjjg j$n)" ]] || fail "prize $n was won"
done

# The box is empty: the next start says so.
xdotool key space
box=$(wait_for_window "Quillaro信息提示" 10) || fail "no empty-box message"
key_in_window "$box" Return
wait_gone "Quillaro信息提示" 5 || fail "message did not close"
is_running || fail "program ended"
log "ok"
