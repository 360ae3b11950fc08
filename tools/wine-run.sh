#!/usr/bin/env bash
# tools/wine-run.sh PROGRAM [ARGS...]: runs a Windows program under Wine as the tests need it:
# code page 932, quiet Wine, a 32-bit prefix, and the program's exit code passed through. It
# runs in a session of its own (tools/wine-session.sh): its own Xvfb display, its own copy of
# the prepared prefix build/wineprefix and its own wineserver, all ended when the program ends.
# So the tests, which all run through it, run side by side without meeting; an X display of
# the caller's is not used.
set -u
. "$(dirname "$0")/wine-session.sh"
wine_session_start || exit 1
wine "$@"
status=$?
wine_session_end
exit "$status"
