// addressbook/BookFile.h: an address book file read line by line, by the rules of a
// text-mode stream, with no locale and no code conversion.
#pragma once
#include <cstdio>
#include <string>

// CR LF reads as LF, a CR not followed by LF stays in the line, byte 0x1A ends the content,
// the last line counts without a line break, and lines have no length limit. The file is
// opened for reading only and not locked against other readers or writers.
class BookFile
{
public:
    BookFile() = default;
    BookFile(const BookFile&) = delete;
    BookFile& operator=(const BookFile&) = delete;
    ~BookFile() { Close(); }

    // False for a missing file, a folder, or one that cannot be read.
    bool Open(const std::string& path);
    void Close();
    // False once the content has ended (or a read failed) and no byte was left for a line.
    bool ReadLine(std::string& line);

private:
    bool Fill();

    std::FILE* m_file = nullptr;
    char m_buffer[64 * 1024];
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_ended = false;
};
