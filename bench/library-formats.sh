#!/bin/sh
# Times showing a 6000 x 4000 AVIF, HEIC and JPEG XL picture in the main window (decode, turn,
# colour, fit and centring, measured by the runner) against the whole process of each format's
# own decoder (avifdec, heif-convert, djxl) writing raw pixels to a file in memory (tmpfs), warm
# file cache, with every core for both: target at most 1.2x each. The machine's load is printed
# first, since the cores may be shared.
# usage: library-formats.sh SORABEL_BENCH DIR   (DIR keeps the generated pictures between runs;
#        build sorabel-bench in a Release folder)
set -eu
bench=${1:?usage: library-formats.sh SORABEL_BENCH DIR}
dir=${2:?usage: library-formats.sh SORABEL_BENCH DIR}
mkdir -p "$dir"
# A plasma fractal compresses like a photograph.
[ -e "$dir/photo.png" ] || convert -size 6000x4000 plasma:fractal PNG24:"$dir/photo.png"
[ -e "$dir/photo.avif" ] || avifenc -j all -s 8 "$dir/photo.png" "$dir/photo.avif" >/dev/null
[ -e "$dir/photo.heic" ] || heif-enc -q 80 "$dir/photo.png" -o "$dir/photo.heic" >/dev/null
[ -e "$dir/photo.jxl" ] || cjxl -d 1 "$dir/photo.png" "$dir/photo.jxl" 2>/dev/null
memory=/dev/shm
[ -d "$memory" ] || memory=${TMPDIR:-/tmp}
out=$(mktemp -d "$memory/library-formats.XXXXXX")
trap 'rm -rf "$out"' EXIT
threads=$(nproc)

echo "load: $(uptime)"
for format in avif heic jxl; do
    photo="$dir/photo.$format"
    case $format in
    avif) peer="avifdec -j $threads $photo $out/peer.y4m" ;;
    heic) peer="heif-convert $photo $out/peer.y4m" ;;
    jxl) peer="djxl $photo $out/peer.ppm --num_threads=$threads" ;;
    esac
    "$bench" show "$photo" >"$out/first.txt" 2>/dev/null
    grep -qx 'shown: 6000x4000' "$out/first.txt" || { cat "$out/first.txt"; exit 1; }
    ours=$("$bench" show "$photo" --repeat 5 2>/dev/null | sed -n 's/^time_ms: //p')
    hyperfine -N --warmup 2 --runs 10 --export-json "$out/peer.json" "$peer" >/dev/null
    theirs=$(python3 -c 'import json, sys; print("%.1f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1000))' "$out/peer.json")
    ratio=$(python3 -c 'import sys; print("%.2f" % (float(sys.argv[1]) / float(sys.argv[2])))' "$ours" "$theirs")
    echo "$format: sorabel-bench $ours ms, ${peer%% *} $theirs ms, ratio $ratio (target 1.2)"
done
