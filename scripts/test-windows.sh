#!/usr/bin/env bash
# Runs the Windows build's tests (scripts/build-windows.sh) under Wine,
# headless, in the private prefix build-windows/wine, never the user's ~/.wine.
# Then compares the features of the front end and the display's pictures of
# both builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-windows
jobs=${QUILLO_JOBS:-$(nproc)}
export WINEPREFIX=$out/wine
# One server stays up for the whole run, so each test program starts at
# once; the prefix is made before the tests start. The session has a
# headless X server as its display, as a Windows session has a screen (the
# property sheet's test shows its window there).
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -k 2>/dev/null || true
"$root/tests/fixtures/x-server.sh" start "$out/x-server"
export QUILLO_WINE_DISPLAY_FILE=$out/x-server/display
/usr/lib/wine/wineserver -p
trap '/usr/lib/wine/wineserver -k || true; "$root/tests/fixtures/x-server.sh" stop "$out/x-server"' EXIT
"$root/scripts/windows/wine-run.sh" "$WINEPREFIX" cmd.exe /c exit 0
(cd "$out" && ctest -LE synthesised --output-on-failure -j"$jobs" --timeout 600)
# The tests on synthesised speech, with the speech made on the Linux side.
"$root/scripts/windows/speech-tests.sh" "$out" "$jobs"

# The front end of both builds over the same speech (the Linux build is
# scripts/test.sh's build/).
linux_tool=$root/build/tools/features/plp-features
if [ -x "$linux_tool" ]; then
  "$root/scripts/windows/compare-features.sh" "$linux_tool" "$out/tools/features/plp-features.exe" "$WINEPREFIX" \
    "$out/feature-comparison" 2>/dev/null
  "$root/scripts/windows/compare-pictures.sh" "$root/build" "$out" "$WINEPREFIX" "$out/picture-comparison"
else
  echo "front end and display comparisons skipped: no Linux build at $root/build"
fi
