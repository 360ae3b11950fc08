// tests/unit/BookFileTest.cpp: cutting a book into lines by the rules of a text-mode stream.
#include "addressbook/BookFile.h"
#include "tests/unit/TestFiles.h"
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <ostream>
#include <string_view>
#include <vector>

namespace {

struct LinesCase
{
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

const LinesCase LINES_CASES[] = {
    {"Empty", "", {}},
    {"LastLineWithoutBreak", "a\nb", {"a", "b"}},
    {"FinalBreakAddsNoLine", "a\nb\n", {"a", "b"}},
    {"EmptyLinesCount", "\n\na\n\n", {"", "", "a", ""}},
    {"CrLfReadsAsLf", "a\r\nb\r\n", {"a", "b"}},
    {"LoneCrStays", "a\rb\nc\r", {"a\rb", "c\r"}},
    {"CrBeforeCrLf", "a\r\r\nb", {"a\r", "b"}},
    {"CtrlZEndsContent", "a\nb\x1a" "c\nd\n", {"a", "b"}},
    {"CtrlZAtLineStart", "a\n\x1a" "b\n", {"a"}},
    {"CrThenCtrlZ", "a\r\x1a", {"a\r"}},
    {"NulIsAByte", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    {"ShiftJisUnchanged", "\x95\x5c:\x83\x41\n", {"\x95\x5c:\x83\x41"}},  // 表:ア
    // Longer than the short reads below: the line is gathered, its CR LF dropped at the end.
    {"LinesLongerThanAReadAndShort", "line one\r\nab\r\nline three\r\r\nc", {"line one", "ab", "line three\r", "c"}},
    {"CtrlZInALaterReadOfALongLine", "first line\nsecond line\x1a" "after\n", {"first line", "second line"}},
    {"LongLastLineEndsWithItsCr", "a\nlast line\r", {"a", "last line\r"}},
};

class BookFileLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(BookFileLinesTest, Lines)
{
    const LinesCase& c = GetParam();
    std::string path = std::string("lines_") + c.name + ".txt";
    WriteTestFile(path, c.bytes);
    BookFile file;
    ASSERT_TRUE(file.Open(path));
    std::vector<std::string> lines;
    std::string line;
    while (file.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
}

// The same bytes from memory, in reads of every size from one byte up: each line end, CR LF
// and 0x1A falls at the end of a read, at its start and inside it. The lines come as views
// (the file's test above takes them as strings).
TEST_P(BookFileLinesTest, MemoryInReadsOfAnySize)
{
    const LinesCase& c = GetParam();
    for (std::size_t blockSize : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(5),
                                  BookFile::READ_BLOCK}) {
        BookFile file;
        file.OpenMemory(c.bytes, blockSize);
        std::vector<std::string> lines;
        std::string_view line;
        while (file.ReadLine(line))
            lines.emplace_back(line);
        EXPECT_EQ(lines, c.lines) << "reads of " << blockSize << " bytes";
        EXPECT_TRUE(line.empty());
    }
}
INSTANTIATE_TEST_SUITE_P(TextMode, BookFileLinesTest, ::testing::ValuesIn(LINES_CASES),
                         [](const ::testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

// Lines cross the read buffer and have no length limit: a CR LF split across two reads
// still reads as one line break.
TEST(BookFile, LongLinesAcrossBuffersComeBackWhole)
{
    std::string first(100000, 'x');
    std::string second(3 * 65536 - 1 - 100002, 'y');  // its CR is the last byte of a 64 KB read
    std::string bytes = first + "\r\n" + second + "\r\nz";
    WriteTestFile("lines_long.txt", bytes);
    BookFile file;
    ASSERT_TRUE(file.Open("lines_long.txt"));
    std::string line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, first);
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, second);
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "z");
    EXPECT_FALSE(file.ReadLine(line));
}

// A line within one read is a view into that read, not a copy; a line that spans reads is
// gathered whole. Reads of 4 bytes: "ab\n" lies in the first, "cdefgh" spans two.
TEST(BookFile, LineWithinAReadIsAViewOfIt)
{
    const std::string bytes = "ab\ncdefgh\nij";
    BookFile file;
    file.OpenMemory(bytes, 4);
    std::string_view line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line.data(), bytes.data());
    EXPECT_EQ(line, "ab");
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "cdefgh");
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "ij");
    EXPECT_FALSE(file.ReadLine(line));
}

TEST(BookFile, MissingFileAndFolderDoNotOpen)
{
    BookFile file;
    EXPECT_FALSE(file.Open("no_such_book.txt"));
    EXPECT_FALSE(file.Open("."));
}

// Paths that name a device or a pipe: none is a book, and none may be read, since a read of a
// serial port or the console waits for input, and one of a zero device never ends. A FIFO
// without a writer is the opening's own trap: opened the plain way, it waits for a writer.
#ifdef _WIN32
const char* const NOT_DISK_FILES[] = {"AUX", "COM1", "com1.txt", "NUL", "CONIN$"};
#else
const char* const NOT_DISK_FILES[] = {"/dev/null", "/dev/zero", "book_fifo"};
#endif

class BookFileNotDiskTest : public ::testing::TestWithParam<const char*>
{
protected:
    static void SetUpTestSuite()
    {
#ifndef _WIN32
        unlink("book_fifo");
        ASSERT_EQ(mkfifo("book_fifo", 0600), 0);
#endif
    }
    static void TearDownTestSuite()
    {
#ifndef _WIN32
        unlink("book_fifo");
#endif
    }
};

TEST_P(BookFileNotDiskTest, DoesNotOpen)
{
    BookFile file;
    EXPECT_FALSE(file.Open(GetParam()));
    std::string line;
    EXPECT_FALSE(file.ReadLine(line));
}

INSTANTIATE_TEST_SUITE_P(Devices, BookFileNotDiskTest, ::testing::ValuesIn(NOT_DISK_FILES));

} // namespace
