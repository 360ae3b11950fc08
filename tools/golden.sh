#!/bin/sh
# tools/golden.sh: checks outputs against golden files for the tolvar-book tests, and shows
# how a test host's report differs from its transcript.
#   golden.sh output GOLDEN PROGRAM ARGS...   PROGRAM exits 0 and its stdout equals GOLDEN, byte
#                                             for byte
#   golden.sh usage PROGRAM ARGS...           PROGRAM exits 2, prints nothing on stdout and a
#                                             usage text on stderr
#   golden.sh transcript TRANSCRIPT REPORT    the host's report REPORT, which the host's check
#                                             (Tamsel.exe --check) found to differ from
#                                             TRANSCRIPT, against the transcript; exits 1
# A difference is shown as a diff -u, - expected, + got. With TOLVAR_UPDATE_GOLDEN=1 in the
# environment a differing golden file is rewritten instead, and golden.sh exits 0 (read the
# diff before committing it): an output whole, a transcript only in its expected lines, its
# steps and comments kept.
set -u

usage() {
    echo "usage: golden.sh output GOLDEN PROGRAM [ARGS...]" >&2
    echo "       golden.sh usage PROGRAM [ARGS...]" >&2
    echo "       golden.sh transcript TRANSCRIPT REPORT" >&2
    exit 2
}

updating() {
    [ "${TOLVAR_UPDATE_GOLDEN:-}" = 1 ]
}

# diff -u with control bytes in caret notation (^I a tab, ^M a CR) and each line's end
# marked by "$", so that invisible differences show; other bytes pass as they are.
visible_diff() {
    diff -u --label "$3" --label "$4" "$1" "$2" | LC_ALL=C awk '
        BEGIN { for (i = 1; i < 32; i++) caret[sprintf("%c", i)] = "^" sprintf("%c", i + 64) }
        {
            out = ""
            for (i = 1; i <= length($0); i++) {
                c = substr($0, i, 1)
                out = out ((c in caret) ? caret[c] : c)
            }
            print out "$"
        }'
}

# The expected lines of a transcript: every line but comments and blank lines.
expected_lines() {
    LC_ALL=C awk '!/^#/ && !/^[ \t]*$/' "$1"
}

# The transcript with its expected lines replaced by the report's. Both are cut into blocks
# at their step lines ("> ..."), the N-th step of the report being the echo of the N-th of
# the transcript. In each block the comments and blank lines stay in place, and the report's
# lines stand where the block's first expected line stood (after the step when it had none;
# before the first step, at the end of the opening comments). Fails when the steps differ.
rewritten_transcript() {
    LC_ALL=C awk -v report="$2" '
        function is_step(line) { return substr(line, 1, 2) == "> " }
        function is_kept(line) { return line ~ /^#/ || line ~ /^[ \t]*$/ }
        function flush(   i, placed) {
            if (block_index > 0) print block_step
            placed = 0
            if (!has_expected && block_index > 0) { emit(block_index); placed = 1 }
            for (i = 1; i <= block_lines; i++) {
                if (is_kept(lines[i])) print lines[i]
                else if (!placed) { emit(block_index); placed = 1 }
            }
            if (!placed) emit(block_index)
            block_lines = 0; has_expected = 0
        }
        function emit(k,   i) { for (i = 1; i <= got_count[k]; i++) print got[k, i] }
        BEGIN {
            steps = 0
            while ((getline line < report) > 0) {
                if (is_step(line)) { steps++; echo[steps] = line; continue }
                got[steps, ++got_count[steps]] = line
            }
            block_index = 0; block_lines = 0; has_expected = 0
        }
        is_step($0) {
            flush()
            block_index++; block_step = $0
            # A run cut short leaves the steps it never reached with nothing expected.
            if (block_index <= steps && echo[block_index] != $0) {
                printf "step %d of the report is \"%s\", of the transcript \"%s\"\n", \
                    block_index, echo[block_index], $0 > "/dev/stderr"
                failed = 1; exit 1
            }
            next
        }
        {
            lines[++block_lines] = $0
            if (!is_kept($0)) has_expected = 1
        }
        END {
            if (failed) exit 1
            flush()
            if (steps > block_index) {
                printf "the report has %d steps, the transcript %d\n", steps, block_index > "/dev/stderr"
                exit 1
            }
        }' "$1"
}

# Whether the report differs is the host's word; this only shows how.
show_transcript_difference() {
    transcript=$1 report=$2
    [ -f "$report" ] || { echo "no report $report"; exit 1; }
    expected=$(mktemp) rewritten=$(mktemp)
    trap 'rm -f "$expected" "$rewritten"' EXIT
    if rewritten_transcript "$transcript" "$report" >"$rewritten"; then
        if updating; then
            cat "$rewritten" >"$transcript"
            echo "updated $transcript"
            exit 0
        fi
        echo "the report differs from $transcript (- expected, + got):"
        diff -u --label "$transcript" --label report "$transcript" "$rewritten"
    else
        echo "the report's steps are not the transcript's (- expected lines, + report):"
        expected_lines "$transcript" >"$expected"
        diff -u --label "$transcript" --label report "$expected" "$report"
    fi
    exit 1
}

compare_output() {
    golden=$1
    shift
    out=$(mktemp) err=$(mktemp)
    trap 'rm -f "$out" "$err"' EXIT
    "$@" >"$out" 2>"$err"
    rc=$?
    if [ "$rc" -ne 0 ]; then
        echo "exit $rc"; cat "$err"
        exit 1
    fi
    if cmp -s "$golden" "$out"; then
        exit 0
    fi
    if updating; then
        cat "$out" >"$golden"
        echo "updated $golden"
        exit 0
    fi
    echo "output differs from $golden (- expected, + got; control bytes as ^X, line ends as \$):"
    visible_diff "$golden" "$out" "$golden" output
    exit 1
}

check_usage() {
    out=$(mktemp) err=$(mktemp)
    trap 'rm -f "$out" "$err"' EXIT
    "$@" >"$out" 2>"$err"
    rc=$?
    if [ "$rc" -ne 2 ] || [ -s "$out" ] || ! grep -q '^usage:' "$err"; then
        echo "expected exit 2 with a usage text; got exit $rc"
        echo "--- stdout"; cat "$out"; echo "--- stderr"; cat "$err"
        exit 1
    fi
    exit 0
}

[ $# -ge 2 ] || usage
mode=$1
shift
case $mode in
output) [ $# -ge 2 ] || usage; compare_output "$@" ;;
usage) check_usage "$@" ;;
transcript) [ $# -eq 2 ] || usage; show_transcript_difference "$@" ;;
*) usage ;;
esac
