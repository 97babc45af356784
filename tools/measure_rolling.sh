#!/usr/bin/env bash
# Measures the real program under Xvfb at 1920x1080 (or MEASURE_SCREEN, e.g.
# 3840x2160, where the stage is drawn at twice its units): the actual
# intervals between rolling steps at 30 ms and at 10 ms (median and worst),
# and the CPU it uses while rolling and while the fireworks play (with the
# animation that played, the frames it painted and the CPU a frame: the
# animation is drawn at random, and a busy machine paints fewer frames at
# less CPU, so compare the CPU a frame as well). Then, on a
# laptop (1366 x 768) beside a projector (1920 x 1080) with the stage, the
# CPU while rolling with the operator's console and its preview shown, and
# with the console off ("操作台=假").
#   bash tools/measure_rolling.sh build/quillaro
#   MEASURE_SCREEN=3840x2160 bash tools/measure_rolling.sh build/quillaro
source "$(dirname "$0")/../tests/e2e/lib.sh" "${1:-build/quillaro}"
XVFB_SCREEN="${MEASURE_SCREEN:-1920x1080}x24" start_xvfb
log "screen ${MEASURE_SCREEN:-1920x1080}"

cpu_ticks() {
    is_running || fail "the program ended during the measurement"
    awk '{print $14 + $15}' "/proc/$APP_PID/stat"
}

measure() {
    local speed="$1" effects="$2"
    write_gbk config.a <<INI
[zbt]
一=1000
滚动速度=$speed
禁用特效=$effects
INI
    rm -f "$WORK/steps" "$WORK/frames"
    start_app QUILLARO_STEP_LOG="$WORK/steps" QUILLARO_FIREWORKS_LOG="$WORK/frames"
    sleep 1
    xdotool mousemove 200 900 sleep 0.3 key space
    sleep 0.5
    local hz; hz=$(getconf CLK_TCK)
    local before; before=$(cpu_ticks)
    sleep 4
    local after; after=$(cpu_ticks)
    local rolling_cpu; rolling_cpu=$(awk -v a="$before" -v b="$after" -v hz="$hz" 'BEGIN{printf "%.0f", (b-a)/hz/4*100}')
    [[ -s "$WORK/steps" ]] || fail "no rolling steps logged"
    python3 - "$WORK/steps" "$speed" "$rolling_cpu" <<'PY'
import sys
t = [int(x) for x in open(sys.argv[1]).read().split()]
d = sorted(b - a for a, b in zip(t, t[1:]))
print(f"interval {sys.argv[2]} ms: {len(d)} steps, median {d[len(d)//2]} ms, "
      f"p99 {d[int(len(d)*0.99)]} ms, worst {d[-1]} ms; CPU while rolling {sys.argv[3]}%")
PY
    before=$(cpu_ticks)
    xdotool key space
    sleep 3.4
    after=$(cpu_ticks)
    local frames=0 animation="none"
    if [[ -s "$WORK/frames" ]]; then
        frames=$(wc -l <"$WORK/frames")
        animation=$(awk 'NR == 1 {print $1}' "$WORK/frames")
    fi
    awk -v a="$before" -v b="$after" -v hz="$hz" -v n="$frames" -v anim="$animation" \
        'BEGIN{printf "  after the stop (fireworks on): CPU %.0f%% over 3.4 s; animation %s, %d frames, %.2f ms CPU a frame\n",
               (b-a)/hz/3.4*100, anim, n, n ? (b-a)/hz*1000/n : 0}'
    stop_app
}

measure 30 假    # fireworks on
measure 10 假

# The stage on the projector, with and without the console on the laptop.
measure_console() {
    local console="$1"
    write_gbk config.a <<INI
[zbt]
一=1000
滚动速度=30
禁用特效=真
显示屏幕=PROJ
操作台=$console
INI
    start_app
    sleep 1.5
    if [[ "$console" != "假" ]]; then
        wait_for_window "Quillaro操作台" 5 >/dev/null || fail "no console"
    fi
    xdotool mousemove 2000 900 sleep 0.3 key space
    sleep 0.5
    local hz before after
    hz=$(getconf CLK_TCK)
    before=$(cpu_ticks)
    sleep 6
    after=$(cpu_ticks)
    awk -v a="$before" -v b="$after" -v hz="$hz" -v c="$console" \
        'BEGIN{printf "two screens, 操作台=%s: CPU while rolling %.1f%%\n", c, (b-a)/hz/6*100}'
    stop_app
}

kill "$XVFB_PID" 2>/dev/null || true
wait "$XVFB_PID" 2>/dev/null || true
XVFB_SCREEN=3286x1080x24 start_xvfb
xrandr --setmonitor '*LAPTOP' 1366/361x768/203+0+0 screen >/dev/null
xrandr --setmonitor PROJ 1920/508x1080/286+1366+0 none
for round in 1 2; do
    measure_console 假
    measure_console 真
done
