#!/bin/sh
# Times paging by spreads against paging single pictures in the main window, with a pause of
# one second before each step as while a reader reads (so that what is decoded ahead is ready):
#   spreads   a folder of eight upright 4000 x 6000 JPEGs, two pages a spread, right to left;
#   single    a folder of eight 6000 x 4000 JPEGs of the same size in pixels, each wider than
#             high and so shown alone, through the same steps.
# Target: the next spread as fast as the next single picture (ratio at most 1.0); the peak
# memory of paging spreads within that of paging single pictures plus one page (96 MB).
# usage: spreads.sh SORABEL_BENCH DIR   (DIR keeps the generated pictures between runs; build
#        sorabel-bench in a Release folder)
set -eu
bench=${1:?usage: spreads.sh SORABEL_BENCH DIR}
dir=${2:?usage: spreads.sh SORABEL_BENCH DIR}
mkdir -p "$dir/upright" "$dir/wide"
for i in 1 2 3 4 5 6 7 8; do
    # A plasma fractal compresses like a photograph.
    [ -e "$dir/upright/$i.jpg" ] || convert -size 4000x6000 "plasma:fractal" -quality 90 \
        "$dir/upright/$i.jpg"
    [ -e "$dir/wide/$i.jpg" ] || convert -size 6000x4000 "plasma:fractal" -quality 90 \
        "$dir/wide/$i.jpg"
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {
    /usr/bin/time -v "$bench" spreads "$1" --order name --steps 6 --pause 1000 \
        >"$out/$2.txt" 2>"$out/$2.time"
    grep -q '^shown: ' "$out/$2.txt" || { cat "$out/$2.txt" "$out/$2.time"; exit 1; }
}
run "$dir/upright" spreads
run "$dir/wide" single
grep -qx 'shown: 8000x6000' "$out/spreads.txt" || { cat "$out/spreads.txt"; exit 1; }

ms() { sed -n 's/^time_ms: //p' "$out/$1.txt"; }
kb() { sed -n 's/.*Maximum resident set size (kbytes): //p' "$out/$1.time"; }
ratio=$(python3 -c 'import sys; print("%.2f" % (float(sys.argv[1]) / float(sys.argv[2])))' \
    "$(ms spreads)" "$(ms single)")
echo "next step: spread $(ms spreads) ms, single picture $(ms single) ms, ratio $ratio (target 1.0)"
echo "peak memory: spreads $(kb spreads) kB, single pictures $(kb single) kB" \
    "(target: single + 96000 kB)"
