// addressbook/BookFile.cpp: reads into the store's blocks, converted when the book is UTF-8
// or UTF-16, and lines that span them.
#include "addressbook/BookFile.h"
#include "addressbook/DiskFile.h"
#include "addressbook/EntryStore.h"
#include "base/WordScan.h"
#include <algorithm>
#include <cstring>
#include <memory>

bool BookFile::Open(const std::string& path)
{
    Close();
    // Binary mode: line ends and 0x1A are handled here, the same on every platform. Only a
    // file on a disk opens: a device or a pipe is as missing as a folder, and a file on a disk
    // can be read again from any offset.
    m_file = OpenDiskFileForReading(path);
    m_blockSize = READ_BLOCK;
    return m_file != nullptr;
}

void BookFile::OpenMemory(std::string_view bytes, std::size_t blockSize)
{
    Close();
    m_memory = bytes;
    m_blockSize = blockSize ? blockSize : 1;
}

void BookFile::Close()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_memory = std::string_view();
    m_sourceAt = 0;
    m_started = false;
    m_encoding = BOOK_SHIFT_JIS;
    m_settled = false;
    m_conversion.reset();
    std::string().swap(m_ahead);
    m_aheadAt = 0;
    m_sourceEnded = false;
    m_converted.clear();
    m_convertedAt = 0;
    m_allConverted = false;
    m_readStart = m_nextRead = m_lineFeeds = 0;
    m_substitutedLines.clear();
    m_substitutesNoted = 0;
    m_block = nullptr;
    m_pos = m_end = 0;
    m_ended = false;
}

std::size_t BookFile::ReadSource(char* into, std::size_t max)
{
    std::size_t got;
    if (m_file) {
        // End of file and a read error alike end the source.
        got = std::fread(into, 1, max, m_file);
    } else {
        got = std::min({max, m_blockSize, m_memory.size() - std::min(m_sourceAt, m_memory.size())});
        if (got > 0)
            std::memcpy(into, m_memory.data() + m_sourceAt, got);
    }
    m_sourceAt += got;
    return got;
}

