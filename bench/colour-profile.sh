#!/bin/sh
# Times showing one 6000 x 4000 JPEG with a Display P3 profile embedded (decode, conversion to
# sRGB, orientation, fit and centring, measured by the runner) against the same file without
# the profile, warm file cache; target at most 1.15x. Both files hold the same compressed data:
# exiftool only adds the profile's APP2 markers.
# usage: colour-profile.sh SORABEL_BENCH WRITE_ICC_PROFILE DIR   (DIR keeps the generated
#        pictures between runs; build both in a Release folder: write-icc-profile is
#        bench/imaging's)
set -eu
usage='usage: colour-profile.sh SORABEL_BENCH WRITE_ICC_PROFILE DIR'
bench=${1:?$usage}
writer=${2:?$usage}
dir=${3:?$usage}
mkdir -p "$dir"
plain="$dir/photo.jpg"
profiled="$dir/photo-p3.jpg"
[ -e "$plain" ] || convert -size 6000x4000 plasma:fractal -quality 90 "$plain"
if [ ! -e "$profiled" ]; then
    "$writer" "$dir/display-p3.icc"
    exiftool -q "-ICC_Profile<=$dir/display-p3.icc" -o "$profiled" "$plain"
fi

median_ms() {
    "$bench" show "$1" --repeat 9 2>/dev/null | sed -n 's/^time_ms: //p'
}
"$bench" show "$profiled" >/dev/null 2>&1 # warms the file cache
"$bench" show "$plain" >/dev/null 2>&1
with=$(median_ms "$profiled")
without=$(median_ms "$plain")
ratio=$(python3 -c 'import sys; print("%.2f" % (float(sys.argv[1]) / float(sys.argv[2])))' "$with" "$without")
echo "colour profile: with Display P3 $with ms, without $without ms, ratio $ratio (target 1.15)"
