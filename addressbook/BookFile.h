// addressbook/BookFile.h: an address book file read line by line, by the rules of a
// text-mode stream, with no locale and no code conversion.
#pragma once
#include "addressbook/LineScan.h"
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// CR LF reads as LF, a CR not followed by LF stays in the line, byte 0x1A ends the content,
// the last line counts without a line break, and lines have no length limit. The file is
// opened for reading only and not locked against other readers or writers. The content comes
// in reads of at most READ_BLOCK bytes; a line, or a CR LF, may span any number of them.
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
    // Reads bytes as the content of a book file, handed to the line reader in reads of
    // blockSize bytes (the last one shorter), as a file's reads hand it over: the same lines
    // come out. The bytes are not copied and must outlive the reading; blockSize 0 counts as 1.
    // With COPIED_READS each read is copied into a block of the reader's own, as a file's
    // reads come into one, so that its lines may be written and kept (TakeRead).
    enum MemoryReads { VIEWED_READS, COPIED_READS };
    void OpenMemory(std::string_view bytes, std::size_t blockSize = READ_BLOCK,
                    MemoryReads reads = VIEWED_READS);
    void Close();
    // False once the content has ended (or a read failed) and no byte was left for a line.
    bool ReadLine(std::string& line);
    // The same line as a view, copied nowhere when it lies within one read: into the last read
    // (the reader's buffer, or the bytes given to OpenMemory), or into a buffer of the reader's
    // own for a line that spans reads. Valid until the next ReadLine, Open, OpenMemory or Close.
    bool ReadLine(std::string_view& line);
    // The same line found by ScanLines, with the offset of its first colon in colon (npos for a
    // line without one): one pass over the bytes instead of two. The lines of a read are
    // scanned a batch at a time, and each comes inline from its batch.
    bool ReadLine(std::string_view& line, std::size_t& colon)
    {
        if (m_nextLine == m_lineCount)
            return ReadLineAndScan(line, colon);
        const LineScan& scan = m_lines[m_nextLine++];
        const char* start = m_block + m_pos;
        std::size_t length = std::size_t(m_scanned + scan.lineFeed - start);
        // The colon, never the CR, lies before the LF, so it stays inside the line.
        colon = scan.colon != scan.lineFeed ? std::size_t(m_scanned + scan.colon - start)
                                            : std::string_view::npos;
        m_pos += length + 1;
        if (length > 0 && start[length - 1] == '\r')
            --length;
        line = std::string_view(start, length);
        return true;
    }

    // Whether the reads come into blocks of the reader's own (a file's, or OpenMemory's with
    // COPIED_READS): a line that ReadEveryLine gives as within its read may then be written,
    // its bytes and the one before it (the previous line's LF, or a spare byte at the block's
    // start), once the caller holds the read's block (TakeRead).
    bool ReadsOwned() const { return m_readsOwned; }
    // The last read's block, for the caller to keep with whatever it writes there; null when it
    // was taken already. The reading goes on in it, and the next read comes into a new block.
    std::unique_ptr<char[]> TakeRead() { return std::move(m_owned); }
    bool ReadTaken() const { return !m_owned; }

    // Hands every line that is left to sink(line, colon, withinRead), as ReadLine(line, colon)
    // would give them one by one, until the content ends; withinRead is false for a line
    // gathered from more than one read. The lines of a batch are taken in a loop of their own
    // that keeps its place in registers; sink must not read from this file.
    template <typename Sink>
    void ReadEveryLine(Sink&& sink)
    {
        for (;;) {
            const LineScan* scan = m_lines + m_nextLine;
            const LineScan* const last = m_lines + m_lineCount;
            // A batch lies in the last read, from m_scanned on; without one, m_scanned may be
            // left from an earlier read.
            const char* const scanned = scan != last ? m_scanned : m_block + m_pos;
            // The line's start as an offset from scanned, as the scan's offsets are.
            std::size_t at = std::size_t(m_block + m_pos - scanned);
            for (; scan != last; ++scan) {
                const std::size_t lineFeed = scan->lineFeed;
                const char* const start = scanned + at;
                std::size_t length = lineFeed - at;
                // The colon, never the CR, lies before the LF, so it stays inside the line.
                const std::size_t colon = scan->colon != lineFeed ? scan->colon - at : std::string_view::npos;
                if (length > 0 && start[length - 1] == '\r')
                    --length;
                sink(std::string_view(start, length), colon, true);
                at = lineFeed + 1;
            }
            m_pos = std::size_t(scanned + at - m_block);
            std::string_view line;
            std::size_t colon;
            if (!ReadLineAndScan(line, colon))
                return;
            sink(line, colon, line.data() != m_spanning.data());
        }
    }

private:
    // The next read, cut before its first 0x1A (which ends the reading); false when it brings
    // no byte.
    bool Fill();
    // ReadLine with colon once the batch is used up: the next batch, from the next read if need
    // be, or a line that runs past the read's end.
    bool ReadLineAndScan(std::string_view& line, std::size_t& colon);
    // Drops the batch: the reading has moved on by other means.
    void DropScan() { m_nextLine = m_lineCount = 0; }
    // The rest of the line that starts at m_pos and runs past the end of the last read.
    void ReadSpanning(std::string_view& line);
    // Where the next read goes: m_owned, allocated anew when it was taken.
    char* ReadBlock();

    std::FILE* m_file = nullptr;
    std::string_view m_memory;          // from OpenMemory: the bytes not yet read
    std::size_t m_blockSize = READ_BLOCK;
    // A block for the reads, its first byte spare, so that every line in it has a byte before
    // it; allocated at the first read, and anew after one whose block was taken.
    std::unique_ptr<char[]> m_owned;
    std::size_t m_ownedSize = 0;        // what a read may bring into it
    bool m_readsOwned = false;
    const char* m_block = nullptr;      // the last read: in m_owned, or a piece of m_memory
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_ended = false;               // no read follows: end of file, a read error, or 0x1A
    std::string m_spanning;             // a line gathered from more than one read

    static const std::size_t SCAN_BATCH = 256;
    LineScan m_lines[SCAN_BATCH];       // the batch: the next lines from m_scanned on
    const char* m_scanned = nullptr;
    std::size_t m_nextLine = 0;
    std::size_t m_lineCount = 0;
};
