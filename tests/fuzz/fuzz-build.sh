# Sourced by the fuzzing scripts: a scratch folder `$work`, removed on exit, and
# `build_fuzzers FOLDER TARGET...`, which builds the fuzzers with clang in `$build`
# (FOLDER below the repository) and makes `$build/artifacts` for what they find.
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build_fuzzers() {
    build="$repo/$1"
    shift
    CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORABEL_FUZZ=ON >/dev/null
    cmake --build "$build" --target "$@" -j "$(nproc)"
    mkdir -p "$build/artifacts"
}
