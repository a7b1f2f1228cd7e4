#!/bin/sh
# Builds the inputs of the folder-search benchmark under DIR:
#   DIR/tree  5,000 small images in 100 nested folders among 20,000 other files
#   DIR/flat  one folder of 100,000 images (hard links of a few tiny pictures)
set -eu
dir=${1:?usage: make-tree.sh DIR}
mkdir -p "$dir/seed"
cd "$dir/seed"
for ext in jpg png bmp gif tif ico; do
    [ -e "seed.$ext" ] || convert -size 8x8 gradient:red-blue "seed.$ext"
done
[ -e seed.webp ] || convert -size 8x8 gradient:red-blue seed.webp
cp -f seed.jpg seed.jpeg
cp -f seed.tif seed.tiff
cd "$dir"
python3 - "$dir" <<'PY'
import os, sys
base = sys.argv[1]
exts = ["jpg", "jpeg", "png", "bmp", "gif", "webp", "ico", "tif", "tiff"]
others = ["txt", "xml", "json", "psd", "mp4", "jpg.bak", "jpe", "tiff2", "thm", ""]

def seed(ext):
    return os.path.join(base, "seed", "seed." + ext.lower())

def image(folder, i):
    ext = exts[i % len(exts)]
    ext = ext.upper() if i % 4 == 0 else ext
    os.link(seed(ext), os.path.join(folder, "IMG_%05d.%s" % (i, ext)))

tree = os.path.join(base, "tree")
if not os.path.isdir(tree):
    # Ten branches, each ten folders deep: 100 folders.
    folders = []
    for branch in range(10):
        path = os.path.join(tree, "branch%02d" % branch)
        for depth in range(10):
            path = os.path.join(path, "level%d" % depth)
            folders.append(path)
    for f in folders:
        os.makedirs(f, exist_ok=True)
    for i in range(5000):
        image(folders[i % len(folders)], i)
    for i in range(20000):
        ext = others[i % len(others)]
        name = "note_%05d" % i + ("." + ext if ext else "")
        open(os.path.join(folders[i % len(folders)], name), "w").close()

flat = os.path.join(base, "flat")
if not os.path.isdir(flat):
    os.makedirs(flat)
    for i in range(100000):
        image(flat, i)
PY
echo "tree: $dir/tree"
echo "flat: $dir/flat"
