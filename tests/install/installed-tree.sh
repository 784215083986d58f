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

# expect_takes_without_a_writable_module PREFIX WORK: a learner who cannot
# write the installed module folder still has takes kept in the take
# history: the lesson host points the control at links to the module
# folder in the learner's data folder. Run as nobody when run as root,
# else with the module folder made read-only for the run.
expect_takes_without_a_writable_module() {
  local prefix=$1 home=$2/learner-home
  local -a as_learner=()
  rm -rf "$home"
  mkdir -p "$home"
  if [ "$(id -u)" = 0 ]; then
    chown 65534:65534 "$home"
    as_learner=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
  else
    chmod a-w "$prefix/lib/quillo"
  fi
  local status=0
  env -u DISPLAY -u XDG_DATA_HOME -u QUILLO_MODULE_PATH HOME="$home" QUILLO_REGISTRY="$home/registry" \
    "${as_learner[@]}" "$prefix/bin/quillo-lesson" --out "$home/out" > "$home/lesson.txt" 2>&1 < /dev/null ||
    status=$?
  [ "$(id -u)" = 0 ] || chmod u+w "$prefix/lib/quillo"
  [ "$status" = 0 ] || fail "quillo-lesson without a writable module folder: status $status: $(cat "$home/lesson.txt")"
  [ -L "$home/.local/share/quillo/module/libquillo.so" ] ||
    fail "no stand-in module folder in the learner's data folder: $(cat "$home/lesson.txt")"
  [ -L "$home/.local/share/quillo/module/EN" ] || fail "the stand-in module folder lacks the recognizer's data"
  if grep -q "could not be kept" "$home/lesson.txt"; then fail "a take was not kept: $(cat "$home/lesson.txt")"; fi
}

# expect_working_web_host PREFIX WORK: the installed page host serves the
# installed sample pages and its script.
expect_working_web_host() {
  local prefix=$1 work=$2
  mkdir -p "$work"
  env -u DISPLAY QUILLO_REGISTRY="$work/registry" "$prefix/bin/quillo-web" --port 0 > "$work/web.txt" 2> "$work/web.err" &
  local server=$! address="" i
  for i in $(seq 50); do
    address=$(grep -o 'http://127.0.0.1:[0-9]*/' "$work/web.txt" || true)
    [ -n "$address" ] && break
    sleep 0.1
  done
  local page="" script=""
  if [ -n "$address" ]; then
    page=$(curl -sf "${address}index.html" || true)
    script=$(curl -sf "${address}quillo.js" || true)
  fi
  kill "$server" 2> /dev/null || true
  wait "$server" 2> /dev/null || true
  [ -n "$address" ] || fail "quillo-web printed no address: $(cat "$work/web.err")"
  [ -n "$page" ] || fail "quillo-web did not serve the installed sample page"
  grep -q "Quillo" <<< "$script" || fail "quillo-web did not serve the installed quillo.js"
}
