#!/usr/bin/env bash
# Builds everything and runs every test; then builds the product with clang's
# thread-safety analysis as errors; then builds the capture and intake
# tests under ThreadSanitizer and runs them again (PocketSphinx's own threads
# are not instrumented for it), with the page host's, and builds everything
# under AddressSanitizer/UBSan and runs every test again (but the browser's
# and the installed tree's, which run in the plain build). Last, the Windows
# build's tests under Wine (the build itself made in the background from the
# start).
# The tests start their own PulseAudio daemon (a CTest fixture).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/install-deps.sh"

# The Windows build (its libraries, then the tree) runs from the start, in
# the background at the lowest priority: it takes the cores the Linux stages
# leave idle (configure steps, links, tests waiting on real time) and yields
# them to everything else. It runs in a session of its own, to be stopped as
# a whole; where the kernel schedules sessions as groups (autogroup), that
# group gets the lowest priority too.
windows_log=$root/build-windows/build.log
mkdir -p "$root/build-windows"
QUILLO_JOBS=$jobs setsid bash -c '{ echo 19 >/proc/self/autogroup; } 2>/dev/null; exec nice -n 19 "$@"' windows \
  "$root/scripts/build-windows.sh" >"$windows_log" 2>&1 </dev/null &
windows_pid=$!
trap 'kill -- -"$windows_pid" 2>/dev/null || true' EXIT

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j"$jobs"
# The sentences the tests make with espeak-ng are kept for the Windows
# stage's tests, which cannot make them under Wine.
(cd "$root/build" && QUILLO_SPEECH_KEEP="$root/build-windows/speech-fixtures" \
  ctest --output-on-failure -j"$jobs" --timeout 900)

# The locking annotations, checked: the product only, since tests reach into
# a take on one thread without its lock. The analysis is the compiler's
# front end's, so the code is not optimised (the same source: NDEBUG stays).
dir="$root/build-clang"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUILLO_THREAD_SAFETY=ON -DBUILD_TESTING=OFF -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O0 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -DNDEBUG"
cmake --build "$dir" -j"$jobs"

export TSAN_OPTIONS="suppressions=$root/tests/sanitizers/tsan.supp halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1"
# Suppression counts on standard error would end up in the output the tests read.
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1"
# The sanitizer builds: -O1, as the sanitizers advise, with line tables only
# (their reports keep every function, file and line); half the compile time
# of -O2 -g.
sanitized=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG")

dir="$root/build-thread"
cmake -S "$root" -B "$dir" "${sanitized[@]}" -DQUILLO_SANITIZE=thread
cmake --build "$dir" -j"$jobs" --target audio_test platform_test control_test pulse_capture_test display_tests \
  web_host_test
(cd "$dir" && ctest -L "capture|display|web" -LE browser --output-on-failure -j"$jobs" --timeout 900)

dir="$root/build-address"
cmake -S "$root" -B "$dir" "${sanitized[@]}" -DQUILLO_SANITIZE=address
cmake --build "$dir" -j"$jobs"
(cd "$dir" && ctest -LE "browser|install" --output-on-failure -j"$jobs" --timeout 900)

# The same tree cross-built for Windows, its tests run under Wine.
if ! wait "$windows_pid"; then
  cat "$windows_log" >&2
  echo "the Windows build failed" >&2
  exit 1
fi
cat "$windows_log"
"$root/scripts/test-windows.sh"
echo "all tests passed"
