#!/usr/bin/env bash
# Runs the Windows build's tests (scripts/build-windows.sh) under Wine,
# headless, in the private prefix build-windows/wine, never the user's ~/.wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-windows
jobs=${QUILLO_JOBS:-$(nproc)}
export WINEPREFIX=$out/wine WINEDEBUG=-all
# One server stays up for the whole run, so each test program starts at
# once; the prefix is made before the tests start.
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -k 2>/dev/null || true
/usr/lib/wine/wineserver -p
trap '/usr/lib/wine/wineserver -k || true' EXIT
"$root/scripts/windows/wine-run.sh" "$WINEPREFIX" cmd.exe /c exit 0
(cd "$out" && ctest --output-on-failure -j"$jobs" --timeout 600)
