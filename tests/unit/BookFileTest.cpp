// tests/unit/BookFileTest.cpp: a book read whole into a block of the store's, and cut into
// lines by the rules of a text-mode stream.
#include "addressbook/BookFile.h"
#include "addressbook/BookText.h"
#include "addressbook/EntryStore.h"
#include "tests/unit/LoadReference.h"
#include "tests/unit/TestFiles.h"
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <string_view>
#include <vector>

namespace {

// What ForEachLine handed out, read once the lines are all out.
struct ReadLines
{
    std::vector<std::string> lines;     // as they came
    std::vector<std::string_view> kept; // the same, as views of the block
    std::size_t wrongColons = 0;        // lines whose colon was not their first ':'
};

// Every line of the book's bytes, read as the loader reads them (SettleBookText, ForEachLine),
// each kept where it lies as the loader keeps the usual entry line: the byte before it is
// overwritten, as the loader writes a length there, so a reader that gave that byte to two
// lines, or took it as part of a line, gives other lines.
ReadLines ReadAll(BookBytes bytes, EntryStore& store)
{
    ReadLines read;
    BookText text;
    EXPECT_EQ(SettleBookText(bytes, store, text), BOOK_READ);
    ForEachLine(text.content, [&](char* line, std::size_t size, std::size_t colon) {
        const std::string_view view(line, size);
        read.lines.emplace_back(view);
        read.kept.push_back(view);
        if (colon != view.find(':'))
            ++read.wrongColons;
        line[-1] = '#';
    });
    return read;
}

// The lines as their views read now, against the lines as they came.
void ExpectKeptLinesUnchanged(const ReadLines& read, const std::string& what)
{
    EXPECT_EQ(std::vector<std::string>(read.kept.begin(), read.kept.end()), read.lines) << what;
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
    {"LongAndShortLines", "line one\r\nab\r\nline three\r\r\nc", {"line one", "ab", "line three\r", "c"}},
    {"CtrlZInsideALine", "first line\nsecond line\x1a" "after\n", {"first line", "second line"}},
    {"LastLineEndsWithItsCr", "a\nlast line\r", {"a", "last line\r"}},
};

class BookFileLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(BookFileLinesTest, FromTheFile)
{
    const LinesCase& c = GetParam();
    std::string path = std::string("lines_") + c.name + ".txt";
    WriteTestFile(path, c.bytes);
    EntryStore store;
    BookBytes bytes;
    ASSERT_EQ(ReadBookFile(path, store, bytes), BOOK_READ);
    const ReadLines read = ReadAll(bytes, store);
    EXPECT_EQ(read.lines, c.lines);
    EXPECT_EQ(read.wrongColons, 0u);
    ExpectKeptLinesUnchanged(read, "from the file");
}

// The same bytes from memory, in a block of exactly their size: a scan that read past the
// end would be the sanitizer's to see.
TEST_P(BookFileLinesTest, FromMemory)
{
    const LinesCase& c = GetParam();
    EntryStore store;
    BookBytes bytes;
    ASSERT_TRUE(CopyBookBytes(c.bytes, store, bytes));
    const ReadLines read = ReadAll(bytes, store);
    EXPECT_EQ(read.lines, c.lines);
    EXPECT_EQ(read.wrongColons, 0u);
    ExpectKeptLinesUnchanged(read, "from memory");
}

// The reference the loader's tests load by cuts the same lines.
TEST_P(BookFileLinesTest, ReferenceLinesAgree)
{
    EXPECT_EQ(ReferenceLines(GetParam().bytes), GetParam().lines);
}
INSTANTIATE_TEST_SUITE_P(TextMode, BookFileLinesTest, ::testing::ValuesIn(LINES_CASES),
                         [](const ::testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

// Lines of every length, around the scan's 64-byte steps and its batches of lines: a line
// longer than a batch's bytes, a CR LF at a step's end, lines that fill a batch exactly.
TEST(BookFile, LongLinesAndManyLines)
{
    std::string first(100000, 'x');
    std::string second(3 * 65536 - 1 - 100002, 'y');
    std::vector<std::string> expected = {first, second};
    std::string bytes = first + "\r\n" + second + "\r\n";
    for (int i = 0; i < 1000; ++i) {
        expected.push_back(std::string(std::size_t(i % 70), 'a') + ":" + std::to_string(i));
        bytes += expected.back() + (i % 3 ? "\n" : "\r\n");
    }
    expected.push_back("last");
    bytes += "last";
    EntryStore store;
    BookBytes copy;
    ASSERT_TRUE(CopyBookBytes(bytes, store, copy));
    const ReadLines read = ReadAll(copy, store);
    EXPECT_EQ(read.lines, expected);
    EXPECT_EQ(read.wrongColons, 0u);
    ExpectKeptLinesUnchanged(read, "long and many");
}

// The reads of a file that ReadWhole asks for: its bytes a piece at a time (at most piece
// bytes a call), the file growing by grown bytes once it has been read to its end once, or
// ending early, at readable bytes, as a shorter file or a read error does.
struct FakeFile
{
    std::string bytes;
    std::size_t piece = std::numeric_limits<std::size_t>::max();
    std::size_t readable = std::numeric_limits<std::size_t>::max();
    std::string grown;
    std::size_t at = 0;

    std::size_t Read(char* into, std::size_t max)
    {
        const std::size_t end = std::min(bytes.size(), readable);
        if (at == end && !grown.empty()) {
            bytes += grown;
            grown.clear();
            readable = bytes.size();
            return Read(into, max);
        }
        const std::size_t got = std::min({max, piece, end - at});
        std::memcpy(into, bytes.data() + at, got);
        at += got;
        return got;
    }
};

const std::size_t ALL = std::numeric_limits<std::size_t>::max();

FakeFile File(std::string bytes, std::size_t piece = ALL, std::size_t readable = ALL, std::string grown = "")
{
    FakeFile file;
    file.bytes = std::move(bytes);
    file.piece = piece;
    file.readable = readable;
    file.grown = std::move(grown);
    return file;
}

struct WholeCase
{
    const char* name;
    std::size_t hint;
    FakeFile file;
    std::string content;
};
void PrintTo(const WholeCase& c, std::ostream* os) { *os << c.name; }

const WholeCase WHOLE_CASES[] = {
    {"Empty", 0, File(""), ""},
    {"AsLargeAsTheHint", 5, File("ab:cd"), "ab:cd"},
    // The read cuts nothing: 0x1A and the line ends are the loader's.
    {"CtrlZStays", 6, File("a\x1a" "b\r\nc"), "a\x1a" "b\r\nc"},
    {"InPieces", 5, File("ab:cd", 2), "ab:cd"},
    // A file that grows while it is read: the block doubles until it holds it all.
    {"GrownPastTheHint", 2, File("ab", 1000, 1000, std::string(40, 'x')), "ab" + std::string(40, 'x')},
    {"LargerThanTheHint", 0, File(std::string(100, 'y')), std::string(100, 'y')},
    // One that shrinks, or a read error: what was read is the content.
    {"ShorterThanTheHint", 100, File("abc"), "abc"},
    {"ReadErrorHalfWay", 10, File("0123456789", 4, 6), "012345"},
};
class ReadWholeTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(ReadWholeTest, AllTheBytesInOneBlock)
{
    const WholeCase& c = GetParam();
    FakeFile file = c.file;
    EntryStore store;
    BookBytes bytes;
    ASSERT_EQ(ReadWhole(c.hint, [&](char* into, std::size_t max) { return file.Read(into, max); }, store, bytes),
              BOOK_READ);
    EXPECT_EQ(std::string(bytes.data, bytes.size), c.content);
    // The spare byte before the content is the block's own.
    bytes.data[-1] = '#';
    EXPECT_EQ(std::string(bytes.data, bytes.size), c.content);
}
INSTANTIATE_TEST_SUITE_P(Reads, ReadWholeTest, ::testing::ValuesIn(WHOLE_CASES),
                         [](const ::testing::TestParamInfo<WholeCase>& info) { return info.param.name; });

// A file of the size it had when opened takes two reads: the whole, and the end.
TEST(ReadWhole, TheHintsSizeInTwoReads)
{
    std::size_t calls = 0;
    EntryStore store;
    BookBytes bytes;
    ASSERT_EQ(ReadWhole(3, [&](char* into, std::size_t max) {
        const bool first = calls++ == 0;
        EXPECT_GE(max, first ? 3u : 1u);
        return first ? (std::memcpy(into, "a:b", 3), std::size_t(3)) : std::size_t(0);
    }, store, bytes), BOOK_READ);
    EXPECT_EQ(calls, 2u);
    EXPECT_EQ(std::string(bytes.data, bytes.size), "a:b");
}

// A book no block of the process can hold is told, not thrown: a size that no block's size
// can count, and one the process has no range for.
TEST(ReadWhole, TooLargeForABlock)
{
    for (std::uint64_t hint : {std::uint64_t(std::numeric_limits<std::size_t>::max()),
                               std::uint64_t(std::numeric_limits<std::size_t>::max() / 2)}) {
        EntryStore store;
        BookBytes bytes;
        std::size_t calls = 0;
        EXPECT_EQ(ReadWhole(hint, [&](char*, std::size_t) { return ++calls, std::size_t(0); }, store, bytes),
                  BOOK_TOO_LARGE);
        EXPECT_EQ(calls, 0u);
    }
}

TEST(BookFile, MissingFileAndFolderDoNotOpen)
{
    EntryStore store;
    BookBytes bytes;
    EXPECT_EQ(ReadBookFile("no_such_book.txt", store, bytes), BOOK_MISSING);
    EXPECT_EQ(ReadBookFile(".", store, bytes), BOOK_MISSING);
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
    EntryStore store;
    BookBytes bytes;
    EXPECT_EQ(ReadBookFile(GetParam(), store, bytes), BOOK_MISSING);
}

INSTANTIATE_TEST_SUITE_P(Devices, BookFileNotDiskTest, ::testing::ValuesIn(NOT_DISK_FILES));

} // namespace
