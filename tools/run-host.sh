#!/usr/bin/env bash
# tools/run-host.sh: opens the recipient picker in the test host on a mailbox folder.
#   tools/run-host.sh MAILBOX_DIR
# On $DISPLAY the host opens for you to use: the command is in the Edit and Tools menus and in
# the context menus. Without a display it runs headless under Xvfb, in a Wine virtual desktop
# (which draws the window frames that no window manager is there to draw), opens the dialog
# from a script and writes a screenshot of it to build/screenshot.png.
# The host runs in the mailbox folder: relative book paths in Mailbox.ini are read from the
# current directory. TOLVAR_BUILD names another build folder than build/win32.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TOLVAR_BUILD:-$top/build/win32}
host=$build/tools/host/Tamsel.exe
plugin=$build/plugin/Tolvar.dll
if [ $# -ne 1 ]; then
    echo "usage: tools/run-host.sh MAILBOX_DIR" >&2
    exit 2
fi
mailbox=$(cd "$1" && pwd)
for file in "$host" "$plugin"; do
    if [ ! -f "$file" ]; then
        echo "run-host: $file is missing; build the win32 flavour first" >&2
        exit 1
    fi
done
cd "$mailbox"

if [ -n "${DISPLAY:-}" ]; then
    exec "$top/tools/wine-run.sh" "$host" --plugin "Z:$plugin" "Z:$mailbox"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bmp=$top/build/screenshot.bmp
png=$top/build/screenshot.png
rm -f "$bmp" "$png"
# The host reads the steps of a transcript: its lines "> STEP".
cat >"$work/screenshot.transcript" <<SCRIPT
> open-dialog
> select-tree 0
> select-rows IDC_ENTRY_LIST 0
> click IDC_ADD
> sleep 300
> screenshot Z:$bmp
> cancel
> result
SCRIPT
# Wine's exit code is that of the virtual desktop here; the report tells what happened.
xvfb-run -a -s "-screen 0 1280x1024x24" "$top/tools/wine-run.sh" explorer /desktop=Tamsel,1024x768 \
    "$host" --plugin "Z:$plugin" --script "Z:$work/screenshot.transcript" --out "Z:$work/report.txt" \
    "Z:$mailbox" || true
cat "$work/report.txt" 2>/dev/null || true
if [ ! -f "$bmp" ]; then
    echo "run-host: no screenshot was written" >&2
    exit 1
fi
convert "$bmp" "$png"
rm -f "$bmp"
echo "screenshot: $png"
