// dialog/logic/Search.h: the dialog's search: the walk over the store from a cursor kept
// between searches, the row chosen in the listed group, and one press of Search or Next, which
// moves the group tree through a view that the dialog, or a tool, implements and returns what
// the entry list is to show. The match test is SearchPattern.h's.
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

// The row a search selects in the listed group: the first row after lastFoundRow whose cell
// in column (as the rows show it, ShownText) matches text, else the first such row from row 0;
// -1 if no cell matches. The rows are group's own entries in store order, read from the store.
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

// The row to make the top one of the freshly filled entry list, which stands at its top, so
// that the hit shows: row 0 (the list stays) for hits at rows 0 to 14; from row 15 on,
// row - 7, which makes the hit the eighth visible row when enough rows follow.
int TopRowForHit(int row);

// One press of Search (SEARCH_FRESH) or Next (SEARCH_NEXT), as the controls stood when it was
// pressed.
struct SearchPress
{
    SearchKind kind;
    std::string editText;   // the search edit's whole text
    SearchField field;      // the checked radio, SEARCH_BY_NONE for neither
};

// What one press decided about the entry list, for the dialog to carry out once the tree has
// moved. When a group was found (listsGroup) the list shows the tree's caret group, shownGroup
// (the found one, unless the tree refused the selection; null for no caret item), with row
// selected and focused and the list given the focus (-1: none selected). After the list paints
// again notFound (the walk reached the store's end) has the user told NotFoundText(searchText)
// in a modal box owned by the dialog; then row topRow becomes the list's top one (0: it stays
// at its top). notFound and listsGroup never come together.
struct SearchOutcome
{
    bool listsGroup = false;
    GroupItem shownGroup = nullptr;
    int row = -1;
    int topRow = 0;
    bool notFound = false;
};

// The group tree as a search moves it. The dialog implements it over its tree control, a tool
// over a model of one.
class SearchView
{
public:
    virtual ~SearchView() = default;
    // Makes group the tree's caret item; the tree's selection handler may list it.
    virtual void SelectGroup(GroupItem group) = 0;
    virtual void ExpandGroup(GroupItem group) = 0;
    virtual GroupItem GetParentGroup(GroupItem group) = 0;     // null for a book's root node
    // Every ancestor of group is expanded, so that expanding each of them would change nothing.
    virtual bool IsGroupShown(GroupItem group) = 0;
    virtual GroupItem GetSelectedGroup() = 0;                   // the caret item, null for none
};

// One press. An empty edit text does nothing and decides nothing. An edit text that differs
// from searchText is stored there and makes the search fresh. Stage 1 walks the store; on a
// match the group is selected and expanded with each ancestor up to its book's root (the
// ancestors are walked only when one of them is still collapsed: the tree opens them for its
// caret), and stage 2 picks the row of the caret group (FoundRow after the state's last found
// row), which the state keeps as its last found row.
SearchOutcome RunSearchPress(SearchState& state, const EntryStore& entries, std::string& searchText,
                             const SearchPress& press, SearchView& view);
