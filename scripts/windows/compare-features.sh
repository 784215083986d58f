#!/usr/bin/env bash
# Checks that the front end gives the same features on Linux and on Windows:
# the feature tool of both builds reads the same speech (three voices, with
# the default settings and with variance normalisation, a lifter and other
# frame lengths) and must write byte-identical feature files.
set -euo pipefail
usage="compare-features.sh LINUX_TOOL WINDOWS_TOOL WINEPREFIX WORK_FOLDER"
. "$(dirname "$0")/comparison-start.sh"
mkdir -p "$work/speech" "$work/settings"
for voice in en-us en-gb+f3 en-us+m3; do
  sh "$here/../../tests/frontend/make_speech.sh" "$work/speech/$voice.wav" 12 "$voice"
done
printf '[PAR]\nUSE_CVN=1\nCEP_LIF=22\nFRM_MS=32\nSFT_MS=8\nLOFREQ=100\nHIFREQ=7000\n' >"$work/settings/PLP.ini"
files=0
for run in defaults settings; do
  options=()
  [ "$run" = settings ] && options=(-c "$work/settings")
  mkdir -p "$work/$run/linux" "$work/$run/windows"
  "$linux" "${options[@]}" -f htk -o "$work/$run/linux" "$work"/speech/*.wav >/dev/null
  "$here/wine-run.sh" "$prefix" "$windows" "${options[@]}" -f htk -o "$work/$run/windows" "$work"/speech/*.wav >/dev/null
  for f in "$work/$run/linux"/*.htk; do
    cmp "$f" "$work/$run/windows/$(basename "$f")"
    files=$((files + 1))
  done
done
[ "$files" -eq 6 ] || { echo "front end comparison: $files of 6 feature files written" >&2; exit 1; }
echo "front end comparison: $files feature files byte-identical on Linux and Windows"
