#!/usr/bin/env bash
# Start-up time of the real program under Xvfb: from launch until its main
# window's first frame is painted, median of several runs, each in a fresh
# event folder (the program's own folder). Gives up when the program ends before painting, or
# paints nothing within STARTUP_TIMEOUT seconds (default 30).
#   bash tools/measure_startup.sh build/quillaro [runs]
# Beside it the same figure for a Qt "hello world" window, our yardstick
# (startup_yardstick beside the program, built with the tests or the
# benchmarks, or the program STARTUP_YARDSTICK names; "none", or none
# there, leaves it out): started alternately with the program, as many
# times, so that both meet the same load on a shared machine. The ratio of
# the two medians says how far the program is from the least any Qt window
# takes there.
# STARTUP_PICTURES names a folder whose 1.jpg ... 8.jpg are the prize
# pictures of every run (e.g. made by build/bench_photos --write-photos).
# With STARTUP_SETTLE=N the program is left running N seconds after its
# first frame (large photos are decoded meanwhile), and its peak resident
# memory is told as well.
source "$(dirname "$0")/../tests/e2e/lib.sh" "${1:-build/quillaro}"
RUNS="${2:-7}"
STARTUP_TIMEOUT="${STARTUP_TIMEOUT:-30}"
YARDSTICK="${STARTUP_YARDSTICK:-$(dirname "$QUILLARO_BIN")/startup_yardstick}"
if [[ "$YARDSTICK" == none ]]; then
    YARDSTICK=""
elif [[ -x "$YARDSTICK" ]]; then
    YARDSTICK="$(readlink -f "$YARDSTICK")"
else
    log "no yardstick at $YARDSTICK (the target startup_yardstick): the program alone"
    YARDSTICK=""
fi
start_xvfb

# Waits for the first frame's time in $WORK/painted; $1 names what runs.
wait_painted() {
    local deadline=$((SECONDS + STARTUP_TIMEOUT))
    until [[ -s "$WORK/painted" ]]; do
        if ! is_running; then
            wait_exit 1
            fail "$1 ended (exit code $APP_EXIT) before painting its first frame"
        fi
        ((SECONDS < deadline)) || fail "no frame painted within $STARTUP_TIMEOUT s by $1"
        sleep 0.01
    done
}

# Prints the milliseconds from now until the first frame of what runs.
# Runs the program (as launch_app) or, with "yardstick", the yardstick,
# each from an unrelated working directory with its output in the log.
time_first_frame() {
    rm -f "$WORK/painted"
    local start; start=$(date +%s%3N)
    if [[ "$1" == yardstick ]]; then
        (cd / && exec env -u QT_QPA_PLATFORM QUILLARO_STARTUP_LOG="$WORK/painted" "$YARDSTICK" >>"$WORK/yardstick.log" 2>&1) &
        APP_PID=$!
        wait_painted "the yardstick"
    else
        launch_app QUILLARO_STARTUP_LOG="$WORK/painted"
        wait_painted "the program"
    fi
    echo $(($(cat "$WORK/painted") - start))
}

# "median M ms (min A, max B, N runs)" of the numbers on stdin.
summary() {
    sort -n | awk '{a[NR]=$1} END {printf "median %d ms (min %d, max %d, %d runs)\n", a[int((NR+1)/2)], a[1], a[NR], NR}'
}

times=()
yardstick_times=()
peaks=()
for _ in $(seq 1 "$RUNS"); do
    if [[ -n "$YARDSTICK" ]]; then
        yardstick_times+=($(time_first_frame yardstick))
        stop_app
        sleep 0.3
    fi
    rm -rf "$PROG"; mkdir -p "$PROG"; cp "$QUILLARO_BIN" "$PROG/quillaro"
    if [[ -n "${STARTUP_PICTURES:-}" ]]; then
        mkdir -p "$PROG/奖品图片"
        for n in 1 2 3 4 5 6 7 8; do
            [[ ! -f "$STARTUP_PICTURES/$n.jpg" ]] || cp "$STARTUP_PICTURES/$n.jpg" "$PROG/奖品图片/$n.jpg"
        done
    fi
    times+=($(time_first_frame program))
    if [[ -n "${STARTUP_SETTLE:-}" ]]; then
        sleep "$STARTUP_SETTLE"
        is_running || fail "the program ended within $STARTUP_SETTLE s of its first frame"
        peaks+=($(awk '/^VmHWM:/ {print int($2 / 1024)}' "/proc/$APP_PID/status"))
    fi
    stop_app
    sleep 0.3
done
program_line=$(printf '%s\n' "${times[@]}" | summary)
echo "start-up to first frame: $program_line"
if [[ -n "$YARDSTICK" ]]; then
    yardstick_line=$(printf '%s\n' "${yardstick_times[@]}" | summary)
    echo "hello world yardstick:   $yardstick_line"
    awk -v p="${program_line#median }" -v y="${yardstick_line#median }" \
        'BEGIN {p += 0; y += 0; if (y > 0) printf "ratio: %.2f (the program median / the yardstick median)\n", p / y}'
fi
if ((${#peaks[@]})); then
    printf '%s\n' "${peaks[@]}" | sort -n | awk -v s="$STARTUP_SETTLE" '{a[NR]=$1} END {printf "peak memory %s s after the first frame: median %d MB (min %d, max %d)\n", s, a[int((NR+1)/2)], a[1], a[NR]}'
fi
