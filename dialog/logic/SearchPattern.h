// dialog/logic/SearchPattern.h: the search's match test: a search text made ready for many
// fields, and the tests of a field against it, whole or as a row shows it.
#pragma once
#include "base/WordScan.h"
#include <cstddef>
#include <string>
#include <string_view>

// True when text occurs in field at a position that begins a Shift_JIS character, byte for
// byte and case-sensitive once both are in canonical form (CanonicalText): "A" does not match
// the second byte of ア (0x83 0x41), and ㈱ as the edit gives it (0x878A) matches ㈱ as another
// tool wrote it (0xFA58). An empty text matches every field.
bool FieldMatches(std::string_view field, std::string_view text);

// A search text made ready for many fields: its canonical form, and what a field must hold
// where a match begins, taken once.
class SearchPattern
{
public:
    explicit SearchPattern(std::string_view text);
    // FieldMatches(field, text).
    bool FoundIn(std::string_view field) const;
    // FoundIn(ShownText(field)): the walk's test. Most fields are turned down by one pass over
    // their words, made inline in the walk's loop, that finds no place where a match could
    // begin.
    bool FoundInShown(std::string_view field) const;

private:
    bool FoundAtFixedStart(std::string_view field) const;
    bool FoundFromFixedStart(std::string_view field, std::size_t from) const;
    bool FoundAfterFirstByte(std::string_view field) const;
    bool FoundInCanonical(std::string_view field) const;
    // Flags for the places of the word from at where a field may hold a text whose byte is
    // first there and whose byte lastAt further on is last (both spread over a word): not 0
    // when a place holds both, and perhaps when none does.
    static Word PairFlags(const char* at, std::size_t lastAt, Word first, Word last)
    {
        return ZeroBytes(LoadWord(at) ^ first) & ZeroBytes(LoadWord(at + lastAt) ^ last);
    }

    std::string m_text;
    // The length of m_text's start that a field in which m_text matches holds at the match
    // as it is, not under another code; 0 when its first character has other codes, or when
    // m_text holds a NUL (which no shown field does).
    std::size_t m_fixed = 0;
    // When m_fixed is 0: the bytes a matching field may have where the match begins (the
    // first byte of any code of m_text's first character); none when they are too many, or
    // when m_text holds a NUL.
    unsigned char m_firstBytes[4] = {};
    std::size_t m_firstByteCount = 0;
    // Bytes in each byte of a word: when m_fixed is not 0, the fixed start's first and last;
    // else each of m_firstBytes, the first again in the places of those it lacks.
    Word m_spread[4] = {};
};

inline bool SearchPattern::FoundInShown(std::string_view field) const
{
    if (m_fixed > 0)
        return FoundAtFixedStart(field);
    return m_text.empty() || FoundAfterFirstByte(field);
}

// A match begins at a character of the field, before any NUL, where the field holds m_text's
// fixed start as it is. The places before the last m_fixed - 1 bytes are taken a word at a
// time, those after the last whole word by a word that ends with them, its flags for places
// already passed cleared, or one by one when there are fewer places than a word holds; the
// first word with a place holding the fixed start's first and last byte is looked at closely.
inline bool SearchPattern::FoundAtFixedStart(std::string_view field) const
{
    if (field.size() < m_fixed)
        return false;
    const char* const bytes = field.data();
    const std::size_t lastAt = m_fixed - 1;
    const std::size_t starts = field.size() - lastAt;
    if (starts < WORD_BYTES)
        return FoundFromFixedStart(field, 0);
    const Word first = m_spread[0];
    const Word last = m_spread[1];
    const char* const lastWord = bytes + (starts - WORD_BYTES);
    const char* at = bytes;
    for (; at < lastWord; at += WORD_BYTES) {
        if (PairFlags(at, lastAt, first, last))
            return FoundFromFixedStart(field, std::size_t(at - bytes));
    }
    if (!(PairFlags(lastWord, lastAt, first, last) & LastBytes(WORD_BYTES - (at - lastWord))))
        return false;
    return FoundFromFixedStart(field, std::size_t(at - bytes));
}
