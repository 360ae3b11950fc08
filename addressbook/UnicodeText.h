// addressbook/UnicodeText.h: books written in UTF-8 or UTF-16, told apart from Shift_JIS ones
// and turned into code page 932 over their own bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// A character above ASCII and its code in code page 932: one byte that is no lead byte (the
// half-width katakana, and 0x80, 0xA0, 0xFD to 0xFF) or a lead byte << 8 | trail byte.
struct UnicodeCode
{
    std::uint16_t character;
    std::uint16_t code;
};

// Generated (UnicodeCodes.cpp): every character above ASCII that a book's UTF-8 or UTF-16
// turns into a code, in order of the character. Any other character has none.
extern const UnicodeCode UNICODE_CODES[];
extern const std::size_t UNICODE_CODE_COUNT;

// ？, which stands for a character that code page 932 lacks and for bytes that are no
// character of the book's encoding.
const unsigned SUBSTITUTE_CODE = 0x8148;

enum BookEncoding
{
    BOOK_SHIFT_JIS,     // the bytes as they are
    BOOK_UTF8,
    BOOK_UTF16LE,
    BOOK_UTF16BE,
};

// The encoding that a byte order mark at the start of bytes names, with the mark's length in
// markLength; BOOK_SHIFT_JIS and 0 without one. UTF-16's mark is FF FE (little end first) or
// FE FF, UTF-8's EF BB BF.
BookEncoding EncodingOfMark(std::string_view bytes, std::size_t& markLength);

// Whether a book's content without a mark is UTF-8: well-formed UTF-8 all through, holding a
// character of three bytes or more, as every Japanese character in UTF-8 is and as a
// Shift_JIS book of Japanese text practically never is; and, when every byte pair of it is a
// character of code page 932 as well, with fewer uncommon characters (IsCommonCharacter) as
// UTF-8 than as code page 932. Runs of ASCII are passed a word at a time.
bool IsUtf8Book(std::string_view content);

// How far ConvertToShiftJis got.
struct ShiftJisConverted
{
    std::size_t taken;      // bytes of the input converted
    std::size_t written;    // bytes of code page 932 written
    bool ended;             // it stopped at U+001A, which ends a book's content (not written)
};

// Converts a UTF-8 or UTF-16 book's content, size bytes at in, into code page 932 at out. A
// character the code page lacks becomes ？, as do the bytes of an ill-formed sequence (each
// longest start of a valid one, or one byte), a lone surrogate and the odd last byte of UTF-16;
// the offset of each ？ among the bytes written, plus writtenBefore, is appended to
// substitutes.
//
// out may be in itself, or lie before it: the book is converted over its own bytes. That
// holds because a code never takes more bytes than what it comes from: one byte is written
// only for ASCII, the half-width katakana and the code page's few other single bytes, and two
// for any other character, which takes two bytes or more in UTF-8 and in UTF-16 alike (as do
// its ？ and that of a surrogate pair or a cut sequence). The one exception is ？ for a single
// ill-formed byte, two bytes for one: in place it is written only while out lies before what
// is left of in (a skipped mark leaves room for it), and otherwise the conversion stops before
// it, with taken < size and ended false; the rest then needs room of its own, twice its size.
// out elsewhere needs room for twice size bytes.
ShiftJisConverted ConvertToShiftJis(BookEncoding from, const char* in, std::size_t size, char* out,
                                    std::size_t writtenBefore, std::vector<std::size_t>& substitutes);
