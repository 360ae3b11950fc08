// tests/unit/AddressSourcesTest.cpp: Mailbox.ini, its AddressFile list, and the sources step.
#include "addressbook/AddressSources.h"
#include "addressbook/GroupModel.h"
#include "addressbook/ShiftJis.h"
#include "tests/unit/TestFiles.h"
#ifdef _WIN32
#include "addressbook/win32/ProfileReaderWin32.h"
#endif
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// One AddressFile value and the items it must split into, in order; an empty list means that the
// value yields no item.
struct SplitCase
{
    const char* value;
    std::vector<std::string> items;
};
// Googletest finds this by argument-dependent lookup. The suite gives its tests index numbers, so
// this text identifies a failing row, and the quotes make blanks at either end visible.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }

// Empty pieces between semicolons vanish, so ";;*;;" gives one item, but repeats survive: "*;*"
// gives two, and the loader then goes to the standard book twice. Quotes are not removed at this
// stage; the INI reader has already taken off a pair around the whole value.
const SplitCase SPLIT_CASES[] = {
    {"*", {"*"}},
    {"*;D:\\books\\club.txt", {"*", "D:\\books\\club.txt"}},
    {";;*;;", {"*"}},
    {"a.txt; b.txt", {"a.txt", " b.txt"}},        // blanks stay part of an item
    {" *;**;\"q.txt\"", {" *", "**", "\"q.txt\""}},
    {";;;", {}},
    {"*;*", {"*", "*"}},
};

class SplitAddressFileValueTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitAddressFileValueTest, Items)
{
    EXPECT_EQ(SplitAddressFileValue(GetParam().value), GetParam().items);
}
INSTANTIATE_TEST_SUITE_P(Values, SplitAddressFileValueTest, ::testing::ValuesIn(SPLIT_CASES));

TEST(AddressSources, PathsAreComposedWithoutLengthLimit)
{
    // With 300 characters before the file name, the path is longer than the 260 of Windows'
    // MAX_PATH, so a composer with a buffer of that size would cut it.
    std::string folder = std::string(300, 'm') + PATH_SEPARATOR;
    // No separator is put in before the file name, so the folder must bring its own. The tests
    // below rely on this: a folder of "./seq_" gives the file "./seq_Mailbox.ini", and no
    // directory has to be made.
    EXPECT_EQ(MailboxIniPath(folder), folder + "Mailbox.ini");
    // The folder already ends in a separator and a second one is added. The doubled separator is
    // part of the expected path, and missing books are reported with it.
    EXPECT_EQ(StandardBookPath(folder), folder + PATH_SEPARATOR + "Address");
}

// A reader without a file: it answers any request with the value set by the test and keeps the
// last request as "path|section|key", so one comparison checks all three arguments.
struct FixedReader : ProfileReader
{
    std::string value;
    std::string askedPath;
    std::string ReadString(const std::string& path, const char* section, const char* key) override
    {
        askedPath = path + "|" + section + "|" + key;
        return value;
    }
};

TEST(ReadAddressFileList, EmptyValueFailsAndSemicolonsOnlySucceedEmpty)
{
    FixedReader reader;
    AddressFileList files;
    // The reader's value is still empty here, which stands for a missing file, section or key as
    // well as for an empty setting.
    EXPECT_FALSE(ReadAddressFileList("C:\\Mail\\", reader, files));
    EXPECT_EQ(reader.askedPath, "C:\\Mail\\Mailbox.ini|Property|AddressFile");
    EXPECT_TRUE(files.empty());
    reader.value = ";;";
    // Success depends on the value being non-empty, not on the number of items: ";;" splits into
    // nothing, yet the list counts as read.
    EXPECT_TRUE(ReadAddressFileList("C:\\Mail\\", reader, files));
    EXPECT_TRUE(files.empty());
}

// The INI rules of the platform's reader. On Windows every row runs through both readers
// (ours and GetPrivateProfileStringA), so the native reader is held to the real one.
struct IniCase
{
    const char* name;
    // A std::string because a row's text may hold NULs, as the UTF-16 rows do.
    std::string text;
    // Null when the expected value is too long to write out; ExpectedValue then builds it.
    const char* value;
};
void PrintTo(const IniCase& c, std::ostream* os) { *os << c.name; }

// All the bytes of a literal, NULs included.
template <std::size_t N>
std::string Bytes(const char (&text)[N])
{
    // N counts the literal's closing NUL, hence N - 1. The length has to be passed: for "a\0b" N
    // is 4 and three bytes are kept, where a string made from the pointer alone would stop after
    // "a".
    return std::string(text, N - 1);
}

