#!/usr/bin/env bash
# The journal of a ceremony: three draws with Space, then 抽奖记录.csv holds
# one 中奖 line for each and agrees with jieguo.a; a rehearsal draw under the
# "演练" badge leaves jieguo.a byte for byte alone; the results window shows
# the units left and opens the journal window; after a restart the serials
# go on.
source "$(dirname "$0")/lib.sh"
start_xvfb
write_gbk config.a <<'INI'
[zbt]
一=2
五=1
八=1
禁用特效=真
INI

# Checks the journal: its mark, header and CR LF line ends, the serials 1..n
# in order, the kinds given (one letter a line: W 中奖, R 演练), and that
# the landings add up to the won counts in jieguo.a.
check_journal() {
    python3 - "$PROG/抽奖记录.csv" "$PROG/jieguo.a" "$1" <<'PY'
import csv, io, sys
path, results, kinds = sys.argv[1:]
raw = open(path, "rb").read()
assert raw.startswith(b"\xef\xbb\xbf"), "no byte-order mark"
assert raw.endswith(b"\r\n") and raw.count(b"\n") == raw.count(b"\r\n"), "not CR LF line ends"
rows = list(csv.reader(io.StringIO(raw[3:].decode("utf-8"), newline="")))
assert rows[0] == ["时间", "序号", "类型", "奖项", "奖品名称", "方式", "剩余", "累计", "撤销序号"], rows[0]
lines = rows[1:]
names = {"W": "中奖", "R": "演练"}
assert [r[2] for r in lines] == [names[k] for k in kinds], [r[2] for r in lines]
assert [r[1] for r in lines] == [str(n) for n in range(1, len(lines) + 1)], [r[1] for r in lines]
won = {}
for line in open(results, "rb").read().decode("gb18030").splitlines():
    if "=" in line:
        k, v = line.split("=", 1)
        won[int(k.strip()[1:])] = int(v)
wins = {}
for r in lines:
    assert len(r) == 9 and r[5] == "按奖品数量", r
    if r[2] == "中奖":
        wins[int(r[3])] = wins.get(int(r[3]), 0) + 1
        assert r[7] == str(wins[int(r[3])]), r  # the count after this landing
for slot in range(1, 9):
    assert wins.get(slot, 0) == won.get(slot, 0), (slot, wins, won)
print(" ".join(f"{r[1]}:{r[2]}:{r[3]}" for r in lines))
PY
}

start_app
sleep 1
xdotool mousemove 200 900 sleep 0.3   # focus follows the pointer
draw() {
    xdotool key space
    sleep 0.5
    xdotool key space
    sleep 1
}
for _ in 1 2 3; do draw; done
log "journal: $(check_journal WWW)" || fail "journal after three draws"
check_journal WWW >/dev/null || fail "journal and jieguo.a do not agree after three draws"

# Rehearsal mode: right click, the eighth visible item, the password prompt
# answered with the empty password.
menu_choose 300 800 Down Down Down Down Down Down Down Down Return
prompt=$(wait_for_window "请输入密码" 10) || fail "no password prompt for 演练模式"
key_in_window "$prompt" Return
wait_gone "请输入密码" 5 || fail "password prompt did not close"
sleep 0.5
shot=$(screenshot rehearsal)
# The badge: a large yellow box in the top right corner.
box=$(colour_box "$shot" 1400 0 520 300 "#FFE000")
[[ -n "$box" ]] || fail "no rehearsal badge"
read -r bw bh _ _ <<<"$box"
((bw >= 300 && bh >= 180)) || fail "rehearsal badge is only ${bw}x${bh}"
before=$(md5sum <"$PROG/jieguo.a")
xdotool mousemove 200 900 sleep 0.3
draw
[[ "$(md5sum <"$PROG/jieguo.a")" == "$before" ]] || fail "a rehearsal changed jieguo.a"
check_journal WWWR >/dev/null || fail "journal after the rehearsal"

# The results window, then the journal window from its button.
menu_choose 300 800 Down Down Down Down Down Return
prompt=$(wait_for_window "请输入密码" 10) || fail "no password prompt for 中奖结果"
key_in_window "$prompt" Return
results=$(wait_for_window "中奖结果" 10) || fail "results window did not open"
sleep 0.3
screenshot results >/dev/null
read -r rx ry _ _ <<<"$(window_geometry "$results")"
xdotool mousemove $((rx + 416)) $((ry + 230)) sleep 0.2 click 1
journal=$(wait_for_window "抽奖记录" 10) || fail "journal window did not open from the results window"
sleep 0.5
screenshot journal >/dev/null
key_in_window "$journal" Escape
wait_gone "抽奖记录" 5 || fail "journal window did not close"
key_in_window "$results" Escape
wait_gone "中奖结果" 5 || fail "results window did not close"

# A restart: rehearsal is off again and the serials go on.
stop_app
start_app
sleep 1
xdotool mousemove 200 900 sleep 0.3
shot=$(screenshot restarted)
box=$(colour_box "$shot" 1400 0 520 300 "#FFE000")
read -r bw _ _ _ <<<"${box:-0 0 0 0}"
((bw < 100)) || fail "rehearsal badge after a restart"
draw
log "journal: $(check_journal WWWRW)" || fail "journal after the restart"
check_journal WWWRW >/dev/null || fail "serials did not go on after the restart"
is_running || fail "program ended"
log "ok"
