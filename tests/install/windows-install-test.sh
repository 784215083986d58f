#!/usr/bin/env bash
# Installs the Windows build into a temporary prefix, checks what is there,
# and runs the installed parts under Wine from there: the feature tool gives
# the build tree's features, the adapter loads the installed front end, the
# engines start from their data folders, the page host serves the installed
# pages.
#
#   windows-install-test.sh BUILD_DIR WORK_DIR CHECK_PROGRAM SAMPLE_WAV
set -euo pipefail
build=$1 work=$2 check=$3 sample=$4
here=$(cd "$(dirname "$0")" && pwd)
run="$here/../../scripts/windows/wine-run.sh $build/wine"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# The Windows form of a full path: drive Z: is the root of the file system.
windows_path() { local path=${1//\//\\}; echo "Z:$path"; }

rm -rf "$work"
mkdir -p "$work/tool" "$work/tree"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || fail "cmake --install failed"
while read -r path; do
  path=${path%%#*}
  [ -n "$path" ] || continue
  [ -e "$prefix/$path" ] || fail "$prefix/$path is not installed"
done < "$here/installed-files-windows.txt"
unexpected=$(find "$prefix" -mindepth 1 -maxdepth 1 ! -name bin ! -name lib ! -name share)
[ -z "$unexpected" ] || fail "installed outside bin, lib and share: $unexpected"

$run "$prefix/bin/plp-features.exe" -o "$(windows_path "$work/tool")" "$(windows_path "$sample")" 2> "$work/tool.err" ||
  fail "the installed plp-features: $(cat "$work/tool.err")"
$run "$build/tools/features/plp-features.exe" -o "$(windows_path "$work/tree")" "$(windows_path "$sample")" \
  2> "$work/tree.err" || fail "the build tree's plp-features: $(cat "$work/tree.err")"
name=$(basename "$sample" .wav).htk
[ -s "$work/tool/$name" ] || fail "the installed plp-features wrote no features"
cmp -s "$work/tool/$name" "$work/tree/$name" || fail "the installed plp-features gives other features than the build tree's"

$run "$check" "$(windows_path "$prefix/lib/quillo/plugins")" "$(windows_path "$prefix/lib/quillo")" 2> "$work/check.err" ||
  fail "the installed modules: $(cat "$work/check.err")"
# The installed page host finds the installed sample pages and its script
# beside its own folder, and stops on Ctrl+C (SIGINT, as Wine delivers it).
# It runs as a job of its own: a script's background command would ignore
# SIGINT, and the runner could not pass it on.
set -m
QUILLO_REGISTRY='Software\quillo-install-test' $run "$prefix/bin/quillo-web.exe" --port 0 > "$work/web.txt" \
  2> "$work/web.err" &
server=$! address=""
set +m
for _ in $(seq 200); do
  address=$(grep -o 'http://127.0.0.1:[0-9]*/' "$work/web.txt" || true)
  [ -n "$address" ] && break
  sleep 0.1
done
page="" script=""
if [ -n "$address" ]; then
  page=$(curl -sf "${address}index.html" || true)
  script=$(curl -sf "${address}quillo.js" || true)
fi
kill -INT "$server" 2> /dev/null || true
status=0
wait "$server" || status=$?
[ -n "$address" ] || fail "the installed quillo-web.exe printed no address: $(cat "$work/web.err")"
grep -qF "serving $(windows_path "$prefix/share/quillo/samples") at" "$work/web.txt" ||
  fail "the installed quillo-web.exe serves another folder than the installed samples: $(cat "$work/web.txt")"
[ -n "$page" ] || fail "the installed quillo-web.exe did not serve the installed sample page"
grep -q "Quillo" <<< "$script" || fail "the installed quillo-web.exe did not serve the installed quillo.js"
[ "$status" -eq 0 ] || fail "the installed quillo-web.exe ended with $status on Ctrl+C: $(cat "$work/web.err")"
echo "installed Windows tree in $prefix works"
