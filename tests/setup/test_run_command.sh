#!/usr/bin/env bash
# The README's run command on a fresh Debian 12, as a newcomer types it: a
# minimal bookworm (debootstrap --variant=minbase) in a temporary folder,
# this source tree copied into it, and inside a chroot with /proc, /dev and a
# tmpfs /tmp mounted:
#     bash tools/setup.sh run
# with the window on the offscreen platform. Passes when the program has
# painted its first frame and is still up 10 s later; then it is ended and
# everything unmounted and removed, also on failure. Tells how long the
# install, the build and the first frame took.
#   test_run_command.sh [CACHE_DIR]
# The bare system is kept as CACHE_DIR/fresh-bookworm.tar (default: build/)
# so the next run skips debootstrap. Needs root and Debian's archive; says
# why and skips (exit 77) without them.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
CACHE="${1:-$ROOT/build}"
SKIP=77
UP_SECONDS=10
TIMEOUT_MINUTES="${FRESH_TIMEOUT_MINUTES:-40}"

log() { echo "[fresh] $*" >&2; }
skip() { log "skipped: $*"; exit $SKIP; }

[[ "$(id -u)" == 0 ]] || skip "debootstrap, chroot and mount need root"
command -v debootstrap >/dev/null || { log "FAIL: debootstrap is missing (tools/setup.sh test installs it)"; exit 1; }

# The archive this machine installs from, and whether it answers.
SOURCES=()
for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list; do
    [[ -f "$f" ]] && SOURCES+=("$f")
