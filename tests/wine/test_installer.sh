#!/usr/bin/env bash
# The Windows installer under wine64 on Xvfb:
#   bash tests/wine/test_installer.sh Quillaro-2.0-setup.exe
# - a silent install puts the program under Program Files, with its
#   Start-menu entry, its desktop shortcut, its uninstaller and its entry in
#   Windows' list of programs;
# - the installed program, which may not keep an event under Program Files,
#   keeps it in %LOCALAPPDATA%\Quillaro\默认活动;
# - a silent uninstall takes all of that away and leaves the event.
# Exits 77 when wine cannot run here.
SETUP="$(readlink -f "$1")"
# The end-to-end helpers copy a program into their event folder; here it is
# the installer, which is run from there.
source "$(dirname "$0")/../e2e/lib.sh" "$SETUP"
source "$(dirname "$0")/wine_lib.sh"

start_xvfb
start_wine_here
installed="$(wine_c)/Program Files/Quillaro"
start_menu="$(wine_c)/ProgramData/Microsoft/Windows/Start Menu/Programs/Quillaro"
desktop="$(wine_c)/users/Public/Desktop/Quillaro 抽奖转盘.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillaro'
event="$(wine_local_appdata)/Quillaro/默认活动"
rm -rf "$installed" "$start_menu" "$desktop" "$(wine_local_appdata)/Quillaro"

# --- install ---------------------------------------------------------------------
"$WINE" "$SETUP" /S >>"$WORK/wine.log" 2>&1 || fail "the installer failed"
for file in quillaro.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
            translations/qtbase_zh_CN.qm uninstall.exe; do
    [[ -f "$installed/$file" ]] || fail "not installed: $file"
done
[[ -f "$start_menu/Quillaro 抽奖转盘.lnk" ]] || fail "no Start-menu entry"
[[ -f "$desktop" ]] || fail "no desktop shortcut"
"$WINE" reg query "$key" /v UninstallString 2>/dev/null | grep -q 'uninstall.exe' ||
    fail "not in Windows' list of programs"

# --- the installed program keeps its event in the user's folder ---------------------
launch_windows "$installed/quillaro.exe"
wait_for_window "$MAIN_TITLE" 60 >/dev/null || fail "the installed program's main window did not appear"
poll 10 test -f "$event/config.a" || fail "no event in %LOCALAPPDATA%\\Quillaro\\默认活动"
[[ ! -e "$installed/config.a" ]] || fail "the installed program wrote its event under Program Files"
stop_app
sleep 1   # its lock on the folder goes with it

# --- uninstall ------------------------------------------------------------------------
# The uninstaller copies itself away and runs from there: wait for the folder.
"$WINE" "$installed/uninstall.exe" /S >>"$WORK/wine.log" 2>&1 || fail "the uninstaller failed"
poll 60 test ! -e "$installed" || fail "the program's folder stayed: $(ls "$installed")"
[[ ! -e "$start_menu" ]] || fail "the Start-menu entry stayed"
[[ ! -e "$desktop" ]] || fail "the desktop shortcut stayed"
"$WINE" reg query "$key" >/dev/null 2>&1 && fail "still in Windows' list of programs"
[[ -f "$event/config.a" ]] || fail "uninstalling took the user's event"
log "ok"