// ASCII text as a UTF-16 file with its byte order mark.
std::string Utf16(const char* ascii, bool bigEndian)
{
    std::string file = bigEndian ? "\xfe\xff" : "\xff\xfe";
    // Each character becomes two bytes, with the zero byte first in big-endian order: "[" is 5B 00
    // or 00 5B. This holds for ASCII alone, where the high byte is zero.
    for (; *ascii; ++ascii) {
        file += bigEndian ? '\0' : *ascii;
        file += bigEndian ? *ascii : '\0';
    }
    return file;
}

// Two rules explain many rows. The first section and the first key line that match decide, even if
// that line has no "=". And a lead byte claims the byte after it before lines and brackets are
// looked for: in "a", 0x83, line feed, "X=1" the pair 0x83 0x0A is no character, becomes 0x81
// 0x45, and the next line joins the value. Row names also serve as test and file names, so they
// must be unique and hold letters and digits only.
const IniCase INI_CASES[] = {
    {"Plain", "[Property]\nAddressFile=*;a.txt\n", "*;a.txt"},
    {"CrLf", "[Property]\r\nAddressFile=*\r\n", "*"},
    {"NamesIgnoreAsciiCase", "[property]\naddressFILE=x\n", "x"},
    {"BlanksAroundNameAndValueTrimmed", "[Property]\n  AddressFile \t=  a.txt ; b.txt \t\n", "a.txt ; b.txt"},
    {"DoubleQuotesRemoved", "[Property]\nAddressFile=\" a.txt;*\"\n", " a.txt;*"},
    {"SingleQuotesRemoved", "[Property]\nAddressFile='x'\n", "x"},
    {"UnpairedQuotesStay", "[Property]\nAddressFile=\"x'\n", "\"x'"},
    {"InnerQuotesStay", "[Property]\nAddressFile=a\"b\"c\n", "a\"b\"c"},
    {"EmptyValue", "[Property]\nAddressFile=\n", ""},
    {"MissingKey", "[Property]\nOther=x\n", ""},
    {"KeyInOtherSection", "[Other]\nAddressFile=x\n[Property]\nKey=y\n", ""},
    {"SectionAfterOthers", "[A]\nAddressFile=a\n[Property]\nAddressFile=p\n[B]\nAddressFile=b\n", "p"},
    {"FirstKeyWins", "[Property]\nAddressFile=first\nAddressFile=second\n", "first"},
    {"CommentedOut", "[Property]\n;AddressFile=x\n", ""},
    {"NoSection", "AddressFile=x\n", ""},
    {"NoFinalLineBreak", "[Property]\nAddressFile=x", "x"},
    {"ShiftJisPath", "[Property]\nAddressFile=D:\\\x83\x5c\x83\x74\x83\x67\\\x95\x5c.txt\n",
     "D:\\\x83\x5c\x83\x74\x83\x67\\\x95\x5c.txt"},                       // ソフト\表.txt
    {"LongValue", "[Property]\nAddressFile=*" + std::string(2000, ';') + "end.txt\n",
     nullptr},                                                             // checked below
    {"SecondMatchingSectionNotSearched",
     "[Property]\nOther=1\n[Other]\nX=1\n[Property]\nAddressFile=*\n", ""},
    {"KeyWithoutEqualsHidesLaterKey", "[Property]\nAddressFile\nAddressFile=*\n", ""},
    {"KeyWithoutEqualsAfterValue", "[Property]\nAddressFile=*\nAddressFile\n", "*"},
    {"CrOnlyLineEnds", "[Property]\rAddressFile=*\r", "*"},
    {"LoneCrEndsValue", "[Property]\nAddressFile=a\rb\n", "a"},
    {"BlanksInsideBracketsTrimmed", "[ Property ]\nAddressFile=*\n", "*"},
    {"BlankWithinSectionName", "[Prop erty]\nAddressFile=*\n", ""},
    {"TextAfterClosingBracket", "[Property] ; main\nAddressFile=*\n", "*"},
    {"NameRunsToLastBracket", "[Property]]\nAddressFile=*\n", ""},
    {"UnclosedBracketIsKeyLine", "[Property]\n[Other\nAddressFile=*\n", "*"},
    {"TrailingCtrlZTrimmed", "[Property]\nAddressFile=*\x1a", "*"},
    {"CommentLikeTextStays", "[Property]\nAddressFile=*;a.txt ; old\n", "*;a.txt ; old"},
    {"FullWidthSpaceNotTrimmed", "[Property]\nAddressFile=\x81\x40*\x81\x40\n",
     "\x81\x40*\x81\x40"},                                                // 　*　
    {"NulEndsValue", Bytes("[Property]\nAddressFile=a\0b\n"), "a"},
    {"Utf8ByteOrderMark", "\xef\xbb\xbf[Property]\nAddressFile=*\n", "*"},
    {"Utf8CharacterShiftJisLacks", "\xef\xbb\xbf[Property]\nAddressFile=a\xe2\x80\x94.txt\n",
     "a?.txt"},                                                            // U+2014 —
    {"Utf8BadSequences", "\xef\xbb\xbf[Property]\nAddressFile=a\xed\xa0\x80\xe3\x81z\n",
     "a???z"},                              // an encoded surrogate reads as two, a cut sequence as one
    {"Utf16LittleEndian", Utf16("[Property]\r\nAddressFile=*\r\n", false), "*"},
    {"Utf16BigEndian", Utf16("[Property]\r\nAddressFile=*\r\n", true), "*"},
    {"Utf8WithoutMarkIsShiftJis", "[Property]\nAddressFile=\xe3\x81\x82.txt\n",
     "\xe3\x81\x81\x45txt"},                        // あ.txt in UTF-8: 0x82 0x2E is no character
    {"TrailByteIsNoBracket", "[Property]\n[\x83\x5d\nAddressFile=x\n", "x"},  // [ゾ
    {"LeadByteTakesLineBreak", "[Property]\nAddressFile=a\x83\nX=1\n", "a\x81\x45X=1"},
    {"LeadByteAtEnd", "[Property]\nAddressFile=a\x83", "a\x81\x45"},
    {"NecSelectedKanjiComeBackAsIbm", "[Property]\nAddressFile=\xed\x40\n", "\xfa\x5c"},  // 纊
};

