// tests/unit/RecipientListTest.cpp: the entry list's rows, and adding and removing recipients
// by the rows the dialog gives, over a small book loaded as the dialog loads it.
#include "addressbook/AddressBookLoader.h"
#include "addressbook/GroupModel.h"
#include "dialog/logic/RecipientList.h"
#include "dialog/logic/ShownText.h"
#include "tests/unit/TestFiles.h"
#include <gtest/gtest.h>
#include <algorithm>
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

class RecipientBook : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteTestFile("recipient_book.txt", BookBytes());
        MissingBookList report;
        LoadAddressBook("recipient_book.txt", m_tree, m_entries, report, FILE_NAME_LABEL);
        ASSERT_TRUE(report.paths.empty());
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
    // One line per row: name and address as the rows show them, and the group label, so a
    // wrong record names itself.
    std::vector<std::string> Describe(const RecipientList& list) const
    {
        std::vector<std::string> lines;
        for (std::size_t row = 0; row < list.size(); ++row) {
            lines.push_back(std::string(list.Name(row)) + " | " + std::string(list.Address(row)) + " | "
                            + LabelOf(list.Record(row).group));
        }
        return lines;
    }
    // The store index of the row that shows these texts: the first one, or the first in the
    // group with this label. Texts no row shows give an index past the store's end, as no
    // row of the entry list is.
    std::size_t RowOf(const std::string& name, const std::string& address, const char* group = nullptr) const
    {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (ShownText(m_entries[i].name) == ShownText(name)
                && ShownText(m_entries[i].address) == ShownText(address)
                && (!group || LabelOf(m_entries[i].group) == group))
                return i;
        }
        return m_entries.size() + 1;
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
    const char* group = nullptr;    // the row of this group, else the first with these texts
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
    // Work's row of Hanako has the same texts as Friends' row: the row chosen is stored, and
    // the other one is the same name.
    {"SamePersonInTwoGroupsStoresTheRowChosen",
     {{"Hanako", "hanako@example.jp", true, " Work"}, {"Hanako", "hanako@example.jp", false, " Friends"}},
     {"Hanako | hanako@example.jp |  Work"}},
    {"RowsPastTheStoreStoreNothing",
     {{"Taro", "jiro@example.jp", false}, {"Nobody", "taro@a.example.jp", false}},
     {}},
    {"RowPastTheStoreDoesNotBlockTheName",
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
    // Names count as shown, so the other "Sa" is the same name to the duplicate test, and OK
    // writes no byte the field could not hold.
    {"NameWithNulCountsAsShown",
     {{NUL_NAME, "sabu@example.jp", true}, {"Sa", "sa@example.jp", false}},
     {"Sa | sabu@example.jp |  Work"}},
    {"PlainNameBlocksTheNameWithNul",
     {{"Sa", "sa@example.jp", true}, {NUL_NAME, "sabu@example.jp", false}},
     {"Sa | sa@example.jp |  Work"}},
};

class AddRecipientTest : public RecipientBook, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddRecipientTest, OneAtATime)
{
    const AddCase& c = GetParam();
    RecipientList list(m_entries);
    for (const Add& add : c.adds)
        EXPECT_EQ(list.Add({RowOf(add.name, add.address, add.group)}), std::size_t(add.added)) << add.name;
    EXPECT_EQ(Describe(list), c.stored);
}

// A selection of several rows is one batch; it must store what one call per row stores.
TEST_P(AddRecipientTest, AsOneBatch)
{
    const AddCase& c = GetParam();
    std::vector<std::size_t> indexes;
    std::size_t expectedAdded = 0;
    for (const Add& add : c.adds) {
        indexes.push_back(RowOf(add.name, add.address, add.group));
        expectedAdded += add.added;
    }
    RecipientList list(m_entries);
    EXPECT_EQ(list.Add(indexes), expectedAdded);
    EXPECT_EQ(Describe(list), c.stored);
}
INSTANTIATE_TEST_SUITE_P(Recipients, AddRecipientTest, ::testing::ValuesIn(ADD_CASES),
                         [](const ::testing::TestParamInfo<AddCase>& info) { return info.param.name; });

