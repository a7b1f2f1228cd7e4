#!/bin/sh
# Benchmarks the archive readers on a solid 7z of 200 6000x4000 JPEGs, Release build, warm cache:
#  (a) listing: `archive-walk list` against `7z l`, whole processes (hyperfine medians); target
#      at most 1.0x;
#  (b) reading every entry once in stored order: `archive-walk read` against
#      `7z x -so > /dev/null`; target at most 1.2x (the viewer's decoding comes on top of both);
#  (c) peak memory of (b), which holds one entry at a time, a bounded cache and a bounded read
#      ahead;
#  (d) paging through as the view does: `archive-page` reads every entry, writes it to a file and
#      decodes it; target: its whole time at most 1.2x the time of `7z x -so` in (b) plus its own
#      decoding time, which the reading ahead overlaps with decompression.
# CPU time (user + system) is printed beside each median: on a shared machine it moves less
# with the load than the elapsed time does.
# usage: bench/archive/archive-bench.sh [WORKDIR]   (inputs are kept in WORKDIR for reruns)
set -eu

repo=$(cd "$(dirname "$0")/../.." && pwd)
build="$repo/build-archive-bench"
work=${1:-$(mktemp -d)}
mkdir -p "$work"

# ccache, when present, spares a full build on reruns.
launcher=$(command -v ccache || true)
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher -DCMAKE_C_COMPILER_LAUNCHER=$launcher} \
    >/dev/null
cmake --build "$build" --target archive-walk archive-page -j "$(nproc)" >/dev/null
walk="$build/bench/archive/archive-walk"
page="$build/bench/archive/archive-page"
book="$work/book.7z"

# Ten different pictures of 2.5 MB, each stored twenty times: 7z's dictionary is shorter than
# the 25 MB between two copies, so no copy compresses against another.
if [ ! -e "$book" ]; then
    mkdir -p "$work/seeds" "$work/pages"
    for i in $(seq 0 9); do
        convert -size 600x400 -seed "$i" plasma:fractal -resize 6000x4000! -quality 90 \
            "$work/seeds/seed$i.jpg"
    done
    for i in $(seq 0 199); do
        cp "$work/seeds/seed$((i % 10)).jpg" "$work/pages/page$(printf %03d "$i").jpg"
    done
    (cd "$work/pages" && 7z a -bd -bso0 -t7z -ms=on -mx=1 -md=16m "$book" .)
    rm -rf "$work/pages"
fi

check_report() { # report-file
    if ! grep -qx "count: 200" "$1" || grep -q '^error:' "$1"; then
        echo "unexpected report:" >&2
        cat "$1" >&2
        exit 1
    fi
}

echo "== $(du -h "$book" | cut -f1) solid 7z, load: $(uptime | sed 's/.*load average: //')"
"$walk" list "$book" >"$work/list.txt"
check_report "$work/list.txt"
/usr/bin/time -v "$walk" read "$book" >"$work/read.txt" 2>"$work/read-time.txt"
check_report "$work/read.txt"
hyperfine -N --warmup 2 --runs 10 --export-json "$work/list.json" \
    "$walk list $book" "7z l $book" >/dev/null
hyperfine -N --warmup 1 --runs 8 --output=null --export-json "$work/read.json" \
    "$walk read $book" "7z x -so $book" >/dev/null
"$page" "$book" >"$work/page.txt"
check_report "$work/page.txt"
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
def results(name):
    return json.load(open("%s/%s.json" % (work, name)))["results"]
def medians(name):
    return [r["median"] * 1000 for r in results(name)]
def cpu(name):
    return "CPU %s ms" % " vs ".join("%.1f" % ((r["user"] + r["system"]) * 1000) for r in results(name))
ours, peer = medians("list")
print("list: archive-walk %.1f ms, 7z l %.1f ms, ratio %.2f (target at most 1.0); %s"
      % (ours, peer, ours / peer, cpu("list")))
ours, peer = medians("read")
print("read every entry: archive-walk %.0f ms, 7z x -so %.0f ms, ratio %.2f (target at most 1.2); %s"
      % (ours, peer, ours / peer, cpu("read")))
paging = dict(l.rstrip("\n").split(": ", 1) for l in open(work + "/page.txt") if ": " in l)
total, decode = float(paging["time_ms"]), float(paging["decode_ms"])
print("page through with decoding: archive-page %.0f ms, of which decoding %.0f ms and waiting "
      "for entries %.0f ms; allowed 1.2 x %.0f + %.0f = %.0f ms, ratio %.2f (target at most 1.0)"
      % (total, decode, float(paging["read_ms"]), peer, decode, 1.2 * peer + decode,
         total / (1.2 * peer + decode)))
stats = dict(l.strip().rsplit(": ", 1) for l in open(work + "/read-time.txt") if ": " in l)
report = dict(l.rstrip("\n").split(": ", 1) for l in open(work + "/read.txt") if ": " in l)
print("read %.0f MB; peak memory %.1f MB" % (int(report["bytes"]) / 2**20,
      int(stats["Maximum resident set size (kbytes)"]) / 1024))
PY
