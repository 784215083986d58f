#!/usr/bin/env bash
# Installs the Windows build into a temporary prefix, checks what is there,
# and runs the installed parts under Wine from there: the feature tool gives
# the build tree's features, the adapter loads the installed front end, the
# engines start from their data folders.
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
unexpected=$(find "$prefix" -mindepth 1 -maxdepth 1 ! -name bin ! -name lib)
[ -z "$unexpected" ] || fail "installed outside bin and lib: $unexpected"

$run "$prefix/bin/plp-features.exe" -o "$(windows_path "$work/tool")" "$(windows_path "$sample")" 2> "$work/tool.err" ||
  fail "the installed plp-features: $(cat "$work/tool.err")"
$run "$build/tools/features/plp-features.exe" -o "$(windows_path "$work/tree")" "$(windows_path "$sample")" \
  2> "$work/tree.err" || fail "the build tree's plp-features: $(cat "$work/tree.err")"
name=$(basename "$sample" .wav).htk
[ -s "$work/tool/$name" ] || fail "the installed plp-features wrote no features"
cmp -s "$work/tool/$name" "$work/tree/$name" || fail "the installed plp-features gives other features than the build tree's"

$run "$check" "$(windows_path "$prefix/lib/quillo/plugins")" "$(windows_path "$prefix/lib/quillo")" 2> "$work/check.err" ||
  fail "the installed modules: $(cat "$work/check.err")"
echo "installed Windows tree in $prefix works"
