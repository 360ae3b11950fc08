# tools/wine-session.sh: sourced (bash) by the scripts that run Windows programs under Wine
# (tools/wine-run.sh, tools/run-host.sh, tools/soak.sh, tools/bench/dialog-bench.sh).
#
# Every run gets a session of its own: an Xvfb display of its own (or the caller's $DISPLAY),
# a copy of the prepared prefix and so a wineserver of its own. Runs side by side share no
# screen, no activation or keyboard focus, no clipboard, no registry and no wineserver, and
# whatever a run leaves behind goes with its session.
#
#   wine_session_start [--display]  starts the session in this shell: Xvfb (with --display the
#                                   current $DISPLAY instead), the prefix copy, Wine's settings
#                                   (code page 932, a 32-bit prefix, quiet Wine) exported; sets
#                                   the shell's EXIT trap to wine_session_end, so call it in a
#                                   subshell or a script of its own
#   wine_session_end                ends every Wine process of the session, then its Xvfb, and
#                                   removes its files
#   wine_host_run DESKTOP MAILBOX REPORT LOG HOST PLUGIN [OPTION...]
#                                   the test host in a session of its own (see below)
#
# TOLVAR_WINE_THEME=none: the session's copy draws without Wine's theme (the classic look),
# where Wine's themed scroll bars cost milliseconds a repaint (tools/bench/dialog-bench.sh
# classic).
#
# The prepared prefix is build/wineprefix (TOLVAR_WINEPREFIX names another): made once, under
# a lock, by the first session that finds it missing or made by another Wine, and never run
# itself afterwards. A session's copy lies beside it, in build/wine-sessions: its own registry
# files and folders, its program files hard links to the prepared ones (a run writes none of
# them; a copy of them would be 600 MB a test).

wine_session_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WINE_TEMPLATE=${TOLVAR_WINEPREFIX:-$wine_session_top/build/wineprefix}
WINE_SESSIONS=$(dirname "$WINE_TEMPLATE")/wine-sessions
# What the prepared prefix holds beyond wineboot's own; a change here makes it anew.
WINE_PREFIX_SETTINGS="fonts-2"

export LC_ALL=ja_JP.UTF-8
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# wine_prepare_prefix PREFIX: makes PREFIX unless it is there, made by this Wine with these
# settings. Needs a display. Concurrent callers wait on a lock for the first one to finish.
wine_prepare_prefix() {
    local prefix=$1 lock status=0 stamp
    stamp="$(wine --version 2>/dev/null) $WINE_PREFIX_SETTINGS"
    mkdir -p "$(dirname "$prefix")"
    exec {lock}>>"$prefix.lock"
    flock "$lock"
    if [ "$(cat "$prefix/tolvar-prefix" 2>/dev/null)" != "$stamp" ]; then
        echo "wine-session: preparing the prefix $prefix" >&2
        if [ -e "$prefix" ] && [ ! -f "$prefix/system.reg" ] && [ -n "$(ls -A "$prefix")" ]; then
            echo "wine-session: $prefix is no Wine prefix; not replacing it" >&2
            exec {lock}>&-
            return 1
        fi
        rm -rf "$prefix"
        mkdir -p "$prefix"
        (
            export WINEPREFIX=$prefix
            wineboot -i >/dev/null 2>&1 || true
            wineserver -w || true
            [ -f "$prefix/system.reg" ] || { echo "wine-session: wineboot made no prefix" >&2; exit 1; }
            # The dialogs ask for the Japanese system fonts by name; the IPA fonts stand in for
            # them. Wine's own fonts (fonts-wine), Marlett among them, which draws the caption
            # buttons' glyphs, lie in a folder that this Wine build does not search: the font
            # path names it.
            fonts='HKCU\Software\Wine\Fonts'
            failed=0
            wine reg add "$fonts\Replacements" /v 'ＭＳ Ｐゴシック' /d 'IPAPGothic' /f >/dev/null 2>&1 || failed=1
            wine reg add "$fonts\Replacements" /v 'ＭＳ ゴシック' /d 'IPAGothic' /f >/dev/null 2>&1 || failed=1
            wine reg add "$fonts\Replacements" /v 'MS UI Gothic' /d 'IPAPGothic' /f >/dev/null 2>&1 || failed=1
            wine reg add "$fonts" /v Path /d 'Z:\usr\share\wine\fonts' /f >/dev/null 2>&1 || failed=1
            wineserver -w || true
            if [ "$failed" != 0 ]; then
                echo "wine-session: the font settings could not be written into $prefix" >&2
                exit 1
            fi
            echo "$stamp" >"$prefix/tolvar-prefix"
        ) || status=1
        # The socket folder of this wineserver, gone with it: each copy makes its own.
        wine_socket_gone "$prefix"
    fi
    exec {lock}>&-
    return "$status"
}

# wine_copy_prefix FROM TO: TO gets its own registry files and folders, hard links to FROM's
# other files (a full copy where links cannot be made).
wine_copy_prefix() {
    local from=$1 to=$2 name
    mkdir -p "$to"
    for name in "$from"/* "$from"/.update-timestamp; do
        case ${name##*/} in
        drive_c) cp -al "$name" "$to/" 2>/dev/null || cp -a "$name" "$to/" ;;
        wineserver|tolvar-prefix) ;;
        *) cp -a "$name" "$to/" ;;
        esac
    done
}

# wine_server_gone PREFIX: ends the wineserver of PREFIX and so every process of it, and waits
# until the server is gone.
wine_server_gone() {
    [ -f "$1/system.reg" ] || return 0
    WINEPREFIX=$1 wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$1 wineserver -w >/dev/null 2>&1 || true
}

