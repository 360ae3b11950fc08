// dialog/logic/Search.cpp: the match test, the walk, the row rule and the search sequence.
#include "dialog/logic/Search.h"
#include "addressbook/ShiftJis.h"
#include "addressbook/CanonicalText.h"
#include "dialog/logic/ShownText.h"
#include <algorithm>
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
    return column == 1 ? entry.address : entry.name;
}

// The walk's scans take a machine word at a time: eight bytes, four in a 32-bit build, where
// a 64-bit word would cost two registers and twice the instructions.
typedef std::size_t Word;
const std::size_t WORD_BYTES = sizeof(Word);
const Word WORD_LOW_BITS = Word(-1) / 0xff;
const Word WORD_HIGH_BITS = WORD_LOW_BITS << 7;

Word LoadWord(const char* at)
{
    Word word;
    std::memcpy(&word, at, WORD_BYTES);
    return word;
}

// byte in every byte of a word.
Word Spread(char byte)
{
    return WORD_LOW_BITS * static_cast<unsigned char>(byte);
}

// The high bit of each byte of word that is 0, and perhaps of a byte above one that is: never
// none when a byte is 0. Only whether it is none is used; the bytes are then read one by one.
Word ZeroBytes(Word word)
{
    return (word - WORD_LOW_BITS) & ~word & WORD_HIGH_BITS;
}

// For keep from 0 to WORD_BYTES, the word whose last keep bytes in memory are 0xFF and the
// others 0: it clears the flags of the places already passed in a word read over them.
const struct LastBytes
{
    Word mask[WORD_BYTES + 1];
    LastBytes()
    {
        for (std::size_t keep = 0; keep <= WORD_BYTES; ++keep) {
            unsigned char bytes[WORD_BYTES] = {};
            for (std::size_t i = WORD_BYTES - keep; i < WORD_BYTES; ++i)
                bytes[i] = 0xff;
            std::memcpy(&mask[keep], bytes, WORD_BYTES);
        }
    }
} LAST_BYTES;

// Flags for the places of a word from at where a field may hold a text whose byte is first
// there and whose byte lastAt further on is last (both spread over a word): not 0 when a place
// holds both, and perhaps when one does not.
Word PairFlags(const char* at, std::size_t lastAt, Word first, Word last)
{
    return ZeroBytes(LoadWord(at) ^ first) & ZeroBytes(LoadWord(at + lastAt) ^ last);
}

// Flags for the places of the word from at that hold a byte of any of the words of one byte
// each in bytes: the first two, or all four when many is set. Not 0 when one does.
inline Word AnyByteFlags(const char* at, const Word* bytes, bool many)
{
    Word word = LoadWord(at);
    Word flags = ZeroBytes(word ^ bytes[0]) | ZeroBytes(word ^ bytes[1]);
    if (many)
        flags |= ZeroBytes(word ^ bytes[2]) | ZeroBytes(word ^ bytes[3]);
    return flags;
}

// What the canonical form's list says of a search text's characters.
class CodesOfCharacters
{
public:
    CodesOfCharacters()
    {
        for (std::size_t i = 0; i < CANONICAL_PAIR_COUNT; ++i) {
            const CanonicalPair& pair = CANONICAL_PAIRS[i];
            m_leadInList[pair.code >> 8] = true;
            m_leadInList[pair.canonical >> 8] = true;
        }
    }

    // The length of the start of text (in canonical form) that a field holds byte for byte
    // wherever its canonical form holds it on a character, and only there: its characters up
    // to the first that another code stands for. A byte that begins no pair is itself, a pair
    // that is no other code's canonical pair is itself, and a lead byte at text's end is
    // itself when no pair of the list begins with it. 0 when text holds a NUL.
    std::size_t FixedLength(std::string_view text) const
    {
        std::size_t at = 0;
        while (at < text.size()) {
            unsigned char byte = static_cast<unsigned char>(text[at]);
            if (byte == 0)
                return 0;
            if (!IsShiftJisLeadByte(byte)) {
                ++at;
            } else if (at + 1 == text.size()) {
                if (m_leadInList[byte])
                    break;
                ++at;
            } else {
                if (IsOtherCodesCanonical(PairAt(text, at)))
                    break;
                at += 2;
            }
        }
        return text.find('\0') == std::string_view::npos ? at : 0;
    }

