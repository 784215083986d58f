#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks what is there, builds
# an outside client against the installed package twice (find_package and
# pkg-config) and runs it, and runs the installed hosts.
#
#   install-test.sh BUILD_DIR WORK_DIR VERSION LIBDIR
set -euo pipefail
build=$1 work=$2 version=$3 libdir=$4
source "$(dirname "$0")/installed-tree.sh"

rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log" || fail "cmake --install failed"
expect_files "$prefix" "$libdir"
expect_man_pages "$prefix"
unexpected=$(find "$prefix" -mindepth 1 -maxdepth 1 ! -name bin ! -name lib ! -name include ! -name share)
[ -z "$unexpected" ] || fail "installed outside bin, lib, include and share: $unexpected"

# find_package(quillo)
cmake -S "$here/client" -B "$work/cmake-client" -DCMAKE_PREFIX_PATH="$prefix" > "$work/cmake-client.log" ||
  fail "configuring the client with find_package failed: $(cat "$work/cmake-client.log")"
cmake --build "$work/cmake-client" >> "$work/cmake-client.log" ||
  fail "building the client with find_package failed: $(cat "$work/cmake-client.log")"
mapfile -t arguments < "$work/cmake-client/arguments"
[ "${arguments[0]}" = "$prefix/lib/quillo/libquillo.so" ] || fail "the package names the module ${arguments[0]}"
[ "${arguments[2]}" = "$version" ] || fail "the package's version is ${arguments[2]}, not $version"
"$work/cmake-client/quillo-client-check" "${arguments[@]}" || fail "the find_package client failed"

# pkg-config
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
[ "$(pkg-config --modversion featfront)" = "$version" ] || fail "featfront.pc is not version $version"
[ "$(pkg-config --modversion quillo-client)" = "$version" ] || fail "quillo-client.pc is not version $version"
read -ra flags <<< "$(pkg-config --cflags --libs featfront quillo-client)"
c++ -std=c++20 -o "$work/pkg-config-client" "$here/client/client.cpp" "${flags[@]}" ||
  fail "building the client with pkg-config failed"
"$work/pkg-config-client" "$(pkg-config --variable=module quillo-client)" \
  "$(pkg-config --variable=plugindir featfront)" "$version" || fail "the pkg-config client failed"

expect_working_hosts "$prefix" "$work/hosts"
expect_takes_without_a_writable_module "$prefix" "$work/hosts"
expect_working_web_host "$prefix" "$work/hosts"
echo "installed tree in $prefix works"
