#!/usr/bin/env bash
# Peak memory and wall time of a whole `glyphkiln build` whose table holds one row of megabytes.
#
#   glyphkiln/sheets/bench/long_row_memory.sh [MEGABYTES]
#
# Makes a game folder with the sample table in which the row C005 holds MEGABYTES (default 4) of
# Chinese text, runs `glyphkiln build` in it under /usr/bin/time -v and prints its summary line,
# wall time and peak resident memory. A cell shows only the first characters of a long value, so
# the figures stay near those of the plain sample table (printed after it for comparison).
#
# Environment: BUILD_DIR (default build).
set -euo pipefail
cd "$(dirname "$0")/../../.."

megabytes=${1:-4}
BUILD_DIR=${BUILD_DIR:-build}
glyphkiln=$PWD/$BUILD_DIR/glyphkiln/glyphkiln
sample=$PWD/$BUILD_DIR/sample/ffff.tbl
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} LC_ALL=C

scratch=$(mktemp -d /tmp/long-row-memory.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/long" "$scratch/plain"
cp "$sample" "$scratch/plain/ffff.tbl"
# "啊" (B0 A1) repeated; awk appends it to the value of C005 and keeps every other row as it is.
head -c "$((megabytes * 1024 * 1024))" < <(yes $'\xB0\xA1' | tr -d '\n') >"$scratch/value"
awk -v valueFile="$scratch/value" 'BEGIN { RS = "\r\n"; ORS = "\r\n"; getline long < valueFile }
    /^C005=/ { $0 = $0 long } { print }' "$sample" >"$scratch/long/ffff.tbl"

for folder in long plain; do
    echo "== $folder table: $(stat -c %s "$scratch/$folder/ffff.tbl") bytes"
    (cd "$scratch/$folder" && /usr/bin/time -v "$glyphkiln" build 2>"$scratch/time.log")
    grep -E "Elapsed|Maximum resident" "$scratch/time.log"
done
