#!/usr/bin/env bash
# Builds the Debian package of the viewer into build-package/: scripts/package.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-package"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target sorabel sorabel-clipboard sorabel_compressed_docs
(cd "$build" && cpack -G DEB)
ls "$build"/sorabel_*.deb
