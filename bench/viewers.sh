#!/bin/sh
# Sets the program beside the peer viewers of Debian (feh, nsxiv, qimgv, eog) on what a user
# feels, under Xvfb, on the same folder of ten 6000 x 4000 JPEGs, side by side in one run:
#   first picture   from the process start until the picture is on screen;
#   next picture    from a key press until the next picture is on screen, paging four steps
#                   forwards and four back with a pause of one second after each picture;
#   peak memory     the process's peak resident memory (VmHWM) while paging, and while showing
#                   one picture (a folder holding only that picture).
#   jump            for the program only: from a click on a list entry that is no neighbour
#                   of the picture shown until it is on screen (to set builds side by side).
# A picture is on screen when a coarse grid over the whole screen finds its marker colour (each
# picture has a block of its own colour in its middle), so every viewer is measured alike.
# The program runs twice over: starting in the manual fit, and (as NAME-fit) fitted inside its
# window, the fit mode set in the settings file beside it before each run.
# Prints, per viewer, the median of five runs of each figure and its ratio to the best peer.
# Targets: first picture at most 1.0x (in a fit at most 0.6x), next picture at most 0.6x the
# fastest peer; peak memory while paging at most nsxiv's, with one picture at most 1.3x the
# leanest peer; a jump no slower than an earlier build's.
# Peer viewers missing from the machine are installed (as root) from viewers/packages.txt,
# benchmark-only packages.
# usage: viewers.sh SORABEL DIR [RUNS]   (SORABEL from a Release build, or NAME=PATH,NAME=PATH
#        to set several builds side by side; DIR keeps the
#        generated pictures between runs)
set -eu
program=${1:?usage: viewers.sh SORABEL DIR [RUNS]}
dir=${2:?usage: viewers.sh SORABEL DIR [RUNS]}
runs=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)

wanted=$(grep -v -E '^\s*(#|$)' "$here/viewers/packages.txt")
missing=""
for package in $wanted; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' ||
        missing="$missing $package"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" = 0 ]; then
        apt-get update -qq
        # shellcheck disable=SC2086
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
    else
        echo "not installed (run as root to install):$missing" >&2
    fi
fi

mkdir -p "$dir/ten" "$dir/one"
"$here/viewers/make-pictures.sh" "$dir"
cp -f "$dir/ten/p0.jpg" "$dir/one/p0.jpg"

out=$(mktemp -d)
display_pid=""
cleanup() {
    [ -z "$display_pid" ] || kill "$display_pid" 2>/dev/null || true
    rm -rf "$out"
}
trap cleanup EXIT
c++ -O2 -std=c++17 -o "$out/screen-probe" "$here/viewers/screen-probe.cpp" -lX11 -lXext -lXtst

# One X server for all the viewers' runs.
. "$here/viewers/private-display.sh"
private_display "$out"

cat "$dir"/ten/*.jpg >/dev/null
uptime
python3 "$here/viewers/compare.py" "$out/screen-probe" "$program" "$dir" "$runs"
