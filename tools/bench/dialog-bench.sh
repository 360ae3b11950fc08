#!/usr/bin/env bash
# tools/bench/dialog-bench.sh: the dialog's cost on a large mailbox against a small one, in the
# real Tolvar.dll inside the test host under Wine.
#   tools/bench/dialog-bench.sh [REPEATS] [large] [classic]   (default 5; the build in build/win32)
# The mailboxes have the same shape: a group "Big" first, then small groups. The large one has
# 100,000 entries (Big 50,000, then 300 groups of about 167), or with `large` 1,000,000 (Big
# 500,000, then 3,000 groups); the small one 100 (Big 50, then 5 groups of 10). An action that
# moves rows (adds, drops, deletes, tab switches and OK over them) is compared with the same
# action moving the same rows: on the small mailbox with the large one's Big in place of its
# own (marked * in the table). A book of groups nested 500 deep (5,000 with `large`), its
# entries in the innermost, is compared with a book of one group and with one 20 deep, whose
# tree scrolls both ways as the deep one's does. One script of actions runs
# on each, REPEATS times over, in the same run; the host times every step inside its own
# process (--times: from the step's start to its end and the repaint after it). The tables
# give the median of each action at both sizes and their ratio; the goal is a ratio of at most
# 2. The peak working set the large mailbox adds is compared with the size of its book file,
# the goal at most 1.5 times; so is that of the large mailbox in UTF-8 (its names led by 山田),
# which runs the same script. The last line names what misses a goal.
# With `classic` Wine draws without its theme: under the theme each repaint of a scroll bar
# costs several milliseconds, and the large books show scroll bars that the small ones never
# do, so the classic look tells how much of a ratio is that.
# TOLVAR_BUILD names another build folder than build/win32.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${TOLVAR_BUILD:-$top/build/win32}
host=$build/tools/host/Tamsel.exe
plugin=$build/plugin/Tolvar.dll
repeats=${1:-5}
size=${2:-}
look=${3:-}
if [ "$size" = classic ]; then size=$look look=classic; fi
GOAL=2
MEMORY_GOAL=1.5
case $size in
large) big=500000 groups=3000 rest=500000 label=1,000,000 bigLabel=500,000 depth=5000 ;;
"") big=50000 groups=300 rest=50000 label=100,000 bigLabel=50,000 depth=500 ;;
*) echo "dialog-bench: no size $size (large, or none)" >&2; exit 2 ;;
esac
case $look in
classic) export TOLVAR_WINE_THEME=none; lookLabel=", Wine's theme off" ;;
"") lookLabel= ;;
*) echo "dialog-bench: no look $look (classic, or none)" >&2; exit 2 ;;
esac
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

# make_utf8 FOLDER SOURCE: SOURCE's mailbox as today's editors save it: its book in UTF-8
# without a mark, each entry's name led by 山田, so that the book is read as UTF-8 and
# converted; every search text of the script still finds what it finds in SOURCE.
make_utf8() {
    mkdir -p "$1"
    cp "$2/Mailbox.ini" "$1/Mailbox.ini"
    LC_ALL=C sed '/^Group /b; /^End group/b; s/^/\xe5\xb1\xb1\xe7\x94\xb0/' "$2/Address" >"$1/Address"
}

# make_deep FOLDER DEPTH: DEPTH groups, each inside the one before; the innermost holds
# "deep-a", "other" and "deep-b".
make_deep() {
    local folder=$1
    mkdir -p "$folder"
    printf '[Property]\r\nAddressFile=*\r\n' >"$folder/Mailbox.ini"
    awk -v depth="$2" 'BEGIN {
        ORS = "\r\n"
        for (i = 0; i < depth; i++) printf "Group level%05d\r\n", i
        print "deep-a:deep-a@example.jp"
        print "other:other@example.jp"
        print "deep-b:deep-b@example.jp"
        for (i = 0; i < depth; i++) print "End group"
    }' >"$folder/Address"
}

# step LABEL STEP: STEP goes to the script being written ($script) and LABEL beside it
# ($labels): "-" for a step that is not measured. Labels are the table's rows; a label that
# ends in " *" is an action that moves rows. The writers below name the two files.
step() { echo "> $2" >>"$script"; echo "$1" >>"$labels"; }

