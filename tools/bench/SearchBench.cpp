// tools/bench/SearchBench.cpp: Search and Next over a store of 1,000,000 entries (one group
// of 500,000, then 3,000 groups of about 167), through a view that does nothing: the time is
// the search's own, the walk over the store and the row looked up in the listed group.
#include "addressbook/GroupModel.h"
#include "dialog/logic/Search.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {

const char NAME_WORD[] = "\x8e\x52\x93\x63 \x91\xbe\x98\x59";   // 山田 太郎
const char TAKA[] = "\xfb\xfc";         // 髙 as the edit gives it
const char TAKA_OTHER[] = "\xee\xe0";   // 髙, its other code

const std::size_t BIG_GROUP = 500000;
const std::size_t SMALL_GROUPS = 3000;
const std::size_t ENTRIES = 1000000;

// Every entry is "山田 太郎NNNNNNN" with "user.NNNNNNN@example.co.jp", where NNNNNNN is its
// index; a few of the names end in 髙 written with its other code.
struct BigBook
{
    GroupModel tree;
    EntryStore entries;
    GroupItem big = nullptr;

    BigBook()
    {
        GroupItem root = tree.InsertNode(nullptr, "book");
        big = tree.InsertNode(root, "Big");
        GroupItem group = big;
        std::size_t groupEnd = BIG_GROUP;
        for (std::size_t n = 0, small = 0; n < ENTRIES; ++n) {
            if (n == groupEnd) {
                group = tree.InsertNode(root, "g" + std::to_string(++small));
                groupEnd = BIG_GROUP + (ENTRIES - BIG_GROUP) * small / SMALL_GROUPS;
            }
            char name[64], address[64];
            std::snprintf(name, sizeof name, "%s%07zu%s", NAME_WORD, n,
                          n == BIG_GROUP - 1 || n == ENTRIES - 1 ? TAKA_OTHER : "");
            std::snprintf(address, sizeof address, "user.%07zu@example.co.jp", n);
            entries.Add(name, address, group);
        }
    }
};

const BigBook& Book()
{
    static const BigBook book;
    return book;
}

class QuietView : public SearchView
{
public:
    explicit QuietView(const GroupModel& tree) : m_tree(tree) {}

    void SelectGroup(GroupItem group) override { m_caret = group; }
    void ExpandGroup(GroupItem) override {}
    GroupItem GetParentGroup(GroupItem group) override { return m_tree.Parent(group); }
    bool IsGroupShown(GroupItem) override { return false; }
    GroupItem GetSelectedGroup() override { return m_caret; }

private:
    const GroupModel& m_tree;
    GroupItem m_caret = nullptr;
};

// One Search with text, then presses - 1 Nexts; each iteration starts from a fresh state.
void Press(benchmark::State& state, const std::string& text, bool byAddress, int presses)
{
    const BigBook& book = Book();
    const SearchField field = byAddress ? SEARCH_BY_ADDRESS : SEARCH_BY_NAME;
    const SearchPress search{SEARCH_FRESH, text, field};
    const SearchPress next{SEARCH_NEXT, text, field};
    for (auto _ : state) {
        QuietView view(book.tree);
        SearchState searchState;
        std::string searchText;
        SearchOutcome outcome = RunSearchPress(searchState, book.entries, searchText, search, view);
        for (int i = 1; i < presses; ++i)
            outcome = RunSearchPress(searchState, book.entries, searchText, next, view);
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["presses"] = presses;
}

} // namespace

// No entry holds the text: the walk reads every name and ends in the message.
BENCHMARK_CAPTURE(Press, miss_by_name, std::string("\x8e\x52\x93\x63 x"), false, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Press, miss_by_address, std::string("@example.jp"), true, 1)
    ->Unit(benchmark::kMillisecond);
// The last entry of the store, in a group of 167.
BENCHMARK_CAPTURE(Press, last_entry, std::string("0999999"), false, 1)->Unit(benchmark::kMillisecond);
// 髙 as the edit gives it: found at the last row of the big group and at the last entry.
BENCHMARK_CAPTURE(Press, other_code_then_next, std::string(TAKA), false, 2)
    ->Unit(benchmark::kMillisecond);
// The last row of the big group, found by a walk of half the store, then its row among
// 500,000.
BENCHMARK_CAPTURE(Press, big_group_last_row, std::string("0499999"), false, 1)
    ->Unit(benchmark::kMillisecond);
// Search, then 9 Nexts, over hits 1,000 rows apart in the big group: each press lists it.
BENCHMARK_CAPTURE(Press, big_group_ten_hits, std::string("000@"), true, 10)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
