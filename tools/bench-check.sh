#!/usr/bin/env bash
# Whole-process timing of `glyphkiln check` against `glyphkiln build` on the demo folder (the sample
# table, see tools/make-demo.sh), with the same default fonts. The two alternate: each round runs
# both, one after the other, so that a slower spell of the machine weighs on both alike. Prints each
# command's median over all rounds and the ratio check / build.
# Usage: tools/bench-check.sh [rounds (default 10)] [runs per round (default 3)]
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-10}
runs=${2:-3}
source tools/packages.sh
EnsurePackages "${BUILD_PACKAGES[@]}" hyperfine

source tools/bench-demo.sh

scratch=$(mktemp -d /tmp/bench-check.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$scratch}

for round in $(seq "$rounds"); do
    hyperfine -N --warmup 1 --runs "$runs" --style none --export-json "$scratch/round-$round.json" \
        "$program build -C $demo" "$program check -C $demo" >/dev/null
done
python3 - "$scratch"/round-*.json <<'PY'
import json, statistics, sys
times = {}
for path in sys.argv[1:]:
    for result in json.load(open(path))["results"]:
        times.setdefault(result["command"].split()[1], []).extend(result["times"])
build, check = statistics.median(times["build"]), statistics.median(times["check"])
print(f"build: median {build:.3f} s over {len(times['build'])} runs")
print(f"check: median {check:.3f} s over {len(times['check'])} runs")
print(f"check / build: {check / build:.2f}")
PY
