#!/bin/sh
# Builds the picture-container fuzzers in their own folder and runs each briefly on seeds
# made by ImageMagick, exiftool, cwebp, gzip and the new formats' encoders: JPEG, PNG and WebP
# files with an EXIF orientation, a gzipped drawing, EXIF blocks with an embedded thumbnail, and
# an AVIF turned by its container, a HEIC and JPEG XL codestreams, bare and in a container, and
# a PNG naming its colour space by a cICP chunk.
# usage: tests/fuzz/run-picture-fuzz.sh [SECONDS]   (each fuzzer; default 30)
set -eu

seconds=${1:-30}
. "$(dirname "$0")/fuzz-build.sh"
build_fuzzers build-picture-fuzz picture_header_fuzzer exif_thumbnail_fuzzer

mkdir -p "$work/headers" "$work/exif" "$work/corpus-headers" "$work/corpus-exif"
cd "$work"
convert -size 32x24 xc:red -quality 90 thumb.jpg
convert -size 320x240 gradient:red-blue -quality 90 headers/photo.jpg
exiftool -q -overwrite_original -n -Orientation=6 "-ThumbnailImage<=thumb.jpg" headers/photo.jpg
convert -size 16x12 xc:lime headers/plain.png
exiftool -q -overwrite_original -n -Orientation=3 headers/plain.png
python3 - headers/plain.png headers/code-points.png <<'PY'
import struct, sys, zlib
png = open(sys.argv[1], "rb").read()
body = b"cICP" + bytes([12, 13, 0, 1])
chunk = struct.pack(">I", 4) + body + struct.pack(">I", zlib.crc32(body))
open(sys.argv[2], "wb").write(png[:33] + chunk + png[33:])
PY
convert -size 16x12 xc:blue png:- | cwebp -quiet -o headers/plain.webp -- -
exiftool -q -overwrite_original -n -Orientation=8 headers/plain.webp
head -c 600 headers/photo.jpg > headers/cut.jpg
printf '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>' |
    gzip -c > headers/drawing.svgz
avifenc -s 9 --irot 1 --imir 0 headers/plain.png headers/turned.avif >/dev/null
convert headers/plain.png PNG24:plain24.png
heif-enc -q 50 plain24.png -o headers/plain.heic >/dev/null
cjxl -d 0 headers/plain.png headers/plain.jxl 2>/dev/null
cjxl headers/photo.jpg headers/photo.jxl 2>/dev/null
exiftool -b -Exif headers/photo.jpg > exif/photo.exif
exiftool -b -Exif headers/plain.png > exif/plain.exif

for fuzzer in picture_header_fuzzer:headers exif_thumbnail_fuzzer:exif; do
    name=${fuzzer%%:*}
    seeds=${fuzzer#*:}
    "$build/tests/fuzz/$name" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
        -artifact_prefix="$build/artifacts/$name-" \
        -print_final_stats=1 "corpus-$seeds" "$seeds"
done
