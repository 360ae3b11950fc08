#!/bin/sh
# tests/book/too_large.sh: a book larger than any range of memory the inspector's process can
# have: tolvar-book names it in an error and exits 1, with nothing on stdout.
#   too_large.sh FOLDER SIZE LIMIT_KB PROGRAM [ARGS...]
# FOLDER is made anew and holds a mailbox whose standard book is a sparse file of SIZE bytes
# (no disk taken); LIMIT_KB, unless 0, caps the process's address space (ulimit -v) below it,
# since a 64-bit process would otherwise be given a block of any size.
set -u
folder=$1 size=$2 limit=$3
shift 3
rm -rf "$folder"
mkdir -p "$folder"
printf '[Property]\r\nAddressFile=*\r\n' >"$folder/Mailbox.ini"
truncate -s "$size" "$folder/Address" || exit 1
status=0
(
    [ "$limit" = 0 ] || ulimit -v "$limit"
    exec "$@" dump "$folder" >"$folder/out.txt" 2>"$folder/err.txt"
) || status=$?
rm -f "$folder/Address"
if [ "$status" != 1 ] || [ -s "$folder/out.txt" ] ||
   ! grep -q "Address: too large to be read into memory" "$folder/err.txt"; then
    echo "too_large.sh: exit $status, stdout:" >&2
    cat "$folder/out.txt" >&2
    echo "stderr:" >&2
    cat "$folder/err.txt" >&2
    exit 1
fi
echo "passed: $(cat "$folder/err.txt")"
