#!/usr/bin/env bash
# tests/wine/kit/run-kit.sh KIT [NAME...]: runs the unpacked test kit KIT (the folder that holds
# run-tests.cmd) under Wine as on a Windows that has the kit and nothing else of ours: in a
# Wine session of its own (tools/wine-session.sh) whose drive Z:, the whole Unix tree, is
# gone, so that no path of the build can be reached; the folder two above run-tests.cmd is the
# drive K:. Runs "cmd /c run-tests.cmd [NAME...]" with no input and exits with its exit code.
set -u
kit=$(cd "$1" && pwd) || exit 2
shift
top=$(cd "$(dirname "$0")/../../.." && pwd)
. "$top/tools/wine-session.sh"
wine_session_start || exit 1
above=$(dirname "$kit")
rm -f "$WINEPREFIX/dosdevices/z:"
ln -s "$(dirname "$above")" "$WINEPREFIX/dosdevices/k:"
cd "$kit" || exit 2
wine cmd /c "K:\\${above##*/}\\${kit##*/}\\run-tests.cmd" "$@" </dev/null
