#!/usr/bin/env bash
# The processor time of opening `glyphkiln view` on a game folder beside that of `glyphkiln check`
# on it, whole processes: check runs to its end; the view runs offscreen until its processor time
# stands still for a second (the sheets, the findings and the first paint are done and it waits
# for input), and is then ended. Usage: open_cpu.sh GLYPHKILN GAME_FOLDER [ROUNDS]
set -euo pipefail
program=$1 folder=$2 rounds=${3:-5}
ticks=$(getconf CLK_TCK)

cpu_of() {  # user + system time of a process, in clock ticks
    awk '{print $14 + $15}' "/proc/$1/stat"
}

for ((round = 1; round <= rounds; ++round)); do
    TIMEFORMAT='%U %S'
    check=$( { time "$program" check -C "$folder" >/dev/null 2>&1 || true; } 2>&1 |
        awk '{printf "%.3f", $1 + $2}')
    QT_QPA_PLATFORM=offscreen "$program" view -C "$folder" >/dev/null 2>&1 &
    view=$!
    last=-1 still=0
    while ((still < 10)); do
        sleep 0.1
        now=$(cpu_of "$view")
        if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
        last=$now
    done
    kill "$view"
    wait "$view" 2>/dev/null || true
    awk -v c="$check" -v v="$last" -v t="$ticks" \
        'BEGIN {printf "check %.2f s, view %.2f s, ratio %.2f\n", c, v / t, (v / t) / c}'
done
