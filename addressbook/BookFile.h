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
#include <utility>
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
// through and holds a character of three bytes or more (ShiftJisConversion::IsUtf8Book): those
// are converted, the mark left out, so that the lines are Shift_JIS all the same. A book
// without a mark reads the same either way until its first byte of 0x80 or more; at the read
// that brings one, it and the rest of the content are converted ahead for as long as they are
// UTF-8, and then read on converted or, the conversion dropped, as they are.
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
    // The lines (numbered from 1) of a converted book in which a character became ？ (what code
    // page 932 lacks, or ill-formed bytes: ShiftJisConversion), each once, as far as the lines
    // have been read; none for a Shift_JIS book.
    const std::vector<std::size_t>& SubstitutedLines() const { return m_substitutedLines; }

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
            m_lineFeeds += count;
        }
    }

private:
    // The next read into a block of store's, cut before its first 0x1A (which ends the
    // reading); false when it brings no byte. The last read's block is given back first
    // unless a line was kept in it.
    bool Fill(EntryStore& store);
    // Looks for a byte order mark: the reads of the content start after it.
    void Start();
    // Bytes from the file, or from the memory given to OpenMemory (at most a read's size), at
    // most max; 0 at the end.
    std::size_t ReadSource(char* into, std::size_t max);
    // The reading of the source goes on at offset (from its first byte).
    void SeekSource(std::size_t offset);
    // The next read of a converted book, into block, of room bytes.
    std::size_t ReadConverted(char* block, std::size_t room);
    // Whether a book without a mark, whose read of size bytes at read, from the source's offset
    // readAt, is the first with a byte of 0x80 or more, is UTF-8: the read and the rest of the
    // content are converted into blocks of store's (m_converted), for as long as they are
    // UTF-8. When they are not, the blocks are given back and the source goes on after the read.
    bool ConvertedAhead(EntryStore& store, const char* read, std::size_t size, std::size_t readAt);
    // The line that starts at m_pos and runs past the end of the last read, into m_spanning,
    // a last CR before its LF dropped.
    void ReadSpanning(EntryStore& store);
    // The lines of the ？ of the conversion that the last read holds.
    void NoteSubstitutes();

    std::FILE* m_file = nullptr;
    std::string_view m_memory;          // from OpenMemory: all the bytes
    std::size_t m_sourceAt = 0;         // the source's next byte
    std::size_t m_blockSize = READ_BLOCK;
    bool m_started = false;
    BookEncoding m_encoding = BOOK_SHIFT_JIS;
    // A book without a mark is Shift_JIS or UTF-8 alike until its first byte of 0x80 or more.
    bool m_settled = false;
    // A converted book's conversion, and the bytes taken from the source for it, not yet
    // converted.
    std::optional<ShiftJisConversion> m_conversion;
    std::string m_ahead;
    std::size_t m_aheadAt = 0;
    bool m_sourceEnded = false;         // the source has no byte more for m_ahead
    // A UTF-8 book without a mark: all of its content, converted, to be read block by block.
    std::vector<std::pair<char*, std::size_t>> m_converted;
    std::size_t m_convertedAt = 0;
    bool m_allConverted = false;
    // Where the content's reads stand: the offset of the last one's first byte and of the
    // next one's, and the LFs of the lines read whole (those of the reads before the last).
    std::size_t m_readStart = 0;
    std::size_t m_nextRead = 0;
    std::size_t m_lineFeeds = 0;
    std::vector<std::size_t> m_substitutedLines;
    std::size_t m_substitutesNoted = 0;     // of the conversion's
    char* m_block = nullptr;            // the last read, in a block of the store's
    bool m_kept = false;                // a line was kept in it
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_ended = false;               // no read follows: end of file, a read error, or 0x1A
    std::string m_spanning;             // a line gathered from more than one read

    static const std::size_t SCAN_BATCH = 256;
    LineScan m_lines[SCAN_BATCH];
};
