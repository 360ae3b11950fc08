#!/usr/bin/env bash
# tests/wine/kit/run-kit.sh [--from FOLDER] [--read-only] [--not-wine] KIT [NAME...]: runs the
# unpacked test kit KIT (the folder that holds run-tests.cmd) under Wine as on a Windows that
# has the kit and nothing else of ours: in a Wine session of its own (tools/wine-session.sh)
# whose drive Z:, the whole Unix tree, is gone, so that no path of the build can be reached;
# the folder two above run-tests.cmd is the drive K:. Runs "cmd /c run-tests.cmd [NAME...]"
# with no input and exits with its exit code.
#   --from FOLDER  the current folder of the run, which must lie on K: (default: KIT)
#   --read-only    KIT cannot be written: bound read-only over itself in a mount namespace of
#                  the run's own when run as root (which file modes do not stop), else its
#                  write permissions taken away for the run; exit code 77 when neither
#                  can be done
#   --not-wine     the key HKLM\Software\Wine, by which the runner tells Wine, is deleted from
#                  the session's registry first, so that the run is taken for Windows'
set -u
from= read_only=0 not_wine=0 made_read_only=0
while [ $# -gt 0 ]; do
    case $1 in
    --from) from=$2; shift 2 ;;
    --read-only) read_only=1; shift ;;
    --not-wine) not_wine=1; shift ;;
    *) break ;;
    esac
done
kit=$(cd "$1" && pwd) || exit 2
shift
from=$(cd "${from:-$kit}" && pwd) || exit 2
top=$(cd "$(dirname "$0")/../../.." && pwd)

if [ "$read_only" = 1 ] && [ -z "${TOLVAR_KIT_READ_ONLY:-}" ]; then
    if [ "$(id -u)" = 0 ]; then
        if ! unshare -m true 2>/dev/null; then
            echo "run-kit: no read-only folder can be made here (root, and no mount namespace)" >&2
            exit 77
        fi
        exec env TOLVAR_KIT_READ_ONLY=1 unshare -m bash -c \
            'mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" "$1" && shift && exec "$@"' \
            bind "$kit" "$0" --from "$from" --read-only "$kit" "$@"
    fi
    chmod -R a-w "$kit" || exit 2
    made_read_only=1
fi

. "$top/tools/wine-session.sh"
wine_session_start || exit 1
above=$(dirname "$kit")
rm -f "$WINEPREFIX/dosdevices/z:"
ln -s "$(dirname "$above")" "$WINEPREFIX/dosdevices/k:"
if [ "$not_wine" = 1 ]; then
    wine reg delete 'HKLM\Software\Wine' /f >/dev/null 2>&1
    if wine reg query 'HKLM\Software\Wine' >/dev/null 2>&1; then
        echo "run-kit: HKLM\\Software\\Wine is still there" >&2
        exit 1
    fi
fi
cd "$from" || exit 2
wine cmd /c "K:\\${above##*/}\\${kit##*/}\\run-tests.cmd" "$@" </dev/null
status=$?
[ "$made_read_only" = 0 ] || chmod -R u+w "$kit"
exit "$status"
