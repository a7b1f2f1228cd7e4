#!/bin/sh
# Times showing one 6000 x 4000 JPEG in the main window (decode, orientation, fit and centring,
# measured by the runner) against the whole djpeg -outfile /dev/null process, warm file cache,
# target at most 1.2x; and the peak memory of both (/usr/bin/time -v).
# usage: show.sh SORABEL_BENCH DIR   (DIR keeps the generated picture between runs; build
#        sorabel-bench in a Release folder)
set -eu
bench=${1:?usage: show.sh SORABEL_BENCH DIR}
dir=${2:?usage: show.sh SORABEL_BENCH DIR}
mkdir -p "$dir"
photo="$dir/photo.jpg"
# A plasma fractal compresses like a photograph (about 6.5 MB at quality 90).
[ -e "$photo" ] || convert -size 6000x4000 plasma:fractal -quality 90 "$photo"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$bench" show "$photo" >"$out/first.txt" 2>/dev/null
grep -qx 'shown: 6000x4000' "$out/first.txt" || { cat "$out/first.txt"; exit 1; }

ours=$("$bench" show "$photo" --repeat 5 2>/dev/null | sed -n 's/^time_ms: //p')
hyperfine -N --warmup 2 --runs 10 --export-json "$out/peer.json" \
    "djpeg -outfile /dev/null $photo" >/dev/null
peer=$(python3 -c 'import json, sys; print("%.1f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1000))' "$out/peer.json")
ratio=$(python3 -c 'import sys; print("%.2f" % (float(sys.argv[1]) / float(sys.argv[2])))' "$ours" "$peer")
echo "show: sorabel-bench $ours ms, djpeg $peer ms, ratio $ratio (target 1.2)"

peak_kb() {
    /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'
}
echo "peak memory: sorabel-bench show $(peak_kb "$bench" show "$photo") kB," \
    "sorabel-bench with nothing shown $(peak_kb "$bench" show "$dir/none.jpg") kB," \
    "djpeg $(peak_kb djpeg -outfile /dev/null "$photo") kB"
