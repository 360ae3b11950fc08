// tests/unit/AddressBookLoaderTest.cpp: books loaded into the group model and the entry store.
#include "addressbook/AddressBookLoader.h"
#include "addressbook/BookText.h"
#include "addressbook/GroupModel.h"
#include "tests/unit/LoadReference.h"
#include "tests/unit/TestFiles.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <random>
#include <set>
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
    // The book's bytes held in memory, loaded as the book club.txt.
    void LoadBytes(const std::string& book)
    {
        BookBytes bytes;
        ASSERT_TRUE(CopyBookBytes(book, entries, bytes));
        ASSERT_EQ(LoadBookBytes(bytes, "club.txt", tree, entries, FILE_NAME_LABEL), BOOK_READ);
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

// The book from memory loads as the file does.
TEST_P(LoadBookTest, FromMemoryAsFromTheFile)
{
    const BookCase& c = GetParam();
    LoadedBooks books;
    books.LoadBytes(c.book);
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

// The loader gives the reference's tree and store for bytes, from memory and from the file of
// those bytes. The usual entry line is left in the book's block: the store, read once the
// loading is over, must still hold it, and the first line has a byte before it to write its
// name's length into. bytes must load as the Shift_JIS book shiftJis does by the plain rules:
// ExpectLoadAsReference for a book the loader does not convert.
void ExpectLoadAs(const std::string& bytes, const std::string& shiftJis, const std::string& what)
{
    const ReferenceBook reference = LoadReference(shiftJis, "club.txt");
    {
        LoadedBooks books;
        books.LoadBytes(bytes);
        ASSERT_EQ(DifferenceFromReference(books.tree, books.entries, reference), "") << what << ", from memory";
    }
    WriteTestFile("club.txt", bytes);
    LoadedBooks fromFile;
    fromFile.Load("club.txt");
    EXPECT_EQ(DifferenceFromReference(fromFile.tree, fromFile.entries, reference), "")
        << what << ", from the file";
}

void ExpectLoadAsReference(const std::string& bytes, const std::string& what)
{
    ExpectLoadAs(bytes, bytes, what);
}

// Every book among the fixtures: the standard books (Address) and the others (*.txt). Each
// Shift_JIS one loads byte for byte as it is, the UTF-8 or UTF-16 ones of book_unicode as the
// Shift_JIS beside them (NAME.sjis, which make_shift_jis.py wrote from the conversion table's
// source).
TEST(LoadAddressBook, EveryFixtureBookLoadsAsTheReference)
{
    const std::set<std::string> UNICODE_BOOKS = {"notepad.txt", "marked.txt", "utf16le.txt", "utf16be.txt"};
    std::size_t books = 0, converted = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(FixturesFolder())) {
        const std::filesystem::path& path = item.path();
        if (!item.is_regular_file() || (path.filename() != "Address" && path.extension() != ".txt"))
            continue;
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (path.parent_path().filename() == "book_unicode" && UNICODE_BOOKS.count(path.filename().string())) {
            std::filesystem::path shiftJis = path;
            std::ifstream expected(shiftJis.replace_extension(".sjis"), std::ios::binary);
            const std::string sjis((std::istreambuf_iterator<char>(expected)), std::istreambuf_iterator<char>());
            EXPECT_FALSE(sjis.empty()) << path.u8string();
            ExpectLoadAs(bytes, sjis, path.u8string());
            ++converted;
        } else {
            ExpectLoadAsReference(bytes, path.u8string());
            ++books;
        }
    }
    EXPECT_GE(books, 20u);
    EXPECT_EQ(converted, UNICODE_BOOKS.size());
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

// Random books, one long enough for many batches of the line scan, store chunks and pointer
// blocks, some ending without a line break, some with a 0x1A late in them.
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

// The UTF-16 form of UTF-8 text, in either byte order, after its byte order mark.
std::string Utf16(const std::string& utf8, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    auto put = [&](unsigned unit) {
        bytes += char(bigEndian ? unit >> 8 : unit & 0xff);
        bytes += char(bigEndian ? unit & 0xff : unit >> 8);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned character = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k)
            character = character << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        if (character > 0xFFFF) {
            put(0xD800 + ((character - 0x10000) >> 10));
            put(0xDC00 + ((character - 0x10000) & 0x3FF));
        } else {
            put(character);
        }
    }
    return bytes;
}

// One book as today's editors save it, and the Shift_JIS book it stands for: groups, the
// line ends of both kinds, characters of two codes, a half-width one, a NUL, and what code
// page 932 lacks (𠮷, an emoji), which becomes ？ in its name.
const char UNICODE_BOOK[] =
    "\xE7\xA4\xBE\xE9\x95\xB7:president@example.jp\r\n"              // 社長
    "Group \xE5\x96\xB6\xE6\xA5\xAD\xE9\x83\xA8\r\n"              // 営業部
    "\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E:taro@example.jp\n"   // 山田 太郎
    "\xE3\x88\xB1\xE9\xAB\x99\xE2\x89\x92\xEF\xBD\xB6:kabu@example.jp\n"    // ㈱髙≒ｶ
    "\xF0\xA0\xAE\xB7\xE9\x87\x8E\xF0\x9F\x98\x80:yoshino@example.jp\n"      // 𠮷野😀
    "End group\n"
    "nul\x00name:n@example.jp\n"
    "\xE5\x8F\x97\xE4\xBB\x98:reception@example.jp";                   // 受付
const char UNICODE_BOOK_SHIFT_JIS[] =
    "\x8E\xD0\x92\xB7:president@example.jp\r\n"
    "Group \x89\x63\x8B\xC6\x95\x94\r\n"
    "\x8E\x52\x93\x63 \x91\xBE\x98\x59:taro@example.jp\n"
    "\x87\x8A\xFB\xFC\x81\xE0\xB6:kabu@example.jp\n"
    "\x81\x48\x96\xEC\x81\x48:yoshino@example.jp\n"
    "End group\n"
    "nul\x00name:n@example.jp\n"
    "\x8E\xF3\x95\x74:reception@example.jp";

std::string Bytes(const char* text, std::size_t size) { return std::string(text, size - 1); }

// The book in UTF-8 without a mark (as Notepad saves it), with one, and in UTF-16 either way
// round: each loads as its Shift_JIS form, from memory and from the file, the
// mark no part of the first line.
TEST(LoadAddressBook, UnicodeBooksLoadAsTheirShiftJis)
{
    const std::string utf8 = Bytes(UNICODE_BOOK, sizeof UNICODE_BOOK);
    const std::string shiftJis = Bytes(UNICODE_BOOK_SHIFT_JIS, sizeof UNICODE_BOOK_SHIFT_JIS);
    ExpectLoadAs(utf8, shiftJis, "UTF-8");
    ExpectLoadAs("\xEF\xBB\xBF" + utf8, shiftJis, "UTF-8 with a mark");
    ExpectLoadAs(Utf16(utf8, false), shiftJis, "UTF-16 LE");
    ExpectLoadAs(Utf16(utf8, true), shiftJis, "UTF-16 BE");
}

// What bytes are read as (SettleBookText): the encoding and the Shift_JIS content.
BookText ReadAs(const std::string& bytes, EntryStore& store)
{
    BookBytes copy;
    BookText text;
    EXPECT_TRUE(CopyBookBytes(bytes, store, copy));
    EXPECT_EQ(SettleBookText(copy, store, text), BOOK_READ);
    return text;
}

const char* EncodingName(BookEncoding encoding)
{
    switch (encoding) {
    case BOOK_UTF8: return "UTF-8";
    case BOOK_UTF16LE: return "UTF-16LE";
    case BOOK_UTF16BE: return "UTF-16BE";
    default: return "Shift_JIS";
    }
}

const std::string ASCII_READS = [] {
    std::string lines;
    for (int i = 0; lines.size() < 3 * 65536; ++i)
        lines += "name" + std::to_string(i) + ":a" + std::to_string(i) + "@example.jp\r\n";
    return lines;
}();
const std::string YAMADA = "\xE5\xB1\xB1\xE7\x94\xB0:y@example.jp\n";     // 山田 in UTF-8
const std::string YAMADA_SJIS = "\x8E\x52\x93\x63:y@example.jp\n";

struct DetectionCase
{
    const char* name;
    std::string bytes;
    BookEncoding readAs;
    std::string shiftJis;       // the content as the loader reads it
};
void PrintTo(const DetectionCase& c, std::ostream* os) { *os << c.name; }

const DetectionCase DETECTION_CASES[] = {
    {"Utf8", YAMADA, BOOK_UTF8, YAMADA_SJIS},
    {"Utf8AfterManyBytesOfAscii", ASCII_READS + YAMADA, BOOK_UTF8, ASCII_READS + YAMADA_SJIS},
    {"Utf8Twice", ASCII_READS + YAMADA + ASCII_READS + YAMADA, BOOK_UTF8,
     ASCII_READS + YAMADA_SJIS + ASCII_READS + YAMADA_SJIS},
    {"Utf8Marked", "\xEF\xBB\xBF" + YAMADA, BOOK_UTF8, YAMADA_SJIS},
    {"MarkAloneIsUtf8", "\xEF\xBB\xBF", BOOK_UTF8, ""},
    {"Utf16Le", std::string("\xFF\xFE\x71\x5C\x30\x75:\0", 8), BOOK_UTF16LE, "\x8E\x52\x93\x63:"},
    {"Utf16Be", std::string("\xFE\xFF\x5C\x71\x75\x30\0:", 8), BOOK_UTF16BE, "\x8E\x52\x93\x63:"},
    // ﾃｩ in Shift_JIS (C3 A9) is é in UTF-8: without a longer character it stays Shift_JIS.
    {"HalfWidthKatakana", "\xC3\xA9:te@example.jp\n" + ASCII_READS, BOOK_SHIFT_JIS, "\xC3\xA9:te@example.jp\n" + ASCII_READS},
    // UTF-8 but for a Shift_JIS line at the very end: all of it is Shift_JIS.
    {"OneShiftJisLineAtTheEnd", YAMADA + ASCII_READS + YAMADA_SJIS, BOOK_SHIFT_JIS, YAMADA + ASCII_READS + YAMADA_SJIS},
    {"ACharacterCutAtTheEnd", YAMADA + "\xE5\xB1", BOOK_SHIFT_JIS, YAMADA + "\xE5\xB1"},
    // The content ends at 0x1A: what follows it does not count, valid or not.
    {"Utf8UpToACtrlZ", YAMADA + "\x1A\x8E\x52", BOOK_UTF8, YAMADA_SJIS},
    {"ShiftJisUpToACtrlZ", YAMADA_SJIS + "\x1A" + YAMADA, BOOK_SHIFT_JIS, YAMADA_SJIS},
    {"MarkedUpToACtrlZ", "\xEF\xBB\xBF" "a\x1A" "b", BOOK_UTF8, "a"},
    {"CtrlZFirst", "\x1A" + YAMADA, BOOK_SHIFT_JIS, ""},
    // Books of names alone, as they were saved: a Shift_JIS name that is UTF-8 by chance (莉子
    // is E4 BB 8E 71) and a UTF-8 one that is code page 932 (山田 reads as 螻ｱ逕ｰ) are told by
    // which reading holds fewer uncommon characters.
    {"RikoInShiftJis", "\xE4\xBB\x8E\x71", BOOK_SHIFT_JIS, "\xE4\xBB\x8E\x71"},  // 莉子
    {"RikoInUtf8", "\xE8\x8E\x89\xE5\xAD\x90", BOOK_UTF8, "\xE4\xBB\x8E\x71"},
    {"MayuInShiftJis", "\xE4\x9D\x97\x44", BOOK_SHIFT_JIS, "\xE4\x9D\x97\x44"},  // 茉優
    {"MayuInUtf8", "\xE8\x8C\x89\xE5\x84\xAA", BOOK_UTF8, "\xE4\x9D\x97\x44"},
    {"RinrinInShiftJis", "\xEA\xA3\x81\x58", BOOK_SHIFT_JIS, "\xEA\xA3\x81\x58"},  // 凜々
    {"RinrinInUtf8", "\xE5\x87\x9C\xE3\x80\x85", BOOK_UTF8, "\xEA\xA3\x81\x58"},
    {"SakiyamaInShiftJis", "\xFA\xB1\x8E\x52", BOOK_SHIFT_JIS, "\xFA\xB1\x8E\x52"},  // 﨑山
    {"SakiyamaInUtf8", "\xEF\xA8\x91\xE5\xB1\xB1", BOOK_UTF8, "\xFA\xB1\x8E\x52"},
    {"YamadaInShiftJis", "\x8E\x52\x93\x63", BOOK_SHIFT_JIS, "\x8E\x52\x93\x63"},  // 山田
    {"YamadaInUtf8", "\xE5\xB1\xB1\xE7\x94\xB0", BOOK_UTF8, "\x8E\x52\x93\x63"},
    {"SatoInShiftJis", "\x8D\xB2\x93\xA1", BOOK_SHIFT_JIS, "\x8D\xB2\x93\xA1"},  // 佐藤
    {"SatoInUtf8", "\xE4\xBD\x90\xE8\x97\xA4", BOOK_UTF8, "\x8D\xB2\x93\xA1"},
    // 齋藤 alone in UTF-8 reads as 鮨玖陸, one uncommon character either way: the tie stays
    // Shift_JIS, as the host reads it (a mark makes it UTF-8).
    {"SaitoInShiftJis", "\xE2\x56\x93\xA1", BOOK_SHIFT_JIS, "\xE2\x56\x93\xA1"},
    {"SaitoAloneInUtf8", "\xE9\xBD\x8B\xE8\x97\xA4", BOOK_SHIFT_JIS, "\xE9\xBD\x8B\xE8\x97\xA4"},
    {"SaitoMarkedInUtf8", "\xEF\xBB\xBF\xE9\xBD\x8B\xE8\x97\xA4", BOOK_UTF8, "\xE2\x56\x93\xA1"},
    {"NamesInShiftJis", "\xE4\xBB\x8E\x71:riko@example.jp\r\n\xE4\x9D\x97\x44:mayu@example.jp\r\n", BOOK_SHIFT_JIS,
     "\xE4\xBB\x8E\x71:riko@example.jp\r\n\xE4\x9D\x97\x44:mayu@example.jp\r\n"},
    {"NamesInUtf8", "\xE8\x8E\x89\xE5\xAD\x90:riko@example.jp\r\n\xE5\xB1\xB1\xE7\x94\xB0:yamada@example.jp\r\n",
     BOOK_UTF8, "\xE4\xBB\x8E\x71:riko@example.jp\r\n\x8E\x52\x93\x63:yamada@example.jp\r\n"},
    {"AsciiAlone", ASCII_READS, BOOK_SHIFT_JIS, ASCII_READS},
    {"Empty", "", BOOK_SHIFT_JIS, ""},
};
class DetectionTest : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(DetectionTest, ReadAsAndLoaded)
{
    const DetectionCase& c = GetParam();
    EntryStore store;
    const BookText text = ReadAs(c.bytes, store);
    EXPECT_STREQ(EncodingName(text.encoding), EncodingName(c.readAs));
    EXPECT_EQ(std::string(text.content.data, text.content.size), c.shiftJis);
    ExpectLoadAs(c.bytes, c.shiftJis, c.name);
    // The fuzz target's model reads them so too.
    EXPECT_EQ(ReferenceShiftJis(c.bytes).substr(0, ReferenceShiftJis(c.bytes).find('\x1a')),
              c.shiftJis.substr(0, c.shiftJis.find('\x1a')));
}
INSTANTIATE_TEST_SUITE_P(Books, DetectionTest, ::testing::ValuesIn(DETECTION_CASES),
                         [](const ::testing::TestParamInfo<DetectionCase>& info) { return info.param.name; });

// Bytes that are no text of their encoding load what they can: each bad place is one ？, no
// other line is lost, and the lines that got one are told.
TEST(LoadAddressBook, BadUnicodeLoadsWhatItCan)
{
    struct BadBook
    {
        const char* what;
        std::string bytes;
        std::string shiftJis;
        std::vector<std::size_t> substitutedLines;
    };
    const BadBook BAD_BOOKS[] = {
        {"UTF-8 with a mark, a bad byte later", "\xEF\xBB\xBF" "a:a@x\n\xE5\xB1:b@x\r\nc:c@x",
         "a:a@x\n\x81\x48:b@x\r\nc:c@x", {2}},
        {"UTF-8 with a mark, Shift_JIS after it", "\xEF\xBB\xBF\x8E\x52:y@x\n",
         "\x81\x48R:y@x\n", {1}},
        {"UTF-16 of odd length", Utf16("a:a@x\nb:b@x", false) + "\x41", "a:a@x\nb:b@x\x81\x48", {2}},
        {"UTF-16 with a lone surrogate", Utf16("a:a@x\n", true) + "\xD8\x42" + Utf16(":z\nc:c", true).substr(2),
         "a:a@x\n\x81\x48:z\nc:c", {2}},
        {"UTF-16 with a mark alone", "\xFF\xFE", "", {}},
        // More ill-formed bytes than the mark leaves room for, each ？ two bytes for one: the
        // conversion goes on in a block of its own. Two on a line, then one.
        {"UTF-8 with a mark, more bad bytes than its room", "\xEF\xBB\xBF" "a\x80\x80\x80\x80\x80:x\r\nb\xFF:y\n",
         "a\x81\x48\x81\x48\x81\x48\x81\x48\x81\x48:x\r\nb\x81\x48:y\n", {1, 2}},
        // The ？'s line counted past many lines of ASCII.
        {"UTF-8 whose first character lacking comes after many lines", std::string(70000, '\n') + "\xF0\x9F\x98\x80\xE5\xB1\xB1:e@x",
         std::string(70000, '\n') + "\x81\x48\x8E\x52:e@x", {70001}},
    };
    for (const BadBook& book : BAD_BOOKS) {
        ExpectLoadAs(book.bytes, book.shiftJis, book.what);
        EntryStore store;
        const BookText text = ReadAs(book.bytes, store);
        EXPECT_EQ(std::string(text.content.data, text.content.size), book.shiftJis) << book.what;
        EXPECT_EQ(text.substitutedLines, book.substitutedLines) << book.what;
    }
}

} // namespace

