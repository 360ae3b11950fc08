// addressbook/BookFile.cpp: buffered line reading with text-mode line ends.
#include "addressbook/BookFile.h"
#include <cstring>
#include <sys/stat.h>

bool BookFile::Open(const std::string& path)
{
    Close();
    // Binary mode: line ends and 0x1A are handled here, the same on every platform.
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file)
        return false;
    // POSIX opens a folder for reading; the book is then as missing as on Windows.
    struct stat info;
    if (fstat(fileno(m_file), &info) != 0 || (info.st_mode & S_IFMT) == S_IFDIR) {
        Close();
        return false;
    }
    m_pos = m_end = 0;
    m_ended = false;
    return true;
}

void BookFile::OpenMemory(std::string_view bytes, std::size_t blockSize)
{
    Close();
    m_memory = bytes;
    m_blockSize = blockSize ? blockSize : 1;
    m_pos = m_end = 0;
    m_ended = false;
}

void BookFile::Close()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_memory = std::string_view();
}

bool BookFile::Fill()
{
    if (m_ended)
        return false;
    m_pos = 0;
    if (m_file) {
        m_block = m_buffer;
        m_end = std::fread(m_buffer, 1, sizeof m_buffer, m_file);
    } else {
        m_block = m_memory.data();
        m_end = m_memory.size() < m_blockSize ? m_memory.size() : m_blockSize;
        m_memory.remove_prefix(m_end);
    }
    if (m_end == 0) {
        // End of file, or a read error: either way the content ends here.
        m_ended = true;
        return false;
    }
    return true;
}

bool BookFile::ReadLine(std::string& line)
{
    line.clear();
    bool gotByte = false;
    bool pendingCr = false;   // a CR was read: it stays in the line unless an LF follows it
    for (;;) {
        if (m_pos == m_end && !Fill())
            break;
        const char* start = m_block + m_pos;
        std::size_t avail = m_end - m_pos;
        const char* lf = static_cast<const char*>(std::memchr(start, '\n', avail));
        std::size_t run = lf ? std::size_t(lf - start) : avail;
        if (pendingCr || std::memchr(start, '\r', run) || std::memchr(start, '\x1a', run)) {
            // Once through the run: plain bytes are appended in pieces between CRs.
            std::size_t plainFrom = 0;
            std::size_t i = 0;
            for (; i < run; ++i) {
                if (pendingCr) {
                    line += '\r';
                    pendingCr = false;
                }
                if (start[i] == '\r' || start[i] == '\x1a') {
                    line.append(start + plainFrom, i - plainFrom);
                    plainFrom = i + 1;
                    if (start[i] == '\x1a')
                        break;
                    pendingCr = true;
                }
            }
            if (i < run) {
                gotByte = gotByte || i > 0;
                m_ended = true;
                m_pos = m_end;
                break;
            }
            line.append(start + plainFrom, run - plainFrom);
        } else {
            line.append(start, run);
        }
        gotByte = gotByte || run > 0;
        m_pos += run;
        if (lf) {
            ++m_pos;
            return true;   // a CR right before the LF is dropped with it
        }
    }
    if (pendingCr)
        line += '\r';
    return gotByte;
}
