#!/usr/bin/env bash
# tools/run-host.sh: opens the recipient picker in the test host on a mailbox folder.
#   tools/run-host.sh [--screenshot PNG] MAILBOX_DIR
# On $DISPLAY the host opens for you to use: the command is in the Edit and Tools menus and in
# the context menus. Without a display, or with --screenshot, it runs headless under an Xvfb of
# its own, in a Wine virtual desktop (which draws the window frames that no window manager is
# there to draw), opens the dialog from a script and writes a screenshot of it to PNG
# (build/screenshot.png by default); the host's report, which says where each control lies in
# the picture, goes to stdout, and Wine's own output to PNG's name with -wine.log for .png.
# Either way Wine runs in a session of its own (tools/wine-session.sh): a fresh copy of the
# prepared prefix, which goes when the host ends.
# The host runs in the mailbox folder: relative book paths in Mailbox.ini are read from the
# current directory. TOLVAR_BUILD names another build folder than build/win32.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TOLVAR_BUILD:-$top/build/win32}
host=$build/tools/host/Tamsel.exe
plugin=$build/plugin/Tolvar.dll
png=
if [ $# -ge 2 ] && [ "$1" = --screenshot ]; then
    png=$2
    shift 2
fi
if [ $# -ne 1 ]; then
    echo "usage: tools/run-host.sh [--screenshot PNG] MAILBOX_DIR" >&2
    exit 2
fi
mailbox=$(cd "$1" && pwd)
for file in "$host" "$plugin"; do
    if [ ! -f "$file" ]; then
        echo "run-host: $file is missing; build the win32 flavour first" >&2
        exit 1
    fi
done

. "$top/tools/wine-session.sh"
if [ -z "$png" ] && [ -n "${DISPLAY:-}" ]; then
    cd "$mailbox"
    wine_session_start --display
    # Waited for in the background, so that a signal ends the session at once.
    wine "$host" --plugin "Z:$plugin" "Z:$mailbox" &
    wait $!
    exit
fi

png=${png:-$top/build/screenshot.png}
mkdir -p "$(dirname "$png")"
png=$(cd "$(dirname "$png")" && pwd)/$(basename "$png")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bmp=$work/screenshot.bmp
rm -f "$png"
# The host reads the steps of a transcript: its lines "> STEP".
cat >"$work/screenshot.transcript" <<SCRIPT
> open-dialog
> select-tree 0
> select-rows IDC_ENTRY_LIST 0
> click IDC_ADD
> screenshot Z:$bmp
> cancel
> result
SCRIPT
status=0
wine_host_run Tamsel "$mailbox" "$work/report.txt" "${png%.*}-wine.log" "$host" "$plugin" \
    --script "Z:$work/screenshot.transcript" || status=1
cat "$work/report.txt" 2>/dev/null || true
if [ "$status" != 0 ] || [ ! -f "$bmp" ]; then
    echo "run-host: no screenshot was written" >&2
    exit 1
fi
convert "$bmp" "$png"
echo "screenshot: $png"
