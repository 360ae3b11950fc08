// tests/unit/AddressBookLoaderTest.cpp: books loaded into the group model and the entry store.
#include "addressbook/AddressBookLoader.h"
#include "addressbook/BookFile.h"
#include "addressbook/GroupModel.h"
#include "tests/unit/LoadReference.h"
#include "tests/unit/TestFiles.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <random>
#include <vector>

namespace {

struct LoadedBooks
{
    GroupModel tree;
    EntryStore entries;
    MissingBookList report;

    void Load(const std::string& path, RootLabelKind labelKind = FILE_NAME_LABEL)
    {
        LoadAddressBook(path, tree, entries, report, labelKind);
    }
    // "id<parent:label" for every node in creation order.
    std::vector<std::string> Nodes() const
    {
        std::vector<std::string> nodes;
        for (std::size_t id = 1; id <= tree.NodeCount(); ++id)
            nodes.push_back(std::to_string(id) + "<" + std::to_string(tree.NodeAt(id).parent) +
                            ":" + tree.NodeAt(id).label);
        return nodes;
    }
    // "name=address@node" for every entry in store order.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> list;
        for (EntryView e : entries)
            list.push_back(std::string(e.name) + "=" + std::string(e.address) + "@" +
                           std::to_string(GroupModel::IdOf(e.group)));
        return list;
    }
};

struct BookCase
{
    const char* name;
    const char* book;
    std::vector<std::string> nodes;
    std::vector<std::string> entries;
};
void PrintTo(const BookCase& c, std::ostream* os) { *os << c.name; }

const BookCase BOOK_CASES[] = {
    {"WorkedExample",
     "chair:addr-c\nGroup Team\nm1:addr-1\nGroup Sub\ns1:addr-s\nEnd group\nm2:addr-2\n"
     "End group\nSeparator\nkeeper:addr-k\n",
     {"1<0:club.txt", "2<1: Team", "3<2: Sub"},
     {"chair=addr-c@1", "keeper=addr-k@1", "m1=addr-1@2", "m2=addr-2@2", "s1=addr-s@3"}},
    {"EmptyBook", "", {"1<0:club.txt"}, {}},
    {"OnlyLinesOfNoKind", "\n   \nSeparator\nname only\nname1::addr1\n", {"1<0:club.txt"}, {}},
    {"RootEntriesAfterGroupWithoutEarlierRootEntry",
     "Group G\ng1:a\nEnd group\nr1:b\n",
     {"1<0:club.txt", "2<1: G"},
     {"g1=a@2", "r1=b@1"}},
    {"SameLabelTwiceMakesTwoGroups",
     "Group Friends\nf1:a\nEnd group\nGroup Friends\nf2:b\nEnd group\n",
     {"1<0:club.txt", "2<1: Friends", "3<1: Friends"},
     {"f1=a@2", "f2=b@3"}},
    {"SecondEndGroupIsIgnored",
     "Group G\ng1:a\nEnd group\nEnd group\nr1:b\nGroup H\nh1:c\n",
     {"1<0:club.txt", "2<1: G", "3<1: H"},
     {"g1=a@2", "r1=b@1", "h1=c@3"}},
    {"CrLfBookLoadsAsLfBook",
     "chair:addr-c\r\nGroup Team\r\nm1:addr-1\r\nEnd group\r\nkeeper:addr-k\r\n",
     {"1<0:club.txt", "2<1: Team"},
     {"chair=addr-c@1", "keeper=addr-k@1", "m1=addr-1@2"}},
    {"InterleavedGroupsKeepRunsInOrderOfFirstEntry",
     "Group A\na1:x\nGroup B\nb1:x\nEnd group\na2:x\nGroup C\nc1:x\nEnd group\na3:x\nEnd group\nr1:x\n",
     {"1<0:club.txt", "2<1: A", "3<2: B", "4<2: C"},
     {"a1=x@2", "a2=x@2", "a3=x@2", "b1=x@3", "c1=x@4", "r1=x@1"}},
    {"JapaneseNamesPassThrough",
     "Group \x97\x46\x90\x6c\n\x8d\xb2\x93\xa1:sato@example.jp\n",  // 友人, 佐藤
     {"1<0:club.txt", "2<1: \x97\x46\x90\x6c"},
     {"\x8d\xb2\x93\xa1=sato@example.jp@2"}},
};

