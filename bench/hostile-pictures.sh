#!/bin/sh
# Peak memory and time of showing pictures whose headers lie, against a small honest picture:
#   claims.png  57 bytes; a text chunk claims about 2 GB    -> must fail within 64 MB of rest
#   huge.jpg    a small JPEG whose frame claims 65000x65000 -> at most the 32768x32768 bitmap
#                                                              (4 GiB) plus a small margin
# Prints one line per file (peak resident KiB, seconds, what was shown) and exits non-zero when
# a bound is broken.
# usage: bench/hostile-pictures.sh [BUILD]   (default build; a Release build for the times)
set -eu

repo=$(cd "$(dirname "$0")/.." && pwd)
bench="$repo/${1:-build}/sorabel-bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert -size 64x64 xc:red -quality 90 "$work/honest.jpg"
python3 - "$work" <<'PY'
import struct, sys, zlib
work = sys.argv[1]
ihdr = struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)
png = (b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + ihdr
       + struct.pack(">I", zlib.crc32(b"IHDR" + ihdr)) + struct.pack(">I", 0x7FFFFFF0)
       + b"tEXtComment\0hello!!!")
assert len(png) == 57
open(work + "/claims.png", "wb").write(png)
jpeg = bytearray(open(work + "/honest.jpg", "rb").read())
frame = jpeg.index(b"\xff\xc0")
jpeg[frame + 5:frame + 9] = struct.pack(">HH", 65000, 65000)
open(work + "/huge.jpg", "wb").write(bytes(jpeg))
PY

measure() { # file -> "peak_kib seconds shown"
    /usr/bin/time -f "%M %e" -o "$work/time" "$bench" show "$1" >"$work/out" 2>/dev/null || true
    printf '%s %s\n' "$(cat "$work/time")" "$(sed -n 's/^shown: //p' "$work/out")"
}

set -- $(measure "$work/honest.jpg")
rest=$1
echo "honest.jpg  peak ${1} KiB  ${2} s  shown ${3:-?}"
status=0
for case in claims.png:65536 huge.jpg:4325376; do
    file=${case%%:*}
    allowed=${case#*:}
    set -- $(measure "$work/$file")
    extra=$(($1 - rest))
    verdict=ok
    if [ "$extra" -gt "$allowed" ]; then
        verdict="over the bound of $allowed KiB"
        status=1
    fi
    echo "$file  peak ${1} KiB (+${extra})  ${2} s  shown ${3:-?}  $verdict"
done
exit $status
