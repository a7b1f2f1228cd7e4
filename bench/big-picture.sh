#!/bin/sh
# Times showing a 20000 x 20000 PNG at its full size (decode and everything the runner's show
# does) against `vips copy` decoding the same file into libvips' own format, warm file cache;
# target at most 1.5x. The picture is noise, which compresses like little else: the decode,
# not the disk, is what is measured. Also prints the size shown and the runner's peak memory.
# usage: big-picture.sh SORABEL_BENCH DIR   (DIR keeps the picture between runs; Release build)
set -eu
bench=${1:?usage: big-picture.sh SORABEL_BENCH DIR}
dir=${2:?usage: big-picture.sh SORABEL_BENCH DIR}
mkdir -p "$dir"
big="$dir/big.png"
if [ ! -e "$big" ]; then
    vips gaussnoise "$dir/noise.v" 20000 20000 --mean 128 --sigma 30
    vips cast "$dir/noise.v" "$dir/grey.v" uchar
    vips bandjoin "$dir/grey.v $dir/grey.v $dir/grey.v" "$dir/rgb.v"
    vips copy "$dir/rgb.v" "$big[compression=1]"
    rm -f "$dir/noise.v" "$dir/grey.v" "$dir/rgb.v"
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cat "$big" >/dev/null
uptime

runs=3
for run in $(seq 1 $runs); do
    start=$(date +%s%N)
    vips copy "$big" "$out/big.v"
    echo $(( ($(date +%s%N) - start) / 1000000 )) >>"$out/vips"
    rm -f "$out/big.v"
    /usr/bin/time -f "%M" -o "$out/peak" "$bench" show "$big" >"$out/show" 2>/dev/null
    sed -n 's/^time_ms: //p' "$out/show" >>"$out/sorabel"
done
python3 - "$out" "$(sed -n 's/^shown: //p' "$out/show")" "$(cat "$out/peak")" <<'PY'
import statistics, sys
folder, shown, peak = sys.argv[1], sys.argv[2], int(sys.argv[3])
vips = statistics.median(float(v) for v in open(folder + "/vips"))
ours = statistics.median(float(v) for v in open(folder + "/sorabel"))
print(f"20000x20000 PNG: shown {shown} in {ours:.0f} ms, vips copy {vips:.0f} ms, "
      f"ratio {ours / vips:.2f} (target 1.5); peak {peak // 1024} MB")
PY
