#!/usr/bin/env bash
# Whole-process cold sheet build against the FreeType-only floor (ftlimit), side by side.
#
#   glyphkiln/sheets/bench/compare_with_floor.sh [RUNS] [-- COMMAND...]
#
# Runs the build command, ftlimit and ftlimit's bare start (a usage error: loading and exit only)
# once each per round, RUNS rounds (default 9), so that the three alternate and share whatever
# else the machine is doing. Prints the median wall, user and system times of each and the ratios
# of the medians: whole process to ftlimit, and the build's in-process share to ftlimit's
# (each minus its bare start). The default build command is the benchmark program's first build;
# pass `-- glyphkiln build ...` to measure another.
#
# Environment: BUILD_DIR (default build), FTLIMIT (default /tmp/build-ftlimit/ftlimit; build it
# with `cmake -S <ftlimit sources> -B /tmp/build-ftlimit -DCMAKE_BUILD_TYPE=Release && cmake
# --build /tmp/build-ftlimit`), FONT (default WenQuanYi Micro Hei's file), PIN (a CPU list for
# taskset, to pin every command to the same cores; unset runs them unpinned).
set -euo pipefail
cd "$(dirname "$0")/../../.."

runs=9
if [ $# -gt 0 ] && [ "$1" != "--" ]; then runs=$1; shift; fi
[ "${1:-}" = "--" ] && shift

BUILD_DIR=${BUILD_DIR:-build}
FTLIMIT=${FTLIMIT:-/tmp/build-ftlimit/ftlimit}
FONT=${FONT:-/usr/share/fonts/truetype/wqy/wqy-microhei.ttc}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

scratch=$(mktemp -d /tmp/compare-with-floor.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# The benchmark program also reports its first build's own time, the in-process share.
bench=""
if [ $# -gt 0 ]; then
    build="$*"
else
    bench="$BUILD_DIR/glyphkiln/sheets/bench/sheets_bench --benchmark_filter=BM_FirstBuildOfTheProcess"
fi
floor="$FTLIMIT $scratch/ftout $FONT"
floorStart="$FTLIMIT"
pin=()
[ -n "${PIN:-}" ] && pin=(taskset -c "$PIN")

# hyperfine runs each command once per round; a round's file holds one row per command.
for round in $(seq "$runs"); do
    [ -n "$bench" ] &&
        build="$bench --benchmark_out_format=csv --benchmark_out=$scratch/in-process-$round.csv"
    "${pin[@]}" hyperfine --style none -N -i --runs 1 --export-csv "$scratch/round-$round.csv" \
        -n build "$build" -n ftlimit "$floor" -n ftlimit-start "$floorStart" \
        >/dev/null 2>"$scratch/hyperfine.log" || { cat "$scratch/hyperfine.log" >&2; exit 1; }
done

# Medians per command of wall (mean of the one run), user and system seconds.
awk -F, 'FNR > 1 { wall[$1] = wall[$1] " " $2; user[$1] = user[$1] " " $5; sys[$1] = sys[$1] " " $6 }
function median(list,    n, values, i, j, t) {
    n = split(list, values, " ")
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j)
        if (values[j] + 0 < values[i] + 0) { t = values[i]; values[i] = values[j]; values[j] = t }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
}
END {
    printf "%-14s %10s %10s %10s   (medians of %d rounds, seconds)\n", "command", "wall", "user", "system", '"$runs"'
    split("build ftlimit ftlimit-start", names, " ")
    for (k = 1; k <= 3; ++k) {
        n = names[k]; w[n] = median(wall[n]); u[n] = median(user[n]); s[n] = median(sys[n])
        printf "%-14s %10.4f %10.4f %10.4f\n", n, w[n], u[n], s[n]
    }
    printf "whole process, build / ftlimit:           %.2f\n", w["build"] / w["ftlimit"]
    printf "processor time, build / ftlimit:          %.2f\n", (u["build"] + s["build"]) / (u["ftlimit"] + s["ftlimit"])
    printf "ftlimit in-process share (wall):          %.4f s\n", w["ftlimit"] - w["ftlimit-start"]
}' "$scratch"/round-*.csv

if [ -n "$bench" ]; then
    # real_time of BM_FirstBuildOfTheProcess, in milliseconds.
    grep -h '^"BM_FirstBuildOfTheProcess' "$scratch"/in-process-*.csv | cut -d, -f3 | sort -g |
        awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                                  printf "first build in-process (benchmark):       %.4f s\n", m / 1000 }'
fi
