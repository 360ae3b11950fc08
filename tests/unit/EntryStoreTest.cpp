// tests/unit/EntryStoreTest.cpp: the store's order, its runs, views that outlive later adds, and
// lines left where they were read.
#include "addressbook/EntryStore.h"
#include "addressbook/SplitAppender.h"
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

GroupItem G(std::size_t id) { return reinterpret_cast<GroupItem>(id); }
std::size_t IdOf(GroupItem group) { return reinterpret_cast<std::size_t>(group); }

// How an entry goes in: its two texts (Add), one line split at its colon (AddSplit, as the
// loader adds the usual entry line), or the two by turns; each store must come out the same.
enum AddWay { BY_TEXTS, BY_LINE, BY_TURNS };
const AddWay ADD_WAYS[] = {BY_TEXTS, BY_LINE, BY_TURNS};
const char* const ADD_WAY_NAMES[] = {"texts", "line", "turns"};

// The line is built in the caller's buffer, so that a test can change it after the add.
void AddBy(AddWay way, EntryStore& store, const std::string& name, const std::string& address,
           GroupItem group, std::string& buffer)
{
    if (way == BY_TEXTS || (way == BY_TURNS && store.size() % 3 == 0)) {
        buffer = name;
        store.Add(buffer, address, group);
    } else {
        buffer = name + ":" + address;
        store.AddSplit(buffer, name.size(), group);
    }
}

struct Line
{
    std::string name;
    std::string address;
    GroupItem group;
};

// The lines added as the loader adds them: each in a block the store lends, with a byte before
// it; the appender leaves it there, or it goes Flush, AddSplit, Resume. Where the group
// changes, the loader has had a group line: Flush, Resume for the new group. How many were
// left in place.
std::size_t AddInPlace(EntryStore& store, const std::vector<Line>& lines)
{
    std::size_t inPlace = 0;
    GroupItem group = lines.empty() ? nullptr : lines[0].group;
    EntryStore::SplitAppender append(store, group);
    for (const Line& line : lines) {
        if (line.group != group) {
            group = line.group;
            append.Flush();
            append.Resume(group);
        }
        const std::string text = line.name + ":" + line.address;
        char* block = store.LendBlock(1 + text.size());
        std::memcpy(block + 1, text.data(), text.size());
        if (append.AddInPlace(block + 1, text.size(), line.name.size())) {
            ++inPlace;
            continue;
        }
        append.Flush();
        store.AddSplit(std::string_view(block + 1, text.size()), line.name.size(), line.group);
        append.Resume(line.group);
    }
    return inPlace;
}

// "name@group" for each entry, by operator[] and by iteration: both must give the same order.
std::vector<std::string> Order(const EntryStore& store)
{
    std::vector<std::string> byIndex, byIteration;
    for (std::size_t i = 0; i < store.size(); ++i)
        byIndex.push_back(std::string(store[i].name) + "@" + std::to_string(IdOf(store[i].group)));
    for (EntryView entry : store)
        byIteration.push_back(std::string(entry.name) + "@" + std::to_string(IdOf(entry.group)));
    EXPECT_EQ(byIndex, byIteration);
    return byIndex;
}

