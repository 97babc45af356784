#!/usr/bin/env bash
# tools/measure_startup.sh prints its figure for the real program beside the
# figure of its hello-world yardstick and their ratio, and gives up with a
# message and a non-zero exit, instead of waiting forever, for a program (or
# a yardstick) that ends before painting or never paints.
source "$(dirname "$0")/lib.sh"
MEASURE="$E2E_DIR/../../tools/measure_startup.sh"
FIGURE='median ([0-9]+) ms \(min [0-9]+, max [0-9]+, 1 runs\)'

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

# The program, its yardstick beside it (built with the tests), and the ratio.
[[ -x "$(dirname "$QUILLARO_BIN")/startup_yardstick" ]] || fail "no startup_yardstick beside $QUILLARO_BIN"
run_measure "$QUILLARO_BIN"
[[ "$CODE" == 0 ]] || fail "measurement of the real program failed ($CODE): $ERR"
mapfile -t lines <<<"$OUT"
((${#lines[@]} == 3)) || fail "unexpected output: $OUT"
[[ "${lines[0]}" =~ ^start-up\ to\ first\ frame:\ $FIGURE$ ]] || fail "unexpected program line: ${lines[0]}"
program=${BASH_REMATCH[1]}
[[ "${lines[1]}" =~ ^hello\ world\ yardstick:\ +$FIGURE$ ]] || fail "unexpected yardstick line: ${lines[1]}"
yardstick=${BASH_REMATCH[1]}
((program > 0 && yardstick > 0)) || fail "a figure of nothing: $OUT"
[[ "${lines[2]}" =~ ^ratio:\ ([0-9]+\.[0-9]{2})\ \(the\ program\ median\ /\ the\ yardstick\ median\)$ ]] \
    || fail "unexpected ratio line: ${lines[2]}"
expected=$(awk -v p="$program" -v y="$yardstick" 'BEGIN {printf "%.2f", p / y}')
[[ "${BASH_REMATCH[1]}" == "$expected" ]] || fail "ratio ${BASH_REMATCH[1]}, not $program / $yardstick = $expected"

# Without the yardstick: the program's figure alone.
OUT=$(STARTUP_YARDSTICK=none timeout 60 bash "$MEASURE" "$QUILLARO_BIN" 1 2>"$WORK/err") \
    || fail "measurement without the yardstick failed: $(cat "$WORK/err")"
[[ "$OUT" =~ ^start-up\ to\ first\ frame:\ $FIGURE$ ]] || fail "unexpected output without the yardstick: $OUT"

# Stand-ins: name, what it runs, timeout given, message expected. Each
# stands in for the program (no yardstick beside it), then for the
# yardstick beside the real program.
while IFS='|' read -r name body limit expected; do
    printf '#!/bin/sh\n%s\n' "$body" >"$WORK/$name"
    chmod +x "$WORK/$name"
    STARTUP_TIMEOUT="$limit" run_measure "$WORK/$name"
    [[ "$CODE" != 0 ]] || fail "$name: measurement succeeded"
    [[ -z "$OUT" ]] || fail "$name: printed a figure: $OUT"
    [[ "$ERR" == *"${expected//\$who/the program}"* ]] || fail "$name: message was: $ERR"
    STARTUP_YARDSTICK="$WORK/$name" STARTUP_TIMEOUT="$limit" run_measure "$QUILLARO_BIN"
    [[ "$CODE" != 0 ]] || fail "$name as the yardstick: measurement succeeded"
    [[ -z "$OUT" ]] || fail "$name as the yardstick: printed a figure: $OUT"
    [[ "$ERR" == *"${expected//\$who/the yardstick}"* ]] || fail "$name as the yardstick: message was: $ERR"
done <<'CASES'
ends-at-once|exit 3|30|$who ended (exit code 3) before painting its first frame
crashes-later|sleep 1; kill -SEGV $$|30|$who ended (exit code 139) before painting its first frame
never-paints|exec sleep 600|2|no frame painted within 2 s by $who
CASES
log "ok"
