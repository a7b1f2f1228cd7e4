"""Runs the program and each installed peer viewer under the screen probe and prints the table of
bench/viewers.sh.

usage: compare.py PROBE BUILDS DIR RUNS   (DISPLAY names the X server to use)
BUILDS is the program's path, or NAME=PATH,NAME=PATH... to set several builds side by side.
"""
import os
import shutil
import statistics
import subprocess
import sys

from fitmode import set_fit_mode

COLOURS = "ff0000,00ff00,0000ff,ffff00,ff00ff,00ffff,ff8000,8000ff,00ff80,ff0080"
PAUSE_MS = 1000
STEPS = 4
# A jump, for the program's builds: a click on the list's sixth entry (p5), which is no
# neighbour of p0 and so never decoded ahead, and back on the first; the points are those of
# the window as it opens without settings on a 1280 x 1024 screen.
JUMP_COLOURS = "ff0000,00ffff"
JUMP_FORWARD = "click:60,144"
JUMP_BACK = "click:60,54"
# The fit modes each build starts in: manual, and fitted inside the window, where the first
# picture is decoded at the scale it is shown at.
MANUAL = 0
FIT_INSIDE = 4
FIT_SUFFIX = "-fit"


def builds(text):
    """The program's builds as (name, path)."""
    if "=" not in text:
        return [("sorabel", os.path.realpath(text))]
    return [(name, os.path.realpath(path))
            for name, _, path in (item.partition("=") for item in text.split(","))]


def fit_modes(programs):
    """The fit mode each of the program's rows starts in, by row name: each build in the manual
    fit and, as NAME-fit, fitted inside its window."""
    modes = {}
    for name, _ in programs:
        modes[name] = MANUAL
        modes[name + FIT_SUFFIX] = FIT_INSIDE
    return modes


def viewers(programs, folder):
    """Each viewer as (name, next key, previous key, command opening `folder` on p0.jpg), the
    program's builds first, each also in a fit; the peers fit the picture into their windows."""
    first = os.path.join(folder, "p0.jpg")
    table = []
    for name, path in programs:
        table.append((name, "Right", "Left", [path, first]))
        table.append((name + FIT_SUFFIX, "Right", "Left", [path, first]))
    table += [
        ("feh", "Right", "Left", ["feh", "-g", "1000x700", "--scale-down", "--start-at", first,
                                  folder]),
        ("nsxiv", "n", "p", ["nsxiv", "-g", "1000x700", "-r", folder]),
        ("qimgv", "Right", "Left", ["qimgv", first]),
        ("eog", "Right", "Left", ["eog", first]),
    ]
    return [row for row in table if os.path.isabs(row[3][0]) or shutil.which(row[3][0])]


def probe(tool, next_key, previous_key, command, steps, colours=COLOURS):
    result = subprocess.run([tool, "--steps", str(steps), "--pause", str(PAUSE_MS), colours,
                             next_key, previous_key, "--", *command],
                            capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise RuntimeError("%s: %s" % (command[0], result.stderr.strip()))
    values = {}
    for line in result.stdout.splitlines():
        key, _, value = line.partition(": ")
        values.setdefault(key, []).append(float(value))
    return values


def main():
    tool, base, runs = sys.argv[1], sys.argv[3], int(sys.argv[4])
    programs = builds(sys.argv[2])
    modes = fit_modes(programs)
    ours = list(modes)
    jumpers = [name for name, _ in programs]
    paging = viewers(programs, os.path.join(base, "ten"))
    single = {name: command for name, _, _, command in viewers(programs, os.path.join(base, "one"))}
    figures = {name: {"first": [], "next": [], "peak": [], "one": [], "jump": []}
               for name, *_ in paging}

    # One run of each to warm files and libraries, then the counted runs, each going through
    # every viewer in turn so that a busy stretch of the machine hits them alike.
    for run in range(runs + 1):
        for name, next_key, previous_key, command in paging:
            try:
                if name in modes:
                    set_fit_mode(command[0], modes[name])
                seen = probe(tool, next_key, previous_key, command, STEPS)
                alone = probe(tool, next_key, previous_key, single[name], 0)
                jumped = (probe(tool, JUMP_FORWARD, JUMP_BACK, command, 1, JUMP_COLOURS)
                          if name in jumpers else None)
            except (RuntimeError, subprocess.TimeoutExpired) as failure:
                print("run %d: %s" % (run, failure), file=sys.stderr)
                continue
            if run == 0:
                continue
            figures[name]["first"].append(seen["first_ms"][0])
            figures[name]["next"].append(statistics.median(seen["next_ms"]))
            figures[name]["peak"].append(seen["peak_kb"][0] / 1024)
            figures[name]["one"].append(alone["peak_kb"][0] / 1024)
            if jumped:
                figures[name]["jump"].append(statistics.median(jumped["next_ms"]))

    medians = {name: {key: statistics.median(values) if values else float("nan")
                      for key, values in columns.items()}
               for name, columns in figures.items()}
    peers = [name for name in medians if name not in ours]

    def best(key):
        values = [medians[name][key] for name in peers if medians[name][key] == medians[name][key]]
        return min(values) if values else float("nan")

    units = {"first": "ms", "next": "ms", "peak": "MB", "one": "MB"}
    print("median of %d runs; ratio to the best peer in brackets" % runs)
    print("%-12s %20s %20s %24s %24s" % ("viewer", "first picture", "next picture",
                                        "peak memory, paging", "peak memory, one picture"))
    for name, values in medians.items():
        cells = ["%.0f %s (%.2fx)" % (values[key], units[key], values[key] / best(key))
                 for key in ("first", "next", "peak", "one")]
        print("%-12s %20s %20s %24s %24s" % (name, *cells))
    for name in ours:
        values = medians[name]
        if modes[name] != MANUAL:
            print("%s: first picture in a fit %.0f ms, %.2fx the best peer's %.0f ms (at most 0.6)" %
                  (name, values["first"], values["first"] / best("first"), best("first")))
            continue
        print("%s: first picture %.2fx (target at most 1.0), next picture %.2fx (at most 0.6)," % (
            name, values["first"] / best("first"), values["next"] / best("next")))
        if "nsxiv" in medians:
            print("    peak memory while paging %.2fx of nsxiv's (at most 1.0)," %
                  (values["peak"] / medians["nsxiv"]["peak"]))
        print("    peak memory with one picture %.2fx of the leanest peer's (at most 1.3)," %
              (values["one"] / best("one")))
        print("    a jump through the list %.0f ms (no slower than before)" % values["jump"])


if __name__ == "__main__":
    main()
