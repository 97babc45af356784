#!/usr/bin/env bash
# Measures the real program under Xvfb at 1920x1080: the actual intervals
# between rolling steps at 30 ms and at 10 ms (median and worst), and the CPU
# it uses while rolling and while the fireworks play.
#   bash tools/measure_rolling.sh build/quillaro
set -euo pipefail
BIN="$(readlink -f "${1:-build/quillaro}")"
WORK="$(mktemp -d)"
trap 'kill $APP $XVFB 2>/dev/null || true; rm -rf "$WORK"' EXIT
mkdir -p "$WORK/prog"
cp "$BIN" "$WORK/prog/quillaro"
n=171; while [[ -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
export DISPLAY=":$n"
sleep 1
APP=""

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {
    local speed="$1" effects="$2"
    printf '[zbt]\r\n\xd2\xbb=1000\r\n\xb9\xf6\xb6\xaf\xcb\xd9\xb6\xc8=%s\r\n\xbd\xfb\xd3\xc3\xcc\xd8\xd0\xa7=%b\r\n' \
        "$speed" "$effects" >"$WORK/prog/config.a"   # 一, 滚动速度, 禁用特效 in GBK
    rm -f "$WORK/steps"
    (cd / && QUILLARO_STEP_LOG="$WORK/steps" exec "$WORK/prog/quillaro" >/dev/null 2>&1) &
    APP=$!
    sleep 2
    xdotool mousemove 200 900 sleep 0.3 key space
    sleep 0.5
    local hz; hz=$(getconf CLK_TCK)
    local before; before=$(cpu_ticks "$APP")
    sleep 4
    local after; after=$(cpu_ticks "$APP")
    local rolling_cpu; rolling_cpu=$(awk -v a="$before" -v b="$after" -v hz="$hz" 'BEGIN{printf "%.0f", (b-a)/hz/4*100}')
    python3 - "$WORK/steps" "$speed" "$rolling_cpu" <<'PY'
import sys
t = [int(x) for x in open(sys.argv[1]).read().split()]
d = sorted(b - a for a, b in zip(t, t[1:]))
print(f"interval {sys.argv[2]} ms: {len(d)} steps, median {d[len(d)//2]} ms, "
      f"p99 {d[int(len(d)*0.99)]} ms, worst {d[-1]} ms; CPU while rolling {sys.argv[3]}%")
PY
    before=$(cpu_ticks "$APP")
    xdotool key space
    sleep 3.4
    after=$(cpu_ticks "$APP")
    awk -v a="$before" -v b="$after" -v hz="$hz" \
        'BEGIN{printf "  after the stop (fireworks on): CPU %.0f%% over 3.4 s\n", (b-a)/hz/3.4*100}'
    kill "$APP"; wait "$APP" 2>/dev/null || true
}

measure 30 '\xbc\xd9'    # 假: fireworks on
measure 10 '\xbc\xd9'
