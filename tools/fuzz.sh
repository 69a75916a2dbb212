#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (FUZZ_SECONDS, default 60),
# starting from the seed corpus in fuzz/corpus plus the generated sample table. Prints the executions
# and findings of every target; crash inputs are kept in fuzz/out/<target>/. CI runs it for 10 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
EnsurePackages "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

SECONDS_EACH=${FUZZ_SECONDS:-60}
BUILD_DIR=build-fuzz
TARGETS=(char_table_fuzz sheet_walk_fuzz name_rows_fuzz slot_checksum_fuzz history_manifest_fuzz job_record_fuzz settings_fuzz ink_file_fuzz)
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGLYPHKILN_BUILD_FUZZERS=ON -DGLYPHKILN_BUILD_TESTS=OFF -DGLYPHKILN_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$BUILD_DIR" --target "${TARGETS[@]}" sample_table_file

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0}
status=0
# CPU seconds beside the executions, since a shared machine's wall clock says little about speed.
printf '%-20s %12s %10s %14s %10s\n' target executions findings cpu_seconds per_cpu_s
for target in "${TARGETS[@]}"; do
    seeds=fuzz/corpus/${target%_fuzz}
    work=fuzz/out/$target
    mkdir -p "$work/corpus" "$work/crashes"
    cp -n "$seeds"/* "$work/corpus/" 2>/dev/null || true
    case $target in
        char_table_fuzz|sheet_walk_fuzz) cp "$BUILD_DIR/sample/ffff.tbl" "$work/corpus/sample_table" ;;
    esac
    log=$work/log.txt
    /usr/bin/time -f '%U %S' -o "$work/cpu.txt" \
        "$BUILD_DIR/fuzz/$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$work/crashes/" -print_final_stats=1 "$work/corpus" >"$log" 2>&1 || true
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    findings=$(find "$work/crashes" -type f | wc -l)
    cpu=$(awk '{printf "%.1f", $1 + $2}' "$work/cpu.txt" 2>/dev/null || echo '?')
    rate=$(awk -v runs="$runs" -v cpu="$cpu" 'BEGIN { if (cpu > 0) printf "%.0f", runs / cpu; else print "?" }')
    printf '%-20s %12s %10s %14s %10s\n' "$target" "$runs" "$findings" "$cpu" "$rate"
    [ "$findings" -eq 0 ] || status=1
done
exit $status
