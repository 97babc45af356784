# Shared helpers for the end-to-end tests: the real executable, copied into
# a fresh event folder (the program's own folder), under Xvfb (1920 x 1080, no window manager unless
# a test starts one; XVFB_SCREEN sets another size), driven with xdotool.
set -euo pipefail

E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
QUILLARO_BIN="$(readlink -f "$1")"
WORK="$(mktemp -d /tmp/quillaro-e2e.XXXXXX)"
PROG="$WORK/prog"          # the event folder: the program's own folder
mkdir -p "$PROG"
cp "$QUILLARO_BIN" "$PROG/quillaro"
APP_PID=""
XVFB_PID=""
WM_PID=""
MAIN_TITLE="Quillaro软件V2.0"

log() { echo "[e2e] $*" >&2; }

fail() {
    log "FAIL: $*"
    [[ -n "${DISPLAY:-}" ]] && import -window root "$WORK/failure.png" 2>/dev/null || true
    log "artifacts kept in $WORK"
    [[ -f "$WORK/app.log" ]] && tail -20 "$WORK/app.log" >&2
    E2E_KEEP=1
    exit 1
}

cleanup() {
    [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null || true
    [[ -n "$WM_PID" ]] && kill "$WM_PID" 2>/dev/null || true
    [[ -n "$XVFB_PID" ]] && kill "$XVFB_PID" 2>/dev/null || true
    if [[ -z "${E2E_KEEP:-}" ]]; then rm -rf "$WORK" 2>/dev/null || true; fi
}
trap cleanup EXIT

start_xvfb() {
    # A random display number, kept only when the server that answers on it
    # is ours (its lock file names our process): tests and other programs
    # starting X servers side by side never share one. -noreset: a restarted
    # program must not meet a server busy resetting after the last one left.
    local n
    for _ in $(seq 1 20); do
        n=$((200 + RANDOM % 700))
        [[ -e "/tmp/.X$n-lock" || -e "/tmp/.X11-unix/X$n" ]] && continue
        Xvfb ":$n" -screen 0 "${XVFB_SCREEN:-1920x1080x24}" -nolisten tcp -noreset >/dev/null 2>&1 &
        XVFB_PID=$!
        export DISPLAY=":$n"
        for _ in $(seq 1 100); do
            kill -0 "$XVFB_PID" 2>/dev/null || break
            if xdpyinfo >/dev/null 2>&1; then
                [[ "$(tr -dc '0-9' <"/tmp/.X$n-lock" 2>/dev/null)" == "$XVFB_PID" ]] && return 0
                break
            fi
            sleep 0.05
        done
        kill "$XVFB_PID" 2>/dev/null || true
    done
    fail "cannot start Xvfb"
}

# A real window manager from Debian (openbox), for framed windows. Ready once
# it has announced itself on the root window.
start_wm() {
    openbox >"$WORK/wm.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.05
    done
    fail "window manager did not start"
}

# "X Y WIDTH HEIGHT" of the whole window round a client window: the window
# manager's frame, or the window itself when it has none.
frame_geometry() {
    local id="$1" parent root
    root=$(xwininfo -root | awk '/Window id:/ {print $4}')
    while parent=$(xwininfo -tree -id "$id" | awk '/Parent window id:/ {print $4}') && [[ "$parent" != "$root" ]]; do
        id="$parent"
    done
    xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                              /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# Starts the program from an unrelated working directory, so that it must
# find its files through its own location, and returns at once. Arguments
# are extra environment settings for it (NAME=value); APP_ARGS holds its
# command line.
APP_ARGS=()
launch_app() {
    (cd / && exec env -u QT_QPA_PLATFORM "$@" "$PROG/quillaro" "${APP_ARGS[@]}" >>"$WORK/app.log" 2>&1) &
    APP_PID=$!
}

# Starts the program (as launch_app) and waits for its main window.
start_app() {
    launch_app "$@"
    wait_for_window "$MAIN_TITLE" 20 >/dev/null || fail "main window did not appear"
}

# Ends the program, if it still runs, and collects it.
stop_app() {
    [[ -n "$APP_PID" ]] || return 0
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
}

# Runs "$@" every tenth of a second until it succeeds, for up to $1 seconds
# (once at least).
poll() {
    local timeout="$1"; shift
    for _ in $(seq 0 $((timeout * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Prints the id of the first visible window whose title is exactly $1.
find_window() {
    local id
    id=$(xdotool search --onlyvisible --name "^${1}\$" 2>/dev/null | head -1 || true)
    [[ -n "$id" ]] && echo "$id"
}

# The same among the program's windows by their _NET_WM_NAME alone: under
# the C locale a window's WM_NAME, which --name looks at, is its title's
# UTF-8 bytes read as Latin-1.
find_titled() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null || true); do
        if [[ "$(xprop -id "$id" _NET_WM_NAME 2>/dev/null)" == "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ]]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Prints the id of the first visible window whose title is exactly $1,
# waiting up to $2 seconds for it.
wait_for_window() { poll "${2:-10}" find_window "$1"; }
wait_for_titled() { poll "${2:-10}" find_titled "$1"; }

# Waits up to $2 seconds for the last visible window titled $1 to go.
no_window() { ! find_window "$1" >/dev/null; }
no_titled() { ! find_titled "$1" >/dev/null; }
wait_gone() { poll "${2:-10}" no_window "$1"; }
gone_titled() { poll "${2:-10}" no_titled "$1"; }

# Waits for the program to end and sets APP_EXIT to its exit code ("running"
# if it did not end in time). Call it directly, not in $(...): only this
# shell, the program's parent, can collect its exit code.
wait_exit() {
    local timeout="${1:-10}"
    APP_EXIT="running"
    for _ in $(seq 1 $((timeout * 10))); do
        if ! kill -0 "$APP_PID" 2>/dev/null; then
            APP_EXIT=0
            wait "$APP_PID" || APP_EXIT=$?
            APP_PID=""
            return 0
        fi
        sleep 0.1
    done
}

is_running() { [[ -n "$APP_PID" ]] && kill -0 "$APP_PID" 2>/dev/null; }

# A window manager's close request.
close_window() { python3 "$E2E_DIR/wm_close.py" "$1"; }

# Prints a window's geometry as "x y width height"; fails when the window
# is gone.
window_geometry() {
    local key value x="" y="" w="" h=""
    while IFS='=' read -r key value; do
        case "$key" in
            X) x="$value" ;;
            Y) y="$value" ;;
            WIDTH) w="$value" ;;
            HEIGHT) h="$value" ;;
        esac
    done < <(xdotool getwindowgeometry --shell "$1" 2>/dev/null)
    [[ -n "$x" && -n "$y" && -n "$w" && -n "$h" ]] || return 1
    echo "$x $y $w $h"
}

# Focus follows the pointer without a window manager: put the pointer on a
# window before typing into it.
key_in_window() {
    local id="$1"; shift
    local geometry x y w h
    geometry=$(window_geometry "$id") || fail "window $id is gone"
    read -r x y w h <<<"$geometry"
    xdotool mousemove $((x + w / 2)) $((y + 5)) sleep 0.2
    xdotool windowfocus --sync "$id" 2>/dev/null || true
    xdotool key --clearmodifiers "$@"
}

screenshot() { import -window root "$WORK/$1.png"; echo "$WORK/$1.png"; }

# expect_centred TITLE X Y W H: the window of that title is centred on that
# screen (within 60 pixels: a message box allows for a title bar), then
# closed with Escape.
expect_centred() {
    local title="$1" sx="$2" sy="$3" sw="$4" sh="$5" id x y w h
    id=$(wait_for_window "$title" 10) || fail "no window \"$title\""
    read -r x y w h < <(window_geometry "$id")
    log "$title at $x $y ${w}x$h"
    local dx=$((x + w / 2 - sx - sw / 2)) dy=$((y + h / 2 - sy - sh / 2))
    ((dx > -60 && dx < 60 && dy > -60 && dy < 60)) || fail "$title is not centred on its screen: $x $y ${w}x$h"
    key_in_window "$id" Escape
    wait_gone "$title" 5 || fail "$title did not close"
}

# Colour of one screen pixel as "r,g,b" (0..255).
pixel() {
    local shot="$1" x="$2" y="$3"
    convert "$shot" -format "%[fx:int(255*u.p{$x,$y}.r)],%[fx:int(255*u.p{$x,$y}.g)],%[fx:int(255*u.p{$x,$y}.b)]" info:
}

# Reads a key of an INI file in the event folder (GBK on disk).
ini_value() {
    local file="$1" section="$2" key="$3"
    python3 - "$PROG/$file" "$section" "$key" <<'PY'
import sys
path, section, key = sys.argv[1:]
try:
    text = open(path, "rb").read().decode("gb18030")
except FileNotFoundError:
    sys.exit(0)
current = None
for line in text.splitlines():
    s = line.strip()
    if s.startswith("["):
        current = s[1:s.find("]") if "]" in s else None].strip().lower()
    elif "=" in s and current == section.lower():
        k, v = s.split("=", 1)
        if k.strip().lower() == key.lower():
            print(v.strip()); break
PY
}

# Eight prizes of our own for the README's pictures: rank, name, colour.
PRIZES=("一等奖|手机|#b71c1c" "二等奖|电饭煲|#e65100" "三等奖|台灯|#1b5e20" "四等奖|水杯|#0d47a1"
        "五等奖|雨伞|#4a148c" "六等奖|毛巾|#006064" "七等奖|纸巾|#3e2723" "幸运奖|红包|#c2185b")

# Their pictures in the event folder, shaped like the wheel's slots;
# SCALE (1 by default) multiplies their size, for screens with more pixels.
make_prize_pictures() {
    local scale="${1:-1}" i rank name colour
    mkdir -p "$PROG/奖品图片"
    for i in "${!PRIZES[@]}"; do
        IFS='|' read -r rank name colour <<<"${PRIZES[$i]}"
        convert -size "$((216 * scale))x$((126 * scale))" "gradient:$colour-#000000" \
            -font Noto-Sans-CJK-SC-Bold -fill '#ffe082' -gravity center \
            -pointsize $((30 * scale)) -annotate "+0-$((28 * scale))" "$rank" \
            -fill white -pointsize $((44 * scale)) -annotate "+0+$((22 * scale))" "$name" \
            -quality 90 "$PROG/奖品图片/$((i + 1)).jpg"
    done
}

# Their names as the keys 名称一 ... 名称八 of config.a, one a line.
prize_name_keys() {
    local digits=(一 二 三 四 五 六 七 八) i rank name colour
    for i in "${!PRIZES[@]}"; do
        IFS='|' read -r rank name colour <<<"${PRIZES[$i]}"
        echo "名称${digits[$i]}=$name"
    done
}

# Writes a file into the event folder, text encoded as GBK with CR LF.
write_gbk() {
    local file="$1"
    python3 -c 'import sys; open(sys.argv[1],"wb").write(sys.stdin.read().replace("\n","\r\n").encode("gb18030"))' "$PROG/$file"
}

# Bounding box "W H X Y" of the pixels near a colour inside a region
# (x, y, w, h) of a screenshot; empty when there are none.
colour_box() {
    local shot="$1" x="$2" y="$3" w="$4" h="$5" colour="$6"
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -fuzz 25% -fill black +opaque "$colour" \
        -fill white -opaque "$colour" -trim -format "%w %h %X %Y" info: 2>/dev/null | tr -d '+'
}

# Opens the context menu with a right click at (x, y) and chooses the item
# reached by the given navigation keys (the menu grabs the keyboard).
menu_choose() {
    local x="$1" y="$2"; shift 2
    xdotool mousemove "$x" "$y" sleep 0.2 click 3 sleep 0.6
    xdotool key --delay 120 "$@"
}

# A PulseAudio server of the test's own with a null sink, whose monitor
# (nullsink.monitor) records what the program plays; a test that records in
# the background keeps the recorder's pid in REC_PID. Without pulseaudio the
# test is skipped.
start_pulse() {
    command -v pulseaudio >/dev/null || { log "no pulseaudio: skipped"; exit 0; }
    export XDG_RUNTIME_DIR="$WORK/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
        --load="module-null-sink sink_name=nullsink" --load=module-native-protocol-unix \
        --load=module-always-sink >"$WORK/pulse.log" 2>&1 &
    PULSE_PID=$!
    trap stop_pulse EXIT
    for _ in $(seq 1 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    pactl info >/dev/null 2>&1 || fail "pulseaudio did not start"
}

stop_pulse() {
    kill "$PULSE_PID" ${REC_PID:-} 2>/dev/null || true
    wait "$PULSE_PID" 2>/dev/null || true
    cleanup
}

# Records $2 seconds of what the program plays on the null sink (kept as
# $WORK/$1.wav) and prints its peak.
record() {
    local name="$1" seconds="$2"
    parec -d nullsink.monitor --file-format=wav "$WORK/$name.wav" &
    REC_PID=$!
    sleep "$seconds"
    kill "$REC_PID"; wait "$REC_PID" 2>/dev/null || true
    REC_PID=""
    sox "$WORK/$name.wav" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}'
}
# Whether the number $1 is greater than $2.
louder() { awk -v a="$1" -v b="$2" 'BEGIN{exit !(a > b)}'; }
