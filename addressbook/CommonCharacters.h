// addressbook/CommonCharacters.h: how many uncommon characters a book's bytes hold, read as
// code page 932 and read as UTF-8; for telling the encoding of a book that reads as either.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// Characters first to last, both included.
struct CharacterRange
{
    char32_t first;
    char32_t last;
};

// Codes of code page 932 first to last, both included: single bytes, or lead byte << 8 |
// trail byte.
struct CodeRange
{
    std::uint16_t first;
    std::uint16_t last;
};

// Generated (CommonRanges.cpp), each in order and apart from one another: the common
// characters; every double-byte code that code page 932 defines; and the codes that stand
// for a common character.
extern const CharacterRange COMMON_CHARACTER_RANGES[];
extern const std::size_t COMMON_CHARACTER_RANGE_COUNT;
extern const CodeRange SHIFT_JIS_PAIR_RANGES[];
extern const std::size_t SHIFT_JIS_PAIR_RANGE_COUNT;
extern const CodeRange SHIFT_JIS_COMMON_RANGES[];
extern const std::size_t SHIFT_JIS_COMMON_RANGE_COUNT;

// Common in a Japanese address book: ASCII, hiragana, katakana, 々, the ideographic space,
// comma and full stop, the full-width forms U+FF01 to U+FF5E, and the jouyou and jinmeiyou
// kanji. Any other character is uncommon, half-width katakana too (make_common_characters.py
// says why).
bool IsCommonCharacter(char32_t c);

// The uncommon characters of bytes read as code page 932. Every byte that is no lead byte is
// a character: 0x00 to 0x7F, the half-width katakana 0xA1 to 0xDF, and 0x80, 0xA0 and 0xFD
// to 0xFF, which the host reads as Windows does (U+0080 and private use), all five uncommon.
// wellFormed says whether every lead byte is followed by a trail byte that together make a
// character the code page defines (user-defined ones too); when it is false, the count stops
// at the first that does not.
std::size_t UncommonInShiftJis(std::string_view bytes, bool& wellFormed);

// The uncommon characters of bytes read as UTF-8, which the caller has found well-formed.
// Ill-formed bytes give a count of no meaning, and nothing past bytes is read.
std::size_t UncommonInUtf8(std::string_view bytes);
