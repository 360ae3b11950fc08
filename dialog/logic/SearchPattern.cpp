// dialog/logic/SearchPattern.cpp: the match test, the closer looks of the walk's test, and what
// the canonical form's list says of a search text's characters.
#include "dialog/logic/SearchPattern.h"
#include "addressbook/CanonicalText.h"
#include "addressbook/ShiftJis.h"
#include "dialog/logic/ShownText.h"
#include <algorithm>

namespace {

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

// --- What the canonical form's list says of a search text's characters --------------------
// Each is asked once a pattern, so the list is read through as it is.

unsigned PairAt(std::string_view text, std::size_t at)
{
    return unsigned(static_cast<unsigned char>(text[at])) << 8 |
           static_cast<unsigned char>(text[at + 1]);
}

// True when another code stands for pair.
bool IsOtherCodesCanonical(unsigned pair)
{
    for (std::size_t i = 0; i < CANONICAL_PAIR_COUNT; ++i) {
        if (CANONICAL_PAIRS[i].canonical == pair)
            return true;
    }
    return false;
}

// True when a pair of the list, under any of its codes, begins with lead.
bool BeginsAPairOfTheList(unsigned char lead)
{
    for (std::size_t i = 0; i < CANONICAL_PAIR_COUNT; ++i) {
        if (CANONICAL_PAIRS[i].code >> 8 == lead || CANONICAL_PAIRS[i].canonical >> 8 == lead)
            return true;
    }
    return false;
}

// The length of the start of text (in canonical form) that a field holds byte for byte
// wherever its canonical form holds it on a character, and only there: its characters up to
// the first that another code stands for. A byte that begins no pair is itself, a pair that is
// no other code's canonical pair is itself, and a lead byte at text's end is itself when no
// pair of the list begins with it. 0 when text holds a NUL.
std::size_t FixedLength(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return 0;
    std::size_t at = 0;
    while (at < text.size()) {
        unsigned char byte = static_cast<unsigned char>(text[at]);
        if (!IsShiftJisLeadByte(byte)) {
            ++at;
        } else if (at + 1 == text.size()) {
            if (BeginsAPairOfTheList(byte))
                break;
            ++at;
        } else {
            if (IsOtherCodesCanonical(PairAt(text, at)))
                break;
            at += 2;
        }
    }
    return at;
}

// The first bytes of every code that is text's first character (not empty) in canonical form,
// or for a lone lead byte, of every pair whose canonical pair begins with it: up to max of
// them; 0 when there are more, or text holds a NUL.
std::size_t FirstBytes(std::string_view text, unsigned char* bytes, std::size_t max)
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

} // namespace

bool FieldMatches(std::string_view field, std::string_view text)
{
    return SearchPattern(text).FoundIn(field);
}

SearchPattern::SearchPattern(std::string_view text) : m_text(CanonicalText(text))
{
    if (m_text.empty())
        return;
    m_fixed = FixedLength(m_text);
    if (m_fixed > 0) {
        m_spread[0] = Spread(m_text[0]);
        m_spread[1] = Spread(m_text[m_fixed - 1]);
    } else {
        m_firstByteCount = FirstBytes(m_text, m_firstBytes, sizeof m_firstBytes);
        for (std::size_t i = 0; i < sizeof m_firstBytes; ++i)
            m_spread[i] = Spread(m_firstBytes[i < m_firstByteCount ? i : 0]);
    }
}

bool SearchPattern::FoundIn(std::string_view field) const
{
    if (m_text.empty())
        return true;
    // A field without a lead byte has no pair its canonical form could change, and each of its
    // bytes begins a character.
    if (!HasHighByte(field))
        return OccursIn(field, m_text);
    if (!MayChangeInCanonicalForm(field))
        return FoundInCanonical(field);
    return FoundInCanonical(CanonicalText(field));
}

// FoundAtFixedStart from the place from on, one place at a time; no place before from holds
// the fixed start. At the first place where it lies on a character before any NUL, the text
// after the fixed start must be there too, which the test of the shown field whole settles
// (its characters of several codes may be held under any of them).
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
            return m_fixed == m_text.size() || FoundIn(ShownText(field));
    }
    return false;
}

// A match begins where the field has one of m_firstBytes; with one there, or with no bytes
// known, the shown field is tested whole.
bool SearchPattern::FoundAfterFirstByte(std::string_view field) const
{
    if (m_firstByteCount == 0)
        return FoundIn(ShownText(field));
    const char* bytes = field.data();
    const std::size_t size = field.size();
    const bool many = m_firstByteCount > 2;   // most characters have two codes
    std::size_t at = 0;
    for (; size - at >= WORD_BYTES; at += WORD_BYTES) {
        if (AnyByteFlags(bytes + at, m_spread, many))
            return FoundIn(ShownText(field));
    }
    if (at == size)
        return false;
    if (size >= WORD_BYTES)
        return (AnyByteFlags(bytes + size - WORD_BYTES, m_spread, many) & LastBytes(size - at)) &&
               FoundIn(ShownText(field));
    const unsigned char* const end = m_firstBytes + m_firstByteCount;
    for (; at < size; ++at) {
        if (std::find(m_firstBytes, end, static_cast<unsigned char>(bytes[at])) != end)
            return FoundIn(ShownText(field));
    }
    return false;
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
