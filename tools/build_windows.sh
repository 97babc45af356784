#!/usr/bin/env bash
# Builds Quillaro for 64-bit Windows on Debian 12, from Debian's packages
# alone, and tests it under wine:
#   bash tools/build_windows.sh          packages, the Windows Qt (once), the
#                                        program, and dist/windows/: the
#                                        portable folder Quillaro/, its zip
#                                        and the installer
#                                        Quillaro-2.0-setup.exe
#   bash tools/build_windows.sh test     the same, then under wine64 on Xvfb:
#                                        the core's unit tests, the program
#                                        end to end and its sound
#                                        (tests/wine/), and the installer
#   bash tools/build_windows.sh packages the packages and Qt's source alone
#   bash tools/build_windows.sh qt       those and the Windows Qt alone
# 1. installs what is missing (mingw-w64 with posix threads, wine, nsis, ...);
# 2. fetches Qt's source from Debian's source archive (qt6-base, Qt 6.4.2,
#    the host's own version);
# 3. builds the Windows Qt once into
#    ${QUILLARO_CACHE:-~/.cache/quillaro}/qt-6.4.2-mingw-<key>, key a short hash
#    of the configure switches and the toolchain file, so a later run reuses it;
# 4. cross-builds quillaro.exe and the unit tests into build-windows/;
# 5. puts dist/windows/ together;
# 6. (test) runs the tests under wine in a wine prefix of its own (in the
#    cache) and fails when one fails; exits 77 when wine cannot run at all.
# Each stage's time is printed at the end. QUILLARO_JOBS (default: the number
# of cores) bounds the parallel jobs. The end-to-end test compares the Linux
# build's first start and stage with the Windows build's: QUILLARO_LINUX_BIN
# (default build/quillaro) names it.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"

CACHE="${QUILLARO_CACHE:-$HOME/.cache/quillaro}"
JOBS="${QUILLARO_JOBS:-$(nproc)}"
QT_VERSION=6.4.2
TOOLCHAIN="$ROOT/packaging/windows/mingw-w64.cmake"
MINGW=x86_64-w64-mingw32
BUILD="$ROOT/build-windows"

