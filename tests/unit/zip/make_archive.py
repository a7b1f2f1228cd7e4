#!/usr/bin/env python3
"""Writes a ZIP archive described by a JSON file, for the cases the command-line
tools cannot make: name bytes stored without the UTF-8 flag, ZIP64 records on
small data, data descriptors, and hostile names.

usage: make_archive.py LAYOUT.json OUT.zip

LAYOUT: {"zip64": bool, "descriptors": bool, "comment": str,
         "entries": [{"name": str | "raw_name": hex, "data": str, "repeat": int,
                      "method": "stored" | "deflated",
                      "unicode_path": str, "unicode_path_for": hex}]}

unicode_path adds an Info-ZIP Unicode Path extra field (0x7075) with that name;
its CRC-32 is that of the stored name bytes, or of unicode_path_for when given.
"""
import json
import struct
import sys
import zipfile
import zlib


class RawNameInfo(zipfile.ZipInfo):
    """Stores the given bytes as the name, with the UTF-8 flag left clear."""

    raw_name = b""

    def _encodeFilenameFlags(self):
        return self.raw_name, self.flag_bits & ~0x800


class Unseekable:
    """A file zipfile cannot seek back in, so it writes data descriptors."""

    def __init__(self, f):
        self.f = f

    def write(self, data):
        return self.f.write(data)

    def flush(self):
        self.f.flush()


def entry_info(entry):
    if "raw_name" in entry:
        raw = bytes.fromhex(entry["raw_name"])
        info = RawNameInfo(raw.decode("latin-1").replace("\0", "?"))
        info.raw_name = raw
    else:
        info = zipfile.ZipInfo(entry["name"])
    if "unicode_path" in entry:
        stored = info.raw_name if "raw_name" in entry else info.filename.encode("utf-8")
        crc_of = bytes.fromhex(entry.get("unicode_path_for", stored.hex()))
        utf8 = entry["unicode_path"].encode("utf-8")
        info.extra = struct.pack("<HHBI", 0x7075, 5 + len(utf8), 1, zlib.crc32(crc_of)) + utf8
    info.compress_type = (zipfile.ZIP_DEFLATED if entry.get("method") == "deflated"
                          else zipfile.ZIP_STORED)
    return info


def main(layout_path, out_path):
    with open(layout_path, encoding="utf-8") as f:
        layout = json.load(f)
    if layout.get("zip64"):
        # Every size and offset then counts as large, so small data gets all ZIP64 records.
        zipfile.ZIP64_LIMIT = 0
        zipfile.ZIP_FILECOUNT_LIMIT = 0
    with open(out_path, "wb") as raw:
        target = Unseekable(raw) if layout.get("descriptors") else raw
        with zipfile.ZipFile(target, "w") as archive:
            for entry in layout["entries"]:
                data = entry.get("data", "").encode("utf-8") * entry.get("repeat", 1)
                with archive.open(entry_info(entry), "w",
                                  force_zip64=bool(layout.get("zip64"))) as out:
                    out.write(data)
            archive.comment = layout.get("comment", "").encode("utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