// The two tabs' lists are independent, and a batch sees the names already listed.
TEST_F(RecipientBook, ToAndCcHoldTheSameEntryAndBatchesSkipListedNames)
{
    RecipientList to(m_entries), cc(m_entries);
    std::size_t jiro = RowOf("Jiro", "jiro@example.jp");
    std::size_t chair = RowOf("Chair", "chair@example.jp");
    EXPECT_EQ(to.Add({jiro}), 1u);
    EXPECT_EQ(cc.Add({jiro}), 1u);
    EXPECT_EQ(to.Add({jiro, chair}), 1u);
    EXPECT_EQ(Describe(to), (std::vector<std::string>{"Jiro | jiro@example.jp |  Work",
                                                      "Chair | chair@example.jp | recipient_book.txt"}));
    EXPECT_EQ(Describe(cc), (std::vector<std::string>{"Jiro | jiro@example.jp |  Work"}));
}

// A row is its record: the store's entry at the index it was added from, its texts as shown.
TEST_F(RecipientBook, RowsAreTheirRecords)
{
    std::size_t hanako = RowOf("Hanako", "hanako@example.jp", " Work");
    std::size_t sabu = RowOf(NUL_NAME, "sabu@example.jp");
    ASSERT_LT(hanako, m_entries.size());
    RecipientList list(m_entries);
    ASSERT_EQ(list.Add({hanako, sabu}), 2u);
    EXPECT_EQ(list.EntryIndex(0), hanako);
    EXPECT_EQ(list.EntryIndex(1), sabu);
    EXPECT_EQ(LabelOf(list.Record(0).group), " Work");
    EXPECT_EQ(list.Record(1).name, NUL_NAME);   // the store keeps the whole bytes
    EXPECT_EQ(list.Name(1), "Sa");
    EXPECT_EQ(list.Address(1), "sabu@example.jp");
}

// Removing a row frees its name as the rows show it, and no other: "Sa" and the name with a
// NUL that shows as "Sa" are one name, a long name is not its cut.
TEST_F(RecipientBook, RemovedNamesCountAsShown)
{
    std::size_t sabu = RowOf(NUL_NAME, "sabu@example.jp");
    std::size_t sa = RowOf("Sa", "sa@example.jp");
    std::size_t longName = RowOf(LONG_NAME, LONG_ADDRESS);
    std::size_t jiro = RowOf("Jiro", "jiro@example.jp");
    RecipientList list(m_entries);
    ASSERT_EQ(list.Add({sabu, longName, jiro}), 3u);
    EXPECT_EQ(list.Add({sa}), 0u);
    list.RemoveRows({0});
    EXPECT_EQ(list.Add({sa, sabu}), 1u);
    list.RemoveRows({0});
    EXPECT_EQ(Describe(list), (std::vector<std::string>{"Jiro | jiro@example.jp |  Work",
                                                        "Sa | sa@example.jp |  Work"}));
    EXPECT_EQ(list.Add({longName}), 1u);
    EXPECT_EQ(list.Add({longName}), 0u);
}

// --- Removing recipients ------------------------------------------------------------------

// A store of names n0 .. n999, each with its own address: listed whole, they crowd the set
// of names as a large list does.
class NumberedBook : public ::testing::Test
{
protected:
    static constexpr std::size_t ENTRIES = 1000;
    void SetUp() override
    {
        for (std::size_t i = 0; i < ENTRIES; ++i)
            m_entries.Add("n" + std::to_string(i), "n" + std::to_string(i) + "@example.jp", nullptr);
    }
    static std::vector<std::size_t> Range(std::size_t first, std::size_t count)
    {
        std::vector<std::size_t> indexes(count);
        for (std::size_t i = 0; i < count; ++i)
            indexes[i] = first + i;
        return indexes;
    }
    // The rows' names; each row's address must be its own name's.
    static std::vector<std::string> Names(const RecipientList& list)
    {
        std::vector<std::string> names;
        for (std::size_t row = 0; row < list.size(); ++row) {
            names.emplace_back(list.Name(row));
            EXPECT_EQ(list.Address(row), names.back() + "@example.jp");
        }
        return names;
    }
    EntryStore m_entries;
};

// Delete takes the selected rows: positions in the list.
struct RemoveCase
{
    const char* name;
    std::vector<std::size_t> listed;    // store indexes, in the order of adding
    std::vector<std::size_t> rows;      // the rows removed, as given
    std::vector<std::string> left;
};
void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

