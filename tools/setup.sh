#!/usr/bin/env bash
# Installs what is missing on Debian 12, builds, and then either starts the
# program (run) or runs every test (test).
#   bash tools/setup.sh run     install what the program needs, build it alone
#                               (no tests), start build/quillaro
#   bash tools/setup.sh test    install, build, run all tests (also under the
#                               sanitizers, from build-asan), the run command on
#                               a fresh Debian 12, the fuzzers, and the Windows
#                               build under wine (tools/build_windows.sh test)
# FUZZ_SECONDS (default 60) bounds each fuzzer's run.
set -euo pipefail
MODE="${1:-run}"
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"

RUN_PACKAGES=(cmake g++ make qt6-base-dev qt6-base-private-dev qt6-multimedia-dev gstreamer1.0-plugins-base
              gstreamer1.0-plugins-good fonts-noto-cjk fonts-arphic-ukai fonts-arphic-uming
              qt6-translations-l10n libpq-dev)
TEST_PACKAGES=(xvfb xauth xdotool imagemagick x11-utils sox libsox-fmt-mp3 pulseaudio
               pulseaudio-utils libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev python3
               openbox lintian desktop-file-utils appstream dpkg-dev x11-xserver-utils debootstrap
               postgresql)

packages=("${RUN_PACKAGES[@]}")
[[ "$MODE" == "test" ]] && packages+=("${TEST_PACKAGES[@]}")

# One dpkg-query for all of them (it fails on a package it has never seen).
missing=($( { dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true; } |
          awk '$NF == "installed" {print $1}' |
          sort | comm -13 - <(printf '%s\n' "${packages[@]}" | sort)))
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [[ "$(id -u)" != "0" ]] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

JOBS="$(nproc)"
# In CI every compiler warning is an error.
WERROR=OFF
[[ "${CI:-}" == "true" ]] && WERROR=ON
# The run mode builds the program alone: the tests and benchmarks (and the
# GoogleTest and Google Benchmark they need) only in the test mode. The
# configure step is skipped when the build folder already has these options,
# so a second run starts at once; the build itself reconfigures whenever a
# CMakeLists.txt changed.
if [[ "$MODE" == "test" ]]; then
    OPTIONS=(-DQUILLARO_TESTS=ON -DQUILLARO_BENCH=ON -DQUILLARO_WERROR="$WERROR")
    TARGETS=()
else
    OPTIONS=(-DQUILLARO_TESTS=OFF -DQUILLARO_BENCH=OFF -DQUILLARO_WERROR="$WERROR")
    TARGETS=(--target quillaro)
fi
configured() {
    local option
    [[ -f build/CMakeCache.txt ]] || return 1
    for option in "${OPTIONS[@]}"; do
        option="${option#-D}"
        grep -qx "${option%%=*}:BOOL=${option#*=}" build/CMakeCache.txt || return 1
    done
}
# The test mode also tests the Windows build (tools/build_windows.sh). Its
# Qt takes long to build the first time on a machine: it starts now, at the
# lowest priority, and uses what the Linux build and tests leave of the
# processors; its packages and Qt's source are fetched first, so that no
# two uses of apt meet. A run that stops early stops it too (in its own
# process group; an unfinished Qt build goes on where it stopped next time).
WINDOWS_QT_PID=""
if [[ "$MODE" == "test" ]]; then
    bash tools/build_windows.sh packages
    mkdir -p build
    setsid nice -n 19 bash tools/build_windows.sh qt >"$ROOT/build/windows-qt.log" 2>&1 &
    WINDOWS_QT_PID=$!
    trap 'kill -- -"$WINDOWS_QT_PID" 2>/dev/null || true' EXIT
fi
configured || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${OPTIONS[@]}" >/dev/null
cmake --build build -j"$JOBS" "${TARGETS[@]}"

case "$MODE" in
run)
    exec ./build/quillaro
    ;;
test)
    export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
    (cd build && ctest --output-on-failure -j"$JOBS")
    # The whole program once more under gcc's AddressSanitizer and
    # UndefinedBehaviorSanitizer, its unit and widget tests each run once as
    # a whole process; the first fault ends the run. -O1 and short debug
    # information keep the extra build time down.
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
          -DQUILLARO_SANITIZE=ON -DQUILLARO_BENCH=OFF -DQUILLARO_WERROR="$WERROR" >/dev/null
    cmake --build build-asan -j"$JOBS" --target quillaro unit_tests gui_tests
    sanitizers=(ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
                UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
                LSAN_OPTIONS="use_tls=0:suppressions=$ROOT/tools/lsan.supp")
    echo "Unit and widget tests under the sanitizers"
    env "${sanitizers[@]}" ./build-asan/unit_tests --gtest_brief=1
    env "${sanitizers[@]}" QT_QPA_PLATFORM=offscreen ./build-asan/gui_tests --gtest_brief=1
    # The run command above on a fresh minimal Debian 12 in a chroot (needs
    # root and Debian's archive; says why and skips without them).
    bash tests/setup/test_run_command.sh build || [[ $? == 77 ]]
    # The fuzzers need clang's libFuzzer: a separate build of the core only.
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -DQUILLARO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build-fuzz -j"$JOBS"
    for fuzzer in build-fuzz/fuzz_*; do
        [[ -f "$fuzzer" && -x "$fuzzer" ]] || continue
        echo "Fuzzing $(basename "$fuzzer") for ${FUZZ_SECONDS:-60} s"
        corpus="$(mktemp -d)"
        "$fuzzer" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=4096 -print_final_stats=0 "$corpus" 2>&1 | tail -3
        rm -rf "$corpus"
    done
    # The Windows build under wine: its Qt (from above), the program, the
    # portable folder and installer, their tests (skipped, saying why, where
    # wine cannot run).
    echo "The Windows build's Qt: waiting for it"
    if wait "$WINDOWS_QT_PID"; then
        sed -n '/^== Stage times/,$p' "$ROOT/build/windows-qt.log"
    else
        echo "The Windows Qt's build failed (the next step tries again):"
        tail -n 30 "$ROOT/build/windows-qt.log"
    fi
    bash tools/build_windows.sh test || [[ $? == 77 ]]
    echo "All tests passed."
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
