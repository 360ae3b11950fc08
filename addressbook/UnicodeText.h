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

// The check that makes a book without a mark a UTF-8 one: all of it valid UTF-8 and at least one
// character of three bytes or more (every Japanese character in UTF-8 is), which a Shift_JIS
// book of Japanese text practically never is. Bytes come in any number of pieces; a character
// may be cut between two.
class Utf8Check
{
public:
    // Takes the next piece; false once the bytes so far are no UTF-8 (the answer stays so).
    bool Add(std::string_view bytes);
    // After the last piece: the bytes are UTF-8, none left cut, and one character is long.
    bool IsUtf8Book() const { return m_valid && m_needed == 0 && m_sawLong; }
    // Whether a byte of 0x80 or more came: before one, the bytes read the same either way.
    bool SawNonAscii() const { return m_sawNonAscii; }

private:
    bool m_valid = true;
    bool m_sawNonAscii = false;
    bool m_sawLong = false;
    unsigned m_needed = 0;          // continuation bytes the cut character still lacks
    unsigned m_low = 0x80;          // the range of the next of them
    unsigned m_high = 0xBF;
};

// A UTF-8 or UTF-16 book's bytes turned into code page 932. A character the code page lacks
// becomes ？, as do the bytes of an ill-formed sequence (each longest start of a valid one, or
// one byte), a lone surrogate and the odd last byte of UTF-16. Bytes come in any number of
// pieces; a character may be cut between two.
class ShiftJisConversion
{
public:
    explicit ShiftJisConversion(BookEncoding from) : m_from(from) {}

    // Converts from the start of in into out, room bytes, for as long as both last: returns the
    // bytes written and moves in past what it took. A character takes at most two bytes, so it
    // stops with less than two bytes of room. A character cut by the end of in is left in it,
    // unless last says no bytes follow. The character U+001A, which ends a book's content,
    // is written and ends the conversion: nothing more is taken.
    std::size_t Convert(std::string_view& in, char* out, std::size_t room, bool last);
    // U+001A came: Convert takes nothing more.
    bool Ended() const { return m_ended; }

    // The lines (numbered from 1, a line ending at each LF written) that got a ？ for what the
    // code page lacks or for ill-formed bytes, each once, in order.
    const std::vector<std::size_t>& SubstitutedLines() const { return m_substitutedLines; }

private:
    std::size_t FromUtf8(std::string_view& in, char* out, std::size_t room, bool last);
    std::size_t FromUtf16(std::string_view& in, char* out, std::size_t room, bool last);
    // Writes ？ at out, noting where it stands among the written bytes from callStart.
    char* Substitute(char* out, const char* callStart);
    // Counts the lines of the written bytes, giving each ？ of this call its line.
    void CountLines(const char* written, std::size_t size);

    BookEncoding m_from;
    bool m_ended = false;
    std::size_t m_line = 1;                     // the line the next byte written lies in
    std::vector<std::size_t> m_substitutedLines;
    std::vector<std::size_t> m_substitutes;     // this call's ？, as offsets in its output
};
