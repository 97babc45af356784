#!/usr/bin/env bash
# The Debian package, installed as an organiser would: built with cpack,
# checked by lintian, desktop-file-validate and appstreamcli, installed with
# apt-get, started from /usr/bin by a user who cannot write there, a draw run,
# and removed again (also when a step fails).
#   test_package.sh BUILD_DIR/quillaro
# Needs root (or password-less sudo) to install; says why and skips otherwise.
source "$(dirname "$0")/../e2e/lib.sh"
BUILD="$(dirname "$QUILLARO_BIN")"
SKIP=77
SUDO=""
if [[ "$(id -u)" != 0 ]]; then
    sudo -n true 2>/dev/null || { log "skipped: installing a package needs root or password-less sudo"; exit $SKIP; }
    SUDO="sudo -n"
fi
for tool in cpack lintian desktop-file-validate appstreamcli setpriv; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh test installs it)"
done
if dpkg-query -W -f='${Status}' quillaro 2>/dev/null | grep -q "install ok installed"; then
    log "skipped: a quillaro package is already installed here and is left alone"
    exit $SKIP
fi

USER_NAME="quillaro-e2e"
INSTALLED=""
MADE_USER=""
remove_package() {
    [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
    APP_PID=""
    if [[ -n "$INSTALLED" ]]; then
        $SUDO env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quillaro >>"$WORK/apt.log" 2>&1 || true
    fi
    [[ -n "$MADE_USER" ]] && { $SUDO userdel -r "$USER_NAME" 2>/dev/null || true; }
    cleanup
}
trap remove_package EXIT

started=$(date +%s)
log "building the package"
(cd "$BUILD" && cpack -G DEB -B "$WORK/package" >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
DEB=$(ls "$WORK"/package/quillaro_*_amd64.deb 2>/dev/null | head -1)
[[ -n "$DEB" ]] || fail "no quillaro_<version>_amd64.deb was made"
log "$(basename "$DEB"): $(stat -c %s "$DEB") bytes"

# lintian: no error (warnings and notes are listed).
lintian "$DEB" >"$WORK/lintian.log" 2>&1 || true
cat "$WORK/lintian.log" >&2
grep -q "^E:" "$WORK/lintian.log" && fail "lintian reports errors"
mkdir -p "$WORK/unpacked"
dpkg-deb -x "$DEB" "$WORK/unpacked"
desktop-file-validate "$WORK"/unpacked/usr/share/applications/*.desktop || fail "desktop entry invalid"
# The package keeps to its own files: the launcher claims no file type (a
# folder given on the command line still works through Exec's %f), and an
# input method front end is recommended so Chinese can be typed.
if grep -q '^MimeType=' "$WORK"/unpacked/usr/share/applications/*.desktop; then
    fail "the desktop entry claims file types: $(grep -h '^MimeType=' "$WORK"/unpacked/usr/share/applications/*.desktop)"
fi
recommends="$(dpkg-deb -f "$DEB" Recommends)"
[[ ", $recommends," == *", fcitx5-frontend-qt6 | ibus,"* ]] ||
    fail "no input method front end recommended (Recommends: $recommends)"
appstreamcli validate --no-net "$WORK"/unpacked/usr/share/metainfo/*.xml >&2 || fail "metainfo invalid"
for size in 16 32 48 64 128 256; do
    [[ -f "$WORK/unpacked/usr/share/icons/hicolor/${size}x${size}/apps/org.quillaro.Quillaro.png" ]] ||
        fail "no ${size}x${size} icon"
done

log "installing"
INSTALLED=1
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$DEB" >"$WORK/apt.log" 2>&1 ||
    { cat "$WORK/apt.log" >&2; fail "apt-get install failed"; }
[[ -x /usr/bin/quillaro ]] || fail "/usr/bin/quillaro not installed"
# The desktop's cache of file-type handlers (made again now, as the
# package's trigger does) does not list the program for anything.
command -v update-desktop-database >/dev/null && $SUDO update-desktop-database -q /usr/share/applications
if grep -q "org.quillaro.Quillaro" /usr/share/applications/mimeinfo.cache 2>/dev/null; then
    fail "installed as a handler: $(grep -h org.quillaro.Quillaro /usr/share/applications/mimeinfo.cache)"
fi

# A user of its own, who cannot write to /usr/bin.
if ! id "$USER_NAME" >/dev/null 2>&1; then
    $SUDO useradd -m "$USER_NAME" || fail "cannot make the test user"
    MADE_USER=1
fi
HOME_DIR=$(getent passwd "$USER_NAME" | cut -d: -f6)
$SUDO setpriv --reuid="$USER_NAME" --regid="$USER_NAME" --init-groups test -w /usr/bin &&
    fail "the test user may write to /usr/bin"
EVENT="$HOME_DIR/.local/share/Quillaro/默认活动"
$SUDO setpriv --reuid="$USER_NAME" --regid="$USER_NAME" --init-groups mkdir -p "$EVENT"
PROG="$EVENT"   # where write_gbk and ini_value look
write_gbk config.a <<'INI'
[zbt]
一=1
INI
$SUDO chown "$USER_NAME:" "$EVENT/config.a"

start_xvfb
chmod o+rwx "$WORK"
(cd / && exec $SUDO setpriv --reuid="$USER_NAME" --regid="$USER_NAME" --init-groups \
     env -i DISPLAY="$DISPLAY" HOME="$HOME_DIR" PATH=/usr/bin:/bin LANG=C.UTF-8 /usr/bin/quillaro >>"$WORK/app.log" 2>&1) &
APP_PID=$!
wait_for_window "$MAIN_TITLE" 20 >/dev/null || fail "the installed program did not show its window"
sleep 1
xdotool mousemove 200 900 sleep 0.3 key space sleep 0.8 key space sleep 1.5
screenshot installed >/dev/null
[[ "$(ini_value jieguo.a zjjg j1)" == "1" ]] || fail "the draw was not recorded in $EVENT/jieguo.a"
[[ ! -e /usr/bin/config.a && ! -e /usr/bin/jieguo.a ]] || fail "the program wrote into /usr/bin"
[[ "$(stat -c %U "$EVENT/jieguo.a")" == "$USER_NAME" ]] || fail "jieguo.a does not belong to the user"
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true
APP_PID=""

log "removing"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quillaro >>"$WORK/apt.log" 2>&1 || fail "apt-get remove failed"
INSTALLED=""
[[ ! -e /usr/bin/quillaro ]] || fail "/usr/bin/quillaro left behind"
log "ok: built, checked, installed, drawn and removed in $(($(date +%s) - started)) s"
