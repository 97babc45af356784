#!/usr/bin/env bash
# Builds Quillaro's core and its unit tests for 64-bit Windows on Debian 12
# and runs the tests under wine:
#   bash tools/build_windows.sh
# 1. installs what is missing (mingw-w64 with posix threads, wine, ...);
# 2. fetches Qt's source from Debian's source archive (qt6-base, Qt 6.4.2,
#    the host's own version);
# 3. builds the Windows Qt once into
#    ${QUILLARO_CACHE:-~/.cache/quillaro}/qt-6.4.2-mingw-<key>, key a short hash
#    of the configure switches and the toolchain file, so a later run reuses it;
# 4. cross-builds quillaro_core and unit_tests into build-windows/;
# 5. runs unit_tests.exe under wine64 in a wine prefix of its own (in the
#    cache) and fails when a test fails; exits 77 when wine cannot run at all.
# Each stage's time is printed at the end. QUILLARO_JOBS (default: the number
# of cores) bounds the parallel jobs.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"

CACHE="${QUILLARO_CACHE:-$HOME/.cache/quillaro}"
JOBS="${QUILLARO_JOBS:-$(nproc)}"
QT_VERSION=6.4.2
TOOLCHAIN="$ROOT/packaging/windows/mingw-w64.cmake"
MINGW=x86_64-w64-mingw32
BUILD="$ROOT/build-windows"

SUDO=""
[[ "$(id -u)" != "0" ]] && SUDO="sudo"

