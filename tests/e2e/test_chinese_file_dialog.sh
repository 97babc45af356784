#!/usr/bin/env bash
# On a machine whose locale is not Chinese (LANG=C, LC_ALL=C), "导出" in the
# journal window opens Qt's own save dialog in Chinese (its title here; its
# list's kinds, sizes and dates in the screenshot it keeps with E2E_KEEP=1),
# offering the dated copy in the documents folder.
source "$(dirname "$0")/lib.sh"

start_xvfb
write_gbk config.a <<'INI'
[zbt]
一=2
禁用特效=真
INI
# The documents folder, as the desktop's user-dirs.dirs names it, with a
# folder in it.
DOCUMENTS="$WORK/documents"
mkdir -p "$DOCUMENTS/奖品照片" "$WORK/config"
echo "XDG_DOCUMENTS_DIR=\"$DOCUMENTS\"" >"$WORK/config/user-dirs.dirs"

launch_app XDG_CONFIG_HOME="$WORK/config" LANG=C LC_ALL=C LANGUAGE=
wait_for_titled "$MAIN_TITLE" 20 >/dev/null || fail "main window did not appear"
sleep 1
xdotool mousemove 200 900 sleep 0.3
xdotool key space sleep 0.5 key space sleep 1

# The results window, then the journal window from its button, then 导出.
menu_choose 300 800 Down Down Down Down Down Return
prompt=$(wait_for_titled "请输入密码" 10) || fail "no password prompt for 中奖结果"
key_in_window "$prompt" Return
results=$(wait_for_titled "中奖结果" 10) || fail "results window did not open"
sleep 0.3
read -r rx ry _ _ <<<"$(window_geometry "$results")"
xdotool mousemove $((rx + 416)) $((ry + 230)) sleep 0.2 click 1
journal=$(wait_for_titled "抽奖记录" 10) || fail "journal window did not open"
sleep 0.5
read -r jx jy _ _ <<<"$(window_geometry "$journal")"
xdotool mousemove $((jx + 916)) $((jy + 614)) sleep 0.2 click 1
dialog=$(wait_for_titled "另存为" 10) || fail "no save dialog titled 另存为"
sleep 1
shot=$(screenshot save_dialog)
log "save dialog: $shot"
# Taken as offered: the copy lands in the documents folder under the minute
# of the export.
key_in_window "$dialog" Return
gone_titled "另存为" 5 || fail "save dialog did not close"
for _ in $(seq 1 50); do
    compgen -G "$DOCUMENTS/抽奖记录-导出-$(date +%Y%m%d)-[0-9][0-9][0-9][0-9].csv" >/dev/null && break
    sleep 0.1
done
copy=$(compgen -G "$DOCUMENTS/抽奖记录-导出-*.csv") || fail "no copy in the documents folder: $(ls "$DOCUMENTS")"
log "copy: $(basename "$copy")"
cmp -s "$copy" "$PROG/抽奖记录.csv" || fail "the copy differs from the journal"
is_running || fail "program ended"
log "ok"
