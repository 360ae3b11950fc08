// addressbook/BookFile.cpp: reads into the store's blocks, and lines that span them.
#include "addressbook/BookFile.h"
#include "addressbook/DiskFile.h"
#include "addressbook/EntryStore.h"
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
    m_block = nullptr;
    m_pos = m_end = 0;
    m_ended = false;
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
    if (m_file) {
        m_block = store.LendBlock(1 + m_blockSize) + 1;
        m_end = std::fread(m_block, 1, m_blockSize, m_file);
    } else if (!m_memory.empty()) {
        // A block of the read's own size, so that a read past it is the sanitizer's to see.
        m_end = m_memory.size() < m_blockSize ? m_memory.size() : m_blockSize;
        m_block = store.LendBlock(1 + m_end) + 1;
        std::memcpy(m_block, m_memory.data(), m_end);
        m_memory.remove_prefix(m_end);
    }
    // End of file and a read error alike end the content, as a 0x1A does.
    if (const void* eof = m_end ? std::memchr(m_block, '\x1a', m_end) : nullptr) {
        m_end = std::size_t(static_cast<const char*>(eof) - m_block);
        m_ended = true;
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
