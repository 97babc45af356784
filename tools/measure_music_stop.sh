#!/usr/bin/env bash
# Measures, on the real program under Xvfb, the time from a stop press to the
# landing while the background music is a broken file (empty, garbage, 2 GB
# of zeros) and with a good one: median and worst over several draws.
#   bash tools/measure_music_stop.sh build/quillaro
source "$(dirname "$0")/../tests/e2e/lib.sh" "${1:-build/quillaro}"
DRAWS="${DRAWS:-6}"
start_xvfb
mkdir -p "$PROG/wav"
write_gbk config.a <<'INI'
[zbt]
一=1000
禁用特效=真
INI

monotonic_ms() { python3 -c 'import time; print(int(time.clock_gettime(time.CLOCK_MONOTONIC) * 1000))'; }

measure() {
    local name="$1"
    rm -f "$WORK/steps"
    start_app QUILLARO_STEP_LOG="$WORK/steps"
    sleep 1
    xdotool mousemove 200 900 sleep 0.3
    local times=()
    for _ in $(seq 1 "$DRAWS"); do
        xdotool key space
        sleep 0.8
        local pressed; pressed=$(monotonic_ms)
        xdotool key space
        sleep 1.5
        local landed; landed=$(tail -1 "$WORK/steps")
        times+=($((landed - pressed)))
    done
    is_running || fail "the program ended during the measurement"
    stop_app
    printf '%s\n' "${times[@]}" | sort -n | awk -v name="$name" '{t[NR]=$1} END {
        printf "%-22s stop to landing over %d draws: median %d ms, worst %d ms\n", name, NR, t[int((NR+1)/2)], t[NR]}'
}

: >"$PROG/wav/bjyy.mp3";                                measure "empty file"
head -c 200000 /dev/urandom >"$PROG/wav/bjyy.mp3";      measure "random garbage"
rm -f "$PROG/wav/bjyy.mp3"; truncate -s 2G "$PROG/wav/bjyy.mp3"; measure "2 GB of zeros"
sox -n -r 44100 -c 2 "$PROG/wav/bjyy.mp3" synth 3 sine 440 2>/dev/null; measure "a good MP3"