    // The first bytes of every code that is text's first character (not empty) in canonical
    // form, or for a lone lead byte, of every pair whose canonical pair begins with it: up to
    // max of them; 0 when there are more, or text holds a NUL.
    std::size_t FirstBytes(std::string_view text, unsigned char* bytes, std::size_t max) const
    {
        if (text.find('\0') != std::string_view::npos)
            return 0;
        const unsigned char first = static_cast<unsigned char>(text[0]);
        std::size_t count = 0;
        bytes[count++] = first;
        const bool pair = IsShiftJisLeadByte(first) && text.size() > 1;
        for (std::size_t i = 0; i < CANONICAL_PAIR_COUNT; ++i) {
            const CanonicalPair& other = CANONICAL_PAIRS[i];
            if (pair ? other.canonical != PairAt(text, 0) : other.canonical >> 8 != first)
                continue;
            const unsigned char lead = static_cast<unsigned char>(other.code >> 8);
            if (std::find(bytes, bytes + count, lead) != bytes + count)
                continue;
            if (count == max)
                return 0;
            bytes[count++] = lead;
        }
        return count;
    }

private:
    static unsigned PairAt(std::string_view text, std::size_t at)
    {
        return unsigned(static_cast<unsigned char>(text[at])) << 8 |
               static_cast<unsigned char>(text[at + 1]);
    }
    static bool IsOtherCodesCanonical(unsigned pair)
    {
        for (std::size_t i = 0; i < CANONICAL_PAIR_COUNT; ++i) {
            if (CANONICAL_PAIRS[i].canonical == pair)
                return true;
        }
        return false;
    }

    bool m_leadInList[256] = {};
};

const CodesOfCharacters& Codes()
{
    static const CodesOfCharacters codes;
    return codes;
}

} // namespace

// SearchPattern::FoundInShown for the walk: the pattern's words are taken once for the whole
// walk, and a field's scan is made in the walk's own loop.
class FieldScan
{
public:
    explicit FieldScan(const SearchPattern& pattern)
        : m_pattern(pattern), m_fixed(pattern.m_fixed), m_first(pattern.m_spread[0]),
          m_last(pattern.m_spread[1])
    {
    }

    bool FoundInShown(std::string_view field) const
    {
        return m_fixed > 0 ? FoundAtFixedStart(field) : m_pattern.FoundInShown(field);
    }

    // A match begins at a character of the field, before any NUL, where the field holds the
    // pattern's fixed start as it is. The places before the last m_fixed - 1 bytes are taken
    // a word at a time, the last ones by a word that ends with them, its flags for places
    // already passed cleared, or one by one when there are fewer places than a word holds;
    // the first word with a place holding the fixed start's first and last byte is looked at
    // closely.
    bool FoundAtFixedStart(std::string_view field) const
    {
        if (field.size() < m_fixed)
            return false;
        const char* const bytes = field.data();
        const std::size_t lastAt = m_fixed - 1;
        const std::size_t starts = field.size() - lastAt;
        if (starts < WORD_BYTES)
            return m_pattern.FoundFromFixedStart(field, 0);
        const char* const lastWord = bytes + (starts - WORD_BYTES);
        const char* at = bytes;
        for (; at < lastWord; at += WORD_BYTES) {
            if (PairFlags(at, lastAt, m_first, m_last))
                return m_pattern.FoundFromFixedStart(field, std::size_t(at - bytes));
        }
        if (!(PairFlags(lastWord, lastAt, m_first, m_last) &
              LAST_BYTES.mask[WORD_BYTES - (at - lastWord)]))
            return false;
        return m_pattern.FoundFromFixedStart(field, std::size_t(at - bytes));
    }

private:
    const SearchPattern& m_pattern;
    const std::size_t m_fixed;
    const Word m_first;
    const Word m_last;
};

