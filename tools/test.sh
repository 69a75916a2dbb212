#!/usr/bin/env bash
# Installs what is missing on a Debian machine, configures, builds and runs every test.
# Tests that need a refused write (read-only files and folders) run again as an unprivileged user,
# because no file permission stops root.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
EnsurePackages "${BUILD_PACKAGES[@]}"

# --sanitize: the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer in ./build-sanitize.
# GLYPHKILN_WARNINGS_AS_ERRORS=ON (as CI sets it) stops the build at any compiler warning.
CONFIG=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLYPHKILN_WARNINGS_AS_ERRORS="${GLYPHKILN_WARNINGS_AS_ERRORS:-OFF}")
# A compiler cache, where the machine has one, makes a second build of the same sources quick.
if command -v ccache >/dev/null; then
    CONFIG+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
BUILD_DIR=${BUILD_DIR:-build}
if [ "${1:-}" = "--sanitize" ]; then
    BUILD_DIR=build-sanitize
    CONFIG+=(-DGLYPHKILN_SANITIZE=ON -DGLYPHKILN_BUILD_BENCHMARKS=OFF)
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}
fi
cmake -S . -B "$BUILD_DIR" -G Ninja "${CONFIG[@]}"
cmake --build "$BUILD_DIR"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2

if [ "$(id -u)" -eq 0 ]; then
    # The test programs link our libraries statically; copy them where an ordinary user can run them,
    # even when the checkout lies in a folder only root can enter (such as /root). The programs and
    # the sample table they run and read go beside them, where the tests look first (BuiltFile).
    scratch=$(mktemp -d /tmp/unprivileged-tests.XXXXXX)
    trap 'rm -rf "$scratch"' EXIT
    find "$BUILD_DIR" -type f -name '*_tests' -perm -u+x -exec cp {} "$scratch"/ \;
    for built in glyphkiln/glyphkiln rosterpen/rosterpen sample/ffff.tbl; do
        [ ! -f "$BUILD_DIR/$built" ] || cp "$BUILD_DIR/$built" "$scratch"/
    done
    cp tools/lsan.supp "$scratch"/
    [ -n "${LSAN_OPTIONS:-}" ] && export LSAN_OPTIONS="suppressions=$scratch/lsan.supp:print_suppressions=0"
    chmod -R a+rX "$scratch"
    mkdir -p "$scratch/home" "$scratch/runtime" && chown nobody "$scratch/home" "$scratch/runtime" && chmod 700 "$scratch/runtime"
    status=0
    for test in "$scratch"/*_tests; do
        echo "== $(basename "$test") as an ordinary user"
        setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR=/tmp \
            QT_QPA_PLATFORM=offscreen "$test" --gtest_filter='*OrdinaryUser*' --gtest_brief=1 || status=1
    done
    exit $status
fi
