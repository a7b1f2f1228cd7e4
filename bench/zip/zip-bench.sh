#!/bin/sh
# Benchmarks the program's archive listing through the headless runner, Release build:
#  (a) an archive of 1,000 small images, every entry extracted and deleted: the median
#      time_ms of `sorabel-bench open ARCHIVE --repeat 5` against the whole-process median of
#      `unzip -o -d` of the same archive (hyperfine), warm cache; target at most 1.5x;
#  (b) peak memory of `sorabel-bench open` on an archive holding one 2 GiB entry; target under
#      64 MB;
#  (c) archives of 10,000 and 40,000 small entries, listed side by side with `unzip -o -q -d`
#      into an empty folder: the listing scales linearly (40,000 at most 4.5x the time of
#      10,000) and takes at most 1.0x unzip's time; peak memory of the 40,000-entry listing.
# usage: bench/zip/zip-bench.sh [WORKDIR]   (inputs are kept in WORKDIR for reruns)
set -eu

repo=$(cd "$(dirname "$0")/../.." && pwd)
build="$repo/build-zip-bench"
work=${1:-$(mktemp -d)}
mkdir -p "$work"

# ccache, when present, spares a full build on reruns.
launcher=$(command -v ccache || true)
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher -DCMAKE_C_COMPILER_LAUNCHER=$launcher} \
    >/dev/null
cmake --build "$build" --target sorabel-bench -j "$(nproc)" >/dev/null
runner="$build/sorabel-bench"

# (a) 1,000 small images made from 20 ImageMagick pictures, in ten folders.
if [ ! -e "$work/images.zip" ]; then
    mkdir -p "$work/seeds" "$work/images"
    for i in $(seq 0 19); do
        size=$((120 + i * 8))x$((90 + i * 6))
        convert -size "$size" "plasma:fractal" -seed "$i" "$work/seeds/seed$i.jpg"
        convert -size "$size" "gradient:red-blue" -swirl $((i * 20)) "$work/seeds/seed$i.png"
    done
    for i in $(seq 0 999); do
        folder="$work/images/folder$((i % 10))"
        mkdir -p "$folder"
        if [ $((i % 2)) -eq 0 ]; then ext=jpg; else ext=png; fi
        cp "$work/seeds/seed$((i % 20)).$ext" "$folder/IMG_$(printf %04d "$i").$ext"
    done
    (cd "$work/images" && zip -q -r "$work/images.zip" .)
fi

# (b) one entry of 2 GiB of a repeating pattern, deflated.
if [ ! -e "$work/big.zip" ]; then
    python3 - "$work/big.zip" <<'PY'
import sys, zipfile
chunk = bytes(range(256)) * 4096  # 1 MiB
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED, compresslevel=1) as z:
    with z.open("big.bin", "w", force_zip64=True) as f:
        for _ in range(2048):
            f.write(chunk)
PY
fi

# The runner's report must show a clean listing before its time means anything.
check_report() { # report-file, expected count
    if ! grep -qx "count: $2" "$1" || grep -q '^error:\|^temp:' "$1"; then
        echo "unexpected runner report:" >&2
        cat "$1" >&2
        exit 1
    fi
}

echo "== (a) $(unzip -Z1 "$work/images.zip" | wc -l) entries, $(du -h "$work/images.zip" | cut -f1)"
"$runner" open "$work/images.zip" --repeat 5 >"$work/ours.txt" 2>/dev/null
check_report "$work/ours.txt" 1000
hyperfine -N --warmup 3 --runs 20 --export-json "$work/peer.json" \
    "unzip -o -q -d $work/peer $work/images.zip" >/dev/null
python3 - "$work/ours.txt" "$work/peer.json" <<'PY'
import json, sys
report = dict(line.rstrip("\n").split(": ", 1) for line in open(sys.argv[1]) if ": " in line)
ours = float(report["time_ms"])
peer = json.load(open(sys.argv[2]))["results"][0]["median"] * 1000
print("sorabel-bench open %.1f ms, unzip -o -d %.1f ms, ratio %.2f (target at most 1.5)" % (
    ours, peer, ours / peer))
