// tests/unit/RecipientListTest.cpp: the entry list's rows, adding recipients by their texts,
// and removing them by name, over a small book loaded as the dialog loads it.
#include "addressbook/AddressBookLoader.h"
#include "addressbook/GroupModel.h"
#include "dialog/logic/RecipientList.h"
#include "dialog/logic/ShownText.h"
#include "tests/unit/TestFiles.h"
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Longer than the 512-byte buffers the rows used to be read back through.
const std::string LONG_NAME(600, 'n');
const std::string LONG_ADDRESS = std::string(700, 'a') + "@example.jp";
// A name that the rows show as "Sa": a list control's text ends at the NUL.
const std::string NUL_NAME("Sa\0bu", 5);

// Hanako is in Friends and in Work with the same texts; Taro has two addresses; Friends has a
// subgroup, and Empty has a subgroup but no entry of its own.
std::string BookBytes()
{
    return "Chair:chair@example.jp\n"
           "Group Friends\n"
           "Taro:taro@a.example.jp\n"
           "Taro:taro@b.example.jp\n"
           "Hanako:hanako@example.jp\n"
           "Group Sub\n"
           "Ken:ken@example.jp\n"
           "End group\n"
           "\x8d\xb2\x93\xa1:sato@example.jp\n"   // 佐藤
           "End group\n"
           "Group Work\n"
           "Hanako:hanako@example.jp\n"
           "Jiro:jiro@example.jp\n" +
           LONG_NAME + ":" + LONG_ADDRESS + "\n" + NUL_NAME + ":sabu@example.jp\n"
           "Sa:sa@example.jp\n"
           "End group\n"
           "Group Empty\n"
           "Group Inner\n"
           "Iris:iris@example.jp\n";
}

class RecordingReport : public MissingBookReport
{
public:
    void ReportMissingBook(const std::string& path) override
        { m_missing.push_back(path); }
    std::vector<std::string> m_missing;
};

class RecipientBook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteTestFile("recipient_book.txt", BookBytes());
        RecordingReport report;
        LoadAddressBook("recipient_book.txt", m_tree, m_entries, report, FILE_NAME_LABEL);
        ASSERT_TRUE(report.m_missing.empty());
    }

    // The first node with this label; the book's labels keep the blank after "Group".
    GroupItem Group(const std::string& label) const
    {
        for (std::size_t id = 1; id <= m_tree.NodeCount(); ++id) {
            if (m_tree.NodeAt(id).label == label)
                return GroupModel::ItemOf(id);
        }
        return nullptr;
    }
    std::string LabelOf(GroupItem group) const
    {
        return group ? m_tree.NodeAt(GroupModel::IdOf(group)).label : "(null)";
    }
    // One line per record: name, address and group label, so a wrong copy names itself.
    std::vector<std::string> Describe(const RecipientList& list) const
    {
        std::vector<std::string> lines;
        for (const AddressEntry& entry : list)
            lines.push_back(entry.name + " | " + entry.address + " | " + LabelOf(entry.group));
        return lines;
    }

    GroupModel m_tree;
    EntryStore m_entries;
};

// --- The entry list's rows ---------------------------------------------------------------

struct RowsCase
{
    const char* name;
    const char* group;      // a label of the book, "" for null, "?" for a handle no node has
    std::vector<std::string> names;
};
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

const RowsCase ROWS_CASES[] = {
    {"RootListsEntriesOutsideGroups", "recipient_book.txt", {"Chair"}},
    {"OwnEntriesOnlyNotTheSubgroups", " Friends",
     {"Taro", "Taro", "Hanako", "\x8d\xb2\x93\xa1"}},
    {"Subgroup", " Sub", {"Ken"}},
    {"GroupWithOnlyASubgroupListsNothing", " Empty", {}},
    {"NullGroupListsNothing", "", {}},
    {"UnknownGroupListsNothing", "?", {}},
};

