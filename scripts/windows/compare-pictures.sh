#!/usr/bin/env bash
# Checks that the display painted through GDI (the Windows build, under
# Wine) and through cairo (the Linux build) gives the same pixels: both
# builds' snapshot tools paint the same states (both modes, idle and
# recording, two sizes, the waveform at three zooms), and the pictures are
# compared pixel by pixel; the maps of differing pixels stay in WORK/maps.
set -euo pipefail
usage="compare-pictures.sh LINUX_BUILD WINDOWS_BUILD WINEPREFIX WORK_FOLDER"
. "$(dirname "$0")/comparison-start.sh"
mkdir -p "$work/linux" "$work/windows"
"$linux/tests/display/display_snapshots" "$work/linux" >/dev/null
"$here/wine-run.sh" "$prefix" "$windows/tests/display/display_snapshots.exe" "$work/windows" >/dev/null
if ! "$linux/tests/display/picture_diff" "$work/linux" "$work/windows" "$work/maps" >"$work/report.txt"; then
  cat "$work/report.txt" >&2
  echo "display comparison: GDI and cairo pictures differ (maps in $work/maps)" >&2
  exit 1
fi
echo "display comparison: $(tail -n1 "$work/report.txt")"