MODE="${1:-all}"
case "$MODE" in all | test | packages | qt) ;; *) echo "usage: $0 [test|packages|qt]" >&2; exit 2 ;; esac
DIST="$ROOT/dist/windows"
VERSION=$(sed -n 's/^project(Quillaro VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")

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
PACKAGES=(cmake ninja-build dpkg-dev xz-utils python3 qt6-base-dev googletest
          qt6-translations-l10n g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
          wine64 wine nsis)
# What the tests under wine need besides.
TEST_PACKAGES=(xvfb xauth xdotool x11-utils imagemagick pulseaudio pulseaudio-utils sox libsox-fmt-mp3
               fonts-noto-cjk fonts-arphic-ukai)
[[ "$MODE" == "test" ]] && PACKAGES+=("${TEST_PACKAGES[@]}")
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

# --- 4. the program and its unit tests ----------------------------------------
# GoogleTest from Debian's source (googletest).
build_program() {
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
        -DQUILLARO_GUI=ON -DQUILLARO_TESTS=ON -DQUILLARO_BENCH=OFF -DQUILLARO_WERROR=ON \
        -DQUILLARO_GTEST_SOURCE=/usr/src/googletest >/dev/null
    local targets=(quillaro)
    [[ "$MODE" == "test" ]] && targets+=(unit_tests)
    nice cmake --build "$BUILD" -j"$JOBS" --target "${targets[@]}"
}

# --- 5. dist/windows: the portable folder, its zip and the installer --------
MINGW_RUNTIME=(libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
QT_DLLS=(Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll)
# The windows platform, the image formats a prize picture may come in, and
# Windows' own look for the dialogs.
QT_PLUGINS=(platforms/qwindows.dll imageformats/qjpeg.dll imageformats/qgif.dll imageformats/qico.dll
            styles/qwindowsvistastyle.dll)
runtime_dll() { # where mingw keeps one of its runtime DLLs
    local found
    found=$($MINGW-g++-posix -print-file-name="$1")
    [[ "$found" == /* ]] || found="/usr/$MINGW/lib/$1"
    echo "$found"
}
make_portable() {
    local folder="$DIST/Quillaro" file
    rm -rf "$DIST"
    mkdir -p "$folder/translations"
    cp "$BUILD/quillaro.exe" "$folder/"
    for file in "${QT_DLLS[@]}"; do cp "$QT_PREFIX/bin/$file" "$folder/"; done
    for file in "${MINGW_RUNTIME[@]}"; do cp "$(runtime_dll "$file")" "$folder/"; done
    for file in "${QT_PLUGINS[@]}"; do
        mkdir -p "$folder/$(dirname "$file")"
        cp "$QT_PREFIX/plugins/$file" "$folder/$file"
    done
    # The standard dialogs' buttons in Chinese.
    cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$folder/translations/"
    cp "$ROOT/packaging/copyright" "$folder/copyright.txt"
    find "$folder" -name '*.exe' -o -name '*.dll' | xargs $MINGW-strip --strip-unneeded
    (cd "$DIST" && cmake -E tar cf "Quillaro-$VERSION-portable.zip" --format=zip Quillaro)
}
make_installer() {
    # What the uninstaller takes away: the portable folder's files, then its
    # folders, deepest first.
    local list="$BUILD/installed_files.nsh"
    (cd "$DIST/Quillaro" &&
        find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|' &&
        find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|') >"$list"
    makensis -V2 -DVERSION="$VERSION" -DSOURCE="$DIST/Quillaro" -DFILELIST="$list" \
        -DOUTFILE="$DIST/Quillaro-$VERSION-setup.exe" -DICON="$BUILD/packaging/windows/quillaro.ico" \
        "$ROOT/packaging/windows/installer.nsi"
}
report_dist() {
    ls -l "$DIST" | awk '/^-/ {printf "   %-34s %6.1f MB\n", $NF, $5 / 1048576}'
    du -sm "$DIST/Quillaro" | awk '{printf "   %-34s %6d MB\n", "Quillaro/ (unpacked)", $1}'
}

# --- 6. the tests under wine ---------------------------------------------------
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
    # The Qt and the mingw runtime DLLs are found on WINEPATH; Qt finds its
    # plugins beside its own DLLs.
    WINEPATH="$(wine_path "$QT_PREFIX/bin");$(wine_path "$(dirname "$(runtime_dll libstdc++-6.dll)")");$(wine_path "/usr/$MINGW/lib")" \
    QT_QPA_PLATFORM=offscreen \
        "$WINE" "$BUILD/unit_tests.exe" --gtest_brief=1
}
run_program_tests() {
    local linux_bin="${QUILLARO_LINUX_BIN:-$ROOT/build/quillaro}"
    [[ -x "$linux_bin" ]] || { echo "No Linux build at $linux_bin to compare with (QUILLARO_LINUX_BIN)" >&2; return 1; }
    WINE="$WINE" bash "$ROOT/tests/wine/test_program.sh" "$DIST/Quillaro" "$linux_bin"
}
run_sound_test() {
    WINE="$WINE" bash "$ROOT/tests/wine/test_sound.sh" "$DIST/Quillaro"
}
run_installer_test() {
    WINE="$WINE" bash "$ROOT/tests/wine/test_installer.sh" "$DIST/Quillaro-$VERSION-setup.exe"
}

timed "packages" install_packages
timed "Qt source" fetch_qt_source
[[ "$MODE" == "packages" ]] && exit 0
timed "Windows Qt ($QT_KEY)" build_qt
[[ "$MODE" == "qt" ]] && exit 0
timed "program" build_program
timed "portable folder and zip" make_portable
timed "installer" make_installer
report_dist
[[ "$MODE" == "test" ]] || exit 0
if ! timed "wine" start_wine; then
    echo "wine cannot run here: nothing was tested under Windows" >&2
    exit 77
fi
timed "unit tests under wine" run_unit_tests
timed "the program under wine" run_program_tests
timed "its sound under wine" run_sound_test
timed "the installer under wine" run_installer_test
