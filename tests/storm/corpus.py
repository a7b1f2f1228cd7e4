"""The pictures, folders and archives the storm opens, made by real tools in a folder of its own.

`make(folder)` fills the folder and gives the paths worth opening: `typable` ones, which a file
dialog can be given by typing, and `raw` ones (bytes) for command lines only.
"""
import os
import shutil
import subprocess
import zipfile

FORMATS = ["jpg", "png", "bmp", "gif", "webp", "ico", "tif"]
# Orientations with sizes: big enough for decoding to be felt, one of them portrait.
PHOTOS = [(1, "4000x3000"), (3, "2400x1600"), (6, "2400x1600"), (8, "1600x2400")]


def run(*command, cwd=None):
    subprocess.run(command, cwd=cwd, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def _photos(folder):
    os.makedirs(folder)
    paths = []
    for orientation, size in PHOTOS:
        path = os.path.join(folder, "photo-orientation-%d.jpg" % orientation)
        # A picture with a marked top left corner, so that a wrong turn is at least visible.
        run("convert", "-size", size, "gradient:navy-orange", "-fill", "red",
            "-draw", "rectangle 0,0 400,300", "-quality", "85", path)
        run("exiftool", "-q", "-overwrite_original", "-Orientation#=%d" % orientation, path)
        paths.append(path)
    return paths


def _small_pictures(folder):
    os.makedirs(folder)
    paths = []
    for index, extension in enumerate(FORMATS):
        path = os.path.join(folder, "small-%d.%s" % (index, extension))
        size = "32x32" if extension == "ico" else "%dx%d" % (40 + 30 * index, 30 + 20 * index)
        run("convert", "-size", size, "plasma:red-blue", path)
        paths.append(path)
    # A picture whose name says another format, and one cut off in the middle.
    mislabelled = os.path.join(folder, "png-with-jpeg-extension.jpg")
    shutil.copy(paths[1], mislabelled)
    cut = os.path.join(folder, "cut-off.jpg")
    with open(paths[0], "rb") as whole, open(cut, "wb") as part:
        data = whole.read()
        part.write(data[:len(data) // 2])
    empty = os.path.join(folder, "empty.png")
    open(empty, "wb").close()
    # Moving pictures, one of them with frames faster than anything is shown.
    moving = os.path.join(folder, "moving.gif")
    run("convert", "-delay", "1", "-size", "300x200", "plasma:red-blue", "plasma:green-yellow",
        "plasma:white-black", "-loop", "0", moving)
    moving_webp = os.path.join(folder, "moving.webp")
    run("gif2webp", "-quiet", "-mixed", moving, "-o", moving_webp)
    return paths + [mislabelled, cut, empty, moving, moving_webp]


def _archives(folder, pictures):
    os.makedirs(folder)
    staged = os.path.join(folder, "staged")
    os.makedirs(os.path.join(staged, "inner"))
    for index, picture in enumerate(pictures):
        target = staged if index % 2 else os.path.join(staged, "inner")
        shutil.copy(picture, target)
    by_zip = os.path.join(folder, "by-zip.zip")
    run("zip", "-q", "-r", by_zip, ".", cwd=staged)
    by_7z = os.path.join(folder, "by-7z.zip")
    run("7z", "a", "-tzip", "-mx=9", by_7z, ".", cwd=staged)
    shutil.rmtree(staged)

    stored = os.path.join(folder, "by-python-stored.zip")
    with zipfile.ZipFile(stored, "w", zipfile.ZIP_STORED) as archive:
        for picture in pictures:
            archive.write(picture, "写真/" + os.path.basename(picture))

    # Names that would leave the temporary folder if written as they stand.
    escaping = os.path.join(folder, "escaping-names.zip")
    with zipfile.ZipFile(escaping, "w", zipfile.ZIP_DEFLATED) as archive:
        for name in ["../evil.png", "../../evil2.png", "/evil3.png", "a/../../evil4.png",
                     "..\\evil5.png", "ok.png"]:
            archive.writestr(zipfile.ZipInfo(name), _read(pictures[1]))

    nameless = os.path.join(folder, "empty-name.zip")
    with zipfile.ZipFile(nameless, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr(zipfile.ZipInfo(""), _read(pictures[1]))
        archive.writestr(zipfile.ZipInfo("after-empty.png"), _read(pictures[1]))

    # Damaged in its compressed data and in its central directory.
    damaged = os.path.join(folder, "damaged.zip")
    data = bytearray(_read(by_zip))
    for offset in range(100, len(data) - 60, 997):
        data[offset] ^= 0x5A
    data[-30:-20] = b"\xff" * 10
    with open(damaged, "wb") as out:
        out.write(data)
    truncated = os.path.join(folder, "truncated.zip")
    with open(truncated, "wb") as out:
        out.write(_read(by_zip)[:len(data) * 2 // 3])
    return [by_zip, by_7z, stored, escaping, nameless, damaged, truncated]


def _odd_names(folder, picture):
    """A folder whose file and folder names are not UTF-8."""
    raw = os.fsencode(folder)
    os.makedirs(raw + b"/d\xe9j\xe0")
    names = [b"caf\xe9.png", b"\xff\xfe.png", b"d\xe9j\xe0/\x82\xa0.png", b"ok.png"]
    for name in names:
        shutil.copy(picture, raw + b"/" + name)
    return [raw, raw + b"/" + names[0], raw + b"/d\xe9j\xe0", raw + b"/d\xe9j\xe0/\x82\xa0.png"]


def _read(path):
    with open(path, "rb") as source:
        return source.read()


def make(folder):
    photos = _photos(os.path.join(folder, "photos"))
    small = _small_pictures(os.path.join(folder, "small"))
    archives = _archives(os.path.join(folder, "archives"), small[:len(FORMATS)] + photos[:1])
    odd = _odd_names(os.path.join(folder, "odd-names"), small[1])
    folders = [folder, os.path.dirname(photos[0]), os.path.dirname(small[0]),
               os.path.dirname(archives[0])]
    typable = photos + small + archives + folders + [os.path.join(folder, "missing.png")]
    return typable, [os.fsencode(path) for path in typable] + odd
