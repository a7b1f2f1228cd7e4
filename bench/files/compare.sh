#!/bin/sh
# Times files-walk against find listing the same names, whole processes with a warm cache.
# usage: compare.sh FILES_WALK DIR   (DIR as made by make-tree.sh; prints the ratio per folder)
set -eu
walk=${1:?usage: compare.sh FILES_WALK DIR}
dir=${2:?usage: compare.sh FILES_WALK DIR}
names="-iname *.jpg -o -iname *.jpeg -o -iname *.png -o -iname *.bmp -o -iname *.gif"
names="$names -o -iname *.webp -o -iname *.ico -o -iname *.tif -o -iname *.tiff"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for case in tree flat; do
    root="$dir/$case"
    echo "== $case: walk $("$walk" "$root" | tr '\n' ' ')/ find count: $(find "$root" -type f \( $names \) | wc -l)"
    hyperfine -N --warmup 3 --runs 20 --export-json "$out/$case.json" \
        "$walk $root" "find $root -type f ( $names )" >/dev/null
    python3 - "$out/$case.json" <<'PY'
import json, sys
ours, peer = json.load(open(sys.argv[1]))["results"]
print("files-walk %.1f ms, find %.1f ms, ratio %.2f" % (
    ours["median"] * 1000, peer["median"] * 1000, ours["median"] / peer["median"]))
PY
done
