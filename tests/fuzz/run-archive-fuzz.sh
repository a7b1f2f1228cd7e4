#!/bin/sh
# Builds the fuzzer of the archive readers other than ZIP (libarchive's formats) in its own
# folder and runs it briefly, seeded with archives of every format made here by 7z, tar and
# bsdtar and with the committed RAR test files.
# usage: tests/fuzz/run-archive-fuzz.sh [SECONDS]   (default 60)
set -eu

seconds=${1:-60}
. "$(dirname "$0")/fuzz-build.sh"
build_fuzzers build-archive-fuzz archive_fuzzer

# Seeds: solid and not, encrypted data and names, folders, Japanese names, empty and long
# entries, every compression of tar, and the formats bsdtar writes.
mkdir -p "$work/in/写真" "$work/seeds" "$work/corpus"
cd "$work/in"
printf 'small text\n' > a.txt
head -c 3000 /dev/urandom > r.jpg
: > empty.png
printf 'j' > 写真/夕焼け.jpg
seeds="$work/seeds"
7z a -bd -bso0 -t7z -ms=on "$seeds/solid.7z" a.txt r.jpg empty.png 写真
7z a -bd -bso0 -t7z -ms=off "$seeds/not-solid.7z" a.txt r.jpg 写真
7z a -bd -bso0 -t7z -m0=bzip2 "$seeds/bzip2.7z" a.txt r.jpg
7z a -bd -bso0 -t7z -m0=ppmd "$seeds/ppmd.7z" a.txt
7z a -bd -bso0 -t7z -psecret "$seeds/encrypted.7z" a.txt
7z a -bd -bso0 -t7z -psecret -mhe=on "$seeds/encrypted-names.7z" a.txt
tar cf "$seeds/plain.tar" a.txt 写真 empty.png
tar czf "$seeds/gzip.tar.gz" a.txt 写真
tar cjf "$seeds/bzip2.tar.bz2" a.txt 写真
tar cJf "$seeds/xz.tar.xz" a.txt 写真
tar --zstd -cf "$seeds/zstd.tar.zst" a.txt 写真
for format in pax ustar gnutar v7tar iso9660 7zip; do
    bsdtar --format "$format" -cf "$seeds/bsdtar-$format" a.txt 写真 empty.png
done
cp "$repo"/tests/unit/archive/rar/*.rar "$seeds/"

cd "$work"
"$build/tests/fuzz/archive_fuzzer" -max_total_time="$seconds" -max_len=200000 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/" \
    -print_final_stats=1 corpus seeds
