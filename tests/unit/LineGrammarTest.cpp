// tests/unit/LineGrammarTest.cpp: the line grammar, one row per line.
#include "addressbook/LineGrammar.h"
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>

namespace {

struct LineCase
{
    const char* line;
    int result;
    const char* head;
    const char* tail;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

const LineCase LINE_CASES[] = {
    {"name1:addr1", LINE_ENTRY, "name1", "addr1"},
    {"  \tname1:addr1", LINE_ENTRY, "name1", "addr1"},
    {"name1 : addr1 ", LINE_ENTRY, "name1 ", " addr1 "},       // only leading blanks go
    {"name1:addr1:x", LINE_ENTRY, "name1", "addr1:x"},
    {"na::me1:addr1", LINE_ENTRY, "na:me1", "addr1"},          // "::" is one literal colon
    {"name1::addr1", 0, "name1:addr1", ""},
    {"name1:::addr1", LINE_ENTRY, "name1:", "addr1"},
    {"name1:", 0, "name1", ""},                                // a colon at the end adds nothing
    {"name1", 0, "name1", ""},
    {":name1", LINE_ENTRY, "name1", ""},                       // a leading colon is dropped
    {":name1:addr1", LINE_ENTRY, "name1", "addr1"},
    {"::name1:addr1", LINE_ENTRY, ":name1", "addr1"},
    {"a::b::c:d", LINE_ENTRY, "a:b:c", "d"},
    {"a::b", 0, "a:b", ""},
    {"::", 0, ":", ""},
    {":", 0, "", ""},
    {":a:", LINE_ENTRY, "a", ""},                              // the mark alone makes an entry
    {"Group::x", LINE_GROUP, "Group", "::x"},
    {"Separ::ator", 0, "Separ:ator", ""},                      // a colon breaks a keyword
    {"Grou", 0, "Grou", ""},
    {"End grou", 0, "End grou", ""},
    {"Group Friends", LINE_GROUP, "Group", " Friends"},
    {"Group:Friends", LINE_GROUP, "Group", ":Friends"},
    {"GroupFriends", LINE_GROUP, "Group", "Friends"},
    {"Group", LINE_GROUP, "Group", ""},
    {"Grouping:addr1", LINE_GROUP, "Group", "ing:addr1"},      // the keyword wins at once
    {"\tGroup X", LINE_GROUP, "Group", " X"},
    {"group:addr1", LINE_ENTRY, "group", "addr1"},             // keywords are case-sensitive
    {"group x", 0, "group x", ""},
    {"End group", LINE_END_GROUP, "End group", ""},
    {"End group extra", LINE_END_GROUP, "End group", " extra"},
    {"End  group", 0, "End  group", ""},
    {"Separator", LINE_SEPARATOR, "Separator", ""},
    {"Separator-----", LINE_SEPARATOR, "Separator", "-----"},
    {":Group", LINE_ENTRY, "Group", ""},                       // a keyword after the mark stays 7
    {"", 0, "", ""},
    {"  \t", 0, "", ""},
    {"\x96\xbc\x91\x4f:a@example.jp", LINE_ENTRY, "\x96\xbc\x91\x4f", "a@example.jp"},  // 名前
    {"Group \x97\x46\x90\x6c", LINE_GROUP, "Group", " \x97\x46\x90\x6c"},              // 友人
};

class ClassifyLineTest : public ::testing::TestWithParam<LineCase> {};

// The tail is always the end of the line itself; the head views the line too unless a "::"
// made its bytes differ from the line's.
TEST_P(ClassifyLineTest, KindAndFields)
{
    const LineCase& c = GetParam();
    const std::string line = c.line;
    ParsedLine parsed;
    EXPECT_EQ(ClassifyLine(parsed, line), c.result);
    EXPECT_EQ(parsed.head, c.head);
    EXPECT_EQ(parsed.tail, c.tail);
    const char* lineEnd = line.data() + line.size();
    if (!parsed.tail.empty()) {
        EXPECT_EQ(parsed.tail.data() + parsed.tail.size(), lineEnd);
    }
    if (!parsed.head.empty() && line.find("::") == std::string::npos) {
        EXPECT_TRUE(parsed.head.data() >= line.data() && parsed.head.data() < lineEnd);
    }
}
INSTANTIATE_TEST_SUITE_P(Grammar, ClassifyLineTest, ::testing::ValuesIn(LINE_CASES));

// A line IsPlainEntryLine takes is one ClassifyLine makes an entry of, split at its first colon.
void ExpectPlainEntryAsClassified(const std::string& line)
{
    const std::size_t colon = line.find(':');
    if (!IsPlainEntryLine(line, colon))
        return;
    ParsedLine parsed;
    EXPECT_EQ(ClassifyLine(parsed, line), LINE_ENTRY) << '"' << line << '"';
    EXPECT_EQ(parsed.head, line.substr(0, colon)) << '"' << line << '"';
    EXPECT_EQ(parsed.tail, line.substr(colon + 1)) << '"' << line << '"';
}

TEST_P(ClassifyLineTest, PlainEntryLineIsTheEntryClassified)
{
    ExpectPlainEntryAsClassified(GetParam().line);
}

// The lines that the loader stores without the machine: the usual entries are among them.
struct PlainCase
{
    const char* line;
    bool plain;
};
void PrintTo(const PlainCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

const PlainCase PLAIN_CASES[] = {
    {"name1:addr1", true},
    {"name1 : addr1 ", true},
    {"name1:addr1:x", true},
    {"\x96\xbc\x91\x4f:a@example.jp", true},     // 名前
    {"\x95\x5c:\x8f\x5c", true},                   // 表:十, trail bytes 0x5C
    {"group:addr1", true},
    {"x:y", true},
    {"  name1:addr1", false},                     // leading blanks go first
    {"\tname1:addr1", false},
    {"Grouping:addr1", false},                    // a keyword's letter may begin a keyword
    {"Gx:y", false},
    {"Ex:y", false},
    {"Sx:y", false},
    {"na::me1:addr1", false},                     // "::" makes the name differ from the line
    {"name1::addr1", false},
    {":name1:addr1", false},
    {"name1:", false},
    {"name1", false},
    {"", false},
};

class PlainEntryLineTest : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainEntryLineTest, TakenOrLeftToTheMachine)
{
    const std::string line = GetParam().line;
    EXPECT_EQ(IsPlainEntryLine(line, line.find(':')), GetParam().plain);
    ExpectPlainEntryAsClassified(line);
}
INSTANTIATE_TEST_SUITE_P(Grammar, PlainEntryLineTest, ::testing::ValuesIn(PLAIN_CASES));

// Random lines of the grammar's own bytes and keywords' letters.
TEST(IsPlainEntryLine, RandomLinesAreTheEntriesClassified)
{
    const char ALPHABET[] = "GESroupndgatic :\t:x\x81";
    std::mt19937 random(99);
    for (int i = 0; i < 20000; ++i) {
        std::string line(random() % 12, ' ');
        for (char& byte : line)
            byte = ALPHABET[random() % (sizeof ALPHABET - 1)];
        if (random() % 4 == 0)
            line.insert(0, random() % 2 ? "Group" : "Separator");
        ExpectPlainEntryAsClassified(line);
    }
}

// The loader keeps one ParsedLine for a whole book: nothing of a line may leak into the next,
// also not the bytes of an escaped name into the next escaped one.
TEST(ClassifyLine, ReusedParsedLineStartsEmpty)
{
    ParsedLine parsed;
    ASSERT_EQ(ClassifyLine(parsed, "a long::name:a long address"), LINE_ENTRY);
    EXPECT_EQ(parsed.head, "a long:name");
    ASSERT_EQ(ClassifyLine(parsed, "x::y:z"), LINE_ENTRY);
    EXPECT_EQ(parsed.head, "x:y");
    EXPECT_EQ(parsed.tail, "z");
    EXPECT_EQ(ClassifyLine(parsed, "Separator"), LINE_SEPARATOR);
    EXPECT_EQ(parsed.head, "Separator");
    EXPECT_EQ(parsed.tail, "");
    EXPECT_EQ(ClassifyLine(parsed, "  "), 0);
    EXPECT_EQ(parsed.head, "");
    EXPECT_EQ(parsed.tail, "");
}

} // namespace
