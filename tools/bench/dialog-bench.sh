#!/usr/bin/env bash
# tools/bench/dialog-bench.sh: the dialog's cost on a large mailbox against a small one, in the
# real Tolvar.dll inside the test host under Wine.
#   tools/bench/dialog-bench.sh [REPEATS]      (default 5; the build in build/win32)
# Both mailboxes have the same shape: a group "Big" first, then small groups. The large one
# has 100,000 entries (Big 50,000, then 300 groups of about 167), the small one 100 (Big 50,
# then 5 groups of 10), where the steps that take 1,000 or all rows take the 50 it has. One script of actions runs on each, REPEATS times over, in the same
# run; the host times every step inside its own process (--times: from the step's start to
# its end and the repaint after it). The table gives the median of each action at both sizes
# and their ratio; the goal is a ratio of at most 3. The host's peak working set is compared
# with the size of the book file. The last line names the actions over the goal.
# TOLVAR_BUILD names another build folder than build/win32.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${TOLVAR_BUILD:-$top/build/win32}
host=$build/tools/host/Tamsel.exe
plugin=$build/plugin/Tolvar.dll
repeats=${1:-5}
GOAL=3
work=$top/build/bench
mkdir -p "$work"

# make_mailbox FOLDER BIG GROUPS ENTRIES: Big holds BIG entries, the last one "lastbig"; then
# GROUPS groups sharing ENTRIES entries, the middle group's first entry "grpmid", every
# group's last entry ending in "-end".
make_mailbox() {
    local folder=$1
    mkdir -p "$folder"
    printf '[Property]\r\nAddressFile=*\r\n' >"$folder/Mailbox.ini"
    awk -v big="$2" -v groups="$3" -v entries="$4" 'BEGIN {
        ORS = "\r\n"
        print "Group Big"
        for (i = 0; i < big - 1; i++) printf "big-%06d:big-%06d@example.jp\r\n", i, i
        print "lastbig:lastbig@example.jp"
        print "End group"
        n = 0
        for (g = 0; g < groups; g++) {
            printf "Group grp%03d\r\n", g
            last = int(entries * (g + 1) / groups)
            for (first = n; n < last; n++) {
                name = sprintf("g%03d-%06d", g, n)
                if (n == first && g == int(groups / 2)) name = "grpmid"
                else if (n == last - 1) name = name "-end"
                printf "%s:%s@example.jp\r\n", name, sprintf("g%03d-%06d", g, n)
            }
            print "End group"
        }
    }' >"$folder/Address"
}

# The script, and beside it the label of each step: "-" for a step that is not measured.
# Labels are the table's rows.
write_script() {
    local script=$1 labels=$2
    : >"$script"
    : >"$labels"
    step() { echo "> $2" >>"$script"; echo "$1" >>"$labels"; }
    for ((r = 0; r < repeats; r++)); do
        # OK appends to the host's fields, and its cost follows the text already there: each
        # OK starts from empty fields.
        step - "setfield to"
        step - "setfield cc"
        step "open the dialog" "open-dialog"
        step "select the big group" "select-tree 0/0"
        step "select a small group after it" "select-tree 0/1"
        step - "select-tree 0/0"
        step - "settext IDC_SEARCH_EDIT big-00001"
        step "search, hit in the big group" "click IDC_SEARCH"
        step "next, in the big group" "click IDC_NEXT"
        step - "settext IDC_SEARCH_EDIT grpmid"
        step "search, hit across groups" "click IDC_SEARCH"
        step - "settext IDC_SEARCH_EDIT -end"
        step - "click IDC_SEARCH"
        step "next, to the next group" "click IDC_NEXT"
        step - "settext IDC_SEARCH_EDIT lastbig"
        step "search, hit at the big group's last row" "click IDC_SEARCH"
        step - "select-tree 0/0"
        step - "select-rows IDC_ENTRY_LIST 0-999"
        step "add 1,000 rows" "click IDC_ADD"
        step "switch to the empty Cc tab" "select-tab 1"
        step - "select-rows IDC_ENTRY_LIST all"
        step "add all rows of the big group" "click IDC_ADD"
        step - "memory"
        step "switch to the To tab, 1,000 rows" "select-tab 0"
        step "switch to the Cc tab, all rows" "select-tab 1"
        step - "select-rows IDC_RECIPIENT_LIST 0-499"
        step "delete 500 recipients" "click IDC_DELETE"
        step - "cancel"
        step - "open-dialog"
        step - "select-tree 0/0"
        # The focused row last: a focused row out of sight scrolls the list to it.
        step - "select-rows IDC_ENTRY_LIST 1-999,0"
        # The drag begins as the list begins it, with its notification for the row under the
        # cursor: in the virtual desktop the list's own detection of a press and a move missed
        # one drag in three or so (the cost measured is the drop's, either way).
        step - "move IDC_ENTRY_LIST 0"
        step - "begin-drag IDC_ENTRY_LIST 0"
        step - "move IDC_RECIPIENT_LIST"
        step "drop 1,000 dragged rows" "dialog-release IDC_RECIPIENT_LIST"
        step - "selection IDC_RECIPIENT_LIST"
        # OK writes the recipients into the host's fields, and its cost follows their number,
        # which the small mailbox cannot bring past its 50: this row compares 1,000 with 50
        # and misses the goal for that alone. The same 50 at both sizes is the next row.
        step "OK with 1,000 recipients (small: 50)" "ok"
        step - "setfield to"
        step - "setfield cc"
        step - "open-dialog"
        step - "select-tree 0/0"
        step - "select-rows IDC_ENTRY_LIST 0-49"
        step - "click IDC_ADD"
        step "OK with 50 recipients" "ok"
    done
    step - "memory"
}

