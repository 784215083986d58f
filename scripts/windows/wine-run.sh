#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine, headless, in the private
# prefix PREFIX (made on first use), never the user's own ~/.wine. CMake's
# emulator for the Windows build's tests. Windows can be shown only when
# QUILLO_WINE_DISPLAY_FILE names a file holding an X display (the X server
# scripts/test-windows.sh starts writes one). A Wine session's desktop takes
# the display its first program had, so a session either shows windows
# throughout or not at all.
# usage: wine-run.sh PREFIX PROGRAM [ARGS...]
set -euo pipefail
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
shift
display=""
if [ -n "${QUILLO_WINE_DISPLAY_FILE:-}" ] && [ -f "$QUILLO_WINE_DISPLAY_FILE" ]; then
  display=$(cat "$QUILLO_WINE_DISPLAY_FILE")
fi
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=$display
wine=${QUILLO_WINE:-/usr/lib/wine/wine64}
# Parallel tests: one of them makes the prefix, the others wait for it. The
# prefix's background services must not inherit the lock, or it stays held.
exec 9>"$prefix/.lock"
flock 9
[ -f "$prefix/system.reg" ] || "$wine" wineboot -i >/dev/null 2>&1 9>&-
# As on a Chinese system, the face "Arial" maps to (Liberation Sans) links to
# a CJK face for the characters it lacks (the display's Chinese labels).
if [ ! -f "$prefix/.font-link" ]; then
  "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v 'Liberation Sans' /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1 9>&-
  touch "$prefix/.font-link"
fi
flock -u 9
exec 9>&-
exec "$wine" "$@"
