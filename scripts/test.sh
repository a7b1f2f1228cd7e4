#!/usr/bin/env bash
# Builds and runs every test: once as built for use, then short fuzzing runs of the
# archive readers and the picture containers, then every test once more with AddressSanitizer and
# UndefinedBehaviorSanitizer, and last a storm of random input against that build (90 s with a
# fresh seed; STORM_SEED and STORM_SECONDS as in tests/storm/storm.py).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
bash "$root/scripts/install-deps.sh"

run_suite() { # build-folder, extra cmake arguments...
    local build="$1"
    shift
    cmake -S "$root" -B "$build" -G Ninja "$@"
    cmake --build "$build" -j "$jobs"
    ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
}

echo "== Tests =="
run_suite "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ -f "$root/tests/fuzz/run-zip-fuzz.sh" ]; then
    echo "== Fuzzing the archive reader =="
    bash "$root/tests/fuzz/run-zip-fuzz.sh"
fi

echo "== Fuzzing the other archive formats =="
bash "$root/tests/fuzz/run-archive-fuzz.sh"

echo "== Fuzzing the picture containers =="
bash "$root/tests/fuzz/run-picture-fuzz.sh"

echo "== Tests with AddressSanitizer and UndefinedBehaviorSanitizer =="
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_suite "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DSORABEL_SANITIZE=ON

echo "== A storm of random input against the sanitizer build =="
bash "$root/tests/storm/run-storm.sh"