PY

echo "== (b) 2 GiB entry, $(du -h "$work/big.zip" | cut -f1) compressed"
/usr/bin/time -v "$runner" open "$work/big.zip" >"$work/big.txt" 2>"$work/time.txt"
check_report "$work/big.txt" 0
python3 - "$work/time.txt" "$work/big.txt" <<'PY'
import sys
stats = dict(line.strip().rsplit(": ", 1) for line in open(sys.argv[1]) if ": " in line)
report = dict(line.rstrip("\n").split(": ", 1) for line in open(sys.argv[2]) if ": " in line)
peak = int(stats["Maximum resident set size (kbytes)"]) / 1024
print("peak memory %.1f MB (target under 64 MB), open %.0f ms" % (peak, float(report["time_ms"])))
PY

# (c) small entries, 16 tiny pictures in turn, 100 to a folder.
for n in 10000 40000; do
    [ -e "$work/small$n.zip" ] && continue
    mkdir -p "$work/tiny" "$work/small$n"
    for i in $(seq 0 15); do
        [ -e "$work/tiny/t$i.png" ] || convert -size 8x8 "xc:rgb($((i * 16)),80,160)" "$work/tiny/t$i.png"
    done
    python3 - "$work/tiny" "$work/small$n" "$n" <<'PY'
import os, shutil, sys
tiny, out, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
for i in range(n):
    folder = os.path.join(out, "f%03d" % (i // 100))
    os.makedirs(folder, exist_ok=True)
    shutil.copyfile(os.path.join(tiny, "t%d.png" % (i % 16)), os.path.join(folder, "IMG_%05d.png" % i))
PY
    (cd "$work/small$n" && zip -q -r "$work/small$n.zip" .)
    rm -rf "$work/small$n"
done

echo "== (c) small entries, load: $(uptime | sed 's/.*load average: //')"
# One process per run: a repeat inside the runner would find the directory already read.
for n in 10000 40000; do
    for run in 1 2 3; do
        "$runner" open "$work/small$n.zip" >"$work/ours$n-$run.txt" 2>/dev/null
        check_report "$work/ours$n-$run.txt" "$n"
    done
    hyperfine -N --warmup 1 --runs 5 --prepare "rm -rf $work/peer$n" \
        --export-json "$work/peer$n.json" "unzip -o -q -d $work/peer$n $work/small$n.zip" >/dev/null
done
rm -rf "$work/peer10000" "$work/peer40000"
/usr/bin/time -v "$runner" open "$work/small40000.zip" >"$work/ours40000-mem.txt" 2>"$work/time40000.txt"
check_report "$work/ours40000-mem.txt" 40000
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
def ours(n):
    times = []
    for run in (1, 2, 3):
        lines = open("%s/ours%d-%d.txt" % (work, n, run))
        report = dict(l.rstrip("\n").split(": ", 1) for l in lines if ": " in l)
        times.append(float(report["time_ms"]))
    return sorted(times)[1]
def peer(n):
    return json.load(open("%s/peer%d.json" % (work, n)))["results"][0]["median"] * 1000
for n in (10000, 40000):
    print("%d entries: sorabel-bench open %.1f ms, unzip -o -q -d %.1f ms, ratio %.2f (target at most 1.0)"
          % (n, ours(n), peer(n), ours(n) / peer(n)))
print("scaling: 40,000 / 10,000 entries %.2f (target at most 4.5)" % (ours(40000) / ours(10000)))
stats = dict(l.strip().rsplit(": ", 1) for l in open(work + "/time40000.txt") if ": " in l)
print("peak memory of the 40,000-entry listing %.1f MB"
      % (int(stats["Maximum resident set size (kbytes)"]) / 1024))
PY
