// tests/unit/BookFileTest.cpp: cutting a book into lines by the rules of a text-mode stream, in
// blocks the store lends.
#include "addressbook/BookFile.h"
#include "addressbook/EntryStore.h"
#include "tests/unit/LoadReference.h"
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

// What ReadEveryLine handed out, read once the reader is gone.
struct ReadLines
{
    std::vector<std::string> lines;     // as they came
    std::vector<std::string> inBlock;   // "in block" or "gathered", for each
    std::vector<std::string_view> kept; // the lines in a block, as views of it
    std::size_t wrongColons = 0;        // lines whose colon was not their first ':'
};

// Reads every line of file into blocks of store, keeping each line in a block as the loader
// keeps the usual entry line: the byte before it is overwritten, as the loader writes a length
// there, so a reader that read that byte again, or gave it to two lines, gives other lines.
ReadLines ReadAll(BookFile& file, EntryStore& store)
{
    ReadLines read;
    file.ReadEveryLine(store, [&](char* line, std::size_t size, std::size_t colon, bool inBlock) {
        const std::string_view text(line, size);
        read.lines.emplace_back(text);
        read.inBlock.push_back(inBlock ? "in block" : "gathered");
        if (colon != text.find(':'))
            ++read.wrongColons;
        if (!inBlock)
            return false;
        read.kept.push_back(text);
        line[-1] = '#';
        return true;
    });
    return read;
}

// The lines in blocks, as their views read now, against the lines as they came.
void ExpectKeptLinesUnchanged(const ReadLines& read, const std::string& what)
{
    std::vector<std::string> kept, expected;
    for (std::size_t i = 0; i < read.lines.size(); ++i) {
        if (read.inBlock[i] == "in block")
            expected.push_back(read.lines[i]);
    }
    for (std::string_view line : read.kept)
        kept.emplace_back(line);
    EXPECT_EQ(kept, expected) << what;
}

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
    {"CtrlZFirst", "\x1a" "a\n", {}},
    {"CrThenCtrlZ", "a\r\x1a", {"a\r"}},
    {"NulIsAByte", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    {"ShiftJisUnchanged", "\x95\x5c:\x83\x41\n", {"\x95\x5c:\x83\x41"}},  // 表:ア
    {"ColonsFirstOfEach", "a:b:c\n:\n::x\nno colon\r\n", {"a:b:c", ":", "::x", "no colon"}},
    // Longer than the short reads below: the line is gathered, its CR LF dropped at the end.
    {"LinesLongerThanAReadAndShort", "line one\r\nab\r\nline three\r\r\nc", {"line one", "ab", "line three\r", "c"}},
    {"CtrlZInALaterReadOfALongLine", "first line\nsecond line\x1a" "after\n", {"first line", "second line"}},
    {"LongLastLineEndsWithItsCr", "a\nlast line\r", {"a", "last line\r"}},
};

class BookFileLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(BookFileLinesTest, FromTheFile)
{
    const LinesCase& c = GetParam();
    std::string path = std::string("lines_") + c.name + ".txt";
    WriteTestFile(path, c.bytes);
    EntryStore store;
    ReadLines read;
    {
        BookFile file;
        ASSERT_TRUE(file.Open(path));
        read = ReadAll(file, store);
    }
    EXPECT_EQ(read.lines, c.lines);
    EXPECT_EQ(read.wrongColons, 0u);
    ExpectKeptLinesUnchanged(read, "from the file");
}

// The same bytes from memory, in reads of every size from one byte up: each line end, CR LF
// and 0x1A falls at the end of a read, at its start and inside it.
TEST_P(BookFileLinesTest, FromMemoryInReadsOfAnySize)
{
    const LinesCase& c = GetParam();
    for (std::size_t blockSize : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(5),
                                  BookFile::READ_BLOCK}) {
        const std::string what = "reads of " + std::to_string(blockSize) + " bytes";
        EntryStore store;
        ReadLines read;
        {
            BookFile file;
            file.OpenMemory(c.bytes, blockSize);
            read = ReadAll(file, store);
        }
        EXPECT_EQ(read.lines, c.lines) << what;
        EXPECT_EQ(read.wrongColons, 0u) << what;
        ExpectKeptLinesUnchanged(read, what);
    }
}

// The reference the loader's tests load by cuts the same lines.
TEST_P(BookFileLinesTest, ReferenceLinesAgree)
{
    EXPECT_EQ(ReferenceLines(GetParam().bytes), GetParam().lines);
}
INSTANTIATE_TEST_SUITE_P(TextMode, BookFileLinesTest, ::testing::ValuesIn(LINES_CASES),
                         [](const ::testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

// A line within one read lies in its block; a line that spans reads, or that ends the content
// without a line break, is gathered. Reads of 4 bytes: "ab\n" lies in the first, "cdefgh"
// spans three, "x" lies in the third, "ij" ends the content.
TEST(BookFile, LinesWithinAReadLieInItsBlock)
{
    EntryStore store;
    BookFile file;
    file.OpenMemory("ab\ncdefgh\nx\nij", 4);
    const ReadLines read = ReadAll(file, store);
    EXPECT_EQ(read.lines, (std::vector<std::string>{"ab", "cdefgh", "x", "ij"}));
    EXPECT_EQ(read.inBlock, (std::vector<std::string>{"in block", "gathered", "in block", "gathered"}));
}

// Lines cross the 64 KB reads and have no length limit: a line longer than two reads comes
// back whole, a CR LF split across two reads still reads as one line break, and a line that
// begins a read ("v:w") lies in its block, the spare byte before it written.
TEST(BookFile, LongLinesAcrossReadsOfAFile)
{
    std::string first(100000, 'x');
    std::string second(3 * 65536 - 1 - 100002, 'y');  // its CR is the last byte of a 64 KB read
    std::string third(65536 - 2, 'z');                // with the LFs either side, a read
    std::string bytes = first + "\r\n" + second + "\r\n" + third + "\nv:w\nlast";
    WriteTestFile("lines_long.txt", bytes);
    EntryStore store;
    ReadLines read;
    {
        BookFile file;
        ASSERT_TRUE(file.Open("lines_long.txt"));
        read = ReadAll(file, store);
    }
    EXPECT_EQ(read.lines, (std::vector<std::string>{first, second, third, "v:w", "last"}));
    EXPECT_EQ(read.inBlock, (std::vector<std::string>{"gathered", "gathered", "in block", "in block",
                                                      "gathered"}));
    ExpectKeptLinesUnchanged(read, "64 KB reads");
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
    EntryStore store;
    EXPECT_TRUE(ReadAll(file, store).lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, BookFileNotDiskTest, ::testing::ValuesIn(NOT_DISK_FILES));

} // namespace
