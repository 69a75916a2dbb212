#!/usr/bin/env bash
# Where a cold sheet build spends its time: the benchmark program's first build of the process,
# the sample table, shadow "D", recorded with perf (Debian's linux-perf) and summed up by library
# and by function.
#
#   glyphkiln/sheets/bench/profile_first_build.sh [perf|callgrind] [OUTPUT]
#
# perf (the default) samples the whole process with call graphs (perf record -g), both threads
# included; on a loaded machine the shares stay meaningful while the times do not. callgrind
# (valgrind) counts instructions instead, the same on every run whatever else the machine does.
# The recording stays in OUTPUT (default /tmp/first-build.perf.data or
# /tmp/first-build.callgrind.out) for perf report or callgrind_annotate.
set -euo pipefail
cd "$(dirname "$0")/../../.."

tool=${1:-perf}
BUILD_DIR=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
bench=("$BUILD_DIR/glyphkiln/sheets/bench/sheets_bench" --benchmark_filter=BM_FirstBuildOfTheProcess)

case "$tool" in
perf)
    out=${2:-/tmp/first-build.perf.data}
    perf record -g -F 4999 -o "$out" -- "${bench[@]}"
    echo "== by library"
    perf report -i "$out" --no-children --sort dso -g none --stdio 2>/dev/null | grep -v '^#' | grep -v '^$' | head -12
    echo "== by function (self)"
    perf report -i "$out" --no-children --sort dso,sym -g none --stdio 2>/dev/null | grep -v '^#' | grep -v '^$' | head -25
    echo "== by function (with callees)"
    perf report -i "$out" --children --sort sym -g none --stdio 2>/dev/null | grep -v '^#' | grep -v '^$' | grep -E 'glyphkiln|QPainter|FT_|QFontEngine' | head -25
    ;;
callgrind)
    out=${2:-/tmp/first-build.callgrind.out}
    valgrind --tool=callgrind --callgrind-out-file="$out" "${bench[@]}"
    callgrind_annotate --inclusive=yes "$out" | grep -E 'glyphkiln|FT_Load_Glyph|FT_Render_Glyph|drawGlyphRun|drawText|shape|PROGRAM TOTALS' | head -30
    ;;
*)
    echo "usage: $0 [perf|callgrind] [OUTPUT]" >&2
    exit 2
    ;;
esac