class LoadBookTest : public ::testing::TestWithParam<BookCase> {};

TEST_P(LoadBookTest, NodesAndEntries)
{
    const BookCase& c = GetParam();
    WriteTestFile("club.txt", c.book);
    LoadedBooks books;
    books.Load("club.txt");
    EXPECT_EQ(books.Nodes(), c.nodes);
    EXPECT_EQ(books.Entries(), c.entries);
    EXPECT_TRUE(books.report.paths.empty());
}

// The book from memory, in reads of 3 bytes, loads as the file does.
TEST_P(LoadBookTest, FromMemoryAsFromTheFile)
{
    const BookCase& c = GetParam();
    LoadedBooks books;
    BookFile file;
    file.OpenMemory(c.book, 3);
    LoadOpenedBook(file, "club.txt", books.tree, books.entries, FILE_NAME_LABEL);
    EXPECT_EQ(books.Nodes(), c.nodes);
    EXPECT_EQ(books.Entries(), c.entries);
}

// The reference the other tests hold the loader to gives what the table says.
TEST_P(LoadBookTest, ReferenceAgrees)
{
    const BookCase& c = GetParam();
    WriteTestFile("club.txt", c.book);
    LoadedBooks books;
    books.Load("club.txt");
    EXPECT_EQ(DifferenceFromReference(books.tree, books.entries, LoadReference(c.book, "club.txt")), "");
}
INSTANTIATE_TEST_SUITE_P(Books, LoadBookTest, ::testing::ValuesIn(BOOK_CASES),
                         [](const ::testing::TestParamInfo<BookCase>& info) { return info.param.name; });

// The loader gives the reference's tree and store for bytes, from memory in reads of each size
// (the lines, CR LF pairs and colons falling on either side of a read's end and of the scan's
// steps) and from the file of those bytes. The usual entry line is left in its read: the
// store, read once the reader is gone, must still hold every block an entry lies in, and a
// line that begins a read has a byte before it to write its name's length into.
void ExpectLoadAsReference(const std::string& bytes, const std::string& what)
{
    const ReferenceBook reference = LoadReference(bytes, "club.txt");
    for (std::size_t blockSize : {std::size_t(1), std::size_t(7), std::size_t(64), std::size_t(1000),
                                  BookFile::READ_BLOCK}) {
        LoadedBooks books;
        {
            BookFile file;
            file.OpenMemory(bytes, blockSize);
            LoadOpenedBook(file, "club.txt", books.tree, books.entries, FILE_NAME_LABEL);
        }
        ASSERT_EQ(DifferenceFromReference(books.tree, books.entries, reference), "")
            << what << ", reads of " << blockSize;
    }
    WriteTestFile("club.txt", bytes);
    LoadedBooks fromFile;
    fromFile.Load("club.txt");
    EXPECT_EQ(DifferenceFromReference(fromFile.tree, fromFile.entries, reference), "")
        << what << ", from the file";
}

// Every book among the fixtures: the standard books (Address) and the others (*.txt).
TEST(LoadAddressBook, EveryFixtureBookLoadsAsTheReference)
{
    std::size_t books = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(FixturesFolder())) {
        const std::filesystem::path& path = item.path();
        if (!item.is_regular_file() || (path.filename() != "Address" && path.extension() != ".txt"))
            continue;
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ExpectLoadAsReference(bytes, path.u8string());
        ++books;
    }
    EXPECT_GE(books, 20u);
}