# write_script SCRIPT LABELS: the actions on the large and the small mailbox.
write_script() {
    local script=$1 labels=$2
    : >"$script" >"$labels"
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
        step "add 1,000 rows *" "click IDC_ADD"
        step "switch to the empty Cc tab" "select-tab 1"
        # Every row selected as a user selects them from the keyboard: Home, then Shift+End
        # (Home moves the anchor to the first row; the search left it on another). The list
        # view takes time a row for it (under half what selecting every row by message
        # takes), and the time is that step's, not the Add's.
        step - "focus IDC_ENTRY_LIST"
        step - "key HOME"
        step - "key shift+END"
        step "add all rows of the big group *" "click IDC_ADD"
        step - "selection IDC_RECIPIENT_LIST"
        step - "memory"
        step "switch to the To tab, 1,000 rows *" "select-tab 0"
        step "switch to the Cc tab, all rows *" "select-tab 1"
        step - "select-rows IDC_RECIPIENT_LIST 0-499"
        step "delete 500 recipients *" "click IDC_DELETE"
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
        step "drop 1,000 dragged rows *" "dialog-release IDC_RECIPIENT_LIST"
        step - "selection IDC_RECIPIENT_LIST"
        # OK writes the recipients into the host's fields, and its cost follows their number:
        # 1,000 here, 50 in the next row.
        step "OK with 1,000 recipients *" "ok"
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

# write_deep_script SCRIPT LABELS DEPTH: search and Next in the innermost group of a book
# DEPTH groups deep, each in a dialog just opened (its tree all collapsed), then the group
# chosen in the tree.
write_deep_script() {
    local script=$1 labels=$2 path=0
    for ((i = 0; i < $3; i++)); do path=$path/0; done
    : >"$script" >"$labels"
    for ((r = 0; r < repeats; r++)); do
        step - "open-dialog"
        step - "settext IDC_SEARCH_EDIT deep-"
        step "search, hit in the deepest group" "click IDC_SEARCH"
        step "next, in the deepest group" "click IDC_NEXT"
        step - "select-tree 0"
        step "select the deepest group" "select-tree $path"
        step - "cancel"
    done
}

# run_host MAILBOX REPORT [SCRIPT]: SCRIPT (default bench.transcript) in a Wine virtual
# desktop, where hiding a window costs no wait, in a Wine session of its own; Wine's output goes
# beside REPORT (small.report: small-wine.log). Fails when the host wrote no report.
. "$top/tools/wine-session.sh"
run_host() {
    wine_host_run TolvarBench "$1" "$2" "${2%.*}-wine.log" "$host" "$plugin" \
        --script "Z:${3:-$work/bench.transcript}" --times --watchdog 600000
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
make_mailbox "$work/rows" "$big" 5 50
make_mailbox "$work/large" "$big" "$groups" "$rest"
make_utf8 "$work/large_utf8" "$work/large"
make_deep "$work/one" 1
make_deep "$work/deep" "$depth"
make_deep "$work/twenty" 20
write_script "$work/bench.transcript" "$work/labels.txt"
write_deep_script "$work/one.transcript" "$work/one-labels.txt" 1
write_deep_script "$work/deep.transcript" "$work/deep-labels.txt" "$depth"
write_deep_script "$work/twenty.transcript" "$work/twenty-labels.txt" 20
for mailbox in small rows large large_utf8; do
    run_host "$work/$mailbox" "$work/$mailbox.report"
    times "$work/labels.txt" "$work/$mailbox.report" >"$work/$mailbox.times"
done
for mailbox in one twenty deep; do
    run_host "$work/$mailbox" "$work/$mailbox.report" "$work/$mailbox.transcript"
    times "$work/$mailbox-labels.txt" "$work/$mailbox.report" >"$work/$mailbox.times"
done
book=$(stat -c %s "$work/large/Address")
utf8_book=$(stat -c %s "$work/large_utf8/Address")

# table SMALL-TITLE LARGE-TITLE SMALL ROWS LARGE: the medians of each action, in the order of
# the first file; an action marked * takes its small figure from ROWS. The actions over the
# goal go to over.txt.
table() {
    local title1=$1 title2=$2 i=0 file
    shift 2
    for file; do
        i=$((i + 1))
        awk -v size="$i" '{ print size "\t" $0 }' "$file"
    done | awk -F '\t' -v goal="$GOAL" -v smallTitle="$title1" -v largeTitle="$title2" '
        function median(list, n,    i, j, t) {
            for (i = 2; i <= n; i++)
                for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
            return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
        }
        { size = $1; l = $2
          if (!((l, size) in count)) { if (size == 1) order[++labels] = l }
          n = ++count[l, size]; value[l, size, n] = $3 }
        END {
            printf "%-42s %10s %10s %7s\n", "action", smallTitle, largeTitle, "ratio"
            for (i = 1; i <= labels; i++) {
                l = order[i]
                from[1] = l ~ / \*$/ ? 2 : 1
                from[2] = 3
                for (s = 1; s <= 2; s++) {
                    n = count[l, from[s]]; delete list
                    for (k = 1; k <= n; k++) list[k] = value[l, from[s], k]
                    m[s] = n ? median(list, n) : -1
                }
                ratio = m[1] > 0 ? m[2] / m[1] : 0
                printf "%-42s %10.1f %10.1f %7.1f\n", l, m[1], m[2], ratio
                if (m[1] < 0 || m[2] < 0) print l " (not measured)" > "/dev/stderr"
                else if (ratio > goal) print l > "/dev/stderr"
            }
        }' 2>>"$work/over.txt"
}
: >"$work/over.txt"
echo "dialog actions, median of $repeats, in ms (the real DLL in the test host under Wine$lookLabel)"
table 100 "$label" "$work/small.times" "$work/rows.times" "$work/large.times"
echo "* at 100: the small mailbox with the large one's Big of $bigLabel rows, the same rows moved"
echo
echo "groups nested $depth deep against one group, median of $repeats, in ms"
table "one" "$depth deep" "$work/one.times" "$work/one.times" "$work/deep.times"
echo
# At 20 levels the tree already scrolls both ways, as it does at $depth: what the deep book
# costs beyond this one is what the depth itself costs.
# This table tells where the deep book's cost lies; the goal is against the one-group book, so
# what it finds over 2 is not listed as a miss.
echo "groups nested $depth deep against 20 deep, median of $repeats, in ms"
cp "$work/over.txt" "$work/over-kept.txt"
table "20 deep" "$depth deep" "$work/twenty.times" "$work/twenty.times" "$work/deep.times"
mv "$work/over-kept.txt" "$work/over.txt"
echo
small_peak=$(peak "$work/small.report")
large_peak=$(peak "$work/large.report")
utf8_peak=$(peak "$work/large_utf8.report")
awk -v s="$small_peak" -v l="$large_peak" -v b="$book" -v u="$utf8_peak" -v ub="$utf8_book" \
    -v goal="$MEMORY_GOAL" 'BEGIN {
    mb = 1048576
    printf "peak working set: %.1f MB with the small mailbox, %.1f MB with the large one\n", s / mb, l / mb
    printf "the large one adds %.1f MB: %.2f times its book of %.1f MB; in all %.2f times the book\n",
        (l - s) / mb, (l - s) / b, b / mb, l / b
    printf "the large one in UTF-8 adds %.1f MB: %.2f times its book of %.1f MB\n",
        (u - s) / mb, (u - s) / ub, ub / mb
    if (s == 0 || l == 0 || u == 0) print "memory (not measured)" > "/dev/stderr"
    else if (l - s > goal * b) print "memory" > "/dev/stderr"
    else if (u - s > goal * ub) print "memory in UTF-8" > "/dev/stderr"
}' 2>>"$work/over.txt"
# listed REPORT STEP ROWS: how many times the recipient list held ROWS rows right after a
# step that begins with STEP. A drag that never started would make the drop's time that of a
# bare release, and a selection that missed rows would make the Add's that of fewer rows.
listed() {
    awk -v step="> $2" -v rows="rows=$3" '/^> / && !/^> selection / { after = index($0, step) == 1 }
        /^selection 2003: / && after && $3 == rows { n++ } END { print n + 0 }' "$1"
}
for size in small:50:50 rows:1000:$big large:1000:$big; do
    IFS=: read -r mailbox dragged all <<<"$size"
    dropped=$(listed "$work/$mailbox.report" dialog-release "$dragged")
    if [ "$dropped" != "$repeats" ]; then
        echo "the drag of the $dragged rows started in $dropped of $repeats runs on the $mailbox mailbox"
        echo "drop 1,000 dragged rows ($mailbox: $dropped of $repeats drags)" >>"$work/over.txt"
    fi
    added=$(listed "$work/$mailbox.report" "click IDC_ADD" "$all")
    if [ "$added" != "$repeats" ]; then
        echo "all $all rows were added in $added of $repeats runs on the $mailbox mailbox"
        echo "add all rows of the big group ($mailbox: $added of $repeats)" >>"$work/over.txt"
    fi
done
over=$(paste -sd ';' "$work/over.txt" | sed 's/^;*//; s/;*$//; s/;;*/, /g')
echo "over the goal (${GOAL}x the time, ${MEMORY_GOAL}x the book): ${over:-none}"
