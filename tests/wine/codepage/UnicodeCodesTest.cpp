// tests/wine/codepage/UnicodeCodesTest.cpp: every character of the basic plane through
// WideCharToMultiByte, against the table a UTF-8 or UTF-16 book is converted by: the system
// gives each character the table has the table's code (but for the seven that JIS-based tools
// write, which it has no code for), and no code to any character the table lacks.
#include "addressbook/UnicodeText.h"
#include <windows.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The characters the table takes as the code page's glyphs for them: WAVE DASH, DOUBLE
// VERTICAL LINE, MINUS SIGN, CENT, POUND and NOT SIGN, EM DASH.
const wchar_t JIS_VARIANTS[] = {0x301C, 0x2016, 0x2212, 0x00A2, 0x00A3, 0x00AC, 0x2014};
// And YEN SIGN and OVERLINE as JIS X 0201 has them (0x5C, 0x7E), which the system leaves
// without a code.
const wchar_t JIS_X_0201[] = {0x00A5, 0x203E};

bool IsJisVariant(wchar_t character)
{
    for (wchar_t variant : JIS_VARIANTS) {
        if (variant == character)
            return true;
    }
    return false;
}

// The bytes code page 932 gives character without a best fit; usedDefault tells that it has
// none.
std::string SystemCode(wchar_t character, bool& usedDefault)
{
    char bytes[8];
    BOOL defaulted = FALSE;
    int size = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &character, 1, bytes, sizeof bytes,
                                   nullptr, &defaulted);
    usedDefault = defaulted != FALSE || size <= 0;
    return std::string(bytes, size > 0 ? std::size_t(size) : 0);
}

// The code a book's conversion gives character, read from UTF-16 as a book's would be; 0 when
// it becomes ？ for want of one.
unsigned ConvertedCode(wchar_t character)
{
    const char unit[2] = {char(character & 0xff), char(character >> 8)};
    char out[4];
    std::vector<std::size_t> substitutes;
    const ShiftJisConverted converted = ConvertToShiftJis(BOOK_UTF16LE, unit, 2, out, 0, substitutes);
    if (!substitutes.empty() || converted.written == 0)
        return 0;
    const unsigned first = static_cast<unsigned char>(out[0]);
    return converted.written == 2 ? first << 8 | static_cast<unsigned char>(out[1]) : first;
}

std::string CodeBytes(unsigned code)
{
    return code > 0xff ? std::string{char(code >> 8), char(code & 0xff)} : std::string(1, char(code));
}

} // namespace

TEST(UnicodeCodes, EveryCharacterAsTheSystemConvertsIt)
{
    std::size_t coded = 0;
    for (unsigned character = 0x80; character <= 0xffff; ++character) {
        if (character >= 0xD800 && character <= 0xDFFF)
            continue;
        // What the conversion drops or joins to the character before it, alone here.
        if ((character >= 0xFE00 && character <= 0xFE0F) || character == 0x3099 || character == 0x309A)
            continue;
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << character);
        const unsigned code = ConvertedCode(wchar_t(character));
        bool usedDefault = false;
        const std::string system = SystemCode(wchar_t(character), usedDefault);
        if (IsJisVariant(wchar_t(character)) || character == JIS_X_0201[0] || character == JIS_X_0201[1]) {
            EXPECT_NE(code, 0u);
            EXPECT_TRUE(usedDefault);
            continue;
        }
        if (code == 0) {
            EXPECT_TRUE(usedDefault) << "the system has " << system.size() << " bytes for it";
            continue;
        }
        ++coded;
        EXPECT_FALSE(usedDefault);
        EXPECT_EQ(system, CodeBytes(code));
    }
    EXPECT_EQ(coded + sizeof JIS_VARIANTS / sizeof JIS_VARIANTS[0], UNICODE_CODE_COUNT);
    std::printf("%zu characters of the code page, %zu taken for its glyphs\n", coded,
                sizeof JIS_VARIANTS / sizeof JIS_VARIANTS[0]);
}