class GroupRowsTest : public RecipientBook, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(GroupRowsTest, NamesInStoreOrder)
{
    const RowsCase& c = GetParam();
    GroupItem group = std::string(c.group) == "?" ? GroupModel::ItemOf(999)
                      : *c.group                   ? Group(c.group)
                                                   : nullptr;
    ASSERT_TRUE(group || !*c.group);
    std::vector<std::string> names;
    for (std::size_t index : GroupEntryIndexes(m_entries, group)) {
        EXPECT_EQ(m_entries[index].group, group);
        names.emplace_back(m_entries[index].name);
    }
    EXPECT_EQ(names, c.names);
}
INSTANTIATE_TEST_SUITE_P(Rows, GroupRowsTest, ::testing::ValuesIn(ROWS_CASES),
                         [](const ::testing::TestParamInfo<RowsCase>& info) { return info.param.name; });

// --- Adding recipients --------------------------------------------------------------------

struct Add
{
    std::string name;
    std::string address;
    bool added;
};
struct AddCase
{
    const char* name;
    std::vector<Add> adds;              // in order, as rows are chosen or dropped
    std::vector<std::string> stored;    // "name | address | group"
};
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

const AddCase ADD_CASES[] = {
    {"SameEntryTwice",
     {{"Taro", "taro@a.example.jp", true}, {"Taro", "taro@a.example.jp", false}},
     {"Taro | taro@a.example.jp |  Friends"}},
    {"SameNameOtherAddressIsNotAdded",
     {{"Taro", "taro@b.example.jp", true}, {"Taro", "taro@a.example.jp", false}},
     {"Taro | taro@b.example.jp |  Friends"}},
    // Work's row of Hanako has the same texts as Friends' row: the first record is stored.
    {"SamePersonInTwoGroupsStoresTheFirstRecord",
     {{"Hanako", "hanako@example.jp", true}},
     {"Hanako | hanako@example.jp |  Friends"}},
    {"TextsOfNoRecordStoreNothing",
     {{"Taro", "jiro@example.jp", false}, {"Nobody", "taro@a.example.jp", false}},
     {}},
    {"NameOfNoRecordDoesNotBlockTheName",
     {{"Jiro", "nobody@example.jp", false}, {"Jiro", "jiro@example.jp", true}},
     {"Jiro | jiro@example.jp |  Work"}},
    {"OrderOfAdding",
     {{"Jiro", "jiro@example.jp", true}, {"Chair", "chair@example.jp", true},
      {"\x8d\xb2\x93\xa1", "sato@example.jp", true}},
     {"Jiro | jiro@example.jp |  Work", "Chair | chair@example.jp | recipient_book.txt",
      "\x8d\xb2\x93\xa1 | sato@example.jp |  Friends"}},
    {"EntryLongerThan512Bytes",
     {{LONG_NAME, LONG_ADDRESS, true}, {LONG_NAME.substr(0, 511), LONG_ADDRESS.substr(0, 511), false}},
     {LONG_NAME + " | " + LONG_ADDRESS + " |  Work"}},
    // The record is found and stored by its texts as shown, so the other "Sa" is the same
    // name to the duplicate test, and OK writes no byte the field could not hold.
    {"NameWithNulCountsAsShown",
     {{NUL_NAME, "sabu@example.jp", true}, {"Sa", "sa@example.jp", false}},
     {"Sa | sabu@example.jp |  Work"}},
    {"NameWithNulIsFoundByItsShownText",
     {{"Sa", "sabu@example.jp", true}, {NUL_NAME, "sabu@example.jp", false}},
     {"Sa | sabu@example.jp |  Work"}},
};

class AddRecipientTest : public RecipientBook, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddRecipientTest, OneAtATime)
{
    const AddCase& c = GetParam();
    RecipientList list;
    for (const Add& add : c.adds)
        EXPECT_EQ(AddRecipient(list, m_entries, add.name, add.address), add.added) << add.name;
    EXPECT_EQ(Describe(list), c.stored);
}

