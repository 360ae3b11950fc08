#!/usr/bin/env bash
# tools/soak.sh: the dialog opened and closed COUNT times in one host process, the real
# Tolvar.dll in the test host under Wine, and what must come back to where it was.
#   tools/soak.sh [COUNT]       (default 1000; the build in build/win32)
# Each round opens the dialog on a small mailbox, adds two entries to To, searches and goes
# to the next match, adds to Cc, drags a row onto Cc, deletes a Cc recipient, then presses OK
# (even rounds) or Cancel (odd rounds), and reads the composition window's fields, the
# process's GDI objects and the thread's windows, its memory, and the host's own state
# (locale, current directory, focus, capture). It checks that
#   - every OK wrote exactly the expected fields and every Cancel left them empty;
#   - the host's state after every round is what it was before the first;
#   - the GDI objects and windows after every round after the first WARMUP rounds are what
#     they were after WARMUP rounds (the first dialogs fill the system's own caches);
#   - the working set and the private bytes (the pagefile usage, which Wine counts) at the end
#     are within MARGIN_KB of their level after WARMUP rounds.
# It runs in a Wine virtual desktop, where hiding a window costs no wait, in a Wine session of
# its own (tools/wine-session.sh); a step that hangs ends the run after STEP_MS (30 s, or
# TOLVAR_SOAK_STEP_MS). The last line is "soak: passed" or "soak: failed: ..."; the exit
# status says the same.
# TOLVAR_BUILD names another build folder; TOLVAR_SOAK_DIR the folder for its files.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TOLVAR_BUILD:-$top/build/win32}
host=$build/tools/host/Tamsel.exe
plugin=$build/plugin/Tolvar.dll
count=${1:-1000}
work=${TOLVAR_SOAK_DIR:-$top/build/soak}
WARMUP=$(( count >= 100 ? 20 : 5 ))
MARGIN_KB=${TOLVAR_SOAK_MARGIN_KB:-2048}
# How long one step may take before the host's watchdog ends the run: a step is one action on
# a small mailbox, the same in every round, so a long run waits no longer for a hung one.
STEP_MS=${TOLVAR_SOAK_STEP_MS:-30000}

for file in "$host" "$plugin"; do
    if [ ! -f "$file" ]; then
        echo "soak: $file is missing; build the win32 flavour first" >&2
        exit 1
    fi
done
rm -rf "$work"
mkdir -p "$work"
cp -r "$top/tests/fixtures/dialog_browse" "$work/mailbox"

{
    echo "> host-state"
    echo "> objects"
    echo "> memory"
    for ((i = 0; i < count; i++)); do
        cat <<'ROUND'
> setfield to
> setfield cc
> open-dialog
> select-tree 0/0
> select-rows IDC_ENTRY_LIST 0-1
> click IDC_ADD
> settext IDC_SEARCH_EDIT same
> click IDC_SEARCH
> click IDC_NEXT
> select-tab 1
> select-rows IDC_ENTRY_LIST 2-3
> click IDC_ADD
> select-rows IDC_ENTRY_LIST 0
> begin-drag IDC_ENTRY_LIST 0
> move IDC_RECIPIENT_LIST
> dialog-release IDC_RECIPIENT_LIST
> select-rows IDC_RECIPIENT_LIST 0
> click IDC_DELETE
ROUND
        if ((i % 2 == 0)); then
            echo "> ok"
            echo "> field-is to lead@example.jp,member@example.jp"
            echo "> field-is cc lead@example.jp"
        else
            echo "> cancel"
            echo "> field-is to"
            echo "> field-is cc"
        fi
        echo "> objects"
        echo "> memory"
        echo "> host-state"
    done
} >"$work/soak.transcript"

. "$top/tools/wine-session.sh"
started=$(date +%s)
if ! wine_host_run TolvarSoak "$work/mailbox" "$work/soak.report" "$work/wine.log" "$host" "$plugin" \
        --script "Z:$work/soak.transcript" --watchdog "$STEP_MS"; then
    echo "soak: failed: the host wrote no report (see $work/wine.log)"
    exit 1
fi
seconds=$(($(date +%s) - started))
awk -v count="$count" -v warmup="$WARMUP" -v margin="$MARGIN_KB" -v seconds="$seconds" '
    function field(name,    i, f) { for (i = 2; i <= NF; i++) { split($i, f, "="); if (f[1] == name) return f[2] } return "" }
    /^dialog: / { dialogs++ }
    /^field-is / && !/: as given$/ { bad_fields++; if (!first_bad) first_bad = $0 }
    /^watchdog|^open-dialog:|^msgbox:/ { trouble++; if (!first_trouble) first_trouble = $0 }
    /^host-state: / { if (state == "") state = $0; else if ($0 != state) { state_changed++; if (!changed) changed = $0 } }
    /^objects: / {
        rounds_seen = objects_lines++
        gdi = field("gdi"); windows = field("windows")
        if (rounds_seen == 0) { gdi0 = gdi; windows0 = windows }
        if (rounds_seen == warmup) { gdiw = gdi; windowsw = windows }
        if (rounds_seen > warmup && (gdi != gdiw || windows != windowsw)) { objects_moved++; if (!moved) moved = "round " rounds_seen ": " $0 }
        gdi_end = gdi; windows_end = windows
    }
    /^memory: / {
        line = memory_lines++
        ws = field("working"); pv = field("pagefile")
        if (line == 0) { ws0 = ws; pv0 = pv }
        if (line == warmup) { wsw = ws; pvw = pv }
        if (line == int(count / 2)) { wsh = ws; pvh = pv }
        ws_end = ws; pv_end = pv
    }
    END {
        kb = 1024
        printf "soak: %d dialogs of %d in %d s, alternately OK and Cancel\n", dialogs, count, seconds
        printf "GDI objects: %s before the first, %s after %d, %s at the end\n", gdi0, gdiw, warmup, gdi_end
        printf "windows:     %s before the first, %s after %d, %s at the end\n", windows0, windowsw, warmup, windows_end
        printf "working set: %.0f KB before the first, %.0f KB after %d, %.0f KB after %d, %.0f KB at the end\n", ws0 / kb, wsw / kb, warmup, wsh / kb, int(count / 2), ws_end / kb
        printf "private:     %.0f KB before the first, %.0f KB after %d, %.0f KB after %d, %.0f KB at the end\n", pv0 / kb, pvw / kb, warmup, pvh / kb, int(count / 2), pv_end / kb
        fail = ""
        if (dialogs != count) fail = fail sprintf("; %d dialogs opened", dialogs)
        if (trouble) fail = fail "; " first_trouble
        if (bad_fields) fail = fail sprintf("; %d field checks failed, first: %s", bad_fields, first_bad)
        if (state_changed) fail = fail sprintf("; the host state changed: %s", changed)
        if (objects_moved) fail = fail sprintf("; objects moved %d times, first %s", objects_moved, moved)
        if ((ws_end - wsw) / kb > margin) fail = fail sprintf("; the working set grew by %.0f KB", (ws_end - wsw) / kb)
        if ((pv_end - pvw) / kb > margin) fail = fail sprintf("; the private bytes grew by %.0f KB", (pv_end - pvw) / kb)
        if (fail == "") { print "soak: passed (margin " margin " KB)"; exit 0 }
        print "soak: failed" fail
        exit 1
    }' "$work/soak.report"
