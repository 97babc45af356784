# Shared helpers for the tests of the Windows build under wine64, on top of
# the end-to-end helpers (../e2e/lib.sh, sourced first): wine started on the
# test's own Xvfb, and the program started under it.
# WINE names wine64 (default: found on PATH); WINEPREFIX a prefix of its own.

WINE="${WINE:-$(command -v wine64 || command -v wine || true)}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINESERVER=""

# Starts the prefix's server and services on this test's display (the
# services, wine's desktop process among them, keep the display of the
# server that started them); exits 77 when wine cannot run here.
start_wine_here() {
    [[ -n "$WINE" ]] || { log "no wine64: skipped"; exit 77; }
    WINESERVER="$(dirname "$(readlink -f "$WINE")")/wineserver"
    [[ -x "$WINESERVER" ]] || WINESERVER=$(command -v wineserver || true)
    [[ -n "$WINESERVER" ]] || { log "no wineserver: skipped"; exit 77; }
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
    "$WINESERVER" -p </dev/null >/dev/null 2>&1 || true
    wineboot </dev/null >/dev/null 2>&1 || { log "wineboot failed: wine cannot run here: skipped"; exit 77; }
    trap stop_wine EXIT
    # A Chinese Windows has its own faces (宋体, 隶书, 黑体); wine has none of
    # them, so the prefix takes the Linux faces under their Windows names.
    local pair
    for pair in "SimSun=Noto Serif CJK SC" "NSimSun=Noto Serif CJK SC" "LiSu=AR PL UKai CN" \
                "SimHei=Noto Sans CJK SC" "Microsoft YaHei=Noto Sans CJK SC"; do
        "$WINE" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /t REG_SZ /d "${pair#*=}" /f \
            >/dev/null 2>&1 || fail "cannot set wine's font replacements"
    done
}

stop_wine() {
    [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null || true
    [[ -n "$WINESERVER" ]] && "$WINESERVER" -k 2>/dev/null || true
    cleanup
}

# The prefix's C: drive and a user's folders in it.
wine_c() { echo "${WINEPREFIX:-$HOME/.wine}/drive_c"; }
wine_local_appdata() { echo "$(wine_c)/users/$(id -un)/AppData/Local"; }

# Starts a Windows program (its path, then its arguments) under wine in its
# own folder, as APP_PID.
launch_windows() {
    local exe="$1"; shift
    (cd "$(dirname "$exe")" && exec "$WINE" "$exe" "$@" >>"$WORK/wine.log" 2>&1) &
    APP_PID=$!
}
