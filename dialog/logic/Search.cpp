// dialog/logic/Search.cpp: the walk, the row rule and the search sequence.
#include "dialog/logic/Search.h"
#include "dialog/logic/SearchPattern.h"

namespace {

const int FIRST_SCROLLED_ROW = 15;
const int ROWS_ABOVE_HIT = 7;

// The store's iterator, placed once by a lookup, then stepped: a few instructions an entry.
class EntryWalk
{
public:
    EntryWalk(const EntryStore& entries, std::size_t index)
        : m_index(index), m_at(entries.IteratorAt(index)) {}

    std::size_t Index() const { return m_index; }
    EntryView Entry() const { return *m_at; }
    void Next()
    {
        ++m_index;
        ++m_at;
    }

private:
    std::size_t m_index;
    EntryStore::const_iterator m_at;
};

std::string_view Column(const EntryView& entry, int column)
{
    return column == 1 ? entry.address : entry.name;
}

int MatchingRow(const EntryStore& entries, EntryStore::Run run, int column, int startRow,
                const SearchPattern& pattern)
{
    std::size_t row = startRow < 0 ? 0 : std::size_t(startRow);
    if (row >= run.count)
        return -1;
    for (EntryWalk walk(entries, run.first + row); row < run.count; ++row, walk.Next()) {
        if (pattern.FoundInShown(Column(walk.Entry(), column)))
            return int(row);
    }
    return -1;
}

int FoundRow(const EntryStore& entries, EntryStore::Run run, int column, int lastFoundRow,
             const SearchPattern& pattern)
{
    int row = MatchingRow(entries, run, column, lastFoundRow + 1, pattern);
    return row != -1 ? row : MatchingRow(entries, run, column, 0, pattern);
}

} // namespace

int SearchColumn(SearchField field)
{
    return field == SEARCH_BY_ADDRESS ? 1 : 0;
}

int FoundRow(const EntryStore& entries, GroupItem group, int column, int lastFoundRow,
             const std::string& text)
{
    return FoundRow(entries, entries.GroupRun(group), column, lastFoundRow, SearchPattern(text));
}

GroupItem FindNextEntry(SearchState& state, const EntryStore& entries, SearchKind kind,
                          SearchField field, const std::string& text, bool& reachedEnd)
{
    const std::size_t end = entries.size();
    // The cursor is trusted only in the store it was set in, and only short of the end.
    if (kind == SEARCH_NEXT && state.owner == &entries && state.searchCursor < end) {
        ++state.searchCursor;
    } else {
        // Starting over: the row counter belongs to the walk that ended, so a wrapped Next
        // selects the first match's row as Search would.
        state.owner = &entries;
        state.searchCursor = 0;
        state.lastFoundRow = -1;
    }

    GroupItem found = nullptr;
    if (field != SEARCH_BY_NONE && state.searchCursor < end) {
        const SearchPattern pattern(text);
        const int column = SearchColumn(field);
        EntryWalk walk(entries, state.searchCursor);
        for (; walk.Index() < end; walk.Next()) {
            EntryView entry = walk.Entry();
            if (pattern.FoundInShown(Column(entry, column))) {
                found = entry.group;
                break;
            }
        }
        state.searchCursor = walk.Index();
    }
    reachedEnd = state.searchCursor >= end;
    return found;
}

int TopRowForHit(int row)
{
    return row < FIRST_SCROLLED_ROW ? 0 : row - ROWS_ABOVE_HIT;
}

SearchOutcome RunSearchPress(SearchState& state, const EntryStore& entries, std::string& searchText,
                             const SearchPress& press, SearchView& view)
{
    SearchOutcome outcome;
    if (press.editText.empty())
        return outcome;
    SearchKind kind = press.kind;
    if (press.editText != searchText) {
        searchText = press.editText;
        kind = SEARCH_FRESH;
    }

    GroupItem group = FindNextEntry(state, entries, kind, press.field, searchText, outcome.notFound);
    if (!group)
        return outcome;

    view.SelectGroup(group);
    view.ExpandGroup(group);
    // A tree control opens the ancestors of its caret item itself, so this walk is mostly for
    // a tree that did not. It is skipped when it would change nothing: asked level by level,
    // a group thousands of levels deep costs a search seconds under Wine, whose tree looks up
    // every item handle it is given among all its items.
    if (!view.IsGroupShown(group))
        for (GroupItem item = view.GetParentGroup(group); item; item = view.GetParentGroup(item))
            view.ExpandGroup(item);

    // The rows are those of the caret group, which is the found one unless the tree refused
    // the selection; they are the store's texts, so they need not be read back.
    outcome.listsGroup = true;
    outcome.shownGroup = view.GetSelectedGroup();
    outcome.row =
        FoundRow(entries, outcome.shownGroup, SearchColumn(press.field), state.lastFoundRow, searchText);
    outcome.topRow = outcome.row == -1 ? 0 : TopRowForHit(outcome.row);
    state.lastFoundRow = outcome.row;
    return outcome;
}