// A selection of several rows is one batch; it must store what one call per row stores.
TEST_P(AddRecipientTest, AsOneBatch)
{
    const AddCase& c = GetParam();
    std::vector<EntryTexts> rows;
    std::size_t expectedAdded = 0;
    for (const Add& add : c.adds) {
        rows.emplace_back(add.name, add.address);
        expectedAdded += add.added;
    }
    RecipientList list;
    EXPECT_EQ(AddRecipients(list, m_entries, rows), expectedAdded);
    EXPECT_EQ(Describe(list), c.stored);
}
// Rows dropped or added from the entry list are their records' indexes: the same rules hold
// (an add whose texts have no record has no row, so it is not given).
TEST_P(AddRecipientTest, AtTheRecordsIndexes)
{
    const AddCase& c = GetParam();
    std::vector<std::size_t> indexes;
    std::size_t expectedAdded = 0;
    for (const Add& add : c.adds) {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (ShownText(m_entries[i].name) == ShownText(add.name)
                && ShownText(m_entries[i].address) == ShownText(add.address)) {
                indexes.push_back(i);
                break;
            }
        }
        expectedAdded += add.added;
    }
    RecipientList list;
    EXPECT_EQ(AddRecipientsAt(list, m_entries, indexes), expectedAdded);
    EXPECT_EQ(Describe(list), c.stored);
}
INSTANTIATE_TEST_SUITE_P(Recipients, AddRecipientTest, ::testing::ValuesIn(ADD_CASES),
                         [](const ::testing::TestParamInfo<AddCase>& info) { return info.param.name; });

// The two tabs' lists are independent, and a batch sees the names already listed.
TEST_F(RecipientBook, ToAndCcHoldTheSameEntryAndBatchesSkipListedNames)
{
    RecipientList to, cc;
    EXPECT_TRUE(AddRecipient(to, m_entries, "Jiro", "jiro@example.jp"));
    EXPECT_TRUE(AddRecipient(cc, m_entries, "Jiro", "jiro@example.jp"));
    std::vector<EntryTexts> rows = {{"Jiro", "jiro@example.jp"}, {"Chair", "chair@example.jp"}};
    EXPECT_EQ(AddRecipients(to, m_entries, rows), 1u);
    EXPECT_EQ(Describe(to), (std::vector<std::string>{"Jiro | jiro@example.jp |  Work",
                                                      "Chair | chair@example.jp | recipient_book.txt"}));
    EXPECT_EQ(Describe(cc), (std::vector<std::string>{"Jiro | jiro@example.jp |  Work"}));
}

TEST_F(RecipientBook, FindEntryByTextsNeedsBothTexts)
{
    std::optional<EntryView> hanako = FindEntryByTexts(m_entries, "Hanako", "hanako@example.jp");
    ASSERT_TRUE(hanako);
    EXPECT_EQ(hanako->name, "Hanako");
    EXPECT_EQ(hanako->address, "hanako@example.jp");
    EXPECT_EQ(LabelOf(hanako->group), " Friends");
    EXPECT_FALSE(FindEntryByTexts(m_entries, "Hanako", "taro@a.example.jp"));
    EXPECT_FALSE(FindEntryByTexts(m_entries, "", ""));
    EXPECT_FALSE(FindEntryByTexts(EntryStore(), "Hanako", "hanako@example.jp"));
}

// --- Removing recipients ------------------------------------------------------------------

struct RemoveCase
{
    const char* name;
    std::vector<std::string> listed;    // names of the list's records, in order
    std::vector<std::string> removed;   // the selected rows' names, in row order
    std::vector<std::string> left;
};
void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

