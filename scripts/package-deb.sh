#!/usr/bin/env bash
# Builds the Debian package of the installed tree with cpack's DEB generator.
#
#   scripts/package-deb.sh [BUILD_DIR [OUT_DIR]]
#
# BUILD_DIR (default build-deb, a Release build without tests) is configured
# and built first when it holds no build yet; the .deb goes to OUT_DIR
# (default BUILD_DIR/packages); its path is all the script writes on standard
# output. JOBS (default: all cores) sets the build's parallel jobs.
set -euo pipefail
# Only the package's path goes to standard output.
exec 3>&1 1>&2
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-deb}
out=${2:-}
if [ ! -f "$build/CPackConfig.cmake" ]; then
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
fi
cmake --build "$build" -j"${JOBS:-$(nproc)}"
build=$(cd "$build" && pwd)
out=${out:-$build/packages}
mkdir -p "$out"
out=$(cd "$out" && pwd)
(cd "$build" && cpack -G DEB -B "$out")
ls -t "$out"/quillo_*.deb | head -n 1 >&3
