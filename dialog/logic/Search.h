// dialog/logic/Search.h: the dialog's search: the walk over the store from a cursor kept
// between searches, the row chosen in the listed group, and the whole sequence of one search
// run over a view that the dialog, or a tool, implements. The match test is SearchPattern.h's.
#pragma once
#include "addressbook/EntryStore.h"
#include <cstddef>
#include <string>

// Fresh starts at the first entry and forgets the last row; next goes on after the last match.
enum SearchKind { SEARCH_FRESH, SEARCH_NEXT };

// What the radio buttons ask to be searched; with neither checked nothing ever matches.
enum SearchField { SEARCH_BY_NAME, SEARCH_BY_ADDRESS, SEARCH_BY_NONE };

// The cursor's value before any search: no position in any store.
const std::size_t SEARCH_NO_POSITION = static_cast<std::size_t>(-1);

// Where the last search stopped. The plug-in keeps one for as long as it is loaded, shared by
// every dialog it opens, also by two open at once over their own stores: owner says which
// store the cursor indexes, and a search over any other store starts from its first entry. A
// store that reuses a closed dialog's address needs no care: a dialog's first search is always
// fresh, since its search text starts empty and an empty text searches nothing.
struct SearchState
{
    // Index into owner's entries; owner->size() is the end, where a search that ran out of
    // matches leaves it.
    std::size_t searchCursor = SEARCH_NO_POSITION;
    // The entry-list row the last search selected, or -1.
    int lastFoundRow = -1;
    const EntryStore* owner = nullptr;
};

// The entry list's column that a search looks in: 1 (address) by address, else 0 (name).
int SearchColumn(SearchField field);

// The first row from startRow on of the entry list showing group whose cell in column (as
// the rows show it, ShownText) matches text, or -1 (also when startRow is past the last row).
// The rows are group's own entries in store order, read from the store.
int MatchingRow(const EntryStore& entries, GroupItem group, int column, int startRow,
                const std::string& text);

// The row a search selects in the listed group: the first match after the last found row,
// else the first match from row 0; -1 if no cell matches.
int FoundRow(const EntryStore& entries, GroupItem group, int column, int lastFoundRow,
             const std::string& text);

// Stage 1, over the fields as the rows show them (ShownText), matched by FieldMatches. A next
// search moves the cursor one entry on; a fresh one, a next from the end, and any search of a
// store the state does not belong to start at the first entry, and such a start forgets the
// last found row. The walk stops on the first entry at or after the cursor whose field
// matches text and returns its group; with none it leaves the cursor at the end and returns
// null. SEARCH_BY_NONE tests nothing and leaves the cursor where it started. reachedEnd tells
// whether the cursor stands at the end: the not-found case.
GroupItem FindNextEntry(SearchState& state, const EntryStore& entries, SearchKind kind,
                          SearchField field, const std::string& text, bool& reachedEnd);

// How far to scroll the freshly filled entry list, which stands at its top, so that the hit
// shows: no lines for rows 0 to 14; from row 15 on, row - 7 lines, which makes the hit the
// eighth visible row when enough rows follow.
int ScrollLinesForRow(int row);

// What one search needs of the dialog's controls. The dialog implements it over the search
// edit, the radios, the group tree and the entry list; a tool over a model of them.
class SearchView
{
public:
    virtual ~SearchView() = default;
    virtual std::string GetSearchText() = 0;        // the search edit's whole text
    virtual bool IsSearchByName() = 0;              // the "by name" radio is checked
    virtual bool IsSearchByAddress() = 0;           // the "by address" radio is checked
    // Makes group the tree's caret item; the tree's selection handler may list it.
    virtual void SelectGroup(GroupItem group) = 0;
    virtual void ExpandGroup(GroupItem group) = 0;
    virtual GroupItem GetParentGroup(GroupItem group) = 0;     // null for a book's root node
    // Every ancestor of group is expanded, so that expanding each of them would change nothing.
    virtual bool IsGroupShown(GroupItem group) = 0;
    virtual GroupItem GetSelectedGroup() = 0;                   // the caret item, null for none
    // Refills the entry list with group's entries, none selected, scrolled to the top.
    virtual void ShowGroupEntries(GroupItem group) = 0;
    // Gives the entry list the focus and makes row selected and focused.
    virtual void SelectEntryRow(int row) = 0;
    // Scrolls the entry list down by lines (> 0) once the search has returned; the dialog
    // does it in one step, not one message per line.
    virtual void ScrollEntryList(int lines) = 0;
    // Tells the user that text was not found (NotFoundText), in a modal box owned by the dialog.
    virtual void ShowNotFound(const std::string& text) = 0;
};

// Stage 2: lists the tree's caret group and selects the row FoundRow picks after
// lastFoundRow, giving the list the focus and scrolling the hit into view. Returns the
// row, or -1 with nothing selected.
int SelectMatchingRow(const EntryStore& entries, SearchView& view, SearchField field,
                      const std::string& text, int lastFoundRow);

// One Search (SEARCH_FRESH) or Next (SEARCH_NEXT) press. An empty edit text does nothing.
// An edit text that differs from searchText is stored there and makes the search fresh.
// Stage 1 walks the store (ShowNotFound when it reaches the end); on a match the
// group is selected and expanded with each ancestor up to its book's root (the ancestors are
// walked only when one of them is still collapsed: the tree opens them for its caret), the
// caret group is listed, and the found row is selected and scrolled to. Returns that row, or -1.
int RunSearchPress(SearchState& state, const EntryStore& entries, std::string& searchText,
                   SearchView& view, SearchKind kind);
