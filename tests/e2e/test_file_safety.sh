#!/usr/bin/env bash
# The real program on a full disk, in a read-only event folder and with a
# second copy in its folder: no file is emptied or touched, and the operator
# is told.
source "$(dirname "$0")/lib.sh"
start_xvfb

# Fingerprint of every file in the event folder (the folder lock makes
# none).
fingerprint() { (cd "$PROG" && find . -type f -print0 | sort -z | xargs -0 md5sum); }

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

# A read-only event folder (a read-only bind mount of it): its settings and
# won counts are read without a word at the start, each landing says that it
# could not be saved, nothing changes, and a second copy is still refused.
read_only_event() {
    if [[ "$(id -u)" != "0" ]]; then
        log "read-only folder: skipped, a read-only bind mount needs root"
        return 0
    fi
    local event="$WORK/只读活动" saved="$PROG" box
    mkdir -p "$event"
    PROG="$event"
    # Slot 1's fifty units are all won: a run that read both files can only
    # land on slot 2. The size preset is there, as in any config.a a run has
    # written: storing it again at the start needs no write.
    write_gbk config.a <<'INI'
[zbt]
界面大小=全屏
一=50
二=1
禁用特效=真
INI
    printf '[zjjg]\r\nj1=50\r\n' >"$event/jieguo.a"
    PROG="$saved"
    if ! { mount --bind "$event" "$event" && mount -o remount,ro,bind "$event"; } 2>"$WORK/mount.log"; then
        umount -l "$event" 2>/dev/null || true
        log "read-only folder: skipped, cannot make a read-only bind mount here: $(cat "$WORK/mount.log")"
        return 0
    fi
    trap 'umount -l "$WORK/只读活动" 2>/dev/null || true; cleanup' EXIT
    local before
    before=$(cd "$event" && md5sum config.a jieguo.a)
    APP_ARGS=("$event")
    launch_app
    if ! wait_for_window "$MAIN_TITLE" 20 >/dev/null; then
        wait_for_window "Quillaro信息提示" 1 >/dev/null && fail "a message at the start: the folder's files were refused"
        fail "main window did not appear"
    fi
    for landing in 1 2; do
        # With the defaults (no units) the start press would already be
        # refused with a message; with the folder's settings the wheel rolls.
        xdotool mousemove 200 900 sleep 0.3 key space sleep 0.5
        ! xdotool search --onlyvisible --name "^Quillaro信息提示\$" >/dev/null 2>&1 ||
            fail "start press $landing was refused: the folder's settings were not read"
        xdotool key space
        box=$(wait_for_window "Quillaro信息提示" 10) || fail "landing $landing in a read-only folder said nothing"
        screenshot "read_only_landing_$landing" >/dev/null
        key_in_window "$box" Return
        wait_gone "Quillaro信息提示" 5 || fail "message did not close"
    done
    [[ "$(cd "$event" && md5sum config.a jieguo.a)" == "$before" ]] || fail "a file changed in the read-only folder"
    (cd / && exec env -u QT_QPA_PLATFORM "$PROG/quillaro" "$event" >>"$WORK/second.log" 2>&1) &
    SECOND_PID=$!
    box=$(wait_for_window "Quillaro信息提示" 10) || fail "a second copy in the read-only folder said nothing"
    key_in_window "$box" Return
    second_exit=0
    wait "$SECOND_PID" || second_exit=$?
    [[ "$second_exit" == "1" ]] || fail "the second copy in the read-only folder ended with $second_exit, not 1"
    is_running || fail "the first copy ended"
    stop_app
    APP_ARGS=()
    umount -l "$event"
    trap cleanup EXIT
}
read_only_event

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
