#!/usr/bin/env bash
# Installs what is missing on a Debian machine, configures, builds and runs every test.
# Tests that need a refused write (read-only files and folders) run again as an unprivileged user,
# because no file permission stops root.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
EnsurePackages "${BUILD_PACKAGES[@]}"

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2

if [ "$(id -u)" -eq 0 ]; then
    # The test programs link our libraries statically; copy them where an ordinary user can run them.
    scratch=$(mktemp -d /tmp/unprivileged-tests.XXXXXX)
    trap 'rm -rf "$scratch"' EXIT
    find "$BUILD_DIR" -type f -name '*_tests' -perm -u+x -exec cp {} "$scratch"/ \;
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
