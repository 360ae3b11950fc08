// tests/unit/SearchTest.cpp: the search: the match test and the canonical form of texts, and
// whole searches run over a view that records what the dialog's controls would be told, step
// by step.
#include "addressbook/GroupModel.h"
#include "addressbook/ShiftJis.h"
#include "addressbook/CanonicalText.h"
#include "dialog/logic/DialogTexts.h"
#include "dialog/logic/RecipientList.h"
#include "dialog/logic/Search.h"
#include "dialog/logic/SearchPattern.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// --- The match test -----------------------------------------------------------------------

struct MatchCase
{
    const char* name;
    std::string field;
    std::string text;
    bool matches;
};
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

const MatchCase MATCH_CASES[] = {
    {"Middle", "abcde", "bcd", true},
    {"WholeField", "abc", "abc", true},
    {"Start", "abc", "ab", true},
    {"End", "abc", "bc", true},
    {"CaseSensitive", "ABC", "abc", false},
    {"LongerThanField", "ab", "abc", false},
    {"EmptyField", "", "a", false},
    {"SecondByteOfKatakanaA", "\x83\x41", "A", false},              // ア
    {"SecondByteOfHyou", "\x95\x5c", "\\", false},                  // 表
    {"AAfterKatakanaA", "\x83\x41" "A", "A", true},                 // アA
    {"WholeDoubleByteCharacter", "x\x83\x41", "\x83\x41", true},
    // 0x83 0x83 is one character, so the 0x41 after it is a character of its own.
    {"ByteAfterTwoLeadBytes", "\x83\x83\x41", "A", true},
    {"CharacterStartingOnASecondByte", "\x83\x83\x41", "\x83\x41", false},
    {"HalfWidthKanaIsOneByte", "\xb1" "A", "A", true},               // ｱA
    {"LowestLeadByte", "\x81\x5c", "\\", false},
    {"Below81IsNoLeadByte", "\x80\x5c", "\\", true},
    {"HighestFirstRangeLeadByte", "\x9f\x5c", "\\", false},
    {"A0IsNoLeadByte", "\xa0\x5c", "\\", true},
    {"E0IsALeadByte", "\xe0\x5c", "\\", false},
    {"FCIsALeadByte", "\xfc\x5c", "\\", false},
    {"FDIsNoLeadByte", "\xfd\x5c", "\\", true},
    {"LeadByteAtTheEnd", "a\x83", "\x83", true},
    {"NulIsAByte", std::string("a\0b", 3), std::string("\0b", 2), true},
    // Characters with more than one code match in any of them; the edit gives the canonical one.
    {"KabushikiIbmInField", "\x8a\x94\xfa\x58", "\x87\x8a", true},      // 株㈱ against ㈱
    {"KabushikiIbmInText", "\x87\x8a", "\xfa\x58", true},
    {"TakaNecSelectedInField", "\xee\xe0\x8b\xb4", "\xfb\xfc", true},   // 髙橋 against 髙
    {"SakiNecSelectedInField", "x\xed\x95", "\xfa\xb1", true},            // 﨑
    {"NearlyEqualRow13InField", "\x87\x90", "\x81\xe0", true},            // ≒
    {"RomanOneIbmInField", "\xfa\x4a", "\x87\x54", true},                 // Ⅰ
    {"NotSignHasThreeCodes", "\xfa\x54", "\xee\xf9", true},               // ¬ 0xFA54, 0xEEF9
    {"NotSignJisInText", "\xee\xf9", "\x81\xca", true},                   // ¬ 0x81CA
    {"NeighbouringCharactersStayApart", "\xfa\x58", "\x87\x8b", false},   // ㈱ against ㈲
    {"SmallRomanOneHasOneCode", "\xfa\x40", "\x87\x54", false},           // ⅰ against Ⅰ
    // 0x83 0xFA is one character, so the 0xFA 0x58 in it is no ㈱.
    {"OtherCodeAfterALeadByteIsNoCharacter", "\x83\xfa\x58", "\x87\x8a", false},
    {"LeadByteAtTheEndKeepsItsCode", "a\xfa", "\xfa", true},
    // A field that holds the start of the text before a character of several codes holds the
    // text only where the rest follows, under any code: "a" is in "ab", a≒ is not; in the last
    // row the first "a" is not followed by ≒, a later one is.
    {"TextAfterItsFixedStart", "ab", "a\x81\xe0", false},
    {"TextAfterItsFixedStartInALongField", "abcdefghijklmnopqrstuvwx", "klm\x81\xe0", false},
    {"TextAfterItsFixedStartUnderAnotherCode", "xa\x87\x90", "a\x81\xe0", true},
    {"TextAfterItsFixedStartFurtherOn", "a-abcdefghija\x87\x90", "a\x81\xe0", true},
    // An other code after plain bytes is found wherever it lies in a long field: with eight
    // bytes a word, in the first word, across two, or in the bytes after the last whole word.
    {"OtherCodeInTheFirstWord", "abcdef\xfa\x58ghijklmn", "\x87\x8a", true},
    {"OtherCodeAcrossTwoWords", "abcdefg\xfa\x58hijklmn", "\x87\x8a", true},
    {"OtherCodeAfterTheLastWord", "abcdefghijklmnop\xfa\x58", "\x87\x8a", true},
    {"PlainLongFieldKeepsItsBytes", "abcdefghijklmnop\x87\x8a", "\xfa\x58", true},
};

class FieldMatchesTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FieldMatchesTest, Matches)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(FieldMatches(c.field, c.text), c.matches);
    // The walk's test agrees on every field that a row shows whole.
    if (c.field.find('\0') == std::string::npos) {
        EXPECT_EQ(SearchPattern(c.text).FoundInShown(c.field), c.matches);
    }
}
INSTANTIATE_TEST_SUITE_P(Search, FieldMatchesTest, ::testing::ValuesIn(MATCH_CASES),
                         [](const ::testing::TestParamInfo<MatchCase>& info) { return info.param.name; });

// --- The walk's test, place by place -----------------------------------------------------

// The walk's test takes a field a word at a time, the places where a match could begin first,
// and looks closely only at a word with one. Each text below is placed at every place of
// fields of 0 to 17 bytes (past two words of eight, four of four), in a field of plain bytes,
// in one of the text's own first byte, and after a NUL, before one, and after a lead byte of
// which its first byte is then the second.
struct PlacedText
{
    const char* name;
    std::string text;    // as the edit gives it
    std::string held;    // as the field holds it: the text, or the same under other codes
};
void PrintTo(const PlacedText& c, std::ostream* os) { *os << c.name; }

const PlacedText PLACED_TEXTS[] = {
    {"OneByte", "a", "a"},
    {"TwoBytes", "ab", "ab"},
    {"FirstAndLastAlike", "aba", "aba"},
    {"Word", "abcdefgh", "abcdefgh"},
    {"LongerThanAWord", "abcdefghij", "abcdefghij"},
    {"Yama", "\x8e\x52", "\x8e\x52"},                                  // 山
    {"KanaA", "\x83\x41", "\x83\x41"},                                 // ア, 'A' its second byte
    {"LoneLeadByte", "x\x83", "x\x83"},
    {"KabushikiAsTheEditGivesIt", "\x87\x8a", "\x87\x8a"},             // ㈱
    {"KabushikiOtherCode", "\x87\x8a", "\xfa\x58"},
    {"TakaOtherCode", "\xfb\xfc", "\xee\xe0"},                         // 髙
    {"OtherCodeAfterAFixedStart", "ab\x87\x8a", "ab\xfa\x58"},
    {"OtherCodeInTheMiddle", "a\xfb\xfc" "b", "a\xee\xe0" "b"},
    {"LoneLeadByteWithOtherCodes", "x\x87", "x\x87"},
    // A lead byte alone is found as the first byte of a pair whose canonical pair begins with it.
    {"LoneLeadByteInAnotherCode", "\x87", "\xfa\x58"},
    {"NotSignNecSelected", "\x81\xca", "\xee\xf9"},                   // ¬, one of three codes
    {"NotSignIbm", "\x81\xca", "\xfa\x54"},
};

class PlacedTextTest : public ::testing::TestWithParam<PlacedText> {};

TEST_P(PlacedTextTest, FoundWhereARowShowsItOnACharacter)
{
    const PlacedText& c = GetParam();
    const SearchPattern pattern(c.text);
    const std::size_t size = c.held.size();
    for (std::size_t length = 0; length <= 17; ++length) {
        const std::string plain(length, '-');
        EXPECT_FALSE(pattern.FoundInShown(plain)) << length;
        for (std::size_t place = 0; place + size <= length; ++place) {
            SCOPED_TRACE(testing::Message() << "length " << length << ", place " << place);
            std::string field = plain;
            field.replace(place, size, c.held);
            EXPECT_TRUE(pattern.FoundInShown(field));
            if (c.text[0] >= 0x20 && c.text[0] < 0x7f) {
                std::string alike(length, c.text[0]);
                alike.replace(place, size, c.held);
                EXPECT_TRUE(pattern.FoundInShown(alike));
            }
            if (place + size < length) {
                std::string nulAfter = field;
                nulAfter[place + size] = '\0';
                EXPECT_TRUE(pattern.FoundInShown(nulAfter));
            }
            if (place > 0) {
                std::string nulBefore = field;
                nulBefore[place - 1] = '\0';
                EXPECT_FALSE(pattern.FoundInShown(nulBefore));
                std::string afterLead = field;
                afterLead[place - 1] = '\x83';
                EXPECT_FALSE(pattern.FoundInShown(afterLead));
                // The same field with the lead byte's character whole before it.
                std::string afterPair = afterLead;
                afterPair.insert(place, 1, 'x');
                EXPECT_TRUE(pattern.FoundInShown(afterPair));
            }
        }
    }
}

