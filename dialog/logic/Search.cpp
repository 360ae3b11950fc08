// dialog/logic/Search.cpp: the match test, the walk, the row rule and the search sequence.
#include "dialog/logic/Search.h"
#include "addressbook/ShiftJis.h"
#include "dialog/logic/RecipientList.h"
#include "dialog/logic/ShownText.h"

namespace {

const int FIRST_SCROLLED_ROW = 15;
const int ROWS_ABOVE_HIT = 7;

} // namespace

// Steps from character to character, so a match can begin only where a character does; a
// lead byte at the very end of the field is a character of its own.
bool FieldMatches(std::string_view field, std::string_view text)
{
    if (text.size() > field.size())
        return false;
    const std::size_t lastStart = field.size() - text.size();
    for (std::size_t i = 0; i <= lastStart;) {
        if (field.compare(i, text.size(), text) == 0)
            return true;
        i += IsShiftJisLeadByte(static_cast<unsigned char>(field[i])) ? 2 : 1;
    }
    return false;
}

int MatchingRow(const std::vector<std::string>& cells, int startRow, const std::string& text)
{
    for (std::size_t row = startRow < 0 ? 0 : std::size_t(startRow); row < cells.size(); ++row) {
        if (FieldMatches(cells[row], text))
            return int(row);
    }
    return -1;
}

int FoundRow(const std::vector<std::string>& cells, int lastFoundRow, const std::string& text)
{
    int row = MatchingRow(cells, lastFoundRow + 1, text);
    return row != -1 ? row : MatchingRow(cells, 0, text);
}

int SearchColumn(SearchField field)
{
    return field == SEARCH_BY_ADDRESS ? 1 : 0;
}

std::vector<std::string> GroupColumnTexts(const EntryStore& entries, GroupItem group, int column)
{
    EntryStore::Run run = entries.GroupRun(group);
    std::vector<std::string> cells;
    cells.reserve(run.count);
    for (std::size_t index = run.first; index < run.first + run.count; ++index) {
        EntryView entry = entries[index];
        cells.emplace_back(ShownText(column == 1 ? entry.address : entry.name));
    }
    return cells;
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
    if (field != SEARCH_BY_NONE) {
        for (; state.searchCursor < end; ++state.searchCursor) {
            EntryView entry = entries[state.searchCursor];
            if (FieldMatches(ShownText(field == SEARCH_BY_NAME ? entry.name : entry.address), text)) {
                found = entry.group;
                break;
            }
        }
    }
    reachedEnd = state.searchCursor >= end;
    return found;
}

int ScrollLinesForRow(int row)
{
    return row < FIRST_SCROLLED_ROW ? 0 : row - ROWS_ABOVE_HIT;
}

int RunSearch(SearchState& state, const EntryStore& entries, std::string& searchText,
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
    for (GroupItem item = group; item; item = view.GetParentGroup(item))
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
    int row = FoundRow(GroupColumnTexts(entries, shown, SearchColumn(field)), lastFoundRow, text);
    if (row != -1) {
        view.SelectEntryRow(row);
        int lines = ScrollLinesForRow(row);
        if (lines > 0)
            view.ScrollEntryList(lines);
    }
    return row;
}
