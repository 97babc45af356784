#!/usr/bin/env bash
# The won counts and the journal after kills: the real program is killed
# (SIGKILL) KILLS times (default 200) at a random instant within 50 ms after
# the stop press, and now and then at a random instant of its start-up. At
# every next start, before anything is drawn, jieguo.a and 抽奖记录.csv agree:
# each prize's count is its number of 中奖 lines, and no message says
# otherwise.
source "$(dirname "$0")/lib.sh"
KILLS="${KILLS:-200}"
start_xvfb
write_gbk config.a <<'INI'
[zbt]
一=1000
二=1000
三=1000
四=1000
五=1000
六=1000
七=1000
八=1000
lx=假
禁用特效=真
INI

# Compares jieguo.a with the journal; prints the number of landings.
check_agreement() {
    python3 - "$PROG/抽奖记录.csv" "$PROG/jieguo.a" <<'PY'
import csv, io, os, sys
journal, results = sys.argv[1:]
wins = {}
if os.path.exists(journal):
    raw = open(journal, "rb").read()
    for r in csv.reader(io.StringIO(raw[3:].decode("utf-8"), newline="")):
        if len(r) == 9 and r[2] == "中奖":
            wins[int(r[3])] = wins.get(int(r[3]), 0) + 1
won = {}
if os.path.exists(results):
    for line in open(results, "rb").read().decode("gb18030").splitlines():
        if "=" in line:
            k, v = line.split("=", 1)
            won[int(k.strip()[1:])] = int(v)
for slot in range(1, 9):
    assert wins.get(slot, 0) == won.get(slot, 0), f"prize {slot}: jieguo.a {won.get(slot, 0)}, journal {wins.get(slot, 0)}"
print(sum(wins.values()))
PY
}

# Starts the program and waits for its main window; fails at once if a
# message comes first (a difference told at start-up).
start_and_check() {
    launch_app
    local id
    for _ in $(seq 1 200); do
        if xdotool search --onlyvisible --name "^Quillaro信息提示\$" >/dev/null 2>&1; then
            fail "a message at start-up (after kill $1)"
        fi
        id=$(xdotool search --onlyvisible --name "^${MAIN_TITLE}\$" 2>/dev/null | head -1 || true)
        [[ -n "$id" ]] && break
        sleep 0.05
    done
    [[ -n "$id" ]] || fail "main window did not appear (after kill $1)"
    landings=$(check_agreement) || fail "counts and journal disagree at the start after kill $1"
}

kill_now() {
    kill -9 "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
}

# A random number of milliseconds in [low, high] as seconds for sleep.
random_sleep() { sleep "$(printf '0.%03d' $(($1 + RANDOM % ($2 - $1 + 1))))"; }

started=$SECONDS
startup_kills=0
for n in $(seq 1 "$KILLS"); do
    if ((n % 10 == 0)); then
        # A kill somewhere in the start-up.
        launch_app
        random_sleep 0 400
        kill_now
        startup_kills=$((startup_kills + 1))
    fi
    start_and_check "$n"
    xdotool mousemove 200 900 key space
    random_sleep 100 300
    xdotool key space
    random_sleep 0 50
    kill_now
done
start_and_check "$KILLS"
stop_app
leftovers=$(ls "$PROG" | grep -c '\.[A-Za-z0-9]\{6\}$' || true)
log "ok: $KILLS kills within 50 ms of the stop press and $startup_kills in start-up; $landings landings, each in jieguo.a and the journal alike; $leftovers temporary files left ($((SECONDS - started)) s)"
