#!/usr/bin/env bash
# Builds the viewer and starts it: scripts/run.sh [PATH]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" --target sorabel sorabel-clipboard sorabel-bench
exec "$root/build/sorabel" "$@"