const RemoveCase REMOVE_CASES[] = {
    {"SeveralKeepTheOthersInOrder", {"A", "B", "C", "D", "E"}, {"B", "D", "E"}, {"A", "C"}},
    {"AllOfThem", {"A", "B", "C"}, {"A", "B", "C"}, {}},
    {"NameNotListedChangesNothing", {"A", "B"}, {"X"}, {"A", "B"}},
    {"NothingSelected", {"A", "B"}, {}, {"A", "B"}},
    {"NameGivenTwiceWithOneRecord", {"A", "B", "C"}, {"B", "B"}, {"A", "C"}},
    // Lists filled by hand may repeat a name: each mention removes the first one left.
    {"FirstRecordOfARepeatedName", {"A", "B", "A"}, {"A"}, {"B", "A"}},
    {"RepeatedNameTwice", {"A", "B", "A", "C"}, {"A", "A"}, {"B", "C"}},
    {"NulNameIsNotItsPrefix", {NUL_NAME, "Sa"}, {"Sa"}, {NUL_NAME}},
    {"LongName", {LONG_NAME, "B"}, {LONG_NAME}, {"B"}},
    {"LongNameIsNotItsCut", {LONG_NAME, "B"}, {LONG_NAME.substr(0, 511)}, {LONG_NAME, "B"}},
};

class RemoveRecipientsTest : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveRecipientsTest, NamesLeft)
{
    const RemoveCase& c = GetParam();
    RecipientList list;
    for (std::size_t i = 0; i < c.listed.size(); ++i)
        list.push_back(AddressEntry{c.listed[i], "addr" + std::to_string(i), nullptr});
    RemoveRecipientsNamed(list, c.removed);
    std::vector<std::string> left;
    for (const AddressEntry& entry : list)
        left.push_back(entry.name);
    EXPECT_EQ(left, c.left);
    // Records move whole: each keeps its own address.
    for (const AddressEntry& entry : list) {
        std::size_t i = std::stoul(entry.address.substr(4));
        EXPECT_EQ(c.listed[i], entry.name);
    }
}
INSTANTIATE_TEST_SUITE_P(Recipients, RemoveRecipientsTest, ::testing::ValuesIn(REMOVE_CASES),
                         [](const ::testing::TestParamInfo<RemoveCase>& info) { return info.param.name; });

// Delete takes the selected rows, which are the records' positions.
struct RemoveAtCase
{
    const char* name;
    std::size_t listed;
    std::vector<std::size_t> positions;
    std::vector<std::string> left;
};
void PrintTo(const RemoveAtCase& c, std::ostream* os) { *os << c.name; }

const RemoveAtCase REMOVE_AT_CASES[] = {
    {"SeveralKeepTheOthersInOrder", 5, {1, 3, 4}, {"r0", "r2"}},
    {"First", 3, {0}, {"r1", "r2"}},
    {"AllOfThem", 3, {0, 1, 2}, {}},
    {"NothingSelected", 2, {}, {"r0", "r1"}},
    {"PastTheEnd", 2, {1, 7}, {"r0"}},
};

class RemoveRecipientsAtTest : public ::testing::TestWithParam<RemoveAtCase> {};

TEST_P(RemoveRecipientsAtTest, RecordsLeft)
{
    const RemoveAtCase& c = GetParam();
    RecipientList list;
    for (std::size_t i = 0; i < c.listed; ++i)
        list.push_back(AddressEntry{"r" + std::to_string(i), "r" + std::to_string(i) + "@example.jp", nullptr});
    RemoveRecipientsAt(list, c.positions);
    std::vector<std::string> left;
    for (const AddressEntry& entry : list) {
        left.push_back(entry.name);
        EXPECT_EQ(entry.address, entry.name + "@example.jp");
    }
    EXPECT_EQ(left, c.left);
}
INSTANTIATE_TEST_SUITE_P(Recipients, RemoveRecipientsAtTest, ::testing::ValuesIn(REMOVE_AT_CASES),
                         [](const ::testing::TestParamInfo<RemoveAtCase>& info) { return info.param.name; });

} // namespace
