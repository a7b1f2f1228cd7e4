#!/bin/sh
# Builds the ZIP reader's fuzzer in its own folder and runs it briefly on seeds
# made from the same kinds of archives the unit tests use.
# usage: tests/fuzz/run-zip-fuzz.sh [SECONDS]   (default 60)
set -eu

seconds=${1:-60}
. "$(dirname "$0")/fuzz-build.sh"
build_fuzzers build-zip-fuzz zip_fuzzer

# Seeds: every method, folder entries, comments, ZIP64, odd names, names in every encoding the
# reader tells apart, output that fills the decoders' buffers exactly, deep and many entries.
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
import struct, sys, zipfile, zlib
out = sys.argv[1]
with zipfile.ZipFile(out + "/zip64.zip", "w") as z:
    with z.open("big.txt", "w", force_zip64=True) as f:
        f.write(b"zip64 " * 100)
with zipfile.ZipFile(out + "/names.zip", "w") as z:
    z.writestr("日本語/写真.jpg", b"utf8")
    z.writestr("../evil.txt", b"slip")
    z.writestr("/absolute.txt", b"abs")
with zipfile.ZipFile(out + "/zeros.zip", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    z.writestr("x.bmp", bytes(262304))
    z.writestr("y.bmp", bytes(65536))
with zipfile.ZipFile(out + "/many.zip", "w") as z:
    for i in range(300):
        z.writestr("f%d/IMG_%03d.png" % (i // 100, i), b"p")
with zipfile.ZipFile(out + "/deep.zip", "w") as z:
    z.writestr("d/" * 300 + "x.jpg", b"deep")
# Name bytes without the UTF-8 flag, one with a Unicode Path field (0x7075) made for them.
class Raw(zipfile.ZipInfo):
    def _encodeFilenameFlags(self):
        return self.raw, self.flag_bits & ~0x800
with zipfile.ZipFile(out + "/unicode-path.zip", "w") as z:
    for raw, unicode_path in ((b"?.jpg", "写真.jpg"), ("写真.jpg".encode("cp932"), None)):
        info = Raw(raw.decode("latin-1"))
        info.raw = raw
        if unicode_path:
            name = unicode_path.encode("utf-8")
            info.extra = struct.pack("<HHBI", 0x7075, 5 + len(name), 1, zlib.crc32(raw)) + name
        z.writestr(info, b"x")
PY
head -c 262304 /dev/zero > zeros.bmp
7z a -bd -bso0 -tzip -mm=Deflate64 "$work/seeds/deflate64-zeros.zip" zeros.bmp
mkdir -p 写真 && printf 'j' > 写真/夕焼け.jpg
LC_ALL=C zip -q -r "$work/seeds/utf8-no-flag.zip" 写真

cd "$work"
"$build/tests/fuzz/zip_fuzzer" -max_total_time="$seconds" -max_len=200000 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/" \
    -print_final_stats=1 corpus seeds
