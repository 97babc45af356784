#!/usr/bin/env bash
# The menu's sound check through a PulseAudio null sink: the win chime, then
# three seconds of the music, then the answer in a message box; without a
# sound server the answer comes at once.
source "$(dirname "$0")/lib.sh"
start_pulse

start_xvfb
mkdir -p "$PROG/wav"
sox -n -r 44100 -c 2 "$PROG/wav/bjyy.mp3" synth 6 sine 440 vol 0.3 2>/dev/null
start_app
sleep 1

parec -d nullsink.monitor --file-format=wav "$WORK/check.wav" &
REC_PID=$!
sleep 0.3
# "声音测试" is the fourth item from the bottom.
menu_choose 200 1000 Up Up Up Up Return
box=$(wait_for_window "声音测试" 15) || fail "no answer from the sound check"
kill "$REC_PID"; wait "$REC_PID" 2>/dev/null || true
REC_PID=""
# Peaks of each quarter second: the chime (louder than the music), then at
# least two seconds of the music alone.
length=$(soxi -D "$WORK/check.wav")
peaks=$(for t in $(awk -v n="$length" 'BEGIN{for (t = 0; t + 0.25 <= n; t += 0.25) print t}'); do
    sox "$WORK/check.wav" -n trim "$t" 0.25 stat 2>&1 | awk '/Maximum amplitude/ {print $3}'
done)
echo "$peaks" | awk '
    $1 > 0.5 { chime = 1; music = 0; next }
    chime && $1 > 0.1 && $1 < 0.45 { music++ }
    END { exit !(chime && music >= 8) }' ||
    fail "not the chime then the music: $(echo $peaks)"
key_in_window "$box" Return
wait_gone "声音测试" 5 || fail "answer did not close"

# No sound server: with the music on, the start says so once; then the
# check's answer comes at once.
stop_app
kill "$PULSE_PID"; wait "$PULSE_PID" 2>/dev/null || true
start_app
# (Told where the machine then has no audio output at all, as here without
# the server; a machine with a sound card left has one.)
if told=$(wait_for_window "声音测试" 5); then
    log "told at start-up: no audio output"
    key_in_window "$told" Return
    wait_gone "声音测试" 5 || fail "the start-up word did not close"
    sleep 1
    if wait_for_window "声音测试" 1 >/dev/null; then fail "the start told twice"; fi
fi
before=$(date +%s%N)
menu_choose 200 1000 Up Up Up Up Return
wait_for_window "声音测试" 15 >/dev/null || fail "no answer without a sound server"
elapsed=$((($(date +%s%N) - before) / 1000000))
((elapsed < 4000)) || fail "the answer without a sound server took $elapsed ms"
is_running || fail "program ended"
log "ok"
