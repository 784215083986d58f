#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine, headless, in the private
# prefix PREFIX (made on first use), never the user's own ~/.wine. CMake's
# emulator for the Windows build's tests. Windows can be shown only when
# QUILLO_WINE_DISPLAY_FILE names a file holding an X display (the X server
# scripts/test-windows.sh starts writes one). A Wine session's desktop takes
# the display its first program had, so a session either shows windows
# throughout or not at all.
# Wine's own error messages (WINEDEBUG, by default its error channel) go to a
# log of this run beside the prefix, not into the program's standard error:
# the log is printed when the program fails and removed when it succeeds.
# A program that must keep pace with an audio device (QUILLO_WINE_REAL_TIME
# set) runs at a real-time priority, as a system's audio threads do: Wine's
# PulseAudio driver keeps only about 30 ms of playback in the server, so a
# starved thread lets the sink play silence.
# usage: wine-run.sh PREFIX PROGRAM [ARGS...]
set -euo pipefail
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
shift
display=""
if [ -n "${QUILLO_WINE_DISPLAY_FILE:-}" ] && [ -f "$QUILLO_WINE_DISPLAY_FILE" ]; then
  display=$(cat "$QUILLO_WINE_DISPLAY_FILE")
fi
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all,err+all} WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=$display
# Wine maps the system's shared data at a fixed address at start; with the
# address space laid out at random, something else may already lie there
# now and then, and the program ends at once ("failed to map the shared user
# data: c0000018"). Wine's processes run with the layout fixed.
wine=(setarch "$(uname -m)" --addr-no-randomize "${QUILLO_WINE:-/usr/lib/wine/wine64}")
# Parallel tests: one of them makes the prefix, the others wait for it. The
# prefix's background services must not inherit the lock, or it stays held.
exec 9>"$prefix/.lock"
flock 9
[ -f "$prefix/system.reg" ] || "${wine[@]}" wineboot -i >/dev/null 2>&1 9>&-
# As on a Chinese system, the face "Arial" maps to (Liberation Sans) links to
# a CJK face for the characters it lacks (the display's Chinese labels).
if [ ! -f "$prefix/.font-link" ]; then
  "${wine[@]}" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v 'Liberation Sans' /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1 9>&-
  touch "$prefix/.font-link"
fi
flock -u 9
exec 9>&-
run=("${wine[@]}")
if [ -n "${QUILLO_WINE_REAL_TIME:-}" ]; then
  if chrt --rr 5 true 2>/dev/null; then
    run=(chrt --rr 5 "${wine[@]}")
  else
    echo "wine-run.sh: no real-time priority for $1 (refused); it runs at the normal one" >&2
  fi
fi
logs=$prefix-messages
mkdir -p "$logs"
log=$(mktemp "$logs/$(basename "$1").XXXXXX")
# Wine's messages are lines "TID:CLASS:CHANNEL:..." ("PID:TID:...", or
# "CLASS:CHANNEL:..." before a thread has started).
split_messages() {
  local line pattern='^([0-9a-f]+:)*(err|fixme|warn|trace):[^:[:space:]]+:'
  exec 3>>"$log"
  while IFS= read -r line || [ -n "$line" ]; do
    if [[ $line =~ $pattern ]]; then printf '%s\n' "$line" >&3; else printf '%s\n' "$line" >&2; fi
  done
}
exec {messages}> >(split_messages)
filter=$!
set +e
started=$EPOCHREALTIME
# The program runs as a job of its own, so that a stop asked of this script
# (SIGINT, as Ctrl+C reaches a Windows program, or SIGTERM) is passed on to it:
# a background command of a shell without job control would ignore SIGINT.
# (A script that starts this runner in the background must do the same, as a
# shell cannot pass on a signal it ignored from its start.)
set -m
"${run[@]}" "$@" 2>&"$messages" {messages}>&- &
program=$!
set +m
trap 'kill -INT "$program" 2>/dev/null' INT
trap 'kill -TERM "$program" 2>/dev/null' TERM
wait "$program"
status=$?
# A signal passed on ends the wait early; wait again until the program ends.
while [ "$status" -gt 128 ] && kill -0 "$program" 2>/dev/null; do
  wait "$program"
  status=$?
done
trap - INT TERM
set -e
exec {messages}>&-
# The filter ends when the pipe closes; a background service the program
# started may hold the pipe for good (its first process starts the prefix's
# services, its first window the desktop, explorer.exe), so the wait is
# bounded, and then the filter is ended: it holds this runner's standard
# output and error, and a caller that reads them to their end (CTest) would
# wait for it as long as the service lives. What the service writes later is
# not kept.
for _ in $(seq 200); do
  [ "$(cut -d' ' -f3 "/proc/$filter/stat" 2>/dev/null || echo Z)" = Z ] && break
  sleep 0.01
done
kill "$filter" 2>/dev/null || true
if [ "$status" -ne 0 ]; then
  # The status and the time tell a start that failed (128+N: signal N) from a
  # program that failed.
  echo "wine-run.sh: $1 ended with status $status after $(( (${EPOCHREALTIME//[.,]/} - ${started//[.,]/}) / 1000 )) ms;" \
    "Wine's messages ($log):" >&2
  cat "$log" >&2
else
  rm -f "$log"
fi
exit "$status"
