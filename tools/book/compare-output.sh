#!/bin/sh
# tools/book/compare-output.sh: runs a program and checks what it reports.
#   compare-output.sh GOLDEN PROGRAM ARGS...   exit 0 and stdout equal to GOLDEN, byte for byte
#   compare-output.sh usage PROGRAM ARGS...    exit 2, nothing on stdout, a usage text on stderr
expected=$1
shift
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
"$@" >"$out" 2>"$err"
rc=$?
if [ "$expected" = usage ]; then
    if [ "$rc" -ne 2 ] || [ -s "$out" ] || ! grep -q '^usage:' "$err"; then
        echo "expected exit 2 with a usage text; got exit $rc"
        echo "--- stdout"; cat "$out"; echo "--- stderr"; cat "$err"
        exit 1
    fi
    exit 0
fi
if [ "$rc" -ne 0 ]; then
    echo "exit $rc"; cat "$err"
    exit 1
fi
if ! cmp -s "$expected" "$out"; then
    echo "output differs from $expected (- expected, + got; cat -A notation):"
    diff -u "$expected" "$out" | cat -A
    exit 1
fi