done
((${#SOURCES[@]})) || skip "this machine has no apt sources"
MIRROR=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p; s/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' "${SOURCES[@]}" |
         grep -v security | head -1 || true)
[[ -n "$MIRROR" ]] || skip "no Debian archive in this machine's apt sources"
probe="$(mktemp)"
if ! timeout 60 /usr/lib/apt/apt-helper download-file "$MIRROR/dists/bookworm/InRelease" "$probe" >/dev/null 2>&1; then
    rm -f "$probe"
    skip "Debian's archive ($MIRROR) cannot be reached"
fi
rm -f "$probe"

DIR=""
APP_PID=""
# Every process whose root is the fresh system.
fresh_processes() {
    local p
    for p in /proc/[0-9]*; do
        [[ "$(readlink "$p/root" 2>/dev/null)" == "$DIR" ]] && echo "${p#/proc/}"
    done
    return 0
}
mounted_under() { awk -v d="$DIR" '$2 == d || index($2, d "/") == 1 {print $2}' /proc/mounts; }
cleanup() {
    local code=$? pids m
    [[ -n "$DIR" ]] || exit "$code"
    pids=$(fresh_processes)
    [[ -n "$pids" ]] && kill -9 $pids 2>/dev/null
    [[ -n "$APP_PID" ]] && wait "$APP_PID" 2>/dev/null
    for _ in 1 2 3 4 5; do
        [[ -z "$(fresh_processes)" ]] && break
        sleep 0.2
    done
    # Deepest first; lazily when something still holds one.
    for m in $(mounted_under | sort -r); do
        umount "$m" 2>/dev/null || umount -l "$m" || true
    done
    if [[ -n "$(mounted_under)" ]]; then
        log "still mounted, left in place: $(mounted_under | tr '\n' ' ')"
        exit 1
    fi
    rm -rf --one-file-system "$DIR"
    exit "$code"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() { log "FAIL: $*"; exit 1; }

started=$SECONDS
mkdir -p "$CACHE"
BASE="$CACHE/fresh-bookworm.tar"
DIR="$(mktemp -d /var/tmp/quillaro-fresh.XXXXXX)"
if [[ ! -s "$BASE" ]]; then
    log "making a minimal Debian 12 with debootstrap"
    debootstrap --variant=minbase bookworm "$DIR" "$MIRROR" >"$CACHE/fresh-debootstrap.log" 2>&1 ||
        { tail -20 "$CACHE/fresh-debootstrap.log" >&2; fail "debootstrap failed"; }
    tar -C "$DIR" -cf "$BASE.part" . && mv "$BASE.part" "$BASE"
    log "debootstrap: $((SECONDS - started)) s"
else
    tar -C "$DIR" -xf "$BASE"
fi
chmod 755 "$DIR"

# The machine's own way to the archive: its sources, the apt settings that
# say how to fetch (not its hooks), and its name server.
rm -f "$DIR/etc/apt/sources.list"
for f in "${SOURCES[@]}"; do
    cp "$f" "$DIR$f"
done
for f in /etc/apt/apt.conf.d/*; do
    [[ -f "$f" ]] && grep -q 'Acquire::' "$f" && ! grep -q 'Invoke' "$f" && cp "$f" "$DIR/etc/apt/apt.conf.d/"
done
cp -L /etc/resolv.conf "$DIR/etc/resolv.conf" 2>/dev/null || true

# The source tree as a clone has it: tracked and new files, no build folders.
mkdir -p "$DIR/root/quillaro"
if git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$ROOT" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
        tar --null -T - -cf -) | tar -C "$DIR/root/quillaro" -xf -
else
    tar -C "$ROOT" --exclude='./build' --exclude='./build-*' -cf - . | tar -C "$DIR/root/quillaro" -xf -
fi

mount -t proc proc "$DIR/proc"
mount --bind /dev "$DIR/dev"
mount -t tmpfs tmpfs "$DIR/tmp"

# Each line of the run's output with the seconds since the command started.
stamp() {
    local t0=$SECONDS line
    while IFS= read -r line; do
        printf '[%4d s] %s\n' $((SECONDS - t0)) "$line"
    done
}
# Runs the README's run command in the fresh system, its output stamped
# into $DIR/$1.log; returns once the program has painted its first frame,
# with the seconds that took in $first_frame.
run_command() {
    local name="$1" run_start=$SECONDS deadline code
    rm -f "$DIR/tmp/first-frame"
    chroot "$DIR" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen QUILLARO_STARTUP_LOG=/tmp/first-frame \
        bash -c 'cd /root/quillaro && exec bash tools/setup.sh run' > >(stamp >"$DIR/$name.log") 2>&1 &
    APP_PID=$!
    deadline=$((SECONDS + TIMEOUT_MINUTES * 60))
    until [[ -s "$DIR/tmp/first-frame" ]]; do
        if ! kill -0 "$APP_PID" 2>/dev/null; then
            wait "$APP_PID" && code=0 || code=$?
            APP_PID=""
            tail -25 "$DIR/$name.log" >&2
            fail "the $name run command ended (exit code $code) before the program painted a frame"
        fi
        ((SECONDS < deadline)) || { tail -25 "$DIR/$name.log" >&2; fail "no frame within $TIMEOUT_MINUTES minutes"; }
        sleep 0.2
    done
    first_frame=$((SECONDS - run_start))
}
end_program() {
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
}

log "running 'bash tools/setup.sh run' in the fresh system"
run_command first
sleep "$UP_SECONDS"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended within $UP_SECONDS s of its first frame"
end_program

# The phases, from the stamped output: the packages, the build, the frame.
LOG="$DIR/first.log"
grep -q "Installing:" "$LOG" || fail "the fresh system had nothing to install: not fresh"
build_start=$(sed -n 's/^\[ *\([0-9]*\) s\] \[ *[0-9]*%\].*/\1/p' "$LOG" | head -1)
[[ -n "$build_start" ]] || fail "no build output"
[[ -x "$DIR/root/quillaro/build/quillaro" ]] || fail "no build/quillaro"
ls "$DIR"/root/quillaro/build/unit_tests "$DIR"/root/quillaro/build/bench_* >/dev/null 2>&1 &&
    fail "the run command built tests or benchmarks"
log "first run: install and configure ${build_start} s, build and start $((first_frame - build_start)) s, first frame after $first_frame s"

# Once more: nothing to install, nothing to build.
run_command second
end_program
grep -E "Installing:|Building|Linking" "$DIR/second.log" >&2 && fail "the second run installed or built again"
log "second run: first frame after $first_frame s"
log "ok: the program painted and was up $UP_SECONDS s later; whole test $((SECONDS - started)) s"
