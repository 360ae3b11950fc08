// dialog/logic/Search.cpp: the match test, the walk, the row rule and the search sequence.
#include "dialog/logic/Search.h"
#include "addressbook/ShiftJis.h"
#include "addressbook/CanonicalText.h"
#include "dialog/logic/ShownText.h"
#include <cstdint>
#include <cstring>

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

// The scans below take eight bytes at a time and call nothing: the library's memchr and
// memcmp cost a call an entry, and in some runtimes a byte at a time.
const std::uint64_t LOW_BITS = 0x0101010101010101ull;
const std::uint64_t HIGH_BITS = 0x8080808080808080ull;

std::uint64_t WordAt(const char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}

// True when a byte of text has its high bit set. Every lead byte has it, so a text without
// one has no pair that its canonical form could change, and each of its bytes begins a
// character.
bool HasHighByte(std::string_view text)
{
    const char* at = text.data();
    std::size_t left = text.size();
    for (; left >= 8; at += 8, left -= 8) {
        if (WordAt(at) & HIGH_BITS)
            return true;
    }
    for (; left > 0; ++at, --left) {
        if (static_cast<unsigned char>(*at) & 0x80)
            return true;
    }
    return false;
}

// ShownText(text): a word with a NUL in it is one where some byte less one borrows while
// its own high bit is clear, and the first such byte is the first NUL.
std::string_view ShownPart(std::string_view text)
{
    const char* begin = text.data();
    const char* at = begin;
    std::size_t left = text.size();
    for (; left >= 8; at += 8, left -= 8) {
        std::uint64_t word = WordAt(at);
        if ((word - LOW_BITS) & ~word & HIGH_BITS)
            break;
    }
    for (; left > 0; ++at, --left) {
        if (*at == '\0')
            return text.substr(0, std::size_t(at - begin));
    }
    return text;
}

// Whether text (not empty) occurs anywhere in field, byte for byte.
bool OccursIn(std::string_view field, std::string_view text)
{
    if (text.size() > field.size())
        return false;
    const char first = text[0];
    const char* last = field.data() + (field.size() - text.size());
    for (const char* at = field.data(); at <= last; ++at) {
        if (*at != first)
            continue;
        std::size_t i = 1;
        while (i < text.size() && at[i] == text[i])
            ++i;
        if (i == text.size())
            return true;
    }
    return false;
}

std::string_view Column(const EntryView& entry, int column)
{
    return ShownPart(column == 1 ? entry.address : entry.name);
}

} // namespace

bool FieldMatches(std::string_view field, std::string_view text)
{
    return SearchPattern(text).FoundIn(field);
}

SearchPattern::SearchPattern(std::string_view text) : m_text(CanonicalText(text)) {}

bool SearchPattern::FoundIn(std::string_view field) const
{
    if (m_text.empty())
        return true;
    if (!HasHighByte(field))
        return OccursIn(field, m_text);
    if (!MayChangeInCanonicalForm(field))
        return FoundInCanonical(field);
    return FoundInCanonical(CanonicalText(field));
}

// Each place where the bytes occur is one where a match can begin only if a character does
// there: the characters are counted from the field's start (or the last place tested) up to
// it. A lead byte at the very end of the field is a character of its own.
bool SearchPattern::FoundInCanonical(std::string_view field) const
{
    std::size_t character = 0;
    for (std::size_t at = field.find(m_text); at != std::string_view::npos;
         at = field.find(m_text, at + 1)) {
        while (character < at)
            character += IsShiftJisLeadByte(static_cast<unsigned char>(field[character])) ? 2 : 1;
        if (character == at)
            return true;
    }
    return false;
}

int SearchColumn(SearchField field)
{
    return field == SEARCH_BY_ADDRESS ? 1 : 0;
}

namespace {

int MatchingRow(const EntryStore& entries, EntryStore::Run run, int column, int startRow,
                const SearchPattern& pattern)
{
    std::size_t row = startRow < 0 ? 0 : std::size_t(startRow);
    if (row >= run.count)
        return -1;
    for (EntryWalk walk(entries, run.first + row); row < run.count; ++row, walk.Next()) {
        if (pattern.FoundIn(Column(walk.Entry(), column)))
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
            if (pattern.FoundIn(Column(entry, column))) {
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
