#!/usr/bin/env bash
# Makes the speech the Windows tests asked for (tests/support/
# speech_fixtures_windows.cpp) with the machine's espeak-ng and sox: each
# FOLDER/KEY.wanted/ holds the files "text", "espeak" and "sox" (the
# commands, one argument a line, naming "text" and "speech.wav" in that
# folder); sox's output becomes FOLDER/KEY.raw. Prints how many were made.
# usage: make-speech.sh FOLDER
set -euo pipefail
folder=$1
made=0
shopt -s nullglob
for wanted in "$folder"/*.wanted; do
  key=${wanted%.wanted}
  mapfile -t espeak < "$wanted/espeak"
  mapfile -t sox < "$wanted/sox"
  # The test programs name the commands; nothing but these two runs.
  [ "${espeak[0]-}" = espeak-ng ] && [ "${sox[0]-}" = sox ] || {
    echo "make-speech.sh: $wanted asks for other programs" >&2
    exit 1
  }
  (cd "$wanted" && "${espeak[@]}" && "${sox[@]}" > "$key.raw.part")
  mv "$key.raw.part" "$key.raw"
  rm -r "$wanted"
  made=$((made + 1))
done
echo "$made"