// The walk over a store of those fields meets, Next by Next, exactly the entries that hold
// the text where their rows show it, by name and by address.
TEST_P(PlacedTextTest, WalkMeetsEveryFieldThatHoldsIt)
{
    const PlacedText& c = GetParam();
    GroupModel tree;
    GroupItem group = tree.InsertNode(nullptr, "book");
    EntryStore entries;
    std::vector<std::size_t> holding;
    for (std::size_t length = c.held.size(); length <= 17; ++length) {
        for (std::size_t place = 0; place + c.held.size() <= length; ++place) {
            std::string field(length, '-');
            field.replace(place, c.held.size(), c.held);
            holding.push_back(entries.size());
            entries.Add(field, field, group);
            if (place > 0) {
                field[place - 1] = '\0';
                entries.Add(field, field, group);
                field[place - 1] = '\x83';
                entries.Add(field, field, group);
            }
        }
    }
    for (SearchField by : {SEARCH_BY_NAME, SEARCH_BY_ADDRESS}) {
        SearchState state;
        std::vector<std::size_t> met;
        bool reachedEnd = false;
        SearchKind kind = SEARCH_FRESH;
        while (FindNextEntry(state, entries, kind, by, c.text, reachedEnd)) {
            met.push_back(state.searchCursor);
            kind = SEARCH_NEXT;
        }
        EXPECT_TRUE(reachedEnd);
        EXPECT_EQ(met, holding) << (by == SEARCH_BY_NAME ? "by name" : "by address");
    }
}
INSTANTIATE_TEST_SUITE_P(Search, PlacedTextTest, ::testing::ValuesIn(PLACED_TEXTS),
                         [](const ::testing::TestParamInfo<PlacedText>& info) { return info.param.name; });

// A search text with a NUL is found in no field, since no row shows one; FieldMatches, which
// takes the bytes as they are, still finds it.
TEST(SearchPattern, TextWithANulIsFoundInNoShownField)
{
    const std::string text("a\0b", 3);
    const std::string field = "xxxxxxxxxxxx" + text + "xxxxxxxxxx";
    EXPECT_FALSE(SearchPattern(text).FoundInShown(field));
    EXPECT_TRUE(FieldMatches(field, text));
}

// --- The canonical form ------------------------------------------------------------------

struct CanonicalCase
{
    const char* name;
    std::string text;
    std::string canonical;
};
void PrintTo(const CanonicalCase& c, std::ostream* os) { *os << c.name; }

const CanonicalCase CANONICAL_CASES[] = {
    {"Ascii", "abc@example.jp", "abc@example.jp"},
    {"HalfWidthKana", "\xb1\xb2", "\xb1\xb2"},                                  // ｱｲ
    {"KabushikiIbm", "\x8a\x94\xfa\x58", "\x8a\x94\x87\x8a"},                 // 株㈱
    {"KabushikiRow13StaysAsItIs", "\x87\x8a", "\x87\x8a"},
    {"TakaNecSelected", "\xee\xe0\x8b\xb4", "\xfb\xfc\x8b\xb4"},              // 髙橋
    {"SakiNecSelected", "\xed\x95", "\xfa\xb1"},                                // 﨑
    {"BecauseRow13", "\x87\x9a", "\x81\xe6"},                                   // ∵
    {"BecauseIbm", "\xfa\x5b", "\x81\xe6"},
    {"NotSignNecSelected", "\xee\xf9", "\x81\xca"},                             // ¬
    {"EveryCharacterOfARun", "\xfa\x4a\xfa\x53", "\x87\x54\x87\x5d"},         // ⅠⅩ
    {"TrailByteIsNoLeadByte", "\x83\xfa\x58", "\x83\xfa\x58"},
    {"LeadByteAtTheEnd", "x\xfa", "x\xfa"},
    {"LeadByteBeforeANul", std::string("\xfa\0", 2), std::string("\xfa\0", 2)},
    {"UndefinedPair", "\xef\x40", "\xef\x40"},
};

class CanonicalTextTest : public ::testing::TestWithParam<CanonicalCase> {};

TEST_P(CanonicalTextTest, Text)
{
    const CanonicalCase& c = GetParam();
    EXPECT_EQ(CanonicalText(c.text), c.canonical);
    EXPECT_EQ(CanonicalText(c.canonical), c.canonical);
    if (c.text != c.canonical) {
        EXPECT_TRUE(MayChangeInCanonicalForm(c.text));
    }
}
INSTANTIATE_TEST_SUITE_P(Search, CanonicalTextTest, ::testing::ValuesIn(CANONICAL_CASES),
                         [](const ::testing::TestParamInfo<CanonicalCase>& info) { return info.param.name; });

