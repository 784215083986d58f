#!/usr/bin/env bash
# The feature tool beside Debian's sphinx_fe (sphinxbase-utils) on the same
# speech, on one pinned core: wall time, real-time factors and instructions per
# audio second.
#
#   tests/bench/feature_tool_vs_sphinx_fe.sh [BUILD_DIR] [ROUNDS] [CORE]
#
# BUILD_DIR (default ./build) holds tools/features/plp-features; the corpus is
# made once in BUILD_DIR/bench-corpus: about 20 minutes of espeak-ng speech
# (several voices and speeds) in files of 50 to 59 s, 16 kHz, 16-bit mono.
# Each round runs both tools over the whole corpus, one after the other, the
# order alternating between rounds; ROUNDS (default 9) rounds give the median
# wall-time ratio. CORE (default 3) is the core both are pinned to with taskset.
# sphinx_fe computes 13 MFCCs with -remove_silence no; plp-features -j1
# computes the 42 PLP and pitch values. Instructions per audio second come
# from callgrind on one file (process start included); the AVX-512 and VNNI
# paths are invisible to valgrind, which runs the AVX2 path instead.
# Other work on the machine disturbs the times: compare the ratio, not the
# absolute figures, and repeat when the machine is busy.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-9}
core=${3:-3}
tool="$build/tools/features/plp-features"
corpus="$build/bench-corpus"
for need in sphinx_fe espeak-ng sox soxi taskset valgrind; do
  command -v "$need" >/dev/null || { echo "missing $need (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
[ -x "$tool" ] || { echo "missing $tool: build the tree first" >&2; exit 1; }

sentences=(
  "The quick brown fox jumps over the lazy dog, and the dog does not seem to mind at all."
  "Please call Stella and ask her to bring these things with her from the store."
  "Six spoons of fresh snow peas, five thick slabs of blue cheese, and maybe a snack for her brother Bob."
  "We also need a small plastic snake and a big toy frog for the kids."
  "She can scoop these things into three red bags, and we will go meet her Wednesday at the train station."
  "When the sunlight strikes raindrops in the air, they act as a prism and form a rainbow."
  "The rainbow is a division of white light into many beautiful colours."
  "These take the shape of a long round arch, with its path high above, and its two ends apparently beyond the horizon."
  "There is, according to legend, a boiling pot of gold at one end."
  "People look, but no one ever finds it. When a man looks for something beyond his reach, his friends say he is looking for the pot of gold."
  "Would you like a cup of tea, or would you rather have some coffee with your breakfast this morning?"
  "The museum opens at nine on weekdays, but on Sundays it stays closed until noon."
)
voices=(en-us en-gb en-us+f3 en-gb-scotland en-us+m3 en-gb-x-rp en-029 en-us+f2)
speeds=(130 145 160 175 190)

make_corpus() {
  local tmp
  tmp=$(mktemp -d)
  mkdir -p "$corpus.partial"
  local total=0 i=0
  while [ "$total" -lt 1200 ]; do
    local seconds=$((50 + (i * 7) % 10))
    local voice=${voices[$((i % ${#voices[@]}))]} speed=${speeds[$((i % ${#speeds[@]}))]}
    local parts=() got=0 p=0
    while [ "$got" -lt "$seconds" ]; do
      local text="" s
      for s in 0 1 2 3; do text+="${sentences[$(((i * 5 + p * 4 + s) % ${#sentences[@]}))]} "; done
      espeak-ng -v "$voice" -s "$speed" -w "$tmp/p$p.wav" "$text"
      parts+=("$tmp/p$p.wav")
      got=$(soxi -D "${parts[@]}" | awk '{t += $1} END {print int(t)}')
      p=$((p + 1))
    done
    sox -V1 "${parts[@]}" -r 16000 -c 1 -b 16 "$corpus.partial/speech$(printf %02d "$i").wav" trim 0 "$seconds"
    rm -f "$tmp"/p*.wav
    total=$((total + seconds))
    i=$((i + 1))
  done
  rm -rf "$tmp"
  mv "$corpus.partial" "$corpus"
}

[ -d "$corpus" ] || { echo "making the corpus in $corpus" >&2; make_corpus; }
audio=$(soxi -D "$corpus"/*.wav | awk '{t += $1} END {printf "%.1f", t}')
files=$(ls "$corpus"/*.wav | wc -l)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ls "$corpus"/*.wav > "$work/list"
(cd "$corpus" && ls *.wav | sed 's/\.wav$//') > "$work/ctl"
mkdir -p "$work/sphinx" "$work/plp"

# Each run writes its outputs afresh, as a first run over a corpus does: the
# earlier run's files are removed before the clock starts (replacing them
# costs both tools the freeing of their pages and blocks, the feature tool
# more, its files being three times the size).
run_sphinx() {
  taskset -c "$core" sphinx_fe -c "$work/ctl" -di "$corpus" -ei wav -do "$work/sphinx" -eo mfc \
    -mswav yes -remove_silence no > "$work/sphinx.log" 2>&1
}
run_plp() { taskset -c "$core" "$tool" -j1 -o "$work/plp" -l "$work/list" > "$work/plp.log" 2>&1; }
timed() {
  local start end
  rm -f "$work"/sphinx/* "$work"/plp/*
  start=$(date +%s.%N)
  "$@"
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "corpus: $files files, $audio s of speech; core $core; $rounds interleaved rounds"
run_sphinx && run_plp  # warm the caches
: > "$work/times"
for r in $(seq 1 "$rounds"); do
  if [ $((r % 2)) -eq 1 ]; then
    s=$(timed run_sphinx); p=$(timed run_plp)
  else
    p=$(timed run_plp); s=$(timed run_sphinx)
  fi
  printf 'round %d: sphinx_fe %.3f s, plp-features %.3f s, ratio %.2f\n' "$r" "$s" "$p" "$(echo "$s / $p" | bc -l)"
  echo "$s $p" >> "$work/times"
done
s_med=$(awk '{print $1}' "$work/times" | median)
p_med=$(awk '{print $2}' "$work/times" | median)
ratio=$(awk '{print $1 / $2}' "$work/times" | median)
printf 'median wall time: sphinx_fe %.3f s (%.0fx real time), plp-features -j1 %.3f s (%.0fx real time)\n' \
  "$s_med" "$(echo "$audio / $s_med" | bc -l)" "$p_med" "$(echo "$audio / $p_med" | bc -l)"
printf 'median ratio sphinx_fe / plp-features: %.2f (plp-features is %.2f times as fast)\n' "$ratio" "$ratio"

one=$(head -1 "$work/list")
one_seconds=$(soxi -D "$one")
instructions() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | awk '/Collected/ {print $4}'; }
si=$(instructions sphinx_fe -i "$one" -o "$work/one.mfc" -mswav yes -remove_silence no)
pi=$(instructions "$tool" -j1 -o "$work" "$one")
printf 'instructions per audio second (callgrind, %s, %.1f s): sphinx_fe %.2f M, plp-features %.2f M (%.2f of sphinx_fe)\n' \
  "$(basename "$one")" "$one_seconds" "$(echo "$si / $one_seconds / 1000000" | bc -l)" \
  "$(echo "$pi / $one_seconds / 1000000" | bc -l)" "$(echo "$pi / $si" | bc -l)"