std::string ExpectedValue(const IniCase& c)
{
    if (c.value)
        return c.value;
    // Repeats the expression in the LongValue row, 2008 characters in all; change the two
    // together.
    return "*" + std::string(2000, ';') + "end.txt";
}

class IniReaderTest : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniReaderTest, Value)
{
    const IniCase& c = GetParam();
    std::string folder = std::string("ini_") + c.name;
#ifdef _WIN32
    // The leading ".\" matters: GetPrivateProfileStringA looks for a file name without a directory
    // in the Windows folder, not in the current one.
    std::string dir = ".\\" + folder + "_";
#else
    std::string dir = "./" + folder + "_";
#endif
    // The case name is part of the file name, as in "ini_Plain_Mailbox.ini", so cases do not
    // overwrite one another's files.
    WriteTestFile(MailboxIniPath(dir), c.text);
    NativeProfileReader native;
    EXPECT_EQ(native.ReadString(MailboxIniPath(dir), "Property", "AddressFile"), ExpectedValue(c));
#ifdef _WIN32
    Win32ProfileReader platform;
    EXPECT_EQ(platform.ReadString(MailboxIniPath(dir), "Property", "AddressFile"), ExpectedValue(c));
#endif
}
INSTANTIATE_TEST_SUITE_P(Rules, IniReaderTest, ::testing::ValuesIn(INI_CASES),
                         [](const ::testing::TestParamInfo<IniCase>& info) { return info.param.name; });

TEST(IniReader, MissingFileReadsEmpty)
{
    NativeProfileReader native;
    // A missing file cannot be told from an empty value here; both make ReadAddressFileList fail.
    EXPECT_EQ(native.ReadString("no_such_folder_Mailbox.ini", "Property", "AddressFile"), "");
#ifdef _WIN32
    Win32ProfileReader platform;
    EXPECT_EQ(platform.ReadString(".\\no_such_folder_Mailbox.ini", "Property", "AddressFile"), "");
#endif
}

#ifdef _WIN32
// Every byte above 0x7F, and every byte after each lead byte, in one value: the native
// reader's picture of code page 932 (the pairs it lacks, the characters with two codes) is
// held to the platform's round trip.
TEST(IniReader, EveryShiftJisCodeComesBackAsThePlatformGivesIt)
{
    // The angle brackets keep blanks and quotes among the codes away from the value's ends, where
    // they would be trimmed, and the last one shows that the value was read to its end.
    std::string text = "[Property]\nAddressFile=<";
    for (int byte = 0x80; byte <= 0xff; ++byte) {
        if (!IsShiftJisLeadByte(static_cast<unsigned char>(byte))) {
            text += char(byte);
            continue;
        }
        // Trail bytes start at 0x01 because a NUL would end the value. Line feed and carriage
        // return can stay in, since the lead byte before them takes them.
        for (int trail = 0x01; trail <= 0xff; ++trail) {
            text += char(byte);
            text += char(trail);
        }
    }
    text += ">\n";
    std::string path = ".\\ini_every_code_Mailbox.ini";
    WriteTestFile(path, text);
    Win32ProfileReader platform;
    std::string expected = platform.ReadString(path, "Property", "AddressFile");
    // Code page 932 has 60 lead bytes, and 60 times 255 pairs of two bytes is 30600, so a shorter
    // answer means the platform's value was cut. It also has to stop the test before back() is
    // called on an empty string.
    ASSERT_GT(expected.size(), 30000u);
    EXPECT_EQ(expected.back(), '>');
    NativeProfileReader native;
    std::string value = native.ReadString(path, "Property", "AddressFile");
    std::size_t same = 0;
    // Counting the equal bytes at the start lets a failure name one offset instead of printing two
    // strings of some thirty thousand bytes.
    while (same < value.size() && same < expected.size() && value[same] == expected[same])
        ++same;
    EXPECT_EQ(same, expected.size()) << "first difference at byte " << same;
    // Needed besides the count above, which also equals the expected size when the native value
    // has extra bytes at its end.
    EXPECT_EQ(value.size(), expected.size());
}
#endif

