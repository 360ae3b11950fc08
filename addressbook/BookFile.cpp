// addressbook/BookFile.cpp: reads into the store's blocks, converted when the book is UTF-8
// or UTF-16, and lines that span them.
#include "addressbook/BookFile.h"
#include "addressbook/DiskFile.h"
#include "addressbook/EntryStore.h"
#include <algorithm>
#include <cstring>

bool BookFile::Open(const std::string& path)
{
    Close();
    // Binary mode: line ends and 0x1A are handled here, the same on every platform. Only a
    // file on a disk opens: a device or a pipe is as missing as a folder.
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
    m_sourceEnded = false;
    m_started = false;
    m_encoding = BOOK_SHIFT_JIS;
    m_settled = false;
    m_check = Utf8Check();
    std::string().swap(m_ahead);
    m_aheadAt = 0;
    m_conversion.reset();
    m_block = nullptr;
    m_pos = m_end = 0;
    m_ended = false;
}

std::size_t BookFile::ReadSource(char* into, std::size_t max)
{
    std::size_t got = 0;
    if (m_sourceEnded)
        return 0;
    if (m_file) {
        got = std::fread(into, 1, max, m_file);
    } else {
        got = std::min({max, m_blockSize, m_memory.size()});
        if (got > 0)
            std::memcpy(into, m_memory.data(), got);
        m_memory.remove_prefix(got);
    }
    // End of file and a read error alike end the source.
    if (got == 0)
        m_sourceEnded = true;
    return got;
}

void BookFile::Start()
{
    m_started = true;
    // A mark is three bytes at most; the reads of a book in memory may be shorter.
    while (m_ahead.size() < 3 && !m_sourceEnded) {
        const std::size_t had = m_ahead.size();
        m_ahead.resize(had + m_blockSize);
        m_ahead.resize(had + ReadSource(&m_ahead[had], m_blockSize));
    }
    std::size_t markLength = 0;
    m_encoding = EncodingOfMark(m_ahead, markLength);
    m_aheadAt = markLength;
    if (m_encoding != BOOK_SHIFT_JIS) {
        m_settled = true;
        m_conversion.emplace(m_encoding);
    }
}

std::size_t BookFile::NextReadSize() const
{
    if (m_aheadAt < m_ahead.size())
        return std::min(m_blockSize, m_ahead.size() - m_aheadAt);
    if (m_sourceEnded)
        return 0;
    return m_file ? m_blockSize : std::min(m_blockSize, m_memory.size());
}

std::size_t BookFile::ReadAsItIs(char* into, std::size_t size)
{
    if (m_aheadAt == m_ahead.size())
        return ReadSource(into, size);
    std::memcpy(into, m_ahead.data() + m_aheadAt, size);
    m_aheadAt += size;
    if (m_aheadAt == m_ahead.size()) {
        std::string().swap(m_ahead);
        m_aheadAt = 0;
    }
    return size;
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

void BookFile::SettleUtf8(const char* read, std::size_t size)
{
    m_settled = true;
    const std::string rest = m_ahead.substr(m_aheadAt);
    m_ahead.assign(read, size);
    m_aheadAt = 0;
    // A read cut at a 0x1A ends the content there, and what was read ahead lies after it.
    bool valid = !m_ended;
    if (m_ended)
        m_sourceEnded = true;
    auto takeAhead = [this, &valid](std::string_view piece) {
        const std::size_t ctrlZ = piece.find('\x1a');
        if (ctrlZ != std::string_view::npos) {
            piece = piece.substr(0, ctrlZ);
            m_sourceEnded = true;
        }
        m_ahead.append(piece);
        valid = m_check.Add(piece);
    };
    if (valid)
        takeAhead(rest);
    std::string piece;
    while (valid && !m_sourceEnded) {
        piece.resize(m_blockSize);
        piece.resize(ReadSource(&piece[0], m_blockSize));
        takeAhead(piece);
    }
    if (m_check.IsUtf8Book() && (valid || m_ended)) {
        m_encoding = BOOK_UTF8;
        m_conversion.emplace(BOOK_UTF8);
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
    if (m_conversion) {
        const std::size_t room = std::max(m_blockSize, std::size_t(2));   // a character's two bytes
        m_block = store.LendBlock(1 + room) + 1;
        m_end = ReadConverted(m_block, room);
    } else if (const std::size_t size = NextReadSize()) {
        // For memory, a block of the read's own size, so that a read past it is the
        // sanitizer's to see.
        m_block = store.LendBlock(1 + size) + 1;
        m_end = ReadAsItIs(m_block, size);
    }
    if (const void* eof = m_end ? std::memchr(m_block, '\x1a', m_end) : nullptr) {
        m_end = std::size_t(static_cast<const char*>(eof) - m_block);
        m_ended = true;
    }
    // Until it is settled, a book without a mark is Shift_JIS so far; a read that may be
    // UTF-8 but for the rest of the book settles it, and is made again.
    if (!m_settled && m_end > 0) {
        if (!m_check.Add(std::string_view(m_block, m_end))) {
            m_settled = true;
        } else if (m_check.SawNonAscii()) {
            SettleUtf8(m_block, m_end);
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
            if (m_spanning.back() == '\r')
                m_spanning.pop_back();
            return;
        }
        m_spanning.append(m_block, m_end);
    }
    // The content ended inside the line: it counts without a line break, a last CR and all.
}
