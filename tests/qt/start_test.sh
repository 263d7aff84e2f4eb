#!/bin/sh
# Starting the window where the session has no runtime directory prints no
# warning about it; scripts/display-ready tells a display that answers from
# one that does not. Usage: start_test.sh LENSCALC DISPLAY_READY
set -u
lenscalc=$1
ready=$2
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# The window runs until the timeout ends it (status 124).
err=$(env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen timeout 2 "$lenscalc" 2>&1 >/dev/null)
status=$?
[ $status -eq 124 ] || fail "the window ended with status $status: $err"
case $err in
  *XDG_RUNTIME_DIR*) fail "a start without XDG_RUNTIME_DIR warns: $err" ;;
esac

# A display number with no server behind it.
n=987
while [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
msg=$(env -u WAYLAND_DISPLAY DISPLAY=:$n "$ready" 2>&1) && fail "DISPLAY=:$n counted as ready"
case $msg in
  *":$n does not answer"*) ;;
  *) fail "no plain reason for DISPLAY=:$n: $msg" ;;
esac
msg=$(env -u DISPLAY -u WAYLAND_DISPLAY "$ready" 2>&1) && fail "no display counted as ready"
case $msg in
  *"No display found"*) ;;
  *) fail "no plain reason without a display: $msg" ;;
esac
env -u DISPLAY WAYLAND_DISPLAY=lenscalc-test-none "$ready" 2>/dev/null &&
  fail "a Wayland display with no socket counted as ready"
# A display that answers, when a virtual one can be started.
if command -v xvfb-run >/dev/null 2>&1; then
  env -u WAYLAND_DISPLAY xvfb-run -a "$ready" || fail "a running X server was not ready"
fi
[ $failures -eq 0 ]