// "*" asks for the folder again each time and names the standard book with the doubled
// separator; other items are opened as written.
TEST(LoadAddressBooks, StandardBookMarkAndItemsInListOrder)
{
    // This folder is never created, so both "*" items lead to a missing book.
    std::string folder = std::string("std_mailbox") + PATH_SEPARATOR;
    WriteTestFile("club_sources.txt", "c:x\n");
    int folderCalls = 0;
    GroupModel tree;
    EntryStore entries;
    MissingBookList report;
    LoadAddressBooks({"*", "club_sources.txt", "*"},
                     [&] { ++folderCalls; return folder; }, tree, entries, report);
    EXPECT_EQ(folderCalls, 2);
    std::string standardPath = folder + PATH_SEPARATOR + "Address";
    // The same path is reported twice: missing books are listed once per item, without merging
    // repeats.
    EXPECT_EQ(report.paths, (std::vector<std::string>{standardPath, standardPath}));
    // A missing book leaves no root behind. This has to hold before Roots()[0] is read below.
    ASSERT_EQ(tree.Roots().size(), 1u);
    EXPECT_EQ(tree.NodeAt(tree.Roots()[0]).label, "club_sources.txt");
    EXPECT_EQ(entries.size(), 1u);
}

} // namespace

namespace {

// The sequence the dialog's initialisation and the inspector share: the list first, the
// caller's step between, then the books in list order.
TEST(LoadMailboxBooks, ListThenCallerStepThenEveryBook)
{
#ifdef _WIN32
    const std::string folder = ".\\seq_";
#else
    const std::string folder = "./seq_";
#endif
    WriteTestFile(MailboxIniPath(folder), "[Property]\nAddressFile=seq_club.txt;*\n");
    // Written to the current directory under the name in the list, because an item is opened as it
    // stands and not looked for in the mailbox folder.
    WriteTestFile("seq_club.txt", "c:x\n");
    NativeProfileReader reader;
    AddressFileList files;
    GroupModel tree;
    EntryStore entries;
    MissingBookList report;
    // A list rather than a number, so that it records how often the step ran as well as the node
    // count it saw: {0} means one call, before any book was loaded.
    std::vector<std::size_t> nodesAtListRead;
    // True although the standard book is missing: the result tells whether the list was read, and
    // missing books go to the report.
    EXPECT_TRUE(LoadMailboxBooks([&] { return folder; }, reader, files, tree, entries, report,
                                 [&] { nodesAtListRead.push_back(tree.NodeCount()); }));
    EXPECT_EQ(nodesAtListRead, std::vector<std::size_t>{0});
    EXPECT_EQ(files, (AddressFileList{"seq_club.txt", "*"}));
    ASSERT_EQ(tree.Roots().size(), 1u);
    EXPECT_EQ(tree.NodeAt(tree.Roots()[0]).label, "seq_club.txt");
    EXPECT_EQ(report.paths, std::vector<std::string>{StandardBookPath(folder)});
}

TEST(LoadMailboxBooks, WithoutAListNothingIsLoaded)
{
    NativeProfileReader reader;
    AddressFileList files;
    GroupModel tree;
    EntryStore entries;
    MissingBookList report;
    bool listRead = false;
    // The file "no_such_mailbox_Mailbox.ini" does not exist and reads as empty, so loading ends
    // before the caller's step.
    EXPECT_FALSE(LoadMailboxBooks([] { return std::string("no_such_mailbox_"); }, reader, files,
                                  tree, entries, report, [&] { listRead = true; }));
    EXPECT_FALSE(listRead);
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(tree.NodeCount(), 0u);
    // The report is for books, so a mailbox file that is not there leaves no entry in it.
    EXPECT_TRUE(report.paths.empty());
}

} // namespace
