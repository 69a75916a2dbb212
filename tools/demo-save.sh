#!/usr/bin/env bash
# Writes a stand-in game save "save/save00.ff7" into the game folder given as $1 (the game keeps its
# saves in its "save" folder), so that rosterpen can be tried without the game: the PC save length
# (a 9-byte header and 15 slots of 4340 bytes), two saved games in slots 1 and 2 with the nine names
# in the game's own letter codes and valid slot checksums, and 13 empty slots.
set -euo pipefail
folder=${1:?usage: demo-save.sh FOLDER}
[ -d "$folder" ] || { echo "demo-save.sh: no folder $folder" >&2; exit 1; }
mkdir -p "$folder/save"

readonly FILE_BYTES=65109        # header and 15 slots
readonly HEADER_BYTES=9
readonly SLOT_BYTES=4340
readonly SAVED_SLOTS=2           # slots 1 and 2 hold a saved game
readonly CHECKSUM_COVERS_FROM=4  # the checksum (low byte first, at the slot's start) covers the rest
readonly FIRST_NAME_FIELD=100    # in the slot
readonly NAME_FIELD_STRIDE=132
readonly NAME_FIELD_BYTES=12
readonly HEADER=(0x71 0x73 0x27 0x06 0x00 0x00 0x00 0x00 0x00)
readonly NAMES=("Cloud" "Barret" "Tifa" "Aeris" "Red XIII" "Yuffie" "Cait Sith" "Vincent" "Cid")

readonly SAVED_END=$((HEADER_BYTES + SAVED_SLOTS * SLOT_BYTES))
bytes=()
for ((i = 0; i < SAVED_END; i++)); do bytes[i]=0; done
for ((i = 0; i < ${#HEADER[@]}; i++)); do bytes[i]=$((HEADER[i])); done

for ((slot = 0; slot < SAVED_SLOTS; slot++)); do
    base=$((HEADER_BYTES + slot * SLOT_BYTES))
    # The game writes a letter as its ASCII code minus 0x20 and fills the field behind it with 0xFF.
    for ((k = 0; k < ${#NAMES[@]}; k++)); do
        name=${NAMES[k]}
        field=$((base + FIRST_NAME_FIELD + NAME_FIELD_STRIDE * k))
        for ((i = 0; i < NAME_FIELD_BYTES; i++)); do
            if ((i < ${#name})); then
                printf -v code '%d' "'${name:i:1}"
                bytes[field + i]=$((code - 0x20))
            else
                bytes[field + i]=0xFF
            fi
        done
    done
    # The second save was made later in the game: another byte of its slot differs.
    bytes[base + CHECKSUM_COVERS_FROM]=$((slot + 1))

    # CRC-16/GENIBUS: polynomial 0x1021, start 0xFFFF, not reflected, final XOR 0xFFFF.
    crc=0xFFFF
    for ((i = base + CHECKSUM_COVERS_FROM; i < base + SLOT_BYTES; i++)); do
        ((crc ^= bytes[i] << 8))
        for ((bit = 0; bit < 8; bit++)); do
            if ((crc & 0x8000)); then ((crc = ((crc << 1) ^ 0x1021) & 0xFFFF)); else ((crc = (crc << 1) & 0xFFFF)); fi
        done
    done
    ((crc ^= 0xFFFF))
    bytes[base]=$((crc & 0xFF))
    bytes[base + 1]=$((crc >> 8))
done

format=''
for byte in "${bytes[@]}"; do
    printf -v escaped '\\x%02X' "$((byte))"
    format+=$escaped
done
{
    printf "$format"
    head -c $((FILE_BYTES - SAVED_END)) /dev/zero
} >"$folder/save/save00.ff7"
echo "Wrote $folder/save/save00.ff7"