struct OrderCase
{
    const char* name;
    std::vector<std::pair<const char*, std::size_t>> adds;   // name, group id (0: null)
    std::vector<std::string> order;
    std::map<std::size_t, EntryStore::Run> runs;             // group id: its run
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

const OrderCase ORDER_CASES[] = {
    {"Empty", {}, {}, {{1, {0, 0}}}},
    {"OneGroup", {{"a", 1}, {"b", 1}, {"c", 1}}, {"a@1", "b@1", "c@1"}, {{1, {0, 3}}, {2, {0, 0}}}},
    // The root's entries after a nested group's end join the root's run, before the group's.
    {"ParentResumedAfterSubgroup",
     {{"r1", 1}, {"g1", 2}, {"g2", 2}, {"r2", 1}, {"g3", 2}, {"r3", 1}},
     {"r1@1", "r2@1", "r3@1", "g1@2", "g2@2", "g3@2"},
     {{1, {0, 3}}, {2, {3, 3}}}},
    {"RunsInOrderOfFirstEntry",
     {{"b1", 2}, {"a1", 1}, {"c1", 3}, {"a2", 1}, {"b2", 2}, {"c2", 3}, {"a3", 1}},
     {"b1@2", "b2@2", "a1@1", "a2@1", "a3@1", "c1@3", "c2@3"},
     {{1, {2, 3}}, {2, {0, 2}}, {3, {5, 2}}, {4, {0, 0}}}},
    // Entries of a null group are kept in their run like any other, but it has no run to ask for.
    {"NullGroupKeepsItsEntries",
     {{"n1", 0}, {"a1", 1}, {"n2", 0}},
     {"n1@0", "n2@0", "a1@1"},
     {{0, {0, 0}}, {1, {2, 1}}}},
};

class EntryStoreOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(EntryStoreOrderTest, OrderAndRuns)
{
    const OrderCase& c = GetParam();
    for (AddWay way : ADD_WAYS) {
        SCOPED_TRACE(ADD_WAY_NAMES[way]);
        EntryStore store;
        std::string buffer;
        for (const auto& add : c.adds)
            AddBy(way, store, add.first, std::string("addr-") + add.first, G(add.second), buffer);
        EXPECT_EQ(store.size(), c.adds.size());
        EXPECT_EQ(store.empty(), c.adds.empty());
        EXPECT_EQ(Order(store), c.order);
        for (const auto& [group, run] : c.runs) {
            EntryStore::Run got = store.GroupRun(G(group));
            EXPECT_EQ(got.first, run.first) << "group " << group;
            EXPECT_EQ(got.count, run.count) << "group " << group;
            for (std::size_t i = got.first; i < got.first + got.count; ++i) {
                EXPECT_EQ(store[i].group, G(group));
                EXPECT_EQ(store[i].address, "addr-" + std::string(store[i].name));
            }
        }
    }
}

// Lines left where they were read, the appender's counts kept until it flushes, give the same
// order and runs.
TEST_P(EntryStoreOrderTest, InPlaceOrderAndRuns)
{
    const OrderCase& c = GetParam();
    std::vector<Line> lines;
    for (const auto& add : c.adds)
        lines.push_back(Line{add.first, std::string("addr-") + add.first, G(add.second)});
    EntryStore store;
    AddInPlace(store, lines);
    EXPECT_EQ(store.size(), c.adds.size());
    EXPECT_EQ(Order(store), c.order);
    for (const auto& [group, run] : c.runs) {
        EntryStore::Run got = store.GroupRun(G(group));
        EXPECT_EQ(got.first, run.first) << "group " << group;
        EXPECT_EQ(got.count, run.count) << "group " << group;
    }
}

// Reading between the adds (the index rebuilt each time) gives what reading at the end does.
TEST_P(EntryStoreOrderTest, ReadsBetweenAddsSeeTheSameOrder)
{
    const OrderCase& c = GetParam();
    EntryStore store;
    for (const auto& add : c.adds) {
        store.Add(add.first, std::string("addr-") + add.first, G(add.second));
        EntryStore::Run run = store.GroupRun(G(add.second));
        if (add.second) {
            ASSERT_GT(run.count, 0u);
            EXPECT_EQ(store[run.first + run.count - 1].name, add.first);
        }
    }
    EXPECT_EQ(Order(store), c.order);
}
INSTANTIATE_TEST_SUITE_P(Store, EntryStoreOrderTest, ::testing::ValuesIn(ORDER_CASES),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// Texts of every size that the storage treats apart: empty, a one-byte length and a longer
// one (128 bytes on), texts that get a chunk of their own, and so many entries that the bytes
// fill many chunks and the entries many blocks. Views read right after each add must still
// show their bytes, at the same place, once every add is done; an add copies its texts, so
// changing the caller's buffer afterwards changes nothing. Each way of adding, and the two
// by turns, which the inline add of a line must take over from each other at any entry.
class EntryStoreAddTest : public ::testing::TestWithParam<AddWay> {};

TEST_P(EntryStoreAddTest, ViewsStayValidAcrossAddsAndChunks)
{
    const AddWay way = GetParam();
    std::vector<std::string> names, addresses;
    for (std::size_t i = 0; i < 20000; ++i) {
        std::size_t length = i % 97 == 0 ? 9000 + i : i % 13 == 0 ? 128 + i % 300 : i % 40;
        if (i == 5)
            length = 200000;
        names.push_back(std::to_string(i) + std::string(length, char('a' + i % 26)));
        addresses.push_back(i % 7 == 0 ? std::string() : std::string("\0x", 2) + std::to_string(i));
    }
    EntryStore store;
    std::vector<EntryView> views;
    std::string buffer;
    // Two groups in turns of 50 entries, so that the runs are made of many pieces.
    auto groupOf = [](std::size_t i) { return G(1 + i / 50 % 2); };
    std::vector<std::size_t> storeOrder[2];
    for (std::size_t i = 0; i < names.size(); ++i) {
        GroupItem group = groupOf(i);
        storeOrder[IdOf(group) - 1].push_back(i);
        AddBy(way, store, names[i], addresses[i], group, buffer);
        buffer.assign(buffer.size(), '?');
        EntryStore::Run run = store.GroupRun(group);
        views.push_back(store[run.first + run.count - 1]);
        ASSERT_EQ(views.back().name, names[i]);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(views[i].name, names[i]) << "entry " << i;
        ASSERT_EQ(views[i].address, addresses[i]) << "entry " << i;
        ASSERT_EQ(views[i].group, groupOf(i));
    }
    storeOrder[0].insert(storeOrder[0].end(), storeOrder[1].begin(), storeOrder[1].end());
    ASSERT_EQ(store.size(), names.size());
    std::size_t index = 0;
    for (EntryView entry : store) {
        std::size_t added = storeOrder[0][index];
        ASSERT_EQ(entry.name.data(), views[added].name.data()) << "index " << index;
        ASSERT_EQ(entry.address, addresses[added]);
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(Store, EntryStoreAddTest, ::testing::ValuesIn(ADD_WAYS),
                         [](const ::testing::TestParamInfo<AddWay>& info) { return ADD_WAY_NAMES[info.param]; });

// A line is copied in pieces whose sizes depend on its length: every length that AddSplit
// copies inline (both texts under 128 bytes) and some past it, each with its colon early, in
// the middle and late, must store what Add stores, and still read so once all are added.
TEST(EntryStore, AddSplitOfEveryLineLengthStoresWhatAddStores)
{
    EntryStore split, texts;
    std::vector<std::pair<std::string, std::string>> added;
    std::string buffer;
    for (std::size_t length = 2; length <= 300; ++length) {
        for (std::size_t colon : {std::size_t(1), length / 2, length - 2}) {
            if (colon == 0 || colon + 1 >= length)
                continue;
            std::string line;
            for (std::size_t i = 0; i < length; ++i)
                line += char('A' + (i + length) % 26);
            line[colon] = ':';
            std::string name = line.substr(0, colon), address = line.substr(colon + 1);
            buffer = line;
            split.AddSplit(buffer, colon, G(1));
            buffer.assign(buffer.size(), '?');
            texts.Add(name, address, G(1));
            added.emplace_back(name, address);
        }
    }
    ASSERT_EQ(split.size(), added.size());
    ASSERT_EQ(texts.size(), added.size());
    for (std::size_t i = 0; i < added.size(); ++i) {
        ASSERT_EQ(split[i].name, added[i].first) << "entry " << i;
        ASSERT_EQ(split[i].address, added[i].second) << "entry " << i;
        ASSERT_EQ(texts[i].name, split[i].name);
        ASSERT_EQ(texts[i].address, split[i].address);
    }
}

// Lines of every length around the one-byte lengths' limit, in runs of one group and another,
// so many that they fill several blocks of pointers: the appender leaves in place every line
// whose texts are both under 128 bytes and that continues the last entry's group (but the
// few that find a block of pointers full), never another, and the store holds the lines as
// AddSplit does.
TEST(SplitAppender, LeavesTheUsualLineInPlaceAndStoresWhatAddSplitStores)
{
    std::vector<Line> lines;
    std::size_t shortContinuing = 0;
    for (std::size_t i = 0; i < 20000; ++i) {
        const std::size_t nameSize = i % 11 == 0 ? 120 + i % 16 : 1 + i % 30;
        const std::size_t addressSize = i % 17 == 0 ? 120 + i % 13 : 1 + i % 40;
        const GroupItem group = G(1 + i / 300 % 3);
        std::string name = std::to_string(i) + std::string(nameSize, 'n');
        name.resize(nameSize);
        lines.push_back(Line{name, std::string(addressSize, char('a' + i % 26)), group});
        if (nameSize < 128 && addressSize < 128 && i > 0 && lines[i - 1].group == group)
            ++shortContinuing;
    }
    EntryStore inPlace, split;
    const std::size_t leftInPlace = AddInPlace(inPlace, lines);
    for (const Line& line : lines)
        split.AddSplit(line.name + ":" + line.address, line.name.size(), line.group);
    EXPECT_LE(leftInPlace, shortContinuing);
    EXPECT_GE(leftInPlace, shortContinuing - lines.size() / 4000 - 1);
    // The groups' runs in the order of their first lines: 1, 2, 3.
    std::vector<const Line*> runs;
    for (std::size_t group = 1; group <= 3; ++group) {
        for (const Line& line : lines) {
            if (line.group == G(group))
                runs.push_back(&line);
        }
    }
    ASSERT_EQ(inPlace.size(), lines.size());
    ASSERT_EQ(Order(inPlace), Order(split));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(inPlace[i].name, runs[i]->name) << "entry " << i;
        ASSERT_EQ(inPlace[i].address, runs[i]->address) << "entry " << i;
        ASSERT_EQ(split[i].name, runs[i]->name) << "entry " << i;
        ASSERT_EQ(split[i].address, runs[i]->address) << "entry " << i;
    }
    for (std::size_t group = 1; group <= 3; ++group) {
        EXPECT_EQ(inPlace.GroupRun(G(group)).first, split.GroupRun(G(group)).first);
        EXPECT_EQ(inPlace.GroupRun(G(group)).count, split.GroupRun(G(group)).count);
    }
}

#ifndef NDEBUG
// While the appender holds the room, its adds are not yet counted: the store asserts that it is
// neither added to nor read, and that no one takes the room again before it is given back.
TEST(SplitAppenderDeathTest, ProtocolIsAsserted)
{
    EntryStore store;
    store.Add("a", "x", G(1));
    EntryStore::SplitAppender append(store, G(1));
    EXPECT_DEATH(store.Add("b", "y", G(1)), "SplitAppender holds its room");
    EXPECT_DEATH(store.AddSplit("b:y", 1, G(1)), "SplitAppender holds its room");
    EXPECT_DEATH(store.size(), "SplitAppender holds its room");
    EXPECT_DEATH(store.GroupRun(G(1)), "SplitAppender holds its room");
    EXPECT_DEATH(store.begin(), "SplitAppender holds its room");
    EXPECT_DEATH(append.Resume(G(1)), "takes the room");
    EXPECT_DEATH(EntryStore::SplitAppender another(store, G(1)), "takes the room");
    append.Flush();
    store.Add("b", "y", G(1));
    EXPECT_EQ(store.size(), 2u);
    append.Resume(G(1));
}
#endif

TEST(EntryStore, AddKeepsTheTextsWhole)
{
    EntryStore store;
    store.Add(std::string("Sa\0bu", 5), "sabu@example.jp", G(3));
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store[0].name, std::string("Sa\0bu", 5));   // the whole bytes, NUL and all
    EXPECT_EQ(store[0].address, "sabu@example.jp");
    EXPECT_EQ(store[0].group, G(3));
}

} // namespace

// An iterator placed at any index, also in a later piece of an earlier run and at the end, steps
// on through the same entries as one stepped from the first.
TEST(EntryStore, IteratorAtAnIndexStepsAsFromTheStart)
{
    EntryStore store;
    const int groups[] = {1, 1, 2, 1, 3, 3, 2, 1};
    for (std::size_t n = 0; n < sizeof groups / sizeof groups[0]; ++n)
        store.Add("e" + std::to_string(n), "a" + std::to_string(n), G(groups[n]));
    for (std::size_t first = 0; first <= store.size(); ++first) {
        SCOPED_TRACE(first);
        EntryStore::const_iterator at = store.IteratorAt(first);
        for (std::size_t i = first; i < store.size(); ++i, ++at) {
            EXPECT_EQ((*at).name, store[i].name);
            EXPECT_EQ((*at).group, store[i].group);
        }
        EXPECT_TRUE(at == store.end());
    }
    EXPECT_TRUE(store.IteratorAt(store.size() + 1) == store.end());
}
