// addressbook/BookFile.h: an address book file read line by line, by the rules of a
// text-mode stream, with no locale, into blocks the entry store lends; a book in UTF-8 or UTF-16
// is turned into Shift_JIS on the way.
#pragma once
#include "addressbook/LineScan.h"
#include "addressbook/UnicodeText.h"
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class EntryStore;

// CR LF reads as LF, a CR not followed by LF stays in the line, byte 0x1A ends the content,
// the last line counts without a line break, and lines have no length limit. The file is
// opened for reading only and not locked against other readers or writers. The content comes
// in reads of at most a block's size, each into a block that the store given to ReadEveryLine
// lends, with a spare byte before it; a line, or a CR LF, may span any number of reads.
//
// The bytes are Shift_JIS as they are, but for a book that starts with a byte order mark of
// UTF-8 or UTF-16, read in that encoding, and one without a mark that is valid UTF-8 all
// through and holds a character of three bytes or more (Utf8Check): those are converted
// (ShiftJisConversion), the mark left out, so that the lines are Shift_JIS all the same. Until
// a byte of 0x80 or more comes the two readings agree, so the reads go on as they are; at the
// first such read that may still be UTF-8 the rest of the content is read ahead and checked.
class BookFile
{
public:
    static const std::size_t READ_BLOCK = 64 * 1024;

    BookFile() = default;
    BookFile(const BookFile&) = delete;
    BookFile& operator=(const BookFile&) = delete;
    ~BookFile() { Close(); }

    // False for a missing file, a folder, a device or a pipe (OpenDiskFileForReading), or one
    // that cannot be read.
    bool Open(const std::string& path);
    // Reads bytes as the content of a book file, in reads of blockSize bytes (the last one
    // shorter), each copied into a block as a file's read comes into one: the same lines come
    // out, in the same way. The bytes must outlive the reading; blockSize 0 counts as 1.
    void OpenMemory(std::string_view bytes, std::size_t blockSize = READ_BLOCK);
    void Close();

    // What the book was read as, once ReadEveryLine has run.
    BookEncoding Encoding() const { return m_encoding; }
    // The lines of a converted book in which a character became ？ (ShiftJisConversion): none
    // for a Shift_JIS book.
    std::vector<std::size_t> SubstitutedLines() const
    {
        return m_conversion ? m_conversion->SubstitutedLines() : std::vector<std::size_t>();
    }

    // Hands every line, in order, to sink(line, size, colon, inBlock) until the content ends:
    // the size bytes at line, without the line break, and the offset of the line's first colon
    // (npos for none). inBlock: the line lies in the read's block, so its bytes and the one
    // before it (the previous line's LF, or the block's spare byte) are the caller's to write
    // and may be kept where they are; otherwise it was gathered from more than one read into a
    // buffer of the reader's own, valid during the call. sink returns whether it kept the line,
    // which only a line inBlock may be: the reads come into blocks store lends, and a block in
    // which no line was kept is given back once read, the others lasting as long as store. The
    // lines of a read are scanned a batch at a time (ScanLines) and taken in a loop of their
    // own that keeps its place in registers.
    template <typename Sink>
    void ReadEveryLine(EntryStore& store, Sink&& sink)
    {
        while (m_pos != m_end || Fill(store)) {
            char* const start = m_block + m_pos;
            const std::size_t count = ScanLines(start, m_end - m_pos, m_lines, SCAN_BATCH);
            if (count == 0) {
                ReadSpanning(store);
                sink(m_spanning.data(), m_spanning.size(), m_spanning.find(':'), false);
                continue;
            }
            bool kept = false;
            std::size_t at = 0;
            for (const LineScan* scan = m_lines; scan != m_lines + count; ++scan) {
                const std::size_t lineFeed = scan->lineFeed;
                std::size_t size = lineFeed - at;
                // The colon, never the CR, lies before the LF, so it stays inside the line.
                const std::size_t colon = scan->colon != lineFeed ? scan->colon - at : std::string_view::npos;
                if (size > 0 && start[lineFeed - 1] == '\r')
                    --size;
                kept |= sink(start + at, size, colon, true);
                at = lineFeed + 1;
            }
            m_pos += at;
            m_kept = m_kept || kept;
        }
    }

private:
    // The next read into a block of store's, cut before its first 0x1A (which ends the
    // reading); false when it brings no byte. The last read's block is given back first
    // unless a line was kept in it.
    bool Fill(EntryStore& store);
    // The first bytes of the content, read ahead far enough to see a byte order mark.
    void Start();
    // Bytes from the file or the memory given to OpenMemory, at most max (for memory, at most
    // a read's size); 0 at the end, after which m_sourceEnded is set.
    std::size_t ReadSource(char* into, std::size_t max);
    // The size of the next read of the content as it is: from what was read ahead, else from
    // the source; and that read.
    std::size_t NextReadSize() const;
    std::size_t ReadAsItIs(char* into, std::size_t size);
    // The next read of a converted book, into block, of room bytes.
    std::size_t ReadConverted(char* block, std::size_t room);
    // Settles whether a book without a mark is UTF-8 at its first read that may be: the read
    // and the rest of the content go into m_ahead, as far as they may still be UTF-8, to be
    // read again, converted or as they are.
    void SettleUtf8(const char* read, std::size_t size);
    // The line that starts at m_pos and runs past the end of the last read, into m_spanning,
    // a last CR before its LF dropped.
    void ReadSpanning(EntryStore& store);

    std::FILE* m_file = nullptr;
    std::string_view m_memory;          // from OpenMemory: the bytes not yet read
    bool m_sourceEnded = false;         // no byte comes from either any more
    std::size_t m_blockSize = READ_BLOCK;
    bool m_started = false;
    BookEncoding m_encoding = BOOK_SHIFT_JIS;
    bool m_settled = false;             // the encoding is known, not only so far
    Utf8Check m_check;                  // of a book without a mark, until it is settled
    std::string m_ahead;                // bytes read from the source, not yet taken
    std::size_t m_aheadAt = 0;
    std::optional<ShiftJisConversion> m_conversion;
    char* m_block = nullptr;            // the last read, in a block of the store's
    bool m_kept = false;                // a line was kept in it
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_ended = false;               // no read follows: end of file, a read error, or 0x1A
    std::string m_spanning;             // a line gathered from more than one read

    static const std::size_t SCAN_BATCH = 256;
    LineScan m_lines[SCAN_BATCH];
};
