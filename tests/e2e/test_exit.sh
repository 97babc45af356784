#!/usr/bin/env bash
# The exit question: Cancel keeps the program running, OK ends it with 0.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_app

main=$(wait_for_window "$MAIN_TITLE") || fail "no main window"
close_window "$main"
box=$(wait_for_window "确定退出吗？" 10) || fail "no exit question after a close request"
key_in_window "$box" Escape
wait_gone "确定退出吗？" 5 || fail "exit question stayed open after Cancel"
sleep 0.5
is_running || fail "program ended after Cancel"

close_window "$main"
box=$(wait_for_window "确定退出吗？" 10) || fail "no exit question the second time"
key_in_window "$box" Return
wait_exit 10
[[ "$APP_EXIT" == "0" ]] || fail "exit code after OK was $APP_EXIT"
log "ok"
