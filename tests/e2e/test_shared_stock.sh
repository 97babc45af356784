#!/usr/bin/env bash
# Two copies of the program at once, in two event folders, on one campaign of
# a real PostgreSQL server that this test starts (initdb and pg_ctl in a
# temporary folder, a Unix socket only) and stops at the end, also on
# failure: the first station creates the campaign (three units of one
# prize), the second takes it over; Space on both until the box is empty:
# three landings in all, then the empty-box message on both. Then, with the
# server stopped, a stop press lands nothing, says "共享库存无法连接：" and
# the wheel rolls on; once the server is back the next press lands. Skipped
# (77) without the server.
source "$(dirname "$0")/lib.sh"
PG_BIN="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
if [[ -z "$PG_BIN" || ! -x "$PG_BIN/initdb" ]]; then
    log "skipped: no PostgreSQL server binaries (package postgresql)"
    exit 77
fi
PG="$WORK/pg"
PG_PORT=$((20000 + RANDOM % 20000))
mkdir -p "$PG/sock"
as_server_user() {
    if [[ $(id -u) == 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}
[[ $(id -u) == 0 ]] && chown -R postgres "$PG" && chmod 755 "$WORK"
pg_start() {
    as_server_user "$PG_BIN/pg_ctl" -D "$PG/data" -w -l "$PG/log" \
        -o "-k $PG/sock -p $PG_PORT -c listen_addresses=" start >/dev/null || fail "the server did not start"
}
pg_stop() { as_server_user "$PG_BIN/pg_ctl" -D "$PG/data" -m immediate stop >/dev/null 2>&1 || true; }
A_PID=""; B_PID=""
trap 'kill $A_PID $B_PID 2>/dev/null; pg_stop; cleanup' EXIT
as_server_user "$PG_BIN/initdb" -D "$PG/data" -A trust -U quillaro >/dev/null || fail "initdb failed"
pg_start
sql() { "$PG_BIN/psql" -h "$PG/sock" -p "$PG_PORT" -U quillaro -d postgres -Atqc "$1"; }
CONNECTION="host=$PG/sock port=$PG_PORT dbname=postgres user=quillaro"
start_xvfb

# A station: its own event folder, its prizes, the campaign 店庆.
station_folder() {
    local name="$1" prizes="$2"
    mkdir -p "$WORK/$name"
    cp "$QUILLARO_BIN" "$WORK/$name/quillaro"
    printf '[zbt]\n%s\n共享库存=%s\n活动名称=店庆\n站点名称=%s\n禁用特效=真\n' "$prizes" "$CONNECTION" "$name" \
        | iconv -f UTF-8 -t GB18030 >"$WORK/$name/config.a"
}
# Makes station $1 the one the helpers below speak to (its folder, its process).
at() {
    PROG="$WORK/$1"
    if [[ "$1" == A ]]; then APP_PID="$A_PID"; else APP_PID="$B_PID"; fi
}
won_here() { local v; v=$(ini_value jieguo.a zjjg "j$1"); echo "${v:-0}"; }
# Space on this station's stage, raised over the other one.
press() {
    local id; id=$(find_titled "$MAIN_TITLE") || fail "no stage of $PROG"
    xdotool windowraise "$id"
    key_in_window "$id" space
}
wait_won() {
    for _ in $(seq $(( ${2:-15} * 5 ))); do
        (( $(won_here 1) >= $1 )) && return 0
        sleep 0.2
    done
    return 1
}
wait_message() { wait_for_titled "Quillaro信息提示" "${1:-15}" >/dev/null; }
# The message of this station, its text checked by the caller's screenshot.
close_message() {
    local id; id=$(find_titled "Quillaro信息提示") || fail "no message to close"
    key_in_window "$id" Return
    gone_titled "Quillaro信息提示" 5 || fail "the message did not close"
}
# A start press, then a stop press a second later; waits for the landing.
draw() {
    local before; before=$(won_here 1)
    press; sleep 1; press
    wait_won $((before + 1)) || fail "station $1: no landing"
}
# Presses until the box-empty message shows (a start press knows it from
# the campaign as last heard; else the stop press hears it from the server).
expect_empty() {
    press
    if ! wait_message 2; then
        sleep 0.5
        press
        wait_message || fail "station $1: an empty campaign gave no message"
    fi
}

station_folder A $'一=3\n名称一=电视机'
station_folder B $'一=50\n名称一=别的'
at A; launch_app; A_PID=$APP_PID
wait_for_titled "$MAIN_TITLE" 20 >/dev/null || fail "station A did not start"
campaign_made() { [[ "$(sql 'SELECT count(*) FROM campaigns' 2>/dev/null)" == 1 ]]; }
poll 10 campaign_made || fail "the first station did not create the campaign"
at B; launch_app; B_PID=$APP_PID
wait_for_titled "$MAIN_TITLE" 20 >/dev/null || fail "station B did not start"
prizes_taken_over() { [[ "$(ini_value config.a zbt 一)" == 3 && "$(ini_value config.a zbt 名称一)" == 电视机 ]]; }
poll 10 prizes_taken_over || fail "station B did not take the campaign's prizes: $(iconv -f GB18030 -t UTF-8 "$PROG/config.a")"
screenshot joined >/dev/null

at A; draw A
at B; draw B
at A; draw A
at A; (( $(won_here 1) == 2 )) || fail "station A's own count is not 2"
at B; (( $(won_here 1) == 1 )) || fail "station B's own count is not 1"
[[ $(sql "SELECT won FROM prizes WHERE slot = 1") == 3 ]] || fail "the campaign's won count is not 3"
at A; expect_empty A; close_message
at B; expect_empty B; screenshot empty >/dev/null; close_message
[[ $(sql "SELECT count(*) FROM journal WHERE kind = 'win'") == 3 ]] || fail "the campaign's journal does not hold 3 wins"
kill "$A_PID"; wait "$A_PID" 2>/dev/null || true; A_PID=""

# More units, from the server's side: station B reads the campaign again
# within seconds. Then the server goes away during a draw.
at B
sql "UPDATE prizes SET quantity = quantity + 5 WHERE slot = 1" >/dev/null
sleep 6
# The wheel may still roll from the empty box's stop press: a start press
# then stops it and asks the server, which is there.
if ! find_titled "$MAIN_TITLE" >/dev/null; then fail "station B's stage is gone"; fi
before=$(won_here 1)
press; sleep 1
if (( $(won_here 1) == before )); then press; fi
wait_won $((before + 1)) || fail "station B did not land on the added units"
before=$(won_here 1)
press; sleep 1
pg_stop
press
wait_message || fail "a stop press with the server away gave no message"
screenshot server_away >/dev/null
close_message
(( $(won_here 1) == before )) || fail "a win was recorded with the server away"
# The wheel rolls on; with the server back, the next press lands.
pg_start
press
wait_won $((before + 1)) || fail "the next press after the server came back did not land"
[[ $(sql "SELECT won FROM prizes WHERE slot = 1") == 5 ]] || fail "the campaign's won count is not 5"
[[ $(sql "SELECT count(*) FROM journal WHERE kind = 'win'") == 5 ]] || fail "the campaign's journal does not hold 5 wins"
log "ok: two stations at once on one stock of three; a server away lands nothing and the next press does"
