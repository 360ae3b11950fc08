// dialog/logic/Search.cpp: the match test, the walk, the row rule and the search sequence.
#include "dialog/logic/Search.h"
#include "dialog/logic/RecipientList.h"

SearchState s_searchState;
std::size_t& s_searchCursor = s_searchState.searchCursor;
int& s_lastFoundRow = s_searchState.lastFoundRow;

namespace {

const char NOT_FOUND_SUFFIX[] =
    "\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1\xa1";  // が見つかりません｡
const char SEARCH_CAPTION[] = "\x91\x97\x90\x4d\x83\x41\x83\x68\x83\x8c\x83\x58\x91\x49\x91\xf0";  // 送信アドレス選択
const unsigned STYLE_ICON_INFORMATION = 0x40;  // MB_ICONINFORMATION, MB_OK

const int FIRST_SCROLLED_ROW = 15;
const int ROWS_ABOVE_HIT = 7;

bool IsLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}

} // namespace

// Steps from character to character, so a match can begin only where a character does; a
// lead byte at the very end of the field is a character of its own.
bool FieldMatches(const std::string& field, const std::string& text)
{
    if (text.size() > field.size())
        return false;
    const std::size_t lastStart = field.size() - text.size();
    for (std::size_t i = 0; i <= lastStart;) {
        if (field.compare(i, text.size(), text) == 0)
            return true;
        i += IsLeadByte(static_cast<unsigned char>(field[i])) ? 2 : 1;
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
    std::vector<std::string> cells;
    for (std::size_t index : GroupEntryIndexes(entries, group))
        cells.push_back(column == 1 ? entries[index].address : entries[index].name);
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
            const AddressEntry& entry = entries[state.searchCursor];
            if (FieldMatches(field == SEARCH_BY_NAME ? entry.name : entry.address, text)) {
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

BookMessage NotFoundMessage(const std::string& text)
{
    return BookMessage{'"' + text + '"' + NOT_FOUND_SUFFIX, SEARCH_CAPTION, STYLE_ICON_INFORMATION};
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
        view.ShowMessage(NotFoundMessage(searchText));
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