// The generated list: in order, each code a pair of the code page whose canonical pair is
// another, canonical itself, with a lead byte of its own; the canonical pairs stay as they are.
TEST(CanonicalPairs, ListIsOrderedAndEveryCanonicalPairStays)
{
    ASSERT_GT(CANONICAL_PAIR_COUNT, 0u);
    for (std::size_t i = 0; i < CANONICAL_PAIR_COUNT; ++i) {
        const CanonicalPair& pair = CANONICAL_PAIRS[i];
        SCOPED_TRACE(testing::Message() << std::hex << pair.code);
        if (i > 0) {
            EXPECT_LT(CANONICAL_PAIRS[i - 1].code, pair.code);
        }
        EXPECT_TRUE(IsShiftJisLeadByte(pair.code >> 8));
        EXPECT_TRUE(IsShiftJisLeadByte(pair.canonical >> 8));
        EXPECT_NE(pair.code, pair.canonical);
        EXPECT_EQ(CanonicalPairOf(pair.code), pair.canonical);
        EXPECT_EQ(CanonicalPairOf(pair.canonical), pair.canonical);
        const std::string code = {char(pair.code >> 8), char(pair.code & 0xff)};
        EXPECT_TRUE(MayChangeInCanonicalForm(code));
    }
    EXPECT_EQ(CanonicalPairOf(0x82a0), 0x82a0u);   // あ
    EXPECT_FALSE(MayChangeInCanonicalForm("\x82\xa0\x8e\x52\x93\x63 abc"));   // あ山田 abc
}

struct TopRowCase { int row; int top; };
void PrintTo(const TopRowCase& c, std::ostream* os) { *os << "row " << c.row; }
const TopRowCase TOP_ROW_CASES[] = {{0, 0}, {3, 0}, {14, 0}, {15, 8}, {20, 13}, {20000, 19993}};

class TopRowTest : public ::testing::TestWithParam<TopRowCase> {};

TEST_P(TopRowTest, Row)
{
    EXPECT_EQ(TopRowForHit(GetParam().row), GetParam().top);
}
INSTANTIATE_TEST_SUITE_P(Search, TopRowTest, ::testing::ValuesIn(TOP_ROW_CASES));


// --- Whole searches -----------------------------------------------------------------------

// A book built by hand: labelled groups in a tree and the store, as the loader leaves them.
struct TestBook
{
    GroupModel tree;
    EntryStore entries;
    std::map<std::string, GroupItem> groups;

    TestBook() { groups["book"] = tree.InsertNode(nullptr, "book"); }
    void AddGroup(const std::string& label, const std::string& parent = "book")
    {
        groups[label] = tree.InsertNode(groups.at(parent), label);
    }
    void AddEntry(const std::string& group, const std::string& name, const std::string& address)
    {
        entries.Add(name, address, groups.at(group));
    }
    // count rows named "r<row>", but "hit<row>" at the rows in hits.
    void AddRows(const std::string& group, int count, const std::vector<int>& hits)
    {
        for (int row = 0; row < count; ++row) {
            bool hit = std::find(hits.begin(), hits.end(), row) != hits.end();
            std::string name = (hit ? "hit" : "r") + std::to_string(row);
            AddEntry(group, name, name + "@" + group + ".example.jp");
        }
    }
    std::string LabelOf(GroupItem group) const
    {
        return group ? tree.NodeAt(GroupModel::IdOf(group)).label : "(null)";
    }
};

// Records, one line each, what the tree is told by a press and what the press decides for the
// entry list; reads come from the test.
class RecordingView : public SearchView
{
public:
    explicit RecordingView(const TestBook& book) : m_book(book) {}

    void SelectGroup(GroupItem group) override
    {
        m_caret = group;
        Log("select " + m_book.LabelOf(group));
    }
    void ExpandGroup(GroupItem group) override { Log("expand " + m_book.LabelOf(group)); }
    GroupItem GetParentGroup(GroupItem group) override { return m_book.tree.Parent(group); }
    // A tree that opens the ancestors of the group it selects (as the tree control does),
    // or one that leaves them as they were (the default).
    bool IsGroupShown(GroupItem group) override { return treeShowsCaret && group == m_caret; }
    GroupItem GetSelectedGroup() override { return m_caret; }

    // One press with the edit's text and the radio as the test set them, the tree's moves
    // and then the outcome logged.
    void Press(SearchState& state, std::string& searchText, SearchKind kind)
    {
        const SearchPress press{kind, m_text, m_field};
        SearchOutcome outcome = RunSearchPress(state, m_book.entries, searchText, press, *this);
        EXPECT_FALSE(outcome.notFound && outcome.listsGroup);
        if (outcome.notFound)
            Log("message " + NotFoundText(searchText));
        if (outcome.listsGroup)
            Log("list " + m_book.LabelOf(outcome.shownGroup));
        if (outcome.row != -1) {
            EXPECT_TRUE(outcome.listsGroup);
            EXPECT_LT(std::size_t(outcome.row), GroupEntryIndexes(m_book.entries, outcome.shownGroup).size());
            Log("row " + std::to_string(outcome.row));
        }
        if (outcome.topRow != 0)
            Log("top " + std::to_string(outcome.topRow));
    }