// One random line of a book: mostly usual entries, and every kind of line the grammar has,
// with the bytes that mean something to it or to the line reader, and names and addresses
// long enough for the store's longer lengths.
std::string RandomLine(std::mt19937& random)
{
    static const std::string PIECES[] = {
        "\x8e\x52\x93\x63 \x91\xbe\x98\x59",   // 山田 太郎
        "\x95\x5c\x8f\x5c",                     // 表十, trail bytes 0x5C
        "user@example.co.jp", ":", "::", " ", "\t", "\r", std::string(1, '\0'), "Group",
        "End group", "Separator", "G", "E", "S", "x",
    };
    std::string line;
    switch (random() % 8) {
    case 0:
        for (unsigned n = random() % 6; n > 0; --n)
            line += PIECES[random() % (sizeof PIECES / sizeof PIECES[0])];
        break;
    case 1:
        line = std::string(100 + random() % 100, 'n') + ":" + std::string(random() % 300, 'a');
        break;
    case 2:
        line = random() % 2 ? "Group g" + std::to_string(random() % 100) : "End group";
        break;
    default:
        line = "\x96\xbc" + std::to_string(random()) + ":a" + std::to_string(random()) + "@example.jp";
        break;
    }
    switch (random() % 10) {
    case 0: return line + "\r\n";
    case 1: return line + "\r";
    default: return line + "\n";
    }
}

// Random books, one long enough for many reads, store chunks and pointer blocks, some ending
// without a line break, some with a 0x1A late in them.
TEST(LoadAddressBook, RandomBooksLoadAsTheReference)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 40; ++round) {
        std::string bytes;
        const std::size_t lines = round == 0 ? 30000 : random() % 300;
        for (std::size_t i = 0; i < lines; ++i)
            bytes += RandomLine(random);
        if (round % 3 == 1 && !bytes.empty())
            bytes.pop_back();
        if (round % 7 == 2)
            bytes.insert(bytes.size() * 3 / 4, "\x1a");
        ExpectLoadAsReference(bytes, "round " + std::to_string(round));
        if (HasFatalFailure())
            return;
    }
}

TEST(LoadAddressBook, SecondBookComesAfterFirstAndStartsAtItsRoot)
{
    WriteTestFile("first.txt", "f1:a\nGroup Open\no1:b\n");  // ends inside a group
    WriteTestFile("second.txt", "s1:c\nGroup G\ng1:d\nEnd group\ns2:e\n");
    LoadedBooks books;
    books.Load("first.txt");
    books.Load("second.txt");
    EXPECT_EQ(books.Nodes(), (std::vector<std::string>{"1<0:first.txt", "2<1: Open",
                                                        "3<0:second.txt", "4<3: G"}));
    EXPECT_EQ(books.Entries(), (std::vector<std::string>{"f1=a@1", "o1=b@2", "s1=c@3", "s2=e@3",
                                                          "g1=d@4"}));
}

// Each node's run, over two books whose groups interleave (a parent resumed after its
// subgroup, a group left open at the end of the first book): the run holds exactly the node's
// own entries, in file order; a group without entries of its own, and a root without any, has
// none.
TEST(LoadAddressBook, GroupRunsAcrossBooks)
{
    WriteTestFile("runs_first.txt", "Group A\na1:x\nGroup B\nb1:x\nEnd group\na2:x\n"
                                    "Group C\nGroup D\nd1:x\nEnd group\nEnd group\na3:x\n");
    WriteTestFile("runs_second.txt", "Group A\na1:y\nEnd group\nr1:y\n");
    WriteTestFile("runs_empty.txt", "Group E\nEnd group\n");
    LoadedBooks books;
    books.Load("runs_first.txt");
    books.Load("runs_second.txt");
    books.Load("runs_empty.txt");
    ASSERT_EQ(books.tree.NodeCount(), 9u);
    // node id: "name=address" of its run, in order
    const std::vector<std::vector<std::string>> RUNS = {
        {}, {"a1=x", "a2=x", "a3=x"}, {"b1=x"}, {}, {"d1=x"},  // first.txt, A, B, C, D
        {"r1=y"}, {"a1=y"},                                     // second.txt, its A
        {}, {},                                                 // empty.txt, E
    };
    for (std::size_t id = 1; id <= books.tree.NodeCount(); ++id) {
        EntryStore::Run run = books.entries.GroupRun(GroupModel::ItemOf(id));
        std::vector<std::string> names;
        for (std::size_t i = run.first; i < run.first + run.count; ++i) {
            EXPECT_EQ(GroupModel::IdOf(books.entries[i].group), id);
            names.push_back(std::string(books.entries[i].name) + "=" + std::string(books.entries[i].address));
        }
        EXPECT_EQ(names, RUNS[id - 1]) << "node " << id;
        if (run.count == 0) {
            EXPECT_EQ(run.first, 0u) << "node " << id;
        }
    }
    EXPECT_EQ(books.entries.size(), 7u);
}

