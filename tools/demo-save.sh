#!/usr/bin/env bash
# Writes a stand-in game save "save00.ff7" into the folder given as $1, so that rosterpen can be
# tried without the game: the PC save length (a 9-byte header and 15 slots of 4340 bytes), the
# nine names of the first slot in the game's own letter codes, and a valid slot checksum.
set -euo pipefail
folder=${1:?usage: demo-save.sh FOLDER}
[ -d "$folder" ] || { echo "demo-save.sh: no folder $folder" >&2; exit 1; }

readonly FILE_BYTES=65109        # header and 15 slots
readonly SLOT_END=4349           # the first slot ends here
readonly CHECKSUM_OFFSET=9       # low byte first
readonly CHECKSUM_FIRST=13       # the checksum covers offsets 13 to 4348
readonly FIRST_NAME_FIELD=109
readonly NAME_FIELD_STRIDE=132
readonly NAME_FIELD_BYTES=12
readonly HEADER=(0x71 0x73 0x27 0x06 0x00 0x00 0x00 0x00 0x00)
readonly NAMES=("Cloud" "Barret" "Tifa" "Aeris" "Red XIII" "Yuffie" "Cait Sith" "Vincent" "Cid")

bytes=()
for ((i = 0; i < SLOT_END; i++)); do bytes[i]=0; done
for ((i = 0; i < ${#HEADER[@]}; i++)); do bytes[i]=$((HEADER[i])); done

# The game writes a letter as its ASCII code minus 0x20 and fills the field behind it with 0xFF.
for ((k = 0; k < ${#NAMES[@]}; k++)); do
    name=${NAMES[k]}
    field=$((FIRST_NAME_FIELD + NAME_FIELD_STRIDE * k))
    for ((i = 0; i < NAME_FIELD_BYTES; i++)); do
        if ((i < ${#name})); then
            printf -v code '%d' "'${name:i:1}"
            bytes[field + i]=$((code - 0x20))
        else
            bytes[field + i]=0xFF
        fi
    done
done

# CRC-16/GENIBUS: polynomial 0x1021, start 0xFFFF, not reflected, final XOR 0xFFFF.
crc=0xFFFF
for ((i = CHECKSUM_FIRST; i < SLOT_END; i++)); do
    ((crc ^= bytes[i] << 8))
    for ((bit = 0; bit < 8; bit++)); do
        if ((crc & 0x8000)); then ((crc = ((crc << 1) ^ 0x1021) & 0xFFFF)); else ((crc = (crc << 1) & 0xFFFF)); fi
    done
done
((crc ^= 0xFFFF))
bytes[CHECKSUM_OFFSET]=$((crc & 0xFF))
bytes[CHECKSUM_OFFSET + 1]=$((crc >> 8))

format=''
for byte in "${bytes[@]}"; do
    printf -v escaped '\\x%02X' "$((byte))"
    format+=$escaped
done
{
    printf "$format"
    head -c $((FILE_BYTES - SLOT_END)) /dev/zero
} >"$folder/save00.ff7"
echo "Wrote $folder/save00.ff7"
