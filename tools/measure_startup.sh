#!/usr/bin/env bash
# Start-up time of the real program under Xvfb: from launch until its main
# window's first frame is painted, median of several runs, each in a fresh
# event folder (the program's own folder). Gives up when the program ends before painting, or
# paints nothing within STARTUP_TIMEOUT seconds (default 30).
#   bash tools/measure_startup.sh build/quillaro [runs]
# STARTUP_PICTURES names a folder whose 1.jpg ... 8.jpg are the prize
# pictures of every run (e.g. made by build/bench_photos --write-photos).
# With STARTUP_SETTLE=N the program is left running N seconds after its
# first frame (large photos are decoded meanwhile), and its peak resident
# memory is told as well.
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
peaks=()
for _ in $(seq 1 "$RUNS"); do
    rm -rf "$PROG"; mkdir -p "$PROG"; cp "$QUILLARO_BIN" "$PROG/quillaro"
    if [[ -n "${STARTUP_PICTURES:-}" ]]; then
        mkdir -p "$PROG/奖品图片"
        for n in 1 2 3 4 5 6 7 8; do
            [[ ! -f "$STARTUP_PICTURES/$n.jpg" ]] || cp "$STARTUP_PICTURES/$n.jpg" "$PROG/奖品图片/$n.jpg"
        done
    fi
    rm -f "$WORK/painted"
    start=$(date +%s%3N)
    launch_app QUILLARO_STARTUP_LOG="$WORK/painted"
    wait_painted
    times+=($(($(cat "$WORK/painted") - start)))
    if [[ -n "${STARTUP_SETTLE:-}" ]]; then
        sleep "$STARTUP_SETTLE"
        is_running || fail "the program ended within $STARTUP_SETTLE s of its first frame"
        peaks+=($(awk '/^VmHWM:/ {print int($2 / 1024)}' "/proc/$APP_PID/status"))
    fi
    stop_app
    sleep 0.3
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "start-up to first frame: median %d ms (min %d, max %d, %d runs)\n", a[int((NR+1)/2)], a[1], a[NR], NR}'
if ((${#peaks[@]})); then
    printf '%s\n' "${peaks[@]}" | sort -n | awk -v s="$STARTUP_SETTLE" '{a[NR]=$1} END {printf "peak memory %s s after the first frame: median %d MB (min %d, max %d)\n", s, a[int((NR+1)/2)], a[1], a[NR]}'
fi
