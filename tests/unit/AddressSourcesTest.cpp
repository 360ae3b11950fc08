// tests/unit/AddressSourcesTest.cpp: Mailbox.ini, its AddressFile list, and the sources step.
#include "addressbook/AddressSources.h"
#include "addressbook/GroupModel.h"
#include "tests/unit/TestFiles.h"
#ifdef _WIN32
#include "addressbook/win32/ProfileReaderWin32.h"
#endif
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

struct SplitCase
{
    const char* value;
    std::vector<std::string> items;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.value << '"'; }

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
    std::string folder = std::string(300, 'm') + PATH_SEPARATOR;
    EXPECT_EQ(MailboxIniPath(folder), folder + "Mailbox.ini");
    EXPECT_EQ(StandardBookPath(folder), folder + PATH_SEPARATOR + "Address");
}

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
    EXPECT_FALSE(ReadAddressFileList("C:\\Mail\\", reader, files));
    EXPECT_EQ(reader.askedPath, "C:\\Mail\\Mailbox.ini|Property|AddressFile");
    EXPECT_TRUE(files.empty());
    reader.value = ";;";
    EXPECT_TRUE(ReadAddressFileList("C:\\Mail\\", reader, files));
    EXPECT_TRUE(files.empty());
}

// The INI rules of the platform's reader. On Windows every row runs through both readers
// (ours and GetPrivateProfileStringA), so the native reader is held to the real one.
struct IniCase
{
    const char* name;
    std::string text;
    const char* value;
};
void PrintTo(const IniCase& c, std::ostream* os) { *os << c.name; }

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
};

std::string ExpectedValue(const IniCase& c)
{
    if (c.value)
        return c.value;
    return "*" + std::string(2000, ';') + "end.txt";
}

class IniReaderTest : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniReaderTest, Value)
{
    const IniCase& c = GetParam();
    std::string folder = std::string("ini_") + c.name;
#ifdef _WIN32
    std::string dir = ".\\" + folder + "_";
#else
    std::string dir = "./" + folder + "_";
#endif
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
    EXPECT_EQ(native.ReadString("no_such_folder_Mailbox.ini", "Property", "AddressFile"), "");
#ifdef _WIN32
    Win32ProfileReader platform;
    EXPECT_EQ(platform.ReadString(".\\no_such_folder_Mailbox.ini", "Property", "AddressFile"), "");
#endif
}

struct CountingReport : MissingBookReport
{
    std::vector<std::string> paths;
    void ReportMissingBook(const std::string& path) override { paths.push_back(path); }
};

// "*" asks for the folder again each time and names the standard book with the doubled
// separator; other items are opened as written.
TEST(LoadAddressBooks, StandardBookMarkAndItemsInListOrder)
{
    std::string folder = std::string("std_mailbox") + PATH_SEPARATOR;
    WriteTestFile("club_sources.txt", "c:x\n");
    int folderCalls = 0;
    GroupModel tree;
    EntryStore entries;
    CountingReport report;
    LoadAddressBooks({"*", "club_sources.txt", "*"},
                     [&] { ++folderCalls; return folder; }, tree, entries, report);
    EXPECT_EQ(folderCalls, 2);
    std::string standardPath = folder + PATH_SEPARATOR + "Address";
    EXPECT_EQ(report.paths, (std::vector<std::string>{standardPath, standardPath}));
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
    WriteTestFile("seq_club.txt", "c:x\n");
    NativeProfileReader reader;
    AddressFileList files;
    GroupModel tree;
    EntryStore entries;
    CountingReport report;
    std::vector<std::size_t> nodesAtListRead;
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
    CountingReport report;
    bool listRead = false;
    EXPECT_FALSE(LoadMailboxBooks([] { return std::string("no_such_mailbox_"); }, reader, files,
                                  tree, entries, report, [&] { listRead = true; }));
    EXPECT_FALSE(listRead);
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(tree.NodeCount(), 0u);
    EXPECT_TRUE(report.paths.empty());
}

} // namespace
