#!/usr/bin/env bash
# The real program on a full disk and with a second copy in its folder: no
# file is emptied or touched, and the operator is told.
source "$(dirname "$0")/lib.sh"
start_xvfb

# Fingerprint of everything in the program directory but the lock file.
fingerprint() { (cd "$PROG" && find . -path ./.quillaro.lock -prune -o -type f -print0 | sort -z | xargs -0 md5sum); }

# A second copy in the same folder says so and ends with 1, touching nothing.
write_gbk config.a <<'INI'
[zbt]
一=3
禁用特效=真
INI
start_app
sleep 1
before=$(fingerprint)
(cd / && exec env -u QT_QPA_PLATFORM "$PROG/quillaro" >>"$WORK/second.log" 2>&1) &
SECOND_PID=$!
box=$(wait_for_window "Quillaro信息提示" 10) || fail "the second copy did not say it is already running"
screenshot second_copy >/dev/null
key_in_window "$box" Return
second_exit=0
wait "$SECOND_PID" || second_exit=$?
[[ "$second_exit" == "1" ]] || fail "the second copy ended with $second_exit, not 1"
[[ "$(fingerprint)" == "$before" ]] || fail "the second copy changed the files"
is_running || fail "the first copy ended"
xdotool mousemove 200 900 sleep 0.3 key space sleep 0.5 key space sleep 1.5
[[ "$(ini_value jieguo.a zjjg j1)" == "1" ]] || fail "the first copy's win was not recorded"
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true; APP_PID=""

# A full disk: a tmpfs holding the program, its files and a filler.
if [[ "$(id -u)" != "0" ]]; then
    log "full disk: skipped, mounting a tmpfs needs root"
    log "ok"; exit 0
fi
DISK="$WORK/disk"
mkdir -p "$DISK"
if ! mount -t tmpfs -o size=20m tmpfs "$DISK" 2>"$WORK/mount.log"; then
    log "full disk: skipped, cannot mount a tmpfs here: $(cat "$WORK/mount.log")"
    log "ok"; exit 0
fi
unmount_disk() { umount -l "$DISK" 2>/dev/null || true; cleanup; }
trap unmount_disk EXIT
# The program without its debugging information, so that it leaves room on
# the small disk however large the debug build grows.
strip -o "$DISK/quillaro" "$PROG/quillaro"
PROG="$DISK"
write_gbk config.a <<'INI'
[zbt]
界面大小=全屏
一=100
禁用特效=真
INI
printf '[zjjg]\r\nj1=42\r\n' >"$PROG/jieguo.a"
mkdir -p "$PROG/奖品图片"
dd if=/dev/zero of="$PROG/filler" bs=4k >/dev/null 2>&1 || true
before=$(fingerprint)
start_app
sleep 1
xdotool mousemove 200 900 sleep 0.3 key space sleep 0.5 key space
box=$(wait_for_window "Quillaro信息提示" 10) || fail "a win that could not be saved was not reported"
screenshot full_disk >/dev/null
key_in_window "$box" Return
wait_gone "Quillaro信息提示" 5 || fail "message did not close"
is_running || fail "program ended on a full disk"
[[ "$(fingerprint)" == "$before" ]] || fail "a file changed on the full disk: $(diff <(echo "$before") <(fingerprint))"
[[ -z "$(find "$PROG" -name '*.a.??????')" ]] || fail "temporary files left on the full disk"

# Room again: the next landing is recorded on top of the 42.
rm -f "$PROG/filler"
xdotool mousemove 200 900 sleep 0.3 key space sleep 0.5 key space sleep 1.5
[[ "$(ini_value jieguo.a zjjg j1)" == "43" ]] || fail "j1 is '$(ini_value jieguo.a zjjg j1)', not 43"
log "ok"
