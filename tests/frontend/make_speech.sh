#!/bin/sh
# make_speech.sh OUT.wav SECONDS [VOICE]: English speech from espeak-ng,
# resampled to 16 kHz, 16-bit mono, cut or padded to exactly SECONDS.
set -eu
out=$1
seconds=$2
voice=${3:-en-us}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
text="The quick brown fox jumps over the lazy dog. She sells sea shells by the sea shore.
Peter Piper picked a peck of pickled peppers. How much wood would a woodchuck chuck?
Please call Stella and ask her to bring these things with her from the store.
Six spoons of fresh snow peas, five thick slabs of blue cheese, and maybe a snack for her brother Bob.
We also need a small plastic snake and a big toy frog for the kids."
i=0
: > "$tmp/list"
for speed in 150 170 130 160 140 180; do
  for v in "$voice" "$voice+f3" "$voice+m3"; do
    i=$((i + 1))
    espeak-ng -v "$v" -s "$speed" -w "$tmp/part$i.wav" "$text"
    echo "$tmp/part$i.wav" >> "$tmp/list"
  done
done
# shellcheck disable=SC2046
sox -R -V1 $(cat "$tmp/list") -r 16000 -c 1 -b 16 "$tmp/all.wav"
sox -R -V1 "$tmp/all.wav" "$out" trim 0 "$seconds" pad 0 "$seconds" trim 0 "$seconds"
