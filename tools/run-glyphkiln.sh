#!/usr/bin/env bash
# Quick start: installs the missing Debian packages, builds glyphkiln, makes the demo game folder
# ./demo (see tools/make-demo.sh) and starts glyphkiln in it.
# Usage: tools/run-glyphkiln.sh [--xvfb]
#   --xvfb  run on a virtual display (nothing is shown; for checking on a machine without one)
set -euo pipefail
cd "$(dirname "$0")/.."

use_xvfb=false
case "${1:-}" in
    --xvfb) use_xvfb=true ;;
    "") ;;
    *) echo "usage: $0 [--xvfb]" >&2; exit 2 ;;
esac

if ! $use_xvfb && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run-glyphkiln: no display (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
    echo "Run it from a desktop session, or use --xvfb to start it on a virtual display." >&2
    exit 1
fi

source tools/packages.sh
EnsurePackages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"

BUILD_DIR=${BUILD_DIR:-build}
demo=${DEMO_DIR:-demo}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" --target glyphkiln sample_table_file
bash tools/make-demo.sh "$demo" "$BUILD_DIR/sample/ffff.tbl"

program=$(realpath "$BUILD_DIR/glyphkiln/glyphkiln")
cd "$demo"   # glyphkiln works in the folder it is started in
if $use_xvfb; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program"
fi
exec "$program"