bool FieldMatches(std::string_view field, std::string_view text)
{
    return SearchPattern(text).FoundIn(field);
}

SearchPattern::SearchPattern(std::string_view text) : m_text(CanonicalText(text))
{
    if (m_text.empty())
        return;
    m_fixed = Codes().FixedLength(m_text);
    if (m_fixed > 0) {
        m_spread[0] = Spread(m_text[0]);
        m_spread[1] = Spread(m_text[m_fixed - 1]);
    } else {
        m_firstByteCount = Codes().FirstBytes(m_text, m_firstBytes, sizeof m_firstBytes);
        for (std::size_t i = 0; i < sizeof m_firstBytes; ++i)
            m_spread[i] = Spread(char(m_firstBytes[i < m_firstByteCount ? i : 0]));
    }
}

// A match begins at a character of the field, before any NUL, where the field holds m_text's
// fixed start as it is. The places before the last m_fixed - 1 bytes are taken a word at a
// time, those after the last whole word by a word that ends with them, its flags for places
// already passed cleared, or one by one when there are fewer places than a word holds; the
// first word with a place holding the fixed start's first and last byte is looked at closely.
bool SearchPattern::FoundAtFixedStart(std::string_view field) const
{
    return FieldScan(*this).FoundAtFixedStart(field);
}

// FoundAtFixedStart from the place from on, one place at a time; no place before from holds
// the fixed start.
bool SearchPattern::FoundFromFixedStart(std::string_view field, std::size_t from) const
{
    const char* bytes = field.data();
    const char* text = m_text.data();
    const std::size_t lastAt = m_fixed - 1;
    const std::size_t starts = field.size() - lastAt;
    std::size_t character = 0;   // the first character at or after the bytes counted
    std::size_t shown = 0;       // the bytes known to hold no NUL
    for (std::size_t at = from; at < starts; ++at) {
        std::size_t i = 0;
        while (i < m_fixed && bytes[at + i] == text[i])
            ++i;
        if (i < m_fixed)
            continue;
        // The fixed start holds no NUL; one before it hides it and every later place.
        for (; shown < at; ++shown) {
            if (bytes[shown] == '\0')
                return false;
        }
        while (character < at)
            character += IsShiftJisLeadByte(static_cast<unsigned char>(bytes[character])) ? 2 : 1;
        if (character == at)
            return m_fixed == m_text.size() || FoundIn(ShownPart(field));
    }
    return false;
}

// A match begins where the field has one of m_firstBytes; with one there, or with no bytes
// known, the shown field is tested whole.
bool SearchPattern::FoundAfterFirstByte(std::string_view field) const
{
    if (m_firstByteCount == 0)
        return FoundIn(ShownPart(field));
    const char* bytes = field.data();
    const std::size_t size = field.size();
    const bool many = m_firstByteCount > 2;   // most characters have two codes
    std::size_t at = 0;
    for (; size - at >= WORD_BYTES; at += WORD_BYTES) {
        if (AnyByteFlags(bytes + at, m_spread, many))
            return FoundIn(ShownPart(field));
    }
    if (at == size)
        return false;
    if (size >= WORD_BYTES)
        return (AnyByteFlags(bytes + size - WORD_BYTES, m_spread, many) & LAST_BYTES.mask[size - at]) &&
               FoundIn(ShownPart(field));
    const unsigned char* const end = m_firstBytes + m_firstByteCount;
    for (; at < size; ++at) {
        if (std::find(m_firstBytes, end, static_cast<unsigned char>(bytes[at])) != end)
            return FoundIn(ShownPart(field));
    }
    return false;
}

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
    const FieldScan scan(pattern);
    for (EntryWalk walk(entries, run.first + row); row < run.count; ++row, walk.Next()) {
        if (scan.FoundInShown(Column(walk.Entry(), column)))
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
        const FieldScan scan(pattern);
        EntryWalk walk(entries, state.searchCursor);
        for (; walk.Index() < end; walk.Next()) {
            EntryView entry = walk.Entry();
            if (scan.FoundInShown(Column(entry, column))) {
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
