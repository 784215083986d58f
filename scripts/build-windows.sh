#!/usr/bin/env bash
# Cross-builds the tree for Windows x64 with MinGW-w64 into build-windows/:
# installs the packages (the toolchain, Wine and what the cross-build needs
# are in scripts/packages.d/windows.txt), builds the third-party libraries
# from Debian's source packages into build-windows/deps (skipped when built
# already), then the tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-windows
jobs=${QUILLO_JOBS:-$(nproc)}
"$root/scripts/install-deps.sh"
QUILLO_JOBS=$jobs "$root/scripts/windows/build-deps.sh" "$out/deps"
cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DQUILLO_WINDOWS_DEPS="$out/deps/prefix"
cmake --build "$out" -j"$jobs"