TEST(LoadAddressBook, SameBookTwiceGivesEveryEntryTwiceUnderOtherHandles)
{
    WriteTestFile("twice.txt", "a:x\n");
    LoadedBooks books;
    books.Load("twice.txt", STANDARD_BOOK_LABEL);
    books.Load("twice.txt", STANDARD_BOOK_LABEL);
    const std::string standard = "\x95\x57\x8f\x80\x82\xcc\x83\x41\x83\x68\x83\x8c\x83\x58\x92\xa0";  // 標準のアドレス帳
    EXPECT_EQ(books.Nodes(), (std::vector<std::string>{"1<0:" + standard, "2<0:" + standard}));
    EXPECT_EQ(books.Entries(), (std::vector<std::string>{"a=x@1", "a=x@2"}));
}

// Three books, the second missing: it is reported with its path as given, adds nothing,
// and the third still loads.
TEST(LoadAddressBook, MissingBookIsReportedAndTheNextStillLoads)
{
    WriteTestFile("one.txt", "a:x\n");
    WriteTestFile("three.txt", "c:z\n");
    LoadedBooks books;
    books.Load("one.txt");
    books.Load(" missing.txt");
    books.Load("three.txt");
    EXPECT_EQ(books.Nodes(), (std::vector<std::string>{"1<0:one.txt", "2<0:three.txt"}));
    EXPECT_EQ(books.Entries(), (std::vector<std::string>{"a=x@1", "c=z@2"}));
    EXPECT_EQ(books.report.paths, std::vector<std::string>{" missing.txt"});
}

struct LabelCase
{
    const char* path;
    const char* label;
};
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.path; }

#ifdef _WIN32
const LabelCase LABEL_CASES[] = {
    {"D:\\books\\club.txt", "club.txt"},
    {"club.txt", "club.txt"},
    {"D:\\books\\", ""},
    {"D:\\books\\\x83\x5c\x83\x74\x83\x67.txt", "\x83\x5c\x83\x74\x83\x67.txt"},  // ソフト.txt
    {"D:\\\x95\x5c\\\x8f\x5c.txt", "\x8f\x5c.txt"},                              // 表\十.txt
    {"D:/books/club.txt", "D:/books/club.txt"},                                  // only "\" separates
    {"D:\\\x83\x5c", "\x83\x5c"},                                                // ソ ends in 0x5C
    {"", ""},
};
#else
const LabelCase LABEL_CASES[] = {
    {"/books/club.txt", "club.txt"},
    {"club.txt", "club.txt"},
    {"/books/", ""},
    {"/books/\x83\x5c\x83\x74\x83\x67.txt", "\x83\x5c\x83\x74\x83\x67.txt"},     // ソフト.txt
    {"D:\\books\\club.txt", "D:\\books\\club.txt"},                              // only "/" separates
    {"", ""},
};
#endif

class RootLabelTest : public ::testing::TestWithParam<LabelCase> {};

// A path other than the empty one ends with a separator exactly when its label is empty.
TEST_P(RootLabelTest, FileNameAfterLastSeparator)
{
    const LabelCase& c = GetParam();
    EXPECT_EQ(RootLabel(c.path), c.label);
    EXPECT_EQ(EndsWithPathSeparator(c.path), *c.path != '\0' && *c.label == '\0');
}
INSTANTIATE_TEST_SUITE_P(Paths, RootLabelTest, ::testing::ValuesIn(LABEL_CASES));

// A Shift_JIS file name whose characters end in 0x5C, opened for real: the root is labelled
// with the whole name, not cut after the byte that looks like a separator.
TEST(LoadAddressBook, ShiftJisFileNameLabelsTheRoot)
{
    const std::string name = "\x83\x5c\x83\x74\x83\x67\x95\x5c.txt";  // ソフト表.txt
    WriteTestFile(name, "a:x\n");
    LoadedBooks books;
#ifdef _WIN32
    books.Load(".\\" + name);
#else
    books.Load("./" + name);
#endif
    ASSERT_TRUE(books.report.paths.empty());
    EXPECT_EQ(books.Nodes(), std::vector<std::string>{"1<0:" + name});
}

} // namespace
