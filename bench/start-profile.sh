#!/bin/sh
# Where the time of a start goes: starts the program on one picture under a private Xvfb and
# prints, for each step of the start, the median time from the moment the process was started
# (the program writes its steps when SORABEL_START_PROFILE is set):
#   main          the program's own code begins (libraries loaded and linked);
#   application   the toolkit's application object exists (connected to the display);
#   window        the main window is built;
#   decoded       the JPEG named on the command line is decoded (no line for other formats);
#   first-paint   the view is first painted, with the picture or without;
#   painted       the view is first painted with the picture (the same moment as first-paint
#                 when the window shows no empty view before the picture).
# FIT, when given, is the fit mode each start begins in (0 manual, 1 actual size, 2 width,
# 3 height, 4 inside), written into the settings file beside SORABEL before each run; without it
# the settings file is left as the last run left it.
# usage: start-profile.sh SORABEL PICTURE [RUNS] [FIT]   (SORABEL from a Release build)
set -eu
usage="usage: start-profile.sh SORABEL PICTURE [RUNS] [FIT]"
program=${1:?$usage}
picture=${2:?$usage}
runs=${3:-10}
fit=${4:-}
here=$(cd "$(dirname "$0")" && pwd)

out=$(mktemp -d)
display_pid=""
cleanup() {
    [ -z "$display_pid" ] || kill "$display_pid" 2>/dev/null || true
    rm -rf "$out"
}
trap cleanup EXIT

. "$here/viewers/private-display.sh"
private_display "$out"

cat "$picture" "$program" >/dev/null
uptime
for run in $(seq 1 "$runs"); do
    log="$out/run$run"
    [ -z "$fit" ] || python3 "$here/viewers/fitmode.py" "$program" "$fit"
    started=$(date +%s%N)
    SORABEL_START_PROFILE=1 "$program" "$picture" 2>"$log" &
    pid=$!
    for _ in $(seq 1 200); do
        grep -q '^start-step: painted ' "$log" && break
        sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "start-step: started $started" >>"$log"
done

python3 - "$out" "$runs" <<'PY'
import statistics, sys
folder, runs = sys.argv[1], int(sys.argv[2])
steps = {}
for run in range(1, runs + 1):
    stamps = {}
    for line in open(f"{folder}/run{run}", errors="replace"):
        if line.startswith("start-step: "):
            name, ns = line.split()[1:3]
            stamps.setdefault(name, int(ns))
    for name, ns in stamps.items():
        if name != "started":
            steps.setdefault(name, []).append((ns - stamps["started"]) / 1e6)
order = ["main", "application", "window", "decoded", "first-paint", "painted"]
for name in sorted(steps, key=lambda n: order.index(n) if n in order else len(order)):
    times = steps[name]
    print(f"{name:12} {statistics.median(times):7.1f} ms  (of {len(times)} runs)")
PY
