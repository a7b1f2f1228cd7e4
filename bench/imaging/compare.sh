#!/bin/sh
# Sets the picture decoder against its peers on 6000 x 4000 JPEGs, warm file cache:
#   show     imaging-show's median full load (decode + orientation) against the whole
#            djpeg -outfile /dev/null process (target: at most 1.2x), and the peak memory
#            of both (/usr/bin/time -v);
#   thumbs   a page of ten thumbnails on two threads against vipsthumbnail -s 80 of the
#            same ten files (target: at most 1.0x).
# usage: compare.sh IMAGING_SHOW DIR   (DIR keeps the generated pictures between runs;
#        build imaging-show in a Release folder)
set -eu
show=${1:?usage: compare.sh IMAGING_SHOW DIR}
dir=${2:?usage: compare.sh IMAGING_SHOW DIR}
mkdir -p "$dir/page"
photo="$dir/photo.jpg"
# A plasma fractal compresses like a photograph (about 6.5 MB at quality 90).
[ -e "$photo" ] || convert -size 6000x4000 plasma:fractal -quality 90 "$photo"
if [ ! -e "$dir/turned.jpg" ]; then
    cp "$photo" "$dir/turned.jpg"
    exiftool -q -overwrite_original -n -Orientation=6 "$dir/turned.jpg"
fi
for i in 0 1 2 3 4 5 6 7 8 9; do
    [ -e "$dir/page/photo$i.jpg" ] || cp "$photo" "$dir/page/photo$i.jpg"
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

time_ms() {
    "$@" | sed -n 's/^time_ms: //p'
}

peer_ms() {
    hyperfine -N --warmup 2 --runs "$1" --export-json "$out/peer.json" "$2" >/dev/null
    python3 -c 'import json, sys; print("%.1f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1000))' "$out/peer.json"
}

ratio() {
    python3 -c 'import sys; print("%.2f" % (float(sys.argv[1]) / float(sys.argv[2])))' "$1" "$2"
}

peak_kb() {
    /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'
}

ours=$(time_ms "$show" --repeat 10 "$photo")
peer=$(peer_ms 10 "djpeg -outfile /dev/null $photo")
echo "show: imaging-show $ours ms, djpeg $peer ms, ratio $(ratio "$ours" "$peer") (target 1.2)"
echo "show turned (orientation 6): imaging-show $(time_ms "$show" --repeat 10 "$dir/turned.jpg") ms"
echo "peak memory: imaging-show $(peak_kb "$show" "$photo") kB, djpeg $(peak_kb djpeg -outfile /dev/null "$photo") kB"

ours=$(time_ms "$show" --thumbs --repeat 5 "$dir"/page/photo?.jpg)
peer=$(peer_ms 5 "vipsthumbnail -s 80 -o $out/%s.jpg $(echo "$dir"/page/photo?.jpg)")
echo "thumbs: imaging-show $ours ms, vipsthumbnail $peer ms, ratio $(ratio "$ours" "$peer") (target 1.0)"
