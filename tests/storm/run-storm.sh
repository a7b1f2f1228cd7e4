#!/bin/sh
# Builds what the storm needs in the sanitizer build folder, then runs the storm against it.
# usage: [STORM_SEED=N] [STORM_SECONDS=S] tests/storm/run-storm.sh   (90 s by default)
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build-asan"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSORABEL_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target sorabel sorabel-clipboard instance_test_window
exec python3 "$root/tests/storm/storm.py" "$build/sorabel" "$build/sorabel-clipboard" \
    "$build/tests/e2e/instance/instance_test_window"