    // What one search told the controls, joined by ", "; cleared for the next search.
    std::string TakeLog()
    {
        std::string log;
        log.swap(m_log);
        return log;
    }

    std::string m_text;
    SearchField m_field = SEARCH_BY_NAME;
    bool treeShowsCaret = false;

private:
    void Log(const std::string& line) { m_log += (m_log.empty() ? "" : ", ") + line; }

    const TestBook& m_book;
    GroupItem m_caret = nullptr;
    std::string m_log;
};

std::string NotFound(const std::string& text)
{
    return "message " + NotFoundText(text);
}

// G1 has a match at row 10 only, the next group G2 has matches at rows 2 and 12.
TestBook G1G2Book()
{
    TestBook book;
    book.AddGroup("G1");
    book.AddGroup("G2");
    book.AddRows("G1", 12, {10});
    book.AddRows("G2", 14, {2, 12});
    return book;
}

// Matches at rows 1 and 5 of the first group and at row 3 of the last.
TestBook WrapBook()
{
    TestBook book;
    book.AddGroup("First");
    book.AddGroup("Middle");
    book.AddGroup("Last");
    book.AddRows("First", 7, {1, 5});
    book.AddRows("Middle", 3, {});
    book.AddRows("Last", 5, {3});
    return book;
}

// "y" is in a name above the only address that holds it.
TestBook AddressBook()
{
    TestBook book;
    book.AddGroup("Mail");
    book.AddEntry("Mail", "y-dave", "dave@x.example.jp");
    book.AddEntry("Mail", "eve", "eve@y.example.jp");
    book.AddEntry("Mail", "alice", "alice@x.example.jp");
    return book;
}

TestBook EmptyBook() { return TestBook(); }

TestBook TwoGroupBook()
{
    TestBook book;
    book.AddGroup("One");
    book.AddGroup("Two");
    book.AddRows("One", 1, {});
    book.AddRows("Two", 1, {});
    return book;
}

TestBook DeepBook()
{
    TestBook book;
    book.AddGroup("L1");
    book.AddGroup("L2", "L1");
    book.AddGroup("L3", "L2");
    book.AddEntry("book", "top", "top@example.jp");
    book.AddEntry("L1", "one", "one@example.jp");
    book.AddEntry("L3", "deep", "deep@example.jp");
    return book;
}

TestBook LongGroupBook()
{
    TestBook book;
    book.AddGroup("Long");
    book.AddRows("Long", 25, {3, 14, 15, 20});
    return book;
}

// ア, 表, then the ASCII bytes that are their second bytes in rows of their own.
TestBook KanaBook()
{
    TestBook book;
    book.AddGroup("Kana");
    book.AddEntry("Kana", "\x83\x41", "a1@example.jp");
    book.AddEntry("Kana", "\x95\x5c", "a2@example.jp");
    book.AddEntry("Kana", "xA", "a3@example.jp");
    book.AddEntry("Kana", "x\\", "a4@example.jp");
    return book;
}

// Row 0's name and row 1's address hold a NUL: their rows show only "x" and "y@example.jp".
TestBook NulBook()
{
    TestBook book;
    book.AddGroup("Nul");
    book.AddEntry("Nul", std::string("x\0needle", 8), "x@example.jp");
    book.AddEntry("Nul", "y", std::string("y@example.jp\0needle", 19));
    book.AddEntry("Nul", "needle", "needle@example.jp");
    return book;
}

// ㈱ and 髙 under each of their codes: rows 1 and 3 hold ㈱ as 0xFA58 and 0x878A, row 2 髙 as
// 0xEEE0; the next group 髙 as 0xFBFC, the code the edit gives.
TestBook CodesBook()
{
    TestBook book;
    book.AddGroup("Codes");
    book.AddGroup("Taka");
    book.AddEntry("Codes", "r0", "r0@example.jp");
    book.AddEntry("Codes", "\xfa\x58 ibm", "kabu-ibm@example.jp");
    book.AddEntry("Codes", "\xee\xe0\x8b\xb4", "taka-nec@example.jp");   // 髙橋
    book.AddEntry("Codes", "\x87\x8a nec", "kabu-nec@example.jp");
    book.AddEntry("Taka", "\xfb\xfc\x8b\xb4", "taka-ibm@example.jp");
    return book;
}

struct Step
{
    SearchKind kind;
    std::string edit;       // the search edit's text when the button is pressed
    SearchField radio;      // the checked radio; SEARCH_BY_NONE: neither
    std::string told;       // what the controls are told, in order
};
struct ScriptCase
{
    const char* name;
    TestBook (*book)();
    std::vector<Step> steps;
};
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

const std::string G1_ROW10 = "select G1, expand G1, expand book, list G1, row 10";
const std::string G2 = "select G2, expand G2, expand book, list G2, ";
const std::string FIRST = "select First, expand First, expand book, list First, ";
const std::string MAIL = "select Mail, expand Mail, expand book, list Mail, ";
const std::string LONG = "select Long, expand Long, expand book, list Long, ";
const std::string KANA = "select Kana, expand Kana, expand book, list Kana, ";
const std::string NUL = "select Nul, expand Nul, expand book, list Nul, ";
const std::string CODES = "select Codes, expand Codes, expand book, list Codes, ";

