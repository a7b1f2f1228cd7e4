#!/bin/sh
# Times a thumbnail page of ten 6000 x 4000 JPEGs (the page load alone, measured by the runner)
# against the whole vipsthumbnail -s 80 process over the same ten files, warm file cache,
# target at most 1.0x; and reports the longest stretch the UI thread was busy during the page.
# usage: thumbs.sh SORABEL_BENCH DIR   (DIR keeps the generated pictures between runs; build
#        sorabel-bench in a Release folder)
set -eu
bench=${1:?usage: thumbs.sh SORABEL_BENCH DIR}
dir=${2:?usage: thumbs.sh SORABEL_BENCH DIR}
page="$dir/page"
mkdir -p "$page"
# A plasma fractal compresses like a photograph; the ten files are copies of one.
[ -e "$dir/photo.jpg" ] || convert -size 6000x4000 plasma:fractal -quality 90 "$dir/photo.jpg"
for i in 0 1 2 3 4 5 6 7 8 9; do
    [ -e "$page/p$i.jpg" ] || cp "$dir/photo.jpg" "$page/p$i.jpg"
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$bench" thumbs "$page" >"$out/first.txt" 2>/dev/null
[ "$(grep -c '^slot: [0-9] 80x53 ' "$out/first.txt")" = 10 ] || { cat "$out/first.txt"; exit 1; }

"$bench" thumbs "$page" --repeat 5 >"$out/ours.txt" 2>/dev/null
ours=$(sed -n 's/^time_ms: //p' "$out/ours.txt")
busy=$(sed -n 's/^ui_busy_max_ms: //p' "$out/ours.txt")
hyperfine -N --warmup 2 --runs 10 --export-json "$out/peer.json" \
    "vipsthumbnail -s 80 -o $out/%s.jpg $(echo "$page"/p*.jpg)" >/dev/null
peer=$(python3 -c 'import json, sys; print("%.1f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1000))' "$out/peer.json")
ratio=$(python3 -c 'import sys; print("%.2f" % (float(sys.argv[1]) / float(sys.argv[2])))' "$ours" "$peer")
echo "thumbs: sorabel-bench $ours ms, vipsthumbnail $peer ms, ratio $ratio (target 1.0)"
echo "longest UI-thread stretch during the page: $busy ms"
