#!/usr/bin/env bash
# Start-up time of the real program under Xvfb: from launch until its main
# window's first frame is painted, median of several runs, each in a fresh
# program directory. Gives up when the program ends before painting, or
# paints nothing within STARTUP_TIMEOUT seconds (default 30).
#   bash tools/measure_startup.sh build/quillaro [runs]
source "$(dirname "$0")/../tests/e2e/lib.sh" "${1:-build/quillaro}"
RUNS="${2:-7}"
STARTUP_TIMEOUT="${STARTUP_TIMEOUT:-30}"
start_xvfb

# Waits for the first frame's time in $WORK/painted.
wait_painted() {
    local deadline=$((SECONDS + STARTUP_TIMEOUT))
    until [[ -s "$WORK/painted" ]]; do
        if ! is_running; then
            wait_exit 1
            fail "the program ended (exit code $APP_EXIT) before painting its first frame"
        fi
        ((SECONDS < deadline)) || fail "no frame painted within $STARTUP_TIMEOUT s"
        sleep 0.01
    done
}

times=()
for _ in $(seq 1 "$RUNS"); do
    rm -rf "$PROG"; mkdir -p "$PROG"; cp "$QUILLARO_BIN" "$PROG/quillaro"
    rm -f "$WORK/painted"
    start=$(date +%s%3N)
    launch_app QUILLARO_STARTUP_LOG="$WORK/painted"
    wait_painted
    times+=($(($(cat "$WORK/painted") - start)))
    stop_app
    sleep 0.3
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "start-up to first frame: median %d ms (min %d, max %d, %d runs)\n", a[int((NR+1)/2)], a[1], a[NR], NR}'
