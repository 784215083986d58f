#!/usr/bin/env bash
# Builds the Debian package from the build with scripts/package-deb.sh and
# checks it: its control fields and run-time dependencies, its contents,
# lintian, and the tree unpacked into a throwaway root, whose hosts run.
#
#   deb-test.sh SOURCE_DIR BUILD_DIR WORK_DIR VERSION LIBDIR
set -euo pipefail
source_dir=$1 build=$2 work=$3 version=$4 libdir=$5
source "$(dirname "$0")/installed-tree.sh"

rm -rf "$work"
mkdir -p "$work"
deb=$("$source_dir/scripts/package-deb.sh" "$build" "$work/packages" 2> "$work/package.log") ||
  fail "package-deb.sh failed: $(tail -n 20 "$work/package.log")"
[ -f "$deb" ] || fail "package-deb.sh named no package: $deb"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = quillo ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is $(field Architecture)"
[ -n "$(field Description)" ] && [ -n "$(field Maintainer)" ] || fail "Description or Maintainer missing"
# What the module, the engines, the plug-ins and the hosts load, and the
# model the engines read.
depends=$(field Depends)
for package in libc6 libstdc++6 libpocketsphinx3 libsphinxbase3 pocketsphinx-en-us libespeak-ng1 \
  libfftw3-single3 libinih1 libspeexdsp1 libmp3lame0 libcurl4 libpulse0 libcairo2 libgtk-3-0 libx11-6; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

dpkg-deb --contents "$deb" | awk '{print $6}' > "$work/contents.txt"
if grep -v '^\./usr/' "$work/contents.txt" | grep -vqx '\./'; then
  fail "files outside /usr: $(grep -v '^\./usr/' "$work/contents.txt" | grep -vx '\./')"
fi
root=$work/root
dpkg-deb --extract "$deb" "$root"
expect_files "$root/usr" "$libdir"
expect_man_pages "$root/usr"

# cpack adds an ldconfig call for any library in a folder of /usr/lib, though
# the module folder's libraries are private (not on the loader's path).
lintian --fail-on error,warning --suppress-tags maintscript-calls-ldconfig "$deb" > "$work/lintian.txt" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.txt")"

expect_working_hosts "$root/usr" "$work/hosts"
expect_takes_without_a_writable_module "$root/usr" "$work/hosts"
expect_working_web_host "$root/usr" "$work/hosts"
echo "$deb checked"