void BookFile::SeekSource(std::size_t offset)
{
    m_sourceAt = offset;
    // A book is far smaller than what a long counts. A failed seek ends the source, as a
    // failed read does.
    if (m_file && std::fseek(m_file, long(offset), SEEK_SET) != 0) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

void BookFile::Start()
{
    m_started = true;
    // A mark is three bytes at most; the reads of a book in memory may be shorter.
    char start[3];
    std::size_t got = 0;
    while (got < sizeof start) {
        const std::size_t read = ReadSource(start + got, sizeof start - got);
        if (read == 0)
            break;
        got += read;
    }
    std::size_t markLength = 0;
    m_encoding = EncodingOfMark(std::string_view(start, got), markLength);
    SeekSource(markLength);
    if (m_encoding != BOOK_SHIFT_JIS) {
        m_settled = true;
        m_conversion.emplace(m_encoding);
    }
}

std::size_t BookFile::ReadConverted(char* block, std::size_t room)
{
    for (;;) {
        // A character takes four bytes at most: fewer left may be the start of one.
        if (m_ahead.size() - m_aheadAt < 4 && !m_sourceEnded) {
            m_ahead.erase(0, m_aheadAt);
            m_aheadAt = 0;
            const std::size_t had = m_ahead.size();
            m_ahead.resize(had + m_blockSize);
            m_ahead.resize(had + ReadSource(&m_ahead[had], m_blockSize));
            m_sourceEnded = m_ahead.size() == had;
            continue;
        }
        std::string_view in(m_ahead.data() + m_aheadAt, m_ahead.size() - m_aheadAt);
        const std::size_t left = in.size();
        const std::size_t written = m_conversion->Convert(in, block, room, m_sourceEnded);
        m_aheadAt += left - in.size();
        if (written > 0 || m_sourceEnded || m_conversion->Ended())
            return written;
    }
}

bool BookFile::ConvertedAhead(EntryStore& store, const char* read, std::size_t size, std::size_t readAt)
{
    // A Shift_JIS book is told at its first character above ASCII, or soon after: the read is
    // converted from there a little first, into room of the stack's.
    {
        ShiftJisConversion first(BOOK_UTF8);
        const char* const high = std::find_if(read, read + size, [](char byte) { return byte & 0x80; });
        const std::size_t FIRST = 64;
        char out[2 * FIRST + 2];
        std::string_view piece(high, std::min(std::size_t(read + size - high), FIRST));
        first.Convert(piece, out, sizeof out, false);
        if (!first.IsWellFormed())
            return false;
    }
    // Before the read the content is ASCII, the same converted or not.
    const std::size_t readEnd = m_sourceAt;
    ShiftJisConversion conversion(BOOK_UTF8, readAt);
    std::string_view piece(read, size);
    std::unique_ptr<char[]> input(new char[m_blockSize + 4]);
    char* block = nullptr;
    std::size_t used = READ_BLOCK;
    // A read cut at a 0x1A is the content's end.
    bool last = m_ended;
    for (;;) {
        if (READ_BLOCK - used < 2) {
            if (block)
                m_converted.emplace_back(block, used);
            block = store.LendBlock(1 + READ_BLOCK) + 1;
            used = 0;
        }
        used += conversion.Convert(piece, block + used, READ_BLOCK - used, last);
        if (!conversion.IsWellFormed() || conversion.Ended() || (last && piece.empty()))
            break;
        if (piece.size() >= 4 || (last && !piece.empty()))
            continue;       // the block ran full
        // What is left is a character cut by the piece's end; the next piece follows it.
        std::memmove(input.get(), piece.data(), piece.size());
        const std::size_t got = ReadSource(input.get() + piece.size(), m_blockSize);
        last = got == 0;
        piece = std::string_view(input.get(), piece.size() + got);
    }
    m_converted.emplace_back(block, used);
    if (conversion.IsUtf8Book()) {
        m_conversion.emplace(std::move(conversion));
        return true;
    }
    // Given back from the last, as the store looks for a block given back.
    for (auto converted = m_converted.rbegin(); converted != m_converted.rend(); ++converted)
        store.GiveBack(converted->first - 1);
    m_converted.clear();
    SeekSource(readEnd);
    return false;
}

void BookFile::NoteSubstitutes()
{
    const std::vector<std::size_t>& substitutes = m_conversion->SubstituteOffsets();
    for (; m_substitutesNoted < substitutes.size() && substitutes[m_substitutesNoted] < m_readStart + m_end;
         ++m_substitutesNoted) {
        const std::size_t at = substitutes[m_substitutesNoted] - m_readStart;
        const std::size_t line = 1 + m_lineFeeds + CountByte(std::string_view(m_block, at), '\n');
        if (m_substitutedLines.empty() || m_substitutedLines.back() != line)
            m_substitutedLines.push_back(line);
    }
}

bool BookFile::Fill(EntryStore& store)
{
    if (m_block && !m_kept)
        store.GiveBack(m_block - 1);
    m_block = nullptr;
    m_kept = false;
    m_pos = m_end = 0;
    if (m_ended)
        return false;
    if (!m_started)
        Start();
    const std::size_t readAt = m_sourceAt;
    if (m_allConverted) {
        if (m_convertedAt < m_converted.size()) {
            m_block = m_converted[m_convertedAt].first;
            m_end = m_converted[m_convertedAt++].second;
        }
    } else if (m_conversion) {
        const std::size_t room = std::max(m_blockSize, std::size_t(2));   // a character's two bytes
        m_block = store.LendBlock(1 + room) + 1;
        m_end = ReadConverted(m_block, room);
    } else {
        // For memory, a block of the read's own size, so that a read past it is the
        // sanitizer's to see.
        const std::size_t size = m_file ? m_blockSize
                                        : std::min(m_blockSize, m_memory.size() - std::min(m_sourceAt, m_memory.size()));
        if (size > 0) {
            m_block = store.LendBlock(1 + size) + 1;
            m_end = ReadSource(m_block, size);
        }
    }
    // A book without a mark reads the same as Shift_JIS and as UTF-8 until its first byte of
    // 0x80 or more, which one pass looks for with the 0x1A that ends the content: that read
    // settles it. A UTF-8 book is converted from there and read from its converted blocks.
    const std::size_t stop = m_settled ? 0 : FindCtrlZOrHighByte(m_block, m_end);
    const bool high = !m_settled && stop < m_end && m_block[stop] != '\x1a';
    if (const void* eof = stop < m_end ? std::memchr(m_block + stop, '\x1a', m_end - stop) : nullptr) {
        m_end = std::size_t(static_cast<const char*>(eof) - m_block);
        m_ended = true;
    }
    if (high) {
        m_settled = true;
        if (ConvertedAhead(store, m_block, m_end, readAt)) {
            m_encoding = BOOK_UTF8;
            m_allConverted = true;
            store.GiveBack(m_block - 1);
            m_block = nullptr;
            m_end = 0;
            m_ended = false;
            return Fill(store);
        }
    }
    if (m_end == 0) {
        m_ended = true;
        if (m_block)
            store.GiveBack(m_block - 1);
        m_block = nullptr;
        return false;
    }
    m_readStart = m_nextRead;
    m_nextRead += m_end;
    if (m_conversion)
        NoteSubstitutes();
    return true;
}

// A CR stays in the line unless it is the line's last byte and an LF follows it; 0x1A is never
// seen here, Fill cuts the content before it.
void BookFile::ReadSpanning(EntryStore& store)
{
    m_spanning.assign(m_block + m_pos, m_end - m_pos);
    while (Fill(store)) {
        if (const void* lf = std::memchr(m_block, '\n', m_end)) {
            m_pos = std::size_t(static_cast<const char*>(lf) - m_block);
            m_spanning.append(m_block, m_pos++);
            ++m_lineFeeds;
            if (m_spanning.back() == '\r')
                m_spanning.pop_back();
            return;
        }
        m_spanning.append(m_block, m_end);
    }
    // The content ended inside the line: it counts without a line break, a last CR and all.
}
