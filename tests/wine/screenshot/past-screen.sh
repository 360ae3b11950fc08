#!/usr/bin/env bash
# tests/wine/screenshot/past-screen.sh BUILD OUT: runs past_screen.transcript in the host and
# plug-in of BUILD, in a Wine virtual desktop smaller than the dialog, in the empty folder
# OUT; the report must be the transcript's, the dialog's picture must not be there, the
# screen's must.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../../.." && pwd)
build=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
cd "$out"
# Wine's exit code is that of the virtual desktop here; the host's verdict on its report, the
# last line it prints, tells what happened.
"$top/tools/wine-run.sh" explorer /desktop=TolvarPastScreen,320x240 \
    "$build/tools/host/Tamsel.exe" --plugin "Z:$build/plugin/Tolvar.dll" \
    --script "Z:$here/past_screen.transcript" --out "Z:$out/report.txt" --check "Z:$out" \
    >"$out/verdict.txt" || true
if [ ! -f "$out/report.txt" ]; then
    echo "past-screen: the host wrote no report" >&2
    exit 1
fi
verdict=$(tail -n 1 "$out/verdict.txt" | tr -d '\r')
if [ "$verdict" != passed ]; then
    echo "past-screen: ${verdict:-the host gave no verdict}"
    sh "$top/tools/golden.sh" transcript "$here/past_screen.transcript" "$out/report.txt" || exit 1
fi
if [ -e "$out/dialog.bmp" ] || [ ! -s "$out/screen.bmp" ]; then
    echo "past-screen: dialog.bmp must be missing and screen.bmp written" >&2
    exit 1
fi
