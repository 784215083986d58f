#!/usr/bin/env bash
# Builds the lesson host and runs it on its bundled sample utterance, fed
# to the control as the microphone. Extra arguments go to the host.
#
#   scripts/run.sh --web [ARGS]   builds the page host and serves the sample
#                                 lesson as a web page; open the address it prints
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "${1:-}" = "--web" ]; then
  shift
  cmake --build "$root/build" -j"$(nproc)" --target quillo-web
  cd "$root/build"
  exec ./hosts/web/quillo-web "$@"
fi
cmake --build "$root/build" -j"$(nproc)" --target quillo-lesson
cd "$root/build"
exec ./hosts/lesson/quillo-lesson "$@"