const RemoveCase REMOVE_CASES[] = {
    {"SeveralKeepTheOthersInOrder", {0, 1, 2, 3, 4}, {1, 3, 4}, {"n0", "n2"}},
    {"First", {0, 1, 2}, {0}, {"n1", "n2"}},
    {"AllOfThem", {0, 1, 2}, {0, 1, 2}, {}},
    {"NothingSelected", {0, 1}, {}, {"n0", "n1"}},
    {"PastTheEnd", {0, 1}, {1, 7}, {"n0"}},
    {"RowGivenTwice", {0, 1, 2}, {1, 1}, {"n0", "n2"}},
    {"RowsInAnyOrder", {0, 1, 2, 3}, {3, 0}, {"n1", "n2"}},
    {"OrderOfAddingNotOfTheStore", {5, 2, 9, 0}, {1}, {"n5", "n9", "n0"}},
};

class RemoveRecipientsTest : public NumberedBook, public ::testing::WithParamInterface<RemoveCase> {};

// After the removal each name removed may be added again, and each name left may not: the
// duplicate test follows the rows.
TEST_P(RemoveRecipientsTest, RowsLeftAndTheirNames)
{
    const RemoveCase& c = GetParam();
    RecipientList list(m_entries);
    ASSERT_EQ(list.Add(c.listed), c.listed.size());
    list.RemoveRows(c.rows);
    EXPECT_EQ(Names(list), c.left);
    EXPECT_EQ(list.Add(c.listed), c.listed.size() - c.left.size());
    std::vector<std::string> again = c.left;
    for (std::size_t index : c.listed) {
        std::string name = "n" + std::to_string(index);
        if (std::find(c.left.begin(), c.left.end(), name) == c.left.end())
            again.push_back(name);
    }
    EXPECT_EQ(Names(list), again);
}
INSTANTIATE_TEST_SUITE_P(Recipients, RemoveRecipientsTest, ::testing::ValuesIn(REMOVE_CASES),
                         [](const ::testing::TestParamInfo<RemoveCase>& info) { return info.param.name; });

// Names removed from the middle of a crowded set of names, in many patterns, against a plain
// model: a name's way to its place in the set must survive the removal of any name before it.
TEST_F(NumberedBook, RemovalsKeepEveryNameFound)
{
    for (std::size_t pattern = 0; pattern < 64; ++pattern) {
        std::size_t step = 1 + pattern % 8;
        RecipientList list(m_entries);
        ASSERT_EQ(list.Add(Range(0, ENTRIES)), ENTRIES);
        std::vector<std::size_t> rows;
        for (std::size_t row = pattern / 8; row < ENTRIES; row += step)
            rows.push_back(row);
        list.RemoveRows(rows);
        std::vector<std::string> model;
        std::vector<std::size_t> kept;
        std::size_t next = 0;
        for (std::size_t i = 0; i < ENTRIES; ++i) {
            if (next < rows.size() && rows[next] == i) {
                ++next;
            } else {
                model.push_back("n" + std::to_string(i));
                kept.push_back(i);
            }
        }
        EXPECT_EQ(Names(list), model) << "every " << step << " from " << pattern / 8;
        EXPECT_EQ(list.Add(kept), 0u) << "every " << step << " from " << pattern / 8;
        EXPECT_EQ(list.Add(Range(0, ENTRIES)), rows.size()) << "every " << step << " from " << pattern / 8;
        EXPECT_EQ(list.size(), ENTRIES) << "every " << step << " from " << pattern / 8;
    }
}

// Every way of removing rows from short lists, whose few slots the names fill round the end
// of the set and back to its start.
TEST_F(NumberedBook, EveryRemovalFromShortLists)
{
    const std::size_t LISTED = 8;
    for (std::size_t first = 0; first + LISTED <= ENTRIES; first += LISTED) {
        for (unsigned mask = 1; mask < (1u << LISTED); ++mask) {
            RecipientList list(m_entries);
            ASSERT_EQ(list.Add(Range(first, LISTED)), LISTED);
            std::vector<std::size_t> rows, kept;
            for (std::size_t row = 0; row < LISTED; ++row)
                (mask & (1u << row) ? rows : kept).push_back(first + row);
            for (std::size_t& index : rows)
                index -= first;
            list.RemoveRows(rows);
            ASSERT_EQ(list.size(), kept.size()) << first << " mask " << mask;
            for (std::size_t row = 0; row < kept.size(); ++row)
                ASSERT_EQ(list.EntryIndex(row), kept[row]) << first << " mask " << mask;
            ASSERT_EQ(list.Add(kept), 0u) << first << " mask " << mask;
            ASSERT_EQ(list.Add(Range(first, LISTED)), rows.size()) << first << " mask " << mask;
        }
    }
}

} // namespace
