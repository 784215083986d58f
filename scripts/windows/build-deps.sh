#!/usr/bin/env bash
# Cross-builds the libraries the tree needs for Windows x64 from Debian's own
# source packages, at the versions Debian 12 ships, into DEPS/prefix (static
# libraries). Sources come through a private apt configuration with deb-src
# entries (DEPS/apt), never the machine's own. A package whose version and
# flags match its stamp in DEPS/stamps is not built again.
# usage: build-deps.sh DEPS_FOLDER
set -euo pipefail
deps=$(mkdir -p "$1" && cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
jobs=${QUILLO_JOBS:-$(nproc)}
host=x86_64-w64-mingw32
prefix=$deps/prefix
toolchain=$here/../../cmake/mingw-w64-x86_64.cmake
mkdir -p "$prefix/include" "$deps/stamps" "$deps/src" "$deps/logs"
# nlohmann-json and Boost (the page host's Beast and Asio) are header-only:
# Debian's own headers serve the cross-build, only their folders (the host's
# include folder is never on its path).
for headers in nlohmann boost; do
  rm -rf "${prefix:?}/include/$headers" && cp -a "/usr/include/$headers" "$prefix/include/"
done

# package version flags (the flags are what the stamp remembers)
autotools_env="CC=$host-gcc-posix CXX=$host-g++-posix CFLAGS=-O2 CXXFLAGS=-O2"
common="--host=$host --prefix=$prefix --disable-shared --enable-static"
declare -A version flags
version[fftw3]=3.3.10-1
flags[fftw3]="$common --enable-single --enable-sse --enable-avx --with-our-malloc --disable-fortran --disable-doc"
version[lame]=3.100-6
flags[lame]="$common --disable-frontend --disable-gtktest --disable-decoder"
version[speexdsp]=1.2.1-1
flags[speexdsp]="$common --disable-examples"
version[sphinxbase]=0.8+5prealpha+1-16
flags[sphinxbase]="$common --without-python --without-lapack"
version[pocketsphinx]=0.8+5prealpha+1-15
flags[pocketsphinx]="$common --without-python --with-sphinxbase=$prefix"
version[googletest]=1.12.1-0.2
flags[googletest]="-DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF"
version[benchmark]=1.7.1-1
flags[benchmark]="-DGIT_VERSION=1.7.1 -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON"
# Debian 12's pool no longer holds the original tarball of its espeak-ng
# (1.51+dfsg): the one of Debian 13 is taken, its tarball checked against the
# SHA-256 below. Only the library is cross-built; its data are compiled by a
# native build of the same source (English only), as they are the same bytes
# on every platform.
version[espeak-ng]=1.52.0+dfsg-5
flags[espeak-ng]="$common --without-pcaudiolib --without-sonic --without-mbrola --without-async --without-speechplayer"
order=(googletest benchmark fftw3 lame speexdsp sphinxbase pocketsphinx espeak-ng)
declare -A orig_sha256=([espeak-ng]=d2a886bae3547a15c52801cb37e415230834a7ee7f9a57352b98d60454d97cea)
# Debian's patches to these touch configure.ac: their build scripts are made
# anew (espeak-ng's tarball has none, its own script makes them).
declare -A regenerate=([sphinxbase]="autoreconf -fi" [pocketsphinx]="autoreconf -fi" [espeak-ng]=./autogen.sh)

apt_private() {
  local a=$deps/apt
  mkdir -p "$a/lists/partial" "$a/cache/archives/partial" "$a/preferences.d"
  cat >"$a/sources.list" <<SOURCES
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian trixie main
SOURCES
  apt-get -o Dir::Etc::SourceList="$a/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
    -o Dir::Etc::Preferences="$a/preferences" -o Dir::Etc::PreferencesParts="$a/preferences.d" \
    -o Dir::State::Lists="$a/lists" -o Dir::Cache="$a/cache" -o APT::Sandbox::User=root "$@"
}

# Runs a download again after a network failure, waiting 5, 10, then 20 s.
with_retries() {
  local wait=5
  until "$@"; do
    [ "$wait" -le 20 ] || return 1
    echo "windows dependencies: download failed, again in $wait s" >&2
    sleep "$wait"; wait=$((wait * 2))
  done
}

stamp_of() { echo "$deps/stamps/$1"; }
wanted_stamp() { printf '%s\n%s\n%s\n%s\n' "${version[$1]}" "$autotools_env" "${flags[$1]}" "${regenerate[$1]:-}"; }
is_built() { [ -f "$(stamp_of "$1")" ] && [ "$(cat "$(stamp_of "$1")")" = "$(wanted_stamp "$1")" ]; }

# Unpacks the source package (with Debian's patches applied) into src/, once.
unpack() {
  local pkg=$1 ver=${version[$1]} dir=$deps/src/$1-${version[$1]}
  if [ ! -d "$dir" ]; then
    local get=$deps/src/get-$pkg
    rm -rf "$get" && mkdir -p "$get"
    (cd "$get" && with_retries apt_private source --download-only -q "$pkg=$ver" >/dev/null)
    if [ -n "${orig_sha256[$pkg]:-}" ]; then
      (cd "$get" && echo "${orig_sha256[$pkg]}  $(ls ./*.orig.tar.*)" | sha256sum -c --quiet) ||
        { echo "windows dependencies: $pkg's original tarball is not the pinned one" >&2; exit 1; }
    fi
    (cd "$get" && dpkg-source --no-check -x ./*.dsc "$dir" >/dev/null)
    rm -rf "$get" "$deps"/src/*.orig.tar.*
    [ -z "${regenerate[$pkg]:-}" ] || (cd "$dir" && ${regenerate[$pkg]} >/dev/null 2>&1)
  fi
  echo "$dir"
}

build_autotools() {
  local pkg=$1 src; src=$(unpack "$pkg")
  rm -rf "$deps/obj/$pkg" && mkdir -p "$deps/obj/$pkg"
  # shellcheck disable=SC2086
  (cd "$deps/obj/$pkg" && env $autotools_env PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" \
     "$src/configure" ${flags[$pkg]} && make -j"$jobs" && make install)
}

build_cmake() {
  local pkg=$1 src; src=$(unpack "$pkg")
  rm -rf "$deps/obj/$pkg"
  # shellcheck disable=SC2086
  cmake -S "$src" -B "$deps/obj/$pkg" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF ${flags[$pkg]}
  cmake --build "$deps/obj/$pkg" -j"$jobs"
  cmake --install "$deps/obj/$pkg"
}

# The library cross-built, its data (phoneme tables, the US English voice
# and dictionary) compiled by a native espeak-ng into prefix/share/espeak-ng-data.
# Both build inside copies of the source: its makefile names a folder of
# its own headers relative to the build folder.
build_espeak_ng() {
  local src native=$deps/obj/espeak-ng-native cross=$deps/obj/espeak-ng; src=$(unpack espeak-ng)
  rm -rf "$native" "$cross" "$prefix/share/espeak-ng-data" && mkdir -p "$prefix/share"
  cp -a "$src" "$native" && cp -a "$src" "$cross"
  (cd "$native" && ./configure --without-pcaudiolib --without-sonic --without-mbrola --without-async \
     --without-speechplayer && make -j"$jobs" src/espeak-ng && make phsource/phonemes.stamp espeak-ng-data/en_dict)
  cp -a "$native/espeak-ng-data" "$prefix/share/espeak-ng-data"
  # shellcheck disable=SC2086
  (cd "$cross" && env $autotools_env ./configure ${flags[espeak-ng]} && make -j"$jobs" src/libespeak-ng.la &&
     make install-libLTLIBRARIES install-pkgconfigDATA install-espeak_ng_includeHEADERS)
  # Its objects ask to be exported from whatever module links them: the
  # static library drops those requests, so a module exports only its own calls.
  $host-objcopy --remove-section .drectve "$prefix/lib/libespeak-ng.a"
}

pending=()
for pkg in "${order[@]}"; do is_built "$pkg" || pending+=("$pkg"); done
[ ${#pending[@]} -eq 0 ] && { echo "windows dependencies: all built"; exit 0; }
apt_private update -q >/dev/null
for pkg in "${pending[@]}"; do
  start=$(date +%s)
  echo "windows dependencies: building $pkg ${version[$pkg]}"
  case $pkg in
    googletest|benchmark) build_cmake "$pkg" ;;
    espeak-ng) build_espeak_ng ;;
    *) build_autotools "$pkg" ;;
  esac >"$deps/logs/$pkg.log" 2>&1 || { echo "failed: see $deps/logs/$pkg.log"; tail -20 "$deps/logs/$pkg.log"; exit 1; }
  wanted_stamp "$pkg" >"$(stamp_of "$pkg")"
  echo "windows dependencies: $pkg built in $(( $(date +%s) - start )) s"
done
