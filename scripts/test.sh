#!/usr/bin/env bash
# Builds everything and runs every test; then builds the capture and intake
# tests under ThreadSanitizer and AddressSanitizer/UBSan and runs them again
# (and the page host's under ThreadSanitizer),
# and the recognizer's tests under AddressSanitizer/UBSan (PocketSphinx's own
# threads are not instrumented for ThreadSanitizer).
# The tests start their own PulseAudio daemon (a CTest fixture).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j"$jobs"
(cd "$root/build" && ctest --output-on-failure -j"$jobs" --timeout 900)

export TSAN_OPTIONS="suppressions=$root/tests/sanitizers/tsan.supp halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1" LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1"
capture_tests=(audio_test platform_test control_test pulse_capture_test display_tests)
# The page host's network and host threads, under ThreadSanitizer only.
thread_tests=(web_host_test)
recognizer_tests=(sentrec sentrec_stages_test sentrec_speech_test)
for sanitizer in thread address; do
  dir="$root/build-$sanitizer"
  targets=("${capture_tests[@]}")
  labels="capture|display"
  if [ "$sanitizer" = thread ]; then
    targets+=("${thread_tests[@]}")
    labels+="|web"
  fi
  if [ "$sanitizer" = address ]; then
    targets+=("${recognizer_tests[@]}")
    labels+="|recognizer|speech"
  fi
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLO_SANITIZE=$sanitizer
  cmake --build "$dir" -j"$jobs" --target "${targets[@]}"
  (cd "$dir" && ctest -L "$labels" -LE browser --output-on-failure -j"$jobs" --timeout 900)
done
echo "all tests passed"
