#!/usr/bin/env bash
# Whole-process timing of `glyphkiln check` against `glyphkiln build` on the demo folder (the sample
# table, see tools/make-demo.sh), with the same default fonts: a check whose glyphs' ink the cache
# holds (a table checked before), and a face's first check (the cache emptied before each run).
# The three alternate: each round runs them one after the other, so that a slower spell of the
# machine weighs on all alike. Prints each command's medians of wall and processor time (user +
# system) over all rounds, and their ratios to build's.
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

export XDG_CACHE_HOME=$scratch/cache
cold=$scratch/cold
for round in $(seq "$rounds"); do
    hyperfine -N --warmup 1 --runs "$runs" --style none --export-json "$scratch/round-$round.json" \
        --prepare true --prepare true --prepare "rm -rf $cold" \
        -n build "$program build -C $demo" -n check "$program check -C $demo" \
        -n first-check "env XDG_CACHE_HOME=$cold $program check -C $demo" >/dev/null
done
python3 - "$scratch"/round-*.json <<'PY'
import json, statistics, sys
times, cpu = {}, {}
for path in sys.argv[1:]:
    for result in json.load(open(path))["results"]:
        times.setdefault(result["command"], []).extend(result["times"])
        # hyperfine gives the processor time (user + system) as each round's mean.
        cpu.setdefault(result["command"], []).append(result["user"] + result["system"])
build, build_cpu = statistics.median(times["build"]), statistics.median(cpu["build"])
for name, runs in times.items():
    wall, processor = statistics.median(runs), statistics.median(cpu[name])
    print(f"{name}: wall {wall * 1000:.1f} ms ({wall / build:.2f} x build), "
          f"processor {processor * 1000:.1f} ms ({processor / build_cpu:.2f} x build)")
PY
