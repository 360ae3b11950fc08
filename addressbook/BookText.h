// addressbook/BookText.h: a book's bytes as the loader reads them: the content up to its first
// 0x1A, its encoding settled once, a UTF-8 or UTF-16 book turned into Shift_JIS over its own
// bytes, and the lines cut from that one block by the rules of a text-mode stream.
#pragma once
#include "addressbook/BookFile.h"
#include "addressbook/LineScan.h"
#include "addressbook/UnicodeText.h"
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

struct BookText
{
    BookBytes content;                              // Shift_JIS, in a block of the store's
    BookEncoding encoding = BOOK_SHIFT_JIS;         // what the bytes were read as
    // The lines (numbered from 1) of a converted book in which a character became ？ (what
    // code page 932 lacks, or ill-formed bytes: ConvertToShiftJis), each once.
    std::vector<std::size_t> substitutedLines;
};

// The bytes are Shift_JIS as they are, but for a book that starts with a byte order mark of
// UTF-8 or UTF-16, read in that encoding, and one without a mark whose content is a UTF-8 book
// (IsUtf8Book): those are converted, the mark left out. The content ends at the first 0x1A
// (U+001A in UTF-16, whose other characters may hold that byte). A conversion that needs more
// room than the bytes had (ill-formed bytes, each ？ two bytes for one) goes on in a block of
// its own, which replaces theirs: BOOK_TOO_LARGE, with text unchanged, when none can be had.
BookReading SettleBookText(BookBytes bytes, EntryStore& store, BookText& text);

// Hands every line of content, in order, to sink(line, size, colon): the size bytes at line,
// without the line break, and the offset of the line's first colon (npos for none). CR LF
// reads as LF, a CR not followed by LF stays in the line, the last line counts without a line
// break, and lines have no length limit. The bytes of each line and the one before it (the
// previous line's LF, or the block's spare byte) are the sink's to write and keep. The lines
// are scanned a batch at a time (ScanLines) and taken in a loop that keeps its place in
// registers.
template <typename Sink>
void ForEachLine(BookBytes content, Sink&& sink)
{
    const std::size_t BATCH = 256;
    LineScan lines[BATCH];
    char* start = content.data;
    std::size_t left = content.size;
    for (;;) {
        const std::size_t count = ScanLines(start, left, lines, BATCH);
        if (count == 0)
            break;
        std::size_t at = 0;
        for (const LineScan* scan = lines; scan != lines + count; ++scan) {
            const std::size_t lineFeed = scan->lineFeed;
            std::size_t size = lineFeed - at;
            // The colon, never the CR, lies before the LF, so it stays inside the line.
            const std::size_t colon = scan->colon != lineFeed ? scan->colon - at : std::string_view::npos;
            if (size > 0 && start[lineFeed - 1] == '\r')
                --size;
            sink(start + at, size, colon);
            at = lineFeed + 1;
        }
        start += at;
        left -= at;
    }
    // The content ends inside the last line: it counts without a line break, a last CR and all.
    if (left > 0) {
        const void* colon = std::memchr(start, ':', left);
        sink(start, left, colon ? std::size_t(static_cast<const char*>(colon) - start) : std::string_view::npos);
    }
}
