#!/bin/sh
# Makes the pictures of the viewer benchmark under DIR/ten: p0.jpg ... p9.jpg, 6000 x 4000,
# a plasma fractal (it compresses like a photograph) with its colours toned down to 40 %, each
# with a 1800 x 1200 block of its own full colour in the middle, which the probe looks for.
# The colours are those of compare.py, in the same order.
set -eu
dir=${1:?usage: make-pictures.sh DIR}
mkdir -p "$dir/ten"
[ -e "$dir/base.jpg" ] ||
    convert -size 6000x4000 plasma:fractal -modulate 100,40 -quality 90 "$dir/base.jpg"
i=0
for colour in ff0000 00ff00 0000ff ffff00 ff00ff 00ffff ff8000 8000ff 00ff80 ff0080; do
    [ -e "$dir/ten/p$i.jpg" ] ||
        convert "$dir/base.jpg" -fill "#$colour" -draw "rectangle 2100,1400 3899,2599" \
            -quality 90 "$dir/ten/p$i.jpg"
    i=$((i + 1))
done
