"""Sets the fit mode a portable build of the program starts in: the [view] fitMode value of the
settings file beside its executable (0 manual, 1 actual size, 2 width, 3 height, 4 inside),
leaving every other value as it is.

usage: fitmode.py PROGRAM MODE
"""
import os
import sys


def set_fit_mode(program, mode):
    path = os.path.join(os.path.dirname(os.path.realpath(program)), "sorabel.ini")
    lines = open(path, encoding="utf-8").read().splitlines() if os.path.exists(path) else []
    out, section, done = [], None, False
    for line in lines:
        stripped = line.strip()
        if stripped.startswith("[") and stripped.endswith("]"):
            if section == "view" and not done:
                out.append("fitMode=%d" % mode)
                done = True
            section = stripped[1:-1]
        elif section == "view" and stripped.partition("=")[0].strip() == "fitMode":
            if not done:
                out.append("fitMode=%d" % mode)
                done = True
            continue
        out.append(line)
    if not done:
        if section != "view":
            out.append("[view]")
        out.append("fitMode=%d" % mode)
    with open(path, "w", encoding="utf-8") as settings:
        settings.write("\n".join(out) + "\n")


if __name__ == "__main__":
    set_fit_mode(sys.argv[1], int(sys.argv[2]))
