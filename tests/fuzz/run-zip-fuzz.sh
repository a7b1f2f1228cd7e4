#!/bin/sh
# Builds the ZIP reader's fuzzer in its own folder and runs it briefly on seeds
# made from the same kinds of archives the unit tests use.
# usage: tests/fuzz/run-zip-fuzz.sh [SECONDS]   (default 60)
set -eu

seconds=${1:-60}
repo=$(cd "$(dirname "$0")/../.." && pwd)
build="$repo/build-zip-fuzz"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSORABEL_FUZZ=ON >/dev/null
cmake --build "$build" --target zip_fuzzer -j2

# Seeds: every method, folder entries, comments, ZIP64 and odd names.
mkdir -p "$work/in/pics" "$work/seeds" "$work/corpus"
cd "$work/in"
printf 'small text\n' > a.txt
head -c 70000 /dev/urandom > r.bin
cat r.bin r.bin > far.bin
printf 'c' > pics/c.png
zip -q -0 "$work/seeds/stored.zip" a.txt pics/ pics/c.png
zip -q -9 "$work/seeds/deflate.zip" a.txt far.bin
echo 'a comment' | zip -q -z "$work/seeds/comment.zip" a.txt
zip -q - a.txt | cat > "$work/seeds/descriptor.zip"
zip -q -P secret "$work/seeds/encrypted.zip" a.txt
7z a -bd -bso0 -tzip -mm=Deflate64 "$work/seeds/deflate64.zip" far.bin a.txt
7z a -bd -bso0 -tzip -mm=LZMA "$work/seeds/lzma.zip" a.txt
python3 - "$work/seeds" <<'PY'
import sys, zipfile
out = sys.argv[1]
with zipfile.ZipFile(out + "/zip64.zip", "w") as z:
    with z.open("big.txt", "w", force_zip64=True) as f:
        f.write(b"zip64 " * 100)
with zipfile.ZipFile(out + "/names.zip", "w") as z:
    z.writestr("日本語/写真.jpg", b"utf8")
    z.writestr("../evil.txt", b"slip")
    z.writestr("/absolute.txt", b"abs")
PY

cd "$work"
mkdir -p "$build/artifacts"
"$build/tests/fuzz/zip_fuzzer" -max_total_time="$seconds" -max_len=200000 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/" \
    -print_final_stats=1 corpus seeds
