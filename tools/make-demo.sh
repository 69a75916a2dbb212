#!/usr/bin/env bash
# Makes a demo game folder for glyphkiln (and rosterpen), adding only the files it lacks:
#   ffff.tbl               the sample character table
#   FF7.exe                zero-filled stand-in, long enough for the four spacing bytes
#   data/menu/menu_us.lgp  zero-filled stand-in, long enough for the four font areas
#   save/save00.ff7        a stand-in save from tools/demo-save.sh, when no save is there yet
# Usage: tools/make-demo.sh [folder (default ./demo)] [sample table (default build/sample/ffff.tbl)]
set -euo pipefail
cd "$(dirname "$0")/.."

folder=${1:-demo}
table=${2:-${BUILD_DIR:-build}/sample/ffff.tbl}
executable_bytes=5823120   # the highest spacing offset + 1
archive_bytes=9083900      # the end of the highest font area

mkdir -p "$folder/data/menu"
if [ ! -e "$folder/ffff.tbl" ]; then
    if [ ! -f "$table" ]; then
        echo "make-demo: no sample table at $table; build the target sample_table_file first" >&2
        exit 1
    fi
    cp "$table" "$folder/ffff.tbl"
fi
[ -e "$folder/FF7.exe" ] || truncate -s "$executable_bytes" "$folder/FF7.exe"
[ -e "$folder/data/menu/menu_us.lgp" ] || truncate -s "$archive_bytes" "$folder/data/menu/menu_us.lgp"
if [ -f tools/demo-save.sh ] && ! compgen -G "$folder/save/*.ff7" >/dev/null; then
    bash tools/demo-save.sh "$folder"
fi
echo "Demo game folder: $(realpath "$folder")"
