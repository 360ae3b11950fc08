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

int MatchingRow(const EntryStore& entries, GroupItem group, int column, int startRow,
                const std::string& text)
{
    return MatchingRow(entries, entries.GroupRun(group), column, startRow, SearchPattern(text));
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

int ScrollLinesForRow(int row)
{
    return row < FIRST_SCROLLED_ROW ? 0 : row - ROWS_ABOVE_HIT;
}

int RunSearchPress(SearchState& state, const EntryStore& entries, std::string& searchText,
                   SearchView& view, SearchKind kind)
{
    std::string text = view.GetSearchText();
    if (text.empty())
        return -1;
    if (text != searchText) {
        searchText = text;
        kind = SEARCH_FRESH;
    }

    SearchField field = view.IsSearchByName()      ? SEARCH_BY_NAME
                        : view.IsSearchByAddress() ? SEARCH_BY_ADDRESS
                                                   : SEARCH_BY_NONE;
    bool reachedEnd = false;
    GroupItem group = FindNextEntry(state, entries, kind, field, searchText, reachedEnd);
    if (reachedEnd)
        view.ShowNotFound(searchText);
    if (!group)
        return -1;

    view.SelectGroup(group);
    view.ExpandGroup(group);
    // A tree control opens the ancestors of its caret item itself, so this walk is mostly for
    // a tree that did not. It is skipped when it would change nothing: asked level by level,
    // a group thousands of levels deep costs a search seconds under Wine, whose tree looks up
    // every item handle it is given among all its items.
    if (!view.IsGroupShown(group))
        for (GroupItem item = view.GetParentGroup(group); item; item = view.GetParentGroup(item))
            view.ExpandGroup(item);

    state.lastFoundRow = SelectMatchingRow(entries, view, field, searchText, state.lastFoundRow);
    return state.lastFoundRow;
}

int SelectMatchingRow(const EntryStore& entries, SearchView& view, SearchField field,
                      const std::string& text, int lastFoundRow)
{
    // The rows are those of the caret group, which is the found one unless the tree refused
    // the selection; they are the store's texts, so they need not be read back.
    GroupItem shown = view.GetSelectedGroup();
    view.ShowGroupEntries(shown);
    int row = FoundRow(entries, shown, SearchColumn(field), lastFoundRow, text);
    if (row != -1) {
        view.SelectEntryRow(row);
        int lines = ScrollLinesForRow(row);
        if (lines > 0)
            view.ScrollEntryList(lines);
    }
    return row;
}
