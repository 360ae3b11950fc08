// addressbook/UnicodeText.h: books written in UTF-8 or UTF-16, told apart from Shift_JIS ones
// and turned into code page 932 as they are read.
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

// The code of character: itself under 0x80, else from the table; 0 for none (a character
// outside the table, or one past U+FFFF, which the code page never has).
unsigned ShiftJisCodeOf(char32_t character);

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

// A UTF-8 or UTF-16 book's bytes turned into code page 932. A character the code page lacks
// becomes ？, as do the bytes of an ill-formed sequence (each longest start of a valid one, or
// one byte), a lone surrogate and the odd last byte of UTF-16. Bytes come in any number of
// pieces; a character may be cut between two.
class ShiftJisConversion
{
public:
    // firstOffset: where the first byte written stands among others written before it.
    explicit ShiftJisConversion(BookEncoding from, std::size_t firstOffset = 0)
        : m_from(from), m_written(firstOffset) {}

    // Converts from the start of in into out, room bytes, for as long as both last: returns the
    // bytes written and moves in past what it took. A character takes at most two bytes, so it
    // stops with less than two bytes of room. A character cut by the end of in is left in it,
    // unless last says no bytes follow. The character U+001A, which ends a book's content,
    // is written and ends the conversion: nothing more is taken.
    std::size_t Convert(std::string_view& in, char* out, std::size_t room, bool last);
    // U+001A came: Convert takes nothing more.
    bool Ended() const { return m_ended; }
    // What makes bytes without a mark a UTF-8 book: all that was converted is well-formed
    // UTF-8 (none was cut at the end, either) and holds a character of three bytes or more, as
    // every Japanese character in UTF-8 is, which a Shift_JIS book of Japanese text practically
    // never is.
    bool IsUtf8Book() const { return !m_illFormed && m_sawLong; }
    // No ill-formed bytes came so far (a character the code page lacks is no fault of them).
    bool IsWellFormed() const { return !m_illFormed; }

    // Where each ？ stands that replaced what the code page lacks or ill-formed bytes: the
    // offset of its first byte among all the bytes written, counted from firstOffset.
    const std::vector<std::size_t>& SubstituteOffsets() const { return m_substitutes; }

private:
    std::size_t FromUtf8(std::string_view& in, char* out, std::size_t room, bool last);
    std::size_t FromUtf16(std::string_view& in, char* out, std::size_t room, bool last);
    // Writes ？ at out, which lies at offset out - callStart among this call's bytes.
    char* Substitute(char* out, const char* callStart);

    BookEncoding m_from;
    bool m_ended = false;
    bool m_illFormed = false;
    bool m_sawLong = false;
    std::size_t m_written;                      // before this call, from firstOffset
    std::vector<std::size_t> m_substitutes;
};