const ScriptCase SCRIPT_CASES[] = {
    // The row counter runs on from one group into the next.
    {"RowCounterCarriesIntoTheNextGroup", G1G2Book,
     {{SEARCH_FRESH, "hit", SEARCH_BY_NAME, G1_ROW10},
      {SEARCH_NEXT, "hit", SEARCH_BY_NAME, G2 + "row 12"},
      {SEARCH_NEXT, "hit", SEARCH_BY_NAME, G2 + "row 2"},
      {SEARCH_NEXT, "hit", SEARCH_BY_NAME, NotFound("hit")},
      {SEARCH_NEXT, "hit", SEARCH_BY_NAME, G1_ROW10}}},
    // After the message a Next starts over, and the row counter with it: row 1, not row 5.
    {"WrapAroundForgetsTheLastRow", WrapBook,
     {{SEARCH_FRESH, "hit", SEARCH_BY_NAME, FIRST + "row 1"},
      {SEARCH_NEXT, "hit", SEARCH_BY_NAME, FIRST + "row 5"},
      {SEARCH_NEXT, "hit", SEARCH_BY_NAME, "select Last, expand Last, expand book, list Last, row 3"},
      {SEARCH_NEXT, "hit", SEARCH_BY_NAME, NotFound("hit")},
      {SEARCH_NEXT, "hit", SEARCH_BY_NAME, FIRST + "row 1"},
      {SEARCH_NEXT, "hit", SEARCH_BY_NAME, FIRST + "row 5"}}},
    {"SearchTwiceSelectsTheFirstMatchBothTimes", G1G2Book,
     {{SEARCH_FRESH, "hit", SEARCH_BY_NAME, G1_ROW10},
      {SEARCH_NEXT, "hit", SEARCH_BY_NAME, G2 + "row 12"},
      {SEARCH_FRESH, "hit", SEARCH_BY_NAME, G1_ROW10},
      {SEARCH_FRESH, "hit", SEARCH_BY_NAME, G1_ROW10}}},
    // "hit1" is in hit10 and hit12; a Next that went on would not find G1 again.
    {"TextEditedBeforeNextSearchesAfresh", G1G2Book,
     {{SEARCH_FRESH, "hit", SEARCH_BY_NAME, G1_ROW10},
      {SEARCH_NEXT, "hit", SEARCH_BY_NAME, G2 + "row 12"},
      {SEARCH_NEXT, "hit1", SEARCH_BY_NAME, G1_ROW10},
      {SEARCH_NEXT, "hit1", SEARCH_BY_NAME, G2 + "row 12"},
      {SEARCH_NEXT, "hit1", SEARCH_BY_NAME, NotFound("hit1")}}},
    // An empty edit changes nothing, not even the remembered text, so the Next after it goes on.
    {"EmptyEditDoesNothing", G1G2Book,
     {{SEARCH_FRESH, "", SEARCH_BY_NAME, ""},
      {SEARCH_FRESH, "hit", SEARCH_BY_NAME, G1_ROW10},
      {SEARCH_NEXT, "", SEARCH_BY_NAME, ""},
      {SEARCH_FRESH, "", SEARCH_BY_NAME, ""},
      {SEARCH_NEXT, "hit", SEARCH_BY_NAME, G2 + "row 12"}}},
    {"ByAddressLooksInTheAddressColumn", AddressBook,
     {{SEARCH_FRESH, "y", SEARCH_BY_ADDRESS, MAIL + "row 1"},
      {SEARCH_NEXT, "y", SEARCH_BY_ADDRESS, NotFound("y")},
      {SEARCH_FRESH, "alice", SEARCH_BY_ADDRESS, MAIL + "row 2"},
      {SEARCH_FRESH, "y-", SEARCH_BY_ADDRESS, NotFound("y-")},
      {SEARCH_FRESH, "y-", SEARCH_BY_NAME, MAIL + "row 0"}}},
    {"NoEntries", EmptyBook,
     {{SEARCH_FRESH, "x", SEARCH_BY_NAME, NotFound("x")},
      {SEARCH_NEXT, "x", SEARCH_BY_NAME, NotFound("x")},
      {SEARCH_FRESH, "x", SEARCH_BY_NONE, NotFound("x")}}},
    // Nothing is ever found; each Next moves the cursor one on and the end shows the message.
    // The last Next, by name, goes on from the second entry.
    {"NeitherRadioChecked", TwoGroupBook,
     {{SEARCH_FRESH, "r", SEARCH_BY_NONE, ""},
      {SEARCH_NEXT, "r", SEARCH_BY_NONE, ""},
      {SEARCH_NEXT, "r", SEARCH_BY_NONE, NotFound("r")},
      {SEARCH_NEXT, "r", SEARCH_BY_NONE, ""},
      {SEARCH_FRESH, "r", SEARCH_BY_NONE, ""},
      {SEARCH_NEXT, "r", SEARCH_BY_NAME, "select Two, expand Two, expand book, list Two, row 0"}}},
    {"GroupThreeLevelsDeepIsExpandedUpToTheRoot", DeepBook,
     {{SEARCH_FRESH, "deep", SEARCH_BY_NAME,
       "select L3, expand L3, expand L2, expand L1, expand book, list L3, row 0"},
      {SEARCH_FRESH, "o", SEARCH_BY_NAME, "select book, expand book, list book, row 0"},
      {SEARCH_NEXT, "o", SEARCH_BY_NAME, "select L1, expand L1, expand book, list L1, row 0"}}},
    {"HitsFromRow15OnAreScrolledTo", LongGroupBook,
     {{SEARCH_FRESH, "hit", SEARCH_BY_NAME, LONG + "row 3"},
      {SEARCH_NEXT, "hit", SEARCH_BY_NAME, LONG + "row 14"},
      {SEARCH_NEXT, "hit", SEARCH_BY_NAME, LONG + "row 15, top 8"},
      {SEARCH_NEXT, "hit", SEARCH_BY_NAME, LONG + "row 20, top 13"}}},
    // Both stages skip the rows where the text is only a character's second byte.
    {"CharacterBoundaryInBothStages", KanaBook,
     {{SEARCH_FRESH, "A", SEARCH_BY_NAME, KANA + "row 2"},
      {SEARCH_NEXT, "A", SEARCH_BY_NAME, NotFound("A")},
      {SEARCH_FRESH, "\\", SEARCH_BY_NAME, KANA + "row 3"},
      {SEARCH_FRESH, "\x83\x41", SEARCH_BY_NAME, KANA + "row 0"}}},
    // Both stages compare in canonical form; the message shows the edit's own bytes.
    {"EveryCodeOfACharacterIsFound", CodesBook,
     {{SEARCH_FRESH, "\x87\x8a", SEARCH_BY_NAME, CODES + "row 1"},
      {SEARCH_NEXT, "\x87\x8a", SEARCH_BY_NAME, CODES + "row 3"},
      {SEARCH_NEXT, "\x87\x8a", SEARCH_BY_NAME, NotFound("\x87\x8a")},
      {SEARCH_FRESH, "\xfa\x58", SEARCH_BY_NAME, CODES + "row 1"},
      {SEARCH_FRESH, "\xfb\xfc", SEARCH_BY_NAME, CODES + "row 2"},
      {SEARCH_NEXT, "\xfb\xfc", SEARCH_BY_NAME, "select Taka, expand Taka, expand book, list Taka, row 0"},
      {SEARCH_FRESH, "\xfa\x59", SEARCH_BY_NAME, NotFound("\xfa\x59")},                 // №
      {SEARCH_FRESH, "\x87\x8a", SEARCH_BY_ADDRESS, NotFound("\x87\x8a")}}},
    // What follows a NUL is not shown, so it is not found either: both stages look at the
    // texts as the rows show them.
    {"TextAfterANulIsNotFound", NulBook,
     {{SEARCH_FRESH, "needle", SEARCH_BY_NAME, NUL + "row 2"},
      {SEARCH_NEXT, "needle", SEARCH_BY_NAME, NotFound("needle")},
      {SEARCH_FRESH, "needle", SEARCH_BY_ADDRESS, NUL + "row 2"},
      {SEARCH_FRESH, "x", SEARCH_BY_NAME, NUL + "row 0"}}},
};