# wine_socket_gone PREFIX: removes the folder of the wineserver's socket, which this Wine
# makes in the temporary folder and names in PREFIX/wineserver, once the server is gone.
wine_socket_gone() {
    local socket
    socket=$(cat "$1/wineserver" 2>/dev/null || true)
    case $socket in
    wine-??????) [ -O "${TMPDIR:-/tmp}/$socket" ] && rm -rf "${TMPDIR:-/tmp}/$socket" ;;
    esac
    rm -f "$1/wineserver"
}

wine_session_start() {
    local own_display=1 dir i
    if [ "${1:-}" = --display ]; then
        own_display=0
        if [ -z "${DISPLAY:-}" ]; then
            echo "wine-session: no DISPLAY" >&2
            return 1
        fi
    fi
    mkdir -p "$WINE_SESSIONS"
    wine_sweep_sessions
    dir=$(mktemp -d "$WINE_SESSIONS/XXXXXX")
    WINE_SESSION_DIR=$dir
    WINE_SESSION_XVFB=
    trap wine_session_end EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM HUP
    echo "$BASHPID" >"$dir/owner"
    if [ "$own_display" = 1 ]; then
        # Xvfb picks a free display number itself and writes it once it accepts clients.
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
            3>"$dir/display" >"$dir/xvfb.log" 2>&1 </dev/null &
        WINE_SESSION_XVFB=$!
        echo "$WINE_SESSION_XVFB" >"$dir/xvfb"
        for ((i = 0; i < 1000; i++)); do
            grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null && break
            if ! kill -0 "$WINE_SESSION_XVFB" 2>/dev/null; then
                echo "wine-session: Xvfb did not start:" >&2
                cat "$dir/xvfb.log" >&2
                return 1
            fi
            sleep 0.02
        done
        if ! grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null; then
            echo "wine-session: Xvfb gave no display within 20 s" >&2
            return 1
        fi
        export DISPLAY=:$(cat "$dir/display")
    fi
    wine_prepare_prefix "$WINE_TEMPLATE" || return 1
    wine_copy_prefix "$WINE_TEMPLATE" "$dir/prefix"
    if [ "${TOLVAR_WINE_THEME:-}" = none ]; then
        sed -i 's|^"DllName"=".*\.msstyles"$|"DllName"=""\n"ThemeActive"="0"|' "$dir/prefix/user.reg"
        if ! grep -q '^"ThemeActive"="0"$' "$dir/prefix/user.reg"; then
            echo "wine-session: no theme setting to turn off in the prefix" >&2
            return 1
        fi
    fi
    export WINEPREFIX=$dir/prefix
}

wine_session_end() {
    local dir=${WINE_SESSION_DIR:-}
    [ -n "$dir" ] || return 0
    WINE_SESSION_DIR=
    wine_server_gone "$dir/prefix"
    wine_socket_gone "$dir/prefix"
    if [ -n "$WINE_SESSION_XVFB" ]; then
        kill "$WINE_SESSION_XVFB" 2>/dev/null || true
        wait "$WINE_SESSION_XVFB" 2>/dev/null || true
    fi
    rm -rf "$dir"
}

# wine_sweep_sessions: removes the sessions whose owner is gone without ending them (a test
# killed at its timeout): their Xvfb, their wineserver and their files.
wine_sweep_sessions() {
    local dir owner xvfb
    for dir in "$WINE_SESSIONS"/*/; do
        [ -f "$dir/owner" ] || continue
        owner=$(cat "$dir/owner")
        kill -0 "$owner" 2>/dev/null && continue
        # Only a directory this long without its owner: one just made may not have its
        # owner file written in full yet.
        [ -n "$(find "$dir/owner" -mmin +1 2>/dev/null)" ] || continue
        xvfb=$(cat "$dir/xvfb" 2>/dev/null || true)
        if [ -n "$xvfb" ] && [ "$(cat "/proc/$xvfb/comm" 2>/dev/null)" = Xvfb ]; then
            kill "$xvfb" 2>/dev/null || true
        fi
        wine_server_gone "${dir%/}/prefix"
        wine_socket_gone "${dir%/}/prefix"
        rm -rf "$dir"
    done
}

# wine_host_run DESKTOP MAILBOX REPORT LOG HOST PLUGIN [OPTION...]: the test host HOST with the
# plug-in PLUGIN on the folder MAILBOX, run there (relative book paths in Mailbox.ini are read
# from the current directory), in a Wine virtual desktop DESKTOP of 1024x768 (which draws the
# window frames that no window manager is there to draw, and where hiding a window costs no
# wait) in a session of its own. OPTIONs go to the host (--script, --watchdog, --times ...);
# the report goes to REPORT, deleted first, and Wine's own output to LOG. Fails when no
# report appears; Wine's exit code is the virtual desktop's, so the report tells the rest.
wine_host_run() {
    local desktop=$1 mailbox=$2 report=$3 log=$4 host=$5 plugin=$6
    shift 6
    rm -f "$report"
    mkdir -p "$(dirname "$log")"
    (
        wine_session_start || exit 1
        cd "$mailbox" || exit 1
        wine explorer "/desktop=$desktop,1024x768" "$host" --plugin "Z:$plugin" \
            --out "Z:$report" "$@" "Z:$mailbox"
    ) >"$log" 2>&1 </dev/null || true
    if [ ! -f "$report" ]; then
        echo "wine-session: the host wrote no report; Wine's output ($log):" >&2
        tail -n 20 "$log" >&2
        return 1
    fi
}
