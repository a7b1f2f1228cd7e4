#!/bin/sh
# Times opening folder trees with the headless runner, warm file cache:
#   tree  5,000 small images in 100 nested folders among 20,000 other files: the runner's median
#         open (sorabel-bench open DIR --repeat 5) against find listing the same names, whole
#         process, median of hyperfine runs (target: at most 1.5x);
#   flat  one folder of 100,000 images: the runner's open time and its peak memory.
# usage: folder-scan.sh SORABEL_BENCH DIR   (DIR keeps the generated trees between runs; build
#        sorabel-bench in a Release folder)
set -eu
bench=${1:?usage: folder-scan.sh SORABEL_BENCH DIR}
dir=${2:?usage: folder-scan.sh SORABEL_BENCH DIR}
"$(dirname "$0")/files/make-tree.sh" "$dir" >/dev/null
names="-iname *.jpg -o -iname *.jpeg -o -iname *.png -o -iname *.bmp -o -iname *.gif"
names="$names -o -iname *.webp -o -iname *.ico -o -iname *.tif -o -iname *.tiff"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

value() { sed -n "s/^$1: //p" "$2"; }

# Warm the cache for both, and check that both see the same images.
tree="$dir/tree"
"$bench" open "$tree" >"$out/tree.txt" 2>/dev/null
find "$tree" -type f \( $names \) >"$out/find.txt"
sed -n 's/^entry: //p' "$out/tree.txt" | sort >"$out/ours.sorted"
sort "$out/find.txt" >"$out/find.sorted"
if ! cmp -s "$out/ours.sorted" "$out/find.sorted"; then
    echo "the runner and find list different names under $tree" >&2
    exit 1
fi

"$bench" open "$tree" --repeat 5 >"$out/tree.txt" 2>/dev/null
ours=$(value time_ms "$out/tree.txt")
hyperfine -N --warmup 3 --runs 20 --export-json "$out/find.json" \
    "find $tree -type f ( $names )" >/dev/null
python3 - "$ours" "$out/find.json" "$(value count "$out/tree.txt")" <<'PY'
import json, sys
ours = float(sys.argv[1])
peer = json.load(open(sys.argv[2]))["results"][0]["median"] * 1000
ratio = ours / peer
print("tree: %s images, sorabel-bench open %.1f ms, find %.1f ms, ratio %.2f (target 1.5): %s" % (
    sys.argv[3], ours, peer, ratio, "ok" if ratio <= 1.5 else "OVER"))
PY

flat="$dir/flat"
"$bench" open "$flat" >/dev/null 2>&1
/usr/bin/time -v "$bench" open "$flat" >"$out/flat.txt" 2>"$out/flat.time"
peak=$(sed -n 's/^\s*Maximum resident set size (kbytes): //p' "$out/flat.time")
wall=$(sed -n 's/^\s*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$out/flat.time")
echo "flat: $(value count "$out/flat.txt") images, open $(value time_ms "$out/flat.txt") ms," \
    "whole process $wall, peak memory $((peak / 1024)) MB"
