#!/usr/bin/env bash
# Builds the lesson host and runs it on its bundled sample utterance, fed
# to the control as the microphone. Extra arguments go to the host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j"$(nproc)" --target quillo-lesson
cd "$root/build"
exec ./hosts/lesson/quillo-lesson "$@"
