#!/usr/bin/env bash
# Two stations of one campaign on a real PostgreSQL server that this test
# starts (initdb and pg_ctl in a temporary folder, a Unix socket only) and
# stops at the end, also on failure: the first station creates the campaign
# from its prizes, the second takes them over; Space draws on each from the
# one stock until it is empty; with the server stopped a stop press lands
# nothing, says "共享库存无法连接：" and the wheel rolls on, and once the
# server is back the next press lands. Skipped (77) without the server.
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
trap 'pg_stop; cleanup' EXIT
as_server_user "$PG_BIN/initdb" -D "$PG/data" -A trust -U quillaro >/dev/null || fail "initdb failed"
pg_start
sql() { "$PG_BIN/psql" -h "$PG/sock" -p "$PG_PORT" -U quillaro -d postgres -Atqc "$1"; }
CONNECTION="host=$PG/sock port=$PG_PORT dbname=postgres user=quillaro"
start_xvfb

# A station: its own event folder, its prizes, the campaign 店庆.
station() {
    local name="$1" prizes="$2"
    PROG="$WORK/$name"
    mkdir -p "$PROG"
    cp "$QUILLARO_BIN" "$PROG/quillaro"
    printf '[zbt]\n%s\n共享库存=%s\n活动名称=店庆\n站点名称=%s\n禁用特效=真\n' "$prizes" "$CONNECTION" "$name" \
        | iconv -f UTF-8 -t GB18030 >"$PROG/config.a"
}
won_here() { local v; v=$(ini_value jieguo.a zjjg "j$1"); echo "${v:-0}"; }
press() { xdotool mousemove 200 900 sleep 0.2 key space; }
# Waits for this station's won count of slot 1 and 2 together to reach $1.
wait_won() {
    for _ in $(seq $(( ${2:-15} * 5 ))); do
        (( $(won_here 1) + $(won_here 2) >= $1 )) && return 0
        sleep 0.2
    done
    return 1
}
wait_message() { wait_for_titled "Quillaro信息提示" "${1:-15}" >/dev/null; }
close_message() {
    xdotool key Return
    gone_titled "Quillaro信息提示" 5 || fail "the message did not close"
}
# A start press, then a stop press a second later; waits for the landing.
draw() {
    local before=$(( $(won_here 1) + $(won_here 2) ))
    press; sleep 1; press
    wait_won $((before + 1)) || fail "$1: no landing"
}

station A $'一=2\n二=1\n名称一=电视机\n名称二=电饭煲'
start_app
campaign_made() { [[ "$(sql 'SELECT count(*) FROM campaigns' 2>/dev/null)" == 1 ]]; }
poll 10 campaign_made || fail "the first station did not create the campaign"
draw "station A"
stop_app

station B $'一=50\n名称一=别的'
start_app
prizes_taken_over() { [[ "$(ini_value config.a zbt 一)" == 2 && "$(ini_value config.a zbt 二)" == 1 ]]; }
poll 10 prizes_taken_over || fail "station B did not take the campaign's prizes: $(iconv -f GB18030 -t UTF-8 "$PROG/config.a")"
[[ "$(ini_value config.a zbt 名称一)" == 电视机 ]] || fail "station B's prize name is not the campaign's"
screenshot joined >/dev/null
draw "station B, first"
draw "station B, second"
[[ $(sql "SELECT sum(won) FROM prizes") == 3 ]] || fail "the campaign's won count is not 3"
# The stock is empty now: the start press says so, and nothing rolls.
sleep 0.5
press
wait_message || fail "an empty campaign gave no message"
close_message

# More units, from the server's side: the station reads the campaign again
# within seconds. Then the server goes away during a draw.
sql "UPDATE prizes SET quantity = quantity + 5 WHERE slot = 1" >/dev/null
sleep 6
press
sleep 1
pg_stop
press
wait_message || fail "a stop press with the server away gave no message"
screenshot server_away >/dev/null
close_message
(( $(won_here 1) + $(won_here 2) == 2 )) || fail "a win was recorded with the server away"
# The wheel rolls on; with the server back, the next press lands.
pg_start
press
wait_won 3 || fail "the next press after the server came back did not land"
[[ $(sql "SELECT sum(won) FROM prizes") == 4 ]] || fail "the campaign's won count is not 4"
[[ $(sql "SELECT count(*) FROM journal WHERE kind = 'win'") == 4 ]] || fail "the campaign's journal does not hold 4 wins"
stop_app
log "ok: two stations, one stock; a server away lands nothing and the next press does"
