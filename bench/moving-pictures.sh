#!/bin/sh
# Peak memory and time of playing a long animation: a 640x480 GIF of 500 frames (each frame
# 1.2 MB as a bitmap, 600 MB all together) played through one round, against the same file
# played for one frame only and against its first frame as a still GIF. Playing all 500 frames
# may take at most 8 MiB more than playing one: frames are decoded one ahead, never all at once.
# The time is that of decoding the frames back to back (the runner runs each delay out at once).
# Prints one line per case (peak resident KiB, seconds, frames, the runner's time) and exits
# non-zero when the bound is broken.
# usage: bench/moving-pictures.sh [BUILD]   (default build; a Release build for the times)
set -eu

repo=$(cd "$(dirname "$0")/.." && pwd)
bench="$repo/${1:-build}/sorabel-bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Ten different frames, repeated: ImageMagick alone would hold all 500 while writing them.
convert -delay 4 -size 640x480 gradient:red-blue gradient:green-yellow gradient:white-black \
    gradient:orange-navy gradient:cyan-magenta plasma:red-blue plasma:green-white \
    plasma:black-yellow plasma:navy-pink plasma:lime-brown -loop 0 "$work/ten.gif"
set --
for round in $(seq 50); do set -- "$@" "$work/ten.gif" '#0-9'; done
gifsicle --no-warnings --loopcount=0 "$@" -o "$work/long.gif"
gifsicle "$work/ten.gif" '#0' -o "$work/still.gif"

measure() { # file, runner arguments... -> "peak_kib seconds frames time_ms"
    file=$1
    shift
    /usr/bin/time -f "%M %e" -o "$work/time" "$bench" play "$file" "$@" >"$work/out" 2>/dev/null
    printf '%s %s %s\n' "$(cat "$work/time")" "$(sed -n 's/^frames: //p' "$work/out")" \
        "$(sed -n 's/^time_ms: //p' "$work/out")"
}

report() { # name, peak, seconds, frames, time_ms
    echo "$1  peak $2 KiB  $3 s  frames $4  runner $5 ms"
}

report still.gif $(measure "$work/still.gif")
set -- $(measure "$work/long.gif" --frames 1)
one=$1
report "long.gif (1 frame)" "$@"
set -- $(measure "$work/long.gif")
extra=$(($1 - one))
report "long.gif (500 frames)" "$@"
allowed=8192
if [ "$extra" -gt "$allowed" ]; then
    echo "500 frames took ${extra} KiB more than one: over the bound of $allowed KiB"
    exit 1
fi
echo "500 frames took ${extra} KiB more than one: within $allowed KiB"
