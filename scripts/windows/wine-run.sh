#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine, headless, in the private
# prefix PREFIX (made on first use), never the user's own ~/.wine. CMake's
# emulator for the Windows build's tests.
# usage: wine-run.sh PREFIX PROGRAM [ARGS...]
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=""
wine=${QUILLO_WINE:-/usr/lib/wine/wine64}
mkdir -p "$prefix"
# Parallel tests: one of them makes the prefix, the others wait for it.
flock "$prefix/.lock" bash -c '[ -f "$WINEPREFIX/system.reg" ] || "$0" wineboot -i >/dev/null 2>&1' "$wine"
exec "$wine" "$@"
