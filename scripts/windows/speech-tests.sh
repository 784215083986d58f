#!/usr/bin/env bash
# Runs the Windows tests that synthesise speech (label "synthesised") under
# Wine. Windows has neither espeak-ng nor sox: a run leaves each sentence it
# found no samples for in the fixture folder, the Linux side makes them
# (make-speech.sh), and the tests run again, until a run asks for nothing
# new; that run's result is the result. The samples stay for later runs.
# (scripts/test.sh has the Linux tests keep the sentences they made there
# first, so that the first run usually asks for none.)
# usage: speech-tests.sh BUILD_DIR JOBS
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1 jobs=$2
speech=$build/speech-fixtures
log=$build/speech-tests.log
mkdir -p "$speech"
for round in $(seq 1 12); do
  status=0
  (cd "$build" && ctest -L synthesised --output-on-failure -j"$jobs" --timeout 600) > "$log" 2>&1 || status=$?
  made=$("$here/make-speech.sh" "$speech")
  if [ "$made" -eq 0 ]; then
    cat "$log"
    exit "$status"
  fi
  echo "synthesised speech: round $round made $made sentences"
done
cat "$log"
echo "synthesised speech: still asking for sentences after $round rounds" >&2
exit 1