# --- the time of each stage ----------------------------------------------
# A failing command ends the script (set -e); the exit prints every stage's
# time, the one that failed included.
STAGES=()
STAGE=""
STAGE_START=0
WINE=""
record_stage() {
    STAGES+=("$(printf '%-34s %5d s%s' "$STAGE" $((SECONDS - STAGE_START)) "$1")")
    STAGE=""
}
on_exit() {
    local status=$? line
    [[ -n "$STAGE" ]] && record_stage "  (failed)"
    stop_wineserver
    if ((${#STAGES[@]})); then
        echo "== Stage times"
        for line in "${STAGES[@]}"; do echo "   $line"; done
    fi
    return "$status"
}
trap on_exit EXIT
timed() {
    STAGE="$1" STAGE_START=$SECONDS
    shift
    echo "== $STAGE"
    "$@"
    # Reached after a failure only where the caller tests the result.
    local status=$?
    record_stage "$( ((status)) && echo "  (failed)")"
    return "$status"
}

# --- 1. packages ----------------------------------------------------------
PACKAGES=(cmake ninja-build dpkg-dev xz-utils qt6-base-dev googletest
          g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine64 wine nsis)
install_packages() {
    local missing
    # One dpkg-query for all of them (it fails on a package it has never seen).
    missing=($( { dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true; } |
              awk '$NF == "installed" {print $1}' |
              sort | comm -13 - <(printf '%s\n' "${PACKAGES[@]}" | sort)))
    ((${#missing[@]})) || { echo "all installed"; return 0; }
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# --- 2. Qt's source from Debian's source archive ---------------------------
SRC_DIR="$CACHE/src"
QT_SRC="$SRC_DIR/qt6-base-$QT_VERSION"
DEB_SRC_LIST=/etc/apt/sources.list.d/quillaro-deb-src.sources
enable_source_archive() {
    # Already there when any source list names deb-src.
    if grep -rqs '^\(Types:.*\)\?deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    # The first stanza of Debian's own list, as a source archive.
    awk 'BEGIN {RS=""; ORS="\n"} NR == 1 {sub(/Types:[^\n]*/, "Types: deb-src"); print; exit}' \
        /etc/apt/sources.list.d/debian.sources | $SUDO tee "$DEB_SRC_LIST" >/dev/null
    echo "Enabled Debian's source archive in $DEB_SRC_LIST"
    $SUDO apt-get update -qq
}
fetch_qt_source() {
    local dsc
    mkdir -p "$SRC_DIR"
    if [[ -f "$QT_SRC/.quillaro-extracted" ]]; then
        echo "Qt source already in $QT_SRC"
        return 0
    fi
    dsc=$(ls "$SRC_DIR"/qt6-base_"$QT_VERSION"*.dsc 2>/dev/null | tail -n1 || true)
    if [[ -z "$dsc" ]]; then
        enable_source_archive
        (cd "$SRC_DIR" && apt-get source --download-only qt6-base)
        dsc=$(ls "$SRC_DIR"/qt6-base_"$QT_VERSION"*.dsc 2>/dev/null | tail -n1 || true)
        [[ -n "$dsc" ]] || { echo "Debian's source archive has no qt6-base $QT_VERSION" >&2; return 1; }
    fi
    # Debian's patches (its security fixes among them) applied.
    rm -rf "$QT_SRC"
    dpkg-source --no-check -x "$dsc" "$QT_SRC" >/dev/null
    touch "$QT_SRC/.quillaro-extracted"
}

# --- 3. the Windows Qt, built once ------------------------------------------
# Debian's own Qt (the same version) gives the host tools: moc, rcc, uic.
# OpenGL off with INPUT_opengl=no (FEATURE_opengl=OFF leaves dynamic GL on and
# does not compile); direct2d stays on (off does not link). The third-party
# libraries come from Qt's own source.
QT_SWITCHES=(
    -DCMAKE_BUILD_TYPE=Release
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DINPUT_opengl=no
    -DFEATURE_vulkan=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
)
QT_KEY=$( { printf '%s\n' "${QT_SWITCHES[@]}"; cat "$TOOLCHAIN"; } | sha256sum | cut -c1-10)
QT_PREFIX="$CACHE/qt-$QT_VERSION-mingw-$QT_KEY"
QT_DONE="$QT_PREFIX/.quillaro-complete"
build_qt() {
    local build="$CACHE/qt-build-$QT_KEY"
    if [[ -f "$QT_DONE" ]]; then
        echo "Reusing the Windows Qt in $QT_PREFIX"
        return 0
    fi
    echo "Building the Windows Qt into $QT_PREFIX (about 20 minutes on two idle cores)"
    mkdir -p "$QT_PREFIX"
    # The installed Qt records the toolchain file's path: a copy inside the
    # Qt's own folder stays valid as long as the Qt does.
    cp "$TOOLCHAIN" "$QT_PREFIX/mingw-w64.cmake"
    # A build an earlier run left unfinished goes on where it stopped.
    if [[ ! -f "$build/build.ninja" ]]; then
        rm -rf "$build"
        cmake -S "$QT_SRC" -B "$build" -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$QT_PREFIX/mingw-w64.cmake" \
            -DCMAKE_INSTALL_PREFIX="$QT_PREFIX" "${QT_SWITCHES[@]}" >"$CACHE/qt-configure-$QT_KEY.log" 2>&1 ||
            { tail -n 40 "$CACHE/qt-configure-$QT_KEY.log" >&2; rm -rf "$build"; return 1; }
    fi
    # Qt's own headers warn at length under mingw: the log keeps them.
    nice cmake --build "$build" -j"$JOBS" >"$CACHE/qt-build-$QT_KEY.log" 2>&1 ||
        { grep -B5 -A20 -m3 'error' "$CACHE/qt-build-$QT_KEY.log" >&2; return 1; }
    cmake --install "$build" >/dev/null
    printf '%s\n' "${QT_SWITCHES[@]}" >"$QT_DONE"
    rm -rf "$build"
}

# --- 4. the program's core and its unit tests ------------------------------
# Without widgets in this build; GoogleTest from Debian's source (googletest).
build_core() {
    local toolchain="$QT_PREFIX/lib/cmake/Qt6/qt.toolchain.cmake"
    # A build folder made with another Qt starts over.
    if [[ -f "$BUILD/CMakeCache.txt" ]] && ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$toolchain" "$BUILD/CMakeCache.txt"; then
        rm -rf "$BUILD"
    fi
    # -O2 as the Linux build: gcc 12 warns falsely at -O3 (-Wrestrict in
    # std::string's operator+).
    cmake -S "$ROOT" -B "$BUILD" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DQUILLARO_GUI=OFF -DQUILLARO_TESTS=ON -DQUILLARO_BENCH=OFF -DQUILLARO_WERROR=ON \
        -DQUILLARO_GTEST_SOURCE=/usr/src/googletest >/dev/null
    nice cmake --build "$BUILD" -j"$JOBS" --target quillaro_core unit_tests
}

# --- 5. the unit tests under wine ---------------------------------------------
WINE_PREFIX_DIR="$CACHE/wine64-prefix"
wine_path() { # a Linux folder as wine sees it, on its drive Z:
    echo "Z:${1//\//\\}"
}
stop_wineserver() {
    [[ -n "$WINE" ]] && WINEPREFIX="$WINE_PREFIX_DIR" wineserver -k 2>/dev/null || true
}
start_wine() {
    WINE=$(command -v wine64 || true)
    [[ -n "$WINE" ]] || WINE=$(command -v wine || true)
    [[ -n "$WINE" && -x /usr/bin/wineboot && -x /usr/bin/wineserver ]] || return 1
    # No .NET (mono) nor HTML (gecko) engines: wineboot would offer to fetch them.
    export WINEPREFIX="$WINE_PREFIX_DIR" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$WINEPREFIX"
    # A server kept running while the tests start one process after another.
    # (It fails when one runs already for this prefix: that one serves.)
    wineserver -p </dev/null >/dev/null 2>&1 || true
    # Made when new, started otherwise: the services it starts keep running
    # with the server, so they must not hold this script's output open.
    if [[ -f "$WINEPREFIX/system.reg" ]]; then
        wineboot </dev/null >/dev/null 2>&1 || return 1
    else
        wineboot -i </dev/null >/dev/null 2>&1 || return 1
    fi
    [[ "$("$WINE" cmd.exe /c echo quillaro-wine-ok 2>/dev/null | tr -d '\r')" == quillaro-wine-ok ]]
}
run_unit_tests() {
    local runtime
    runtime=$(dirname "$($MINGW-g++-posix -print-file-name=libstdc++-6.dll)")
    # The Qt and the mingw runtime DLLs are found on WINEPATH; Qt finds its
    # plugins beside its own DLLs.
    WINEPATH="$(wine_path "$QT_PREFIX/bin");$(wine_path "$runtime");$(wine_path "/usr/$MINGW/lib")" \
    QT_QPA_PLATFORM=offscreen \
        "$WINE" "$BUILD/unit_tests.exe" --gtest_brief=1
}

timed "packages" install_packages
timed "Qt source" fetch_qt_source
timed "Windows Qt ($QT_KEY)" build_qt
timed "core and unit tests" build_core
if ! timed "wine" start_wine; then
    echo "wine cannot run here: the unit tests did not run under Windows" >&2
    exit 77
fi
timed "unit tests under wine" run_unit_tests