class SearchScriptTest : public ::testing::TestWithParam<ScriptCase> {};

// Each step is one press of Search or Next in one dialog, from a freshly loaded plug-in.
TEST_P(SearchScriptTest, ControlsTold)
{
    const ScriptCase& c = GetParam();
    TestBook book = c.book();
    RecordingView view(book);
    SearchState state;
    std::string searchText;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        view.m_text = step.edit;
        view.m_field = step.radio;
        view.Press(state, searchText, step.kind);
        EXPECT_EQ(view.TakeLog(), step.told) << "step " << i;
    }
}
INSTANTIATE_TEST_SUITE_P(Search, SearchScriptTest, ::testing::ValuesIn(SCRIPT_CASES),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

// A tree that opened the hit's ancestors when it selected the hit is not walked up: the hit's
// own group is still expanded, so a hit in a group with subgroups shows them. The hit in the
// book's root node has no ancestor either way.
TEST(SearchExpands, AncestorsTheTreeOpenedAreLeftAlone)
{
    TestBook book = DeepBook();
    RecordingView view(book);
    view.treeShowsCaret = true;
    SearchState state;
    std::string searchText;
    view.m_text = "deep";
    view.Press(state, searchText, SEARCH_FRESH);
    EXPECT_EQ(view.TakeLog(), "select L3, expand L3, list L3, row 0");
    view.m_text = "o";
    view.Press(state, searchText, SEARCH_FRESH);
    EXPECT_EQ(view.TakeLog(), "select book, expand book, list book, row 0");
    view.Press(state, searchText, SEARCH_NEXT);
    EXPECT_EQ(view.TakeLog(), "select L1, expand L1, list L1, row 0");
}

// Two dialogs open at once share the state: each one's search starts afresh in its own
// store once the other has searched, whether the other's cursor lies within its entries or
// beyond their end.
TEST(SearchState, SecondDialogDoesNotMoveTheFirstOnesNext)
{
    TestBook first = G1G2Book();   // 26 entries
    TestBook second;
    second.AddGroup("Other");
    second.AddRows("Other", 40, {20, 35});
    RecordingView firstView(first), secondView(second);
    firstView.m_text = secondView.m_text = "hit";
    std::string firstText, secondText;
    SearchState shared;
    const std::string OTHER = "select Other, expand Other, expand book, list Other, ";

    firstView.Press(shared, firstText, SEARCH_FRESH);
    firstView.Press(shared, firstText, SEARCH_NEXT);
    EXPECT_EQ(firstView.TakeLog(), G1_ROW10 + ", " + G2 + "row 12");

    secondView.Press(shared, secondText, SEARCH_FRESH);
    EXPECT_EQ(secondView.TakeLog(), OTHER + "row 20, top 13");
    firstView.Press(shared, firstText, SEARCH_NEXT);
    EXPECT_EQ(firstView.TakeLog(), G1_ROW10);

    secondView.Press(shared, secondText, SEARCH_NEXT);
    secondView.Press(shared, secondText, SEARCH_NEXT);
    EXPECT_EQ(secondView.TakeLog(), OTHER + "row 20, top 13, " + OTHER + "row 35, top 28");
    firstView.Press(shared, firstText, SEARCH_NEXT);
    EXPECT_EQ(firstView.TakeLog(), G1_ROW10);
}

// Far into a store the walk reads some entries by index before it steps the store's order:
// every hit of 3,000 entries in three groups is met once, in order, and each one's row too.
TEST(SearchState, NextMeetsEveryHitOfALongStoreInOrder)
{
    TestBook book;
    const char* GROUPS[] = {"A", "B", "C"};
    std::vector<int> hits;
    for (const char* group : GROUPS) {
        book.AddGroup(group);
        std::vector<int> rows;
        for (int row = hits.size() % 7; row < 1000; row += 7 + row % 5)
            rows.push_back(row);
        book.AddRows(group, 1000, rows);
        for (int row : rows)
            hits.push_back(int(book.entries.size()) - 1000 + row);
    }
    SearchState state;
    std::vector<int> met, metRows;
    bool reachedEnd = false;
    for (SearchKind kind = SEARCH_FRESH;; kind = SEARCH_NEXT) {
        GroupItem group = FindNextEntry(state, book.entries, kind, SEARCH_BY_NAME, "hit", reachedEnd);
        if (!group)
            break;
        met.push_back(int(state.searchCursor));
        int row = int(state.searchCursor) - int(book.entries.GroupRun(group).first);
        metRows.push_back(FoundRow(book.entries, group, 0, row - 1, "hit"));
        EXPECT_EQ(metRows.back(), row);
    }
    EXPECT_TRUE(reachedEnd);
    EXPECT_EQ(met, hits);
}

// The row rule on its own, as the dialog's stage 2 uses it, over the rows of one group.
TEST(FoundRow, AfterTheLastRowElseFromTheTop)
{
    TestBook book;
    book.AddGroup("Rows");
    book.AddGroup("Empty");
    for (const char* name : {"r0", "hit1", "r2", "hit3", "\x83\x41", "\xfa\x58"})
        book.AddEntry("Rows", name, "x@example.jp");
    const GroupItem rows = book.groups.at("Rows");
    EXPECT_EQ(FoundRow(book.entries, rows, 0, -1, "hit"), 1);
    EXPECT_EQ(FoundRow(book.entries, rows, 0, 1, "hit"), 3);
    EXPECT_EQ(FoundRow(book.entries, rows, 0, 3, "hit"), 1);
    EXPECT_EQ(FoundRow(book.entries, rows, 0, 10, "hit"), 1);
    EXPECT_EQ(FoundRow(book.entries, rows, 0, -1, "A"), -1);
    EXPECT_EQ(FoundRow(book.entries, rows, 0, -1, "\x87\x8a"), 5);   // ㈱, the other code
    EXPECT_EQ(FoundRow(book.entries, rows, 1, -1, "hit"), -1);       // the address column
    EXPECT_EQ(FoundRow(book.entries, rows, 0, 5, "r"), 0);            // from the end, round to the top
    EXPECT_EQ(FoundRow(book.entries, book.groups.at("Empty"), 0, -1, "r"), -1);
    EXPECT_EQ(FoundRow(book.entries, nullptr, 0, -1, "r"), -1);
}

} // namespace
