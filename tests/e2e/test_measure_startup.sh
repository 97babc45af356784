#!/usr/bin/env bash
# tools/measure_startup.sh prints its figure for the real program, and gives
# up with a message and a non-zero exit, instead of waiting forever, for a
# program that ends before painting or never paints.
source "$(dirname "$0")/lib.sh"
MEASURE="$E2E_DIR/../../tools/measure_startup.sh"

# Runs the measurement (at most 60 s) on program $1; sets OUT, ERR and CODE.
run_measure() {
    CODE=0
    OUT=$(STARTUP_TIMEOUT="${STARTUP_TIMEOUT:-30}" timeout 60 bash "$MEASURE" "$1" 1 2>"$WORK/err") || CODE=$?
    ERR=$(cat "$WORK/err")
    # A failed measurement keeps its work folder for inspection: not here.
    local kept; kept=$(sed -n 's/.*artifacts kept in //p' "$WORK/err")
    [[ "$kept" == /tmp/quillaro-e2e.* ]] && rm -rf "$kept"
    [[ "$CODE" != 124 ]] || fail "measurement on $1 still waiting after 60 s"
}

run_measure "$QUILLARO_BIN"
[[ "$CODE" == 0 ]] || fail "measurement of the real program failed ($CODE): $ERR"
[[ "$OUT" =~ ^start-up\ to\ first\ frame:\ median\ [0-9]+\ ms\ \(min\ [0-9]+,\ max\ [0-9]+,\ 1\ runs\)$ ]] \
    || fail "unexpected output: $OUT"

# Stand-ins: name, what it runs, timeout given, message expected.
while IFS='|' read -r name body limit expected; do
    printf '#!/bin/sh\n%s\n' "$body" >"$WORK/$name"
    chmod +x "$WORK/$name"
    STARTUP_TIMEOUT="$limit" run_measure "$WORK/$name"
    [[ "$CODE" != 0 ]] || fail "$name: measurement succeeded"
    [[ -z "$OUT" ]] || fail "$name: printed a figure: $OUT"
    [[ "$ERR" == *"$expected"* ]] || fail "$name: message was: $ERR"
done <<'CASES'
ends-at-once|exit 3|30|the program ended (exit code 3) before painting its first frame
crashes-later|sleep 1; kill -SEGV $$|30|the program ended (exit code 139) before painting its first frame
never-paints|exec sleep 600|2|no frame painted within 2 s
CASES
log "ok"
