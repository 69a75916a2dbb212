#!/usr/bin/env bash
# Benchmark of whole glyphkiln processes, from exec to exit, on Qt's offscreen platform as a command
# runs without a display:
#   build    `glyphkiln build` on the demo folder (the sample table, see tools/make-demo.sh)
#   start    `glyphkiln build` on a table of one empty row: start-up, fonts, lock and the two writes
#   version  `glyphkiln --version`: the program's loading and Qt's start alone
#   ftlimit  with FTLIMIT set: the FreeType-only sheet build, the floor the build is compared with
# The commands alternate round by round, so that they share whatever else the machine is doing.
# Prints the medians of wall time and processor time (user + system) and the largest peak memory
# (maximum resident set) of each, and each one's ratios to ftlimit: of the medians, and within each
# round. Peak memory hardly depends on the machine's load; wall time does, and on how many cores are
# free, and on a virtual machine so does processor time, each command's by its own measure. The
# ratios within each round, whose commands ran side by side, follow that drift least.
# Usage: tools/bench-command-line.sh [rounds (default 15)]
#   FTLIMIT=<FreeType-only sheet build program>  adds it to every round
#   PIN=<CPU list>                               runs every command under taskset -c
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-15}
source tools/packages.sh
EnsurePackages "${BUILD_PACKAGES[@]}" hyperfine time

source tools/bench-demo.sh

scratch=$(mktemp -d /tmp/bench-command-line.XXXXXX)
runtime=
trap 'rm -rf "$scratch" ${runtime:+"$runtime"}' EXIT
# What a user without a display gets: the program picks the offscreen platform itself.
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
# Without a runtime folder of the caller's, one as a login session has it (/run/user/<uid>): a
# folder of its own on a tmpfs, where the settings' scratch files are synced at no cost. Failing
# that, a folder on the disk, where each sync waits for it.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    if [ "$(stat -f -c %T /dev/shm 2>/dev/null)" = tmpfs ]; then
        runtime=$(mktemp -d /dev/shm/bench-command-line.XXXXXX)
    fi
    export XDG_RUNTIME_DIR=${runtime:-$scratch}
fi
echo "runtime folder: $XDG_RUNTIME_DIR ($(stat -f -c %T "$XDG_RUNTIME_DIR"))"

# A game folder whose walk draws nothing: the table's one row is C000 with an empty value.
start=$scratch/start
mkdir -p "$start" "$scratch/ftout"
printf 'C000=\r\n' >"$start/ffff.tbl"

names=(build start version)
commands=("$program build -C $demo" "$program build -C $start" "$program --version")
if [ -n "${FTLIMIT:-}" ]; then
    names+=(ftlimit)
    commands+=("$FTLIMIT $scratch/ftout")
fi
pin=()
[ -n "${PIN:-}" ] && pin=(taskset -c "$PIN")

for round in $(seq "$rounds"); do
    named=()
    for i in "${!names[@]}"; do named+=(-n "${names[$i]}" "${commands[$i]}"); done
    "${pin[@]}" hyperfine --style none -N --runs 1 --export-json "$scratch/round-$round.json" \
        "${named[@]}" >/dev/null
    for i in "${!names[@]}"; do
        # shellcheck disable=SC2086  # the command is words
        "${pin[@]}" /usr/bin/time -f '%M' -o "$scratch/peak-${names[$i]}-$round.txt" \
            ${commands[$i]} >/dev/null 2>&1
    done
done

python3 - "$scratch" "$rounds" "${names[@]}" <<'PY'
import glob, json, statistics, sys
scratch, rounds, names = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
wall = {n: [] for n in names}
cpu = {n: [] for n in names}
by_round = []
for path in glob.glob(f"{scratch}/round-*.json"):
    this_round = {}
    for result in json.load(open(path))["results"]:
        wall[result["command"]].append(result["times"][0])
        cpu[result["command"]].append(result["user"] + result["system"])
        this_round[result["command"]] = (result["times"][0], result["user"] + result["system"])
    by_round.append(this_round)
peak = {n: max(int(open(p).read().split()[-1]) for p in glob.glob(f"{scratch}/peak-{n}-*.txt"))
        for n in names}
print(f"{'command':8} {'wall s':>8} {'cpu s':>8} {'peak MiB':>9}   (medians of {rounds} alternating rounds; largest peak)")
med = {n: (statistics.median(wall[n]), statistics.median(cpu[n])) for n in names}
for n in names:
    print(f"{n:8} {med[n][0]:8.4f} {med[n][1]:8.4f} {peak[n] / 1024:9.1f}")
if "ftlimit" in names:
    for n in names[:-1]:
        print(f"{n} / ftlimit: wall {med[n][0] / med['ftlimit'][0]:.2f}, "
              f"processor time {med[n][1] / med['ftlimit'][1]:.2f}, "
              f"peak memory {peak[n] / peak['ftlimit']:.2f}")
    # The same ratios taken within each round, whose commands ran side by side: less moved by
    # the machine's drift over the run. The median, and the middle half of the rounds.
    def spread(values):
        q = statistics.quantiles(values, n=4) if len(values) > 1 else values * 3
        return f"{statistics.median(values):.2f} ({q[0]:.2f}-{q[-1]:.2f})"
    for n in names[:-1]:
        walls = [r[n][0] / r["ftlimit"][0] for r in by_round]
        cpus = [r[n][1] / r["ftlimit"][1] for r in by_round]
        print(f"{n} / ftlimit within each round: wall {spread(walls)}, "
              f"processor time {spread(cpus)}")
PY
