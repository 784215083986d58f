# Checks of an installed tree, shared by the install and package tests
# (sourced by bash scripts running under `set -euo pipefail`).

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# expect_files PREFIX LIBDIR: every file of installed-files.txt is there.
expect_files() {
  local prefix=$1 libdir=$2 path
  while read -r path; do
    path=${path%%#*}
    [ -n "$path" ] || continue
    path=${path/#LIBDIR/$libdir}
    [ -e "$prefix/$path" ] || fail "$prefix/$path is not installed"
  done < "$here/installed-files.txt"
}

# expect_man_pages PREFIX: the manual pages format without a warning.
expect_man_pages() {
  local page warnings
  for page in "$1"/share/man/man1/*.1.gz; do
    warnings=$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$page: $warnings"
  done
}

# expect_working_hosts PREFIX WORK: the installed lesson host registers the
# installed module, creates the control through the registry and runs the
# installed sample lesson; the feature tool analyses an installed sample.
expect_working_hosts() {
  local prefix=$1 work=$2
  mkdir -p "$work"
  export QUILLO_REGISTRY=$work/registry
  rm -rf "$QUILLO_REGISTRY" "$work/lesson-out"
  (cd "$work" && env -u DISPLAY "$prefix/bin/quillo-lesson" --json --out "$work/lesson-out" \
    > "$work/lesson.txt" 2> "$work/lesson.err" < /dev/null) || fail "quillo-lesson: $(cat "$work/lesson.err")"
  "$prefix/bin/quillo-regtool" list > "$work/registry.txt" || fail "quillo-regtool list failed"
  grep -q "$prefix/lib/quillo/libquillo.so" "$work/registry.txt" ||
    fail "the lesson host did not register the installed module: $(cat "$work/registry.txt")"
  # Every exercise was scored, and the third compared with the teacher's
  # recording: the engines found their data in the module folder.
  if grep -q '"problem"' "$work/lesson.txt"; then fail "an exercise failed: $(grep '"problem"' "$work/lesson.txt")"; fi
  [ "$(grep -c '"score"' "$work/lesson.txt")" -ge 3 ] || fail "the sample lesson was not scored: $(cat "$work/lesson.txt")"
  grep -q '"comparison"' "$work/lesson.txt" || fail "the take was not compared with the teacher's recording"
  compgen -G "$work/lesson-out/*.wav" > /dev/null || fail "the sample lesson saved no take"
  compgen -G "$work/lesson-out/*.png" > /dev/null || fail "the sample lesson drew no picture"

  "$prefix/bin/plp-features" -o "$work" "$prefix/share/quillo/samples/good-morning.wav" 2> "$work/features.err" ||
    fail "plp-features: $(cat "$work/features.err")"
  [ -s "$work/good-morning.htk" ] || fail "plp-features wrote no features"
}
