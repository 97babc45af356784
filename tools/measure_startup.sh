#!/usr/bin/env bash
# Start-up time of the real program under Xvfb: from launch until its main
# window's first frame is painted, median of several runs, each in a fresh
# program directory.
#   bash tools/measure_startup.sh build/quillaro [runs]
set -euo pipefail
BIN="$(readlink -f "${1:-build/quillaro}")"
RUNS="${2:-7}"
WORK="$(mktemp -d)"
n=181; while [[ -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null || true; rm -rf "$WORK"' EXIT
export DISPLAY=":$n"
sleep 1
times=()
for run in $(seq 1 "$RUNS"); do
    rm -rf "$WORK/prog"; mkdir -p "$WORK/prog"; cp "$BIN" "$WORK/prog/quillaro"
    rm -f "$WORK/painted"
    start=$(date +%s%3N)
    (cd / && QUILLARO_STARTUP_LOG="$WORK/painted" exec "$WORK/prog/quillaro" >/dev/null 2>&1) &
    app=$!
    until [[ -s "$WORK/painted" ]]; do sleep 0.01; done
    times+=($(($(cat "$WORK/painted") - start)))
    kill "$app"; wait "$app" 2>/dev/null || true
    sleep 0.3
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "start-up to first frame: median %d ms (min %d, max %d, %d runs)\n", a[int((NR+1)/2)], a[1], a[NR], NR}'