# run_host MAILBOX REPORT: in a Wine virtual desktop, where hiding a window costs no wait, in a
# Wine session of its own; Wine's output goes beside REPORT (small.report: small-wine.log).
# Fails when the host wrote no report.
. "$top/tools/wine-session.sh"
run_host() {
    wine_host_run TolvarBench "$1" "$2" "${2%.*}-wine.log" "$host" "$plugin" \
        --script "Z:$work/bench.transcript" --times --watchdog 600000
}

# times LABELS REPORT: "LABEL<TAB>MS" for each measured step, in order.
times() {
    awk 'NR == FNR { label[NR] = $0; next }
         /^> / { step++ }
         /^time: / && label[step] != "-" { print label[step] "\t" $2 }' "$1" "$2"
}

# The peak working set the last memory line gives, in bytes.
peak() {
    awk '/^memory: / { for (i = 2; i <= NF; i++) if ($i ~ /^peak=/) { sub("peak=", "", $i); p = $i } }
         END { print p + 0 }' "$1"
}

for file in "$host" "$plugin"; do
    if [ ! -f "$file" ]; then
        echo "dialog-bench: $file is missing; build the win32 flavour first" >&2
        exit 1
    fi
done
make_mailbox "$work/small" 50 5 50
make_mailbox "$work/large" 50000 300 50000
write_script "$work/bench.transcript" "$work/labels.txt"
run_host "$work/small" "$work/small.report"
run_host "$work/large" "$work/large.report"
times "$work/labels.txt" "$work/small.report" >"$work/small.times"
times "$work/labels.txt" "$work/large.report" >"$work/large.times"
book=$(stat -c %s "$work/large/Address")

echo "dialog actions, median of $repeats, in ms (the real DLL in the test host under Wine)"
awk -F '\t' -v goal="$GOAL" '
    function median(list, n,    i, j, t) {
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
        return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
    }
    FNR == 1 { size++ }
    { if (!(($1, size) in count)) { if (size == 1) order[++labels] = $1 }
      n = ++count[$1, size]; value[$1, size, n] = $2 }
    END {
        printf "%-42s %10s %10s %7s\n", "action", "100", "100,000", "ratio"
        over = ""
        for (i = 1; i <= labels; i++) {
            l = order[i]
            for (s = 1; s <= 2; s++) {
                n = count[l, s]; delete list
                for (k = 1; k <= n; k++) list[k] = value[l, s, k]
                m[s] = n ? median(list, n) : -1
            }
            ratio = m[1] > 0 ? m[2] / m[1] : 0
            printf "%-42s %10.1f %10.1f %7.1f\n", l, m[1], m[2], ratio
            if (m[1] < 0 || m[2] < 0) over = over (over ? ", " : "") l " (not measured)"
            else if (ratio > goal) over = over (over ? ", " : "") l
        }
        print over > "/dev/stderr"
    }' "$work/small.times" "$work/large.times" 2>"$work/over.txt"
small_peak=$(peak "$work/small.report")
large_peak=$(peak "$work/large.report")
awk -v s="$small_peak" -v l="$large_peak" -v b="$book" -v goal="$GOAL" 'BEGIN {
    mb = 1048576
    printf "peak working set: %.1f MB with the small mailbox, %.1f MB with the large one\n", s / mb, l / mb
    printf "the large one adds %.1f MB: %.2f times its book of %.1f MB; in all %.2f times the book\n",
        (l - s) / mb, (l - s) / b, b / mb, l / b
    if (s == 0 || l == 0) print "memory (not measured)" > "/dev/stderr"
    else if (l - s > goal * b) print "memory" > "/dev/stderr"
}' 2>>"$work/over.txt"
# drops REPORT ROWS: how many of the drops left ROWS recipients listed. A drag that never
# started would make the drop's time that of a bare release.
drops() {
    grep -c "^selection 2003: rows=$2 " "$1" || true
}
for size in small:50 large:1000; do
    dropped=$(drops "$work/${size%:*}.report" "${size#*:}")
    if [ "$dropped" != "$repeats" ]; then
        echo "the drag of the $((${size#*:})) rows started in $dropped of $repeats runs on the ${size%:*} mailbox"
        echo "drop 1,000 dragged rows (${size%:*}: $dropped of $repeats drags)" >>"$work/over.txt"
    fi
done
over=$(paste -sd ';' "$work/over.txt" | sed 's/^;*//; s/;*$//; s/;;*/, /g')
echo "over the goal of ${GOAL}x: ${over:-none}"
