#!/usr/bin/env bash
# Benchmark of the whole glyphkiln process: `glyphkiln build` on the demo folder (the sample table,
# see tools/make-demo.sh), from exec to exit, on Qt's offscreen platform as a command runs without
# a display. Prints hyperfine's timing (median included) and the peak memory that
# /usr/bin/time -v reports over several runs.
# Usage: tools/bench-command-line.sh [runs (default 30)]
#   FTLIMIT=<FreeType-only sheet build program>  times it side by side in the same hyperfine run,
#                                                for the ratio of the medians
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-30}
source tools/packages.sh
EnsurePackages "${BUILD_PACKAGES[@]}" hyperfine time

source tools/bench-demo.sh

scratch=$(mktemp -d /tmp/bench-command-line.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
# What a user without a display gets: the program picks the offscreen platform itself.
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$scratch}

commands=("$program build -C $demo")
[ -n "${FTLIMIT:-}" ] && commands+=("$FTLIMIT $scratch")
hyperfine -N --warmup 3 --runs "$runs" --export-json "$scratch/times.json" "${commands[@]}"
python3 - "$scratch/times.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
for r in results:
    print(f"median {r['median']:.3f} s  mean {r['mean']:.3f} s  min {r['min']:.3f} s  max {r['max']:.3f} s  {r['command']}")
if len(results) == 2:
    print(f"ratio of the medians: {results[0]['median'] / results[1]['median']:.2f}")
PY

peak=0
for _ in 1 2 3 4 5; do
    /usr/bin/time -v "$program" build -C "$demo" >/dev/null 2>"$scratch/time.txt"
    kib=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$scratch/time.txt")
    [ "$kib" -gt "$peak" ] && peak=$kib
done
echo "peak memory of glyphkiln build: $peak KiB ($((peak / 1024)) MiB), the largest of 5 runs"
