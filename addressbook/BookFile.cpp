// addressbook/BookFile.cpp: buffered line reading with text-mode line ends.
#include "addressbook/BookFile.h"
#include "addressbook/DiskFile.h"
#include <cstring>

bool BookFile::Open(const std::string& path)
{
    Close();
    // Binary mode: line ends and 0x1A are handled here, the same on every platform. Only a
    // file on a disk opens: a device or a pipe is as missing as a folder.
    m_file = OpenDiskFileForReading(path);
    if (!m_file)
        return false;
    m_ownedSize = READ_BLOCK;
    m_readsOwned = true;
    m_pos = m_end = 0;
    m_ended = false;
    return true;
}

void BookFile::OpenMemory(std::string_view bytes, std::size_t blockSize, MemoryReads reads)
{
    Close();
    m_memory = bytes;
    m_blockSize = blockSize ? blockSize : 1;
    m_readsOwned = reads == COPIED_READS;
    // A block of the read's own size, so that a read past it is the sanitizer's to see.
    m_ownedSize = m_blockSize;
    m_pos = m_end = 0;
    m_ended = false;
}

void BookFile::Close()
{
    DropScan();
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_memory = std::string_view();
    m_readsOwned = false;
    m_owned.reset();
    m_block = nullptr;
}

char* BookFile::ReadBlock()
{
    if (!m_owned)
        m_owned.reset(new char[1 + m_ownedSize]);
    return m_owned.get() + 1;
}

bool BookFile::Fill()
{
    DropScan();
    m_pos = m_end = 0;
    if (m_ended)
        return false;
    if (m_file) {
        char* block = ReadBlock();
        m_block = block;
        m_end = std::fread(block, 1, m_ownedSize, m_file);
    } else {
        m_end = m_memory.size() < m_blockSize ? m_memory.size() : m_blockSize;
        if (m_readsOwned) {
            char* block = ReadBlock();
            std::memcpy(block, m_memory.data(), m_end);
            m_block = block;
        } else {
            m_block = m_memory.data();
        }
        m_memory.remove_prefix(m_end);
    }
    // End of file and a read error alike end the content, as a 0x1A does.
    if (m_end == 0)
        m_ended = true;
    else if (const void* eof = std::memchr(m_block, '\x1a', m_end)) {
        m_end = std::size_t(static_cast<const char*>(eof) - m_block);
        m_ended = true;
    }
    return m_end > 0;
}

bool BookFile::ReadLine(std::string& line)
{
    std::string_view view;
    bool got = ReadLine(view);
    line = view;
    return got;
}

// A CR stays in the line unless it is the line's last byte and an LF follows it; 0x1A is never
// seen here, Fill cuts the content before it.
bool BookFile::ReadLine(std::string_view& line)
{
    DropScan();
    line = std::string_view();
    if (m_pos == m_end && !Fill())
        return false;
    const char* start = m_block + m_pos;
    std::size_t avail = m_end - m_pos;
    if (const void* lf = std::memchr(start, '\n', avail)) {
        std::size_t length = std::size_t(static_cast<const char*>(lf) - start);
        m_pos += length + 1;
        if (length > 0 && start[length - 1] == '\r')
            --length;
        line = std::string_view(start, length);
        return true;
    }

    ReadSpanning(line);
    return true;
}

bool BookFile::ReadLineAndScan(std::string_view& line, std::size_t& colon)
{
    if (m_pos == m_end && !Fill()) {
        line = std::string_view();
        colon = std::string_view::npos;
        return false;
    }
    m_scanned = m_block + m_pos;
    m_nextLine = 0;
    m_lineCount = ScanLines(m_scanned, m_end - m_pos, m_lines, SCAN_BATCH);
    if (m_lineCount > 0)
        return ReadLine(line, colon);
    ReadSpanning(line);
    colon = line.find(':');
    return true;
}

void BookFile::ReadSpanning(std::string_view& line)
{
    m_spanning.assign(m_block + m_pos, m_end - m_pos);
    while (Fill()) {
        if (const void* lf = std::memchr(m_block, '\n', m_end)) {
            m_pos = std::size_t(static_cast<const char*>(lf) - m_block);
            m_spanning.append(m_block, m_pos++);
            if (m_spanning.back() == '\r')
                m_spanning.pop_back();
            line = m_spanning;
            return;
        }
        m_spanning.append(m_block, m_end);
    }
    // The content ended inside the line: it counts without a line break, a last CR and all.
    line = m_spanning;
}
