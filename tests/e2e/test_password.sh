#!/usr/bin/env bash
# The prize settings window opens only after the right password: a wrong one
# is refused with a message and the password window stays; the right one
# opens "设置", and closing that closes the password window too.
source "$(dirname "$0")/lib.sh"

# "abc" enciphered under the salt "QX".
write_gbk config.a <<'INI'
[zbt]
password=QXJMKGBI
INI

start_xvfb
start_app
sleep 1

# Right click, "奖项设置" (the first item).
menu_choose 300 800 Down Return
pw=$(wait_for_window "密码设置！" 10) || fail "password window did not open"

# A wrong password: Enter in the entry presses "进入设置".
key_in_window "$pw" x y z Return
box=$(wait_for_window "信息：" 10) || fail "no message after a wrong password"
screenshot wrong_password >/dev/null
key_in_window "$box" Return
wait_gone "信息：" 5 || fail "message did not close"
wait_for_window "设置" 1 >/dev/null && fail "prize settings opened with a wrong password"
wait_for_window "密码设置！" 2 >/dev/null || fail "password window closed after a wrong password"

# Case counts: the same word in capitals is wrong too.
key_in_window "$pw" ctrl+a BackSpace A B C Return
box=$(wait_for_window "信息：" 10) || fail "no message after a password in capitals"
key_in_window "$box" Return
wait_gone "信息：" 5 || fail "message did not close"

# The right one.
key_in_window "$pw" ctrl+a BackSpace a b c Return
settings=$(wait_for_window "设置" 10) || fail "prize settings did not open with the right password"
screenshot prize_settings >/dev/null
geometry=$(window_geometry "$settings") || fail "prize settings window is gone"
read -r _ _ width height <<<"$geometry"
[[ "$width" == 904 && "$height" == 433 ]] || fail "prize settings window is ${width}x${height}"

# Closing it (Escape, as the close box) closes the password window as well.
key_in_window "$settings" Escape
wait_gone "设置" 5 || fail "prize settings did not close"
wait_gone "密码设置！" 5 || fail "password window stayed after the prize settings closed"
is_running || fail "program ended"
[[ "$(ini_value config.a zbt password)" == "QXJMKGBI" ]] || fail "stored password changed"
log "ok"
