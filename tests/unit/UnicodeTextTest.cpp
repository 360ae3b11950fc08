// tests/unit/UnicodeTextTest.cpp: which books are UTF-8 or UTF-16, and what their bytes become
// in code page 932, into room of their own and over themselves.
#include "addressbook/UnicodeText.h"
#include "addressbook/ShiftJis.h"
#include <algorithm>
#include <cstring>
#include <memory>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct MarkCase
{
    const char* name;
    std::string bytes;
    BookEncoding encoding;
    std::size_t markLength;
};
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

const MarkCase MARK_CASES[] = {
    {"Utf8", "\xEF\xBB\xBF" "a:b", BOOK_UTF8, 3},
    {"Utf16Le", "\xFF\xFE" "a\0", BOOK_UTF16LE, 2},
    {"Utf16Be", "\xFE\xFF" "\0a", BOOK_UTF16BE, 2},
    {"None", "a:b", BOOK_SHIFT_JIS, 0},
    {"Empty", "", BOOK_SHIFT_JIS, 0},
    {"Utf8MarkCut", "\xEF\xBB", BOOK_SHIFT_JIS, 0},
    {"ShiftJisStartsLikeOne", "\xEF\xBB\x40", BOOK_SHIFT_JIS, 0},
};
class MarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkTest, EncodingAndLength)
{
    const MarkCase& c = GetParam();
    std::size_t length = 99;
    EXPECT_EQ(EncodingOfMark(c.bytes, length), c.encoding);
    EXPECT_EQ(length, c.markLength);
}
INSTANTIATE_TEST_SUITE_P(Marks, MarkTest, ::testing::ValuesIn(MARK_CASES));

std::string Utf16Le(const std::u16string& text)
{
    std::string bytes;
    for (char16_t unit : text) {
        bytes += char(unit & 0xff);
        bytes += char(unit >> 8);
    }
    return bytes;
}
std::string Utf16Be(const std::u16string& text)
{
    std::string bytes;
    for (char16_t unit : text) {
        bytes += char(unit >> 8);
        bytes += char(unit & 0xff);
    }
    return bytes;
}

struct ConversionCase
{
    const char* name;
    BookEncoding from;
    std::string bytes;
    std::string shiftJis;
    std::vector<std::size_t> substitutedLines;
};
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

const ConversionCase CONVERSION_CASES[] = {
    {"Japanese", BOOK_UTF8, "\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E:taro@example.jp\r\n",
     "\x8E\x52\x93\x63 \x91\xBE\x98\x59:taro@example.jp\r\n", {}},                  // 山田 太郎
    {"HalfWidthKatakana", BOOK_UTF8, "\xEF\xBD\xB6", "\xB6", {}},                  // ｶ
    // Characters of two codes take the one Windows gives.
    {"NecRowThirteen", BOOK_UTF8, "\xE3\x88\xB1", "\x87\x8A", {}},                 // ㈱
    {"IbmExtension", BOOK_UTF8, "\xE9\xAB\x99", "\xFB\xFC", {}},                   // 髙
    {"Jis0208First", BOOK_UTF8, "\xE2\x89\x92", "\x81\xE0", {}},                   // ≒
    // What JIS-based tools write for the code page's glyphs.
    {"WaveDash", BOOK_UTF8, "\xE3\x80\x9C", "\x81\x60", {}},                       // 〜 as ～
    {"FullWidthTilde", BOOK_UTF8, "\xEF\xBD\x9E", "\x81\x60", {}},                 // ～
    {"DoubleVerticalLine", BOOK_UTF8, "\xE2\x80\x96", "\x81\x61", {}},             // ‖ as ∥
    {"MinusSign", BOOK_UTF8, "\xE2\x88\x92", "\x81\x7C", {}},                      // − as －
    {"CentPoundNot", BOOK_UTF8, "\xC2\xA2\xC2\xA3\xC2\xAC", "\x81\x91\x81\x92\x81\xCA", {}},
    {"EmDash", BOOK_UTF8, "\xE2\x80\x94", "\x81\x5C", {}},                         // — as ―
    // What the code page lacks.
    {"PastTheBasicPlane", BOOK_UTF8, "a\xF0\xA0\xAE\xB7" "b", "a\x81\x48" "b", {1}},   // 𠮷
    {"Emoji", BOOK_UTF8, "\xF0\x9F\x98\x80:e@x\n", "\x81\x48:e@x\n", {1}},
    {"LatinWithAccent", BOOK_UTF8, "caf\xC3\xA9", "caf\x81\x48", {1}},
    // What the code page lacks, but a user would not miss: ¥ and ‾ as JIS X 0201 has them,
    // variation selectors dropped, combining sound marks joined to their kana or spacing.
    {"YenSign", BOOK_UTF8, "\xC2\xA5" "100", "\x5C" "100", {}},
    {"Overline", BOOK_UTF8, "\xE2\x80\xBE", "\x7E", {}},
    {"VariationSelectorOfTheSupplement", BOOK_UTF8, "\xE8\x91\x9B\xF3\xA0\x84\x80:k", "\x8A\x8B:k", {}},  // 葛 U+E0100
    {"VariationSelector", BOOK_UTF8, "\xE8\xBE\xBB\xEF\xB8\x80", "\x92\xD2", {}},                   // 辻 U+FE00
    {"Utf16VariationSelector", BOOK_UTF16LE, Utf16Le(u"\u845B\U000E0100" "a"), "\x8A\x8B" "a", {}},
    {"VoicedKatakana", BOOK_UTF8, "\xE3\x82\xAB\xE3\x82\x99", "\x83\x4B", {}},                     // カ゛ as ガ
    {"SemiVoicedKatakana", BOOK_UTF8, "\xE3\x83\x8F\xE3\x82\x9A", "\x83\x70", {}},                 // ハ゜ as パ
    {"VoicedHiragana", BOOK_UTF16BE, Utf16Be(u"\u3068\u3099"), "\x82\xC7", {}},                        // と゛ as ど
    {"VoicedU", BOOK_UTF8, "\xE3\x82\xA6\xE3\x82\x99", "\x83\x94", {}},                             // ウ゛ as ヴ
    {"VoicedHalfWidth", BOOK_UTF8, "\xEF\xBD\xB6\xE3\x82\x99", "\xB6\xDE", {}},                     // ｶﾞ
    {"SemiVoicedHalfWidth", BOOK_UTF8, "\xEF\xBE\x8A\xE3\x82\x9A", "\xCA\xDF", {}},                 // ﾊﾟ
    {"VoicedWithoutAForm", BOOK_UTF8, "\xE3\x81\x82\xE3\x82\x99", "\x82\xA0\x81\x4A", {}},        // あ゛
    {"SemiVoicedAfterAKanaWithoutOne", BOOK_UTF8, "\xE3\x82\xAB\xE3\x82\x9A", "\x83\x4A\x81\x4B", {}},  // カ゜
    {"MarkFirst", BOOK_UTF8, "\xE3\x82\x99" "a", "\x81\x4A" "a", {}},
    {"MarkAfterALineBreak", BOOK_UTF8, "\xE3\x82\xAB\n\xE3\x82\x99", "\x83\x4A\n\x81\x4A", {}},
    {"MarkAfterASpacingMark", BOOK_UTF8, "\xEF\xBD\xBF\xE3\x82\x9A\xE3\x82\x99", "\xBF\xDF\xDE", {}},  // ｿﾟﾞ
    // Rows of the table the rest does not reach.
    {"CyrillicOfTwoBytes", BOOK_UTF8, "\xD0\x94\xD0\xB8\xD0\xBC\xD0\xB0", "\x84\x44\x84\x79\x84\x7D\x84\x70", {}},  // Дима
    {"SingleByteAboveTheKatakana", BOOK_UTF8, "\xEF\xA3\xB3", "\xFF", {}},                              // U+F8F3
    {"Utf16TwoHighSurrogates", BOOK_UTF16LE, Utf16Le(u"\xD842\xD842" "A"), "\x81\x48\x81\x48" "A", {1}},
    {"TwoSubstitutesThenOne", BOOK_UTF8, "\xC3\xA9\xC3\xA9\n\xC3\xA9\n", "\x81\x48\x81\x48\n\x81\x48\n", {1, 2}},
    {"MarkInTheMiddle", BOOK_UTF8, "a\xEF\xBB\xBF", "a\x81\x48", {1}},
    // Ill-formed bytes: each longest start of a character, or one byte, is one ？.
    {"LoneContinuation", BOOK_UTF8, "a\x80" "b", "a\x81\x48" "b", {1}},
    {"CutBeforeAscii", BOOK_UTF8, "\xE5\xB1:x", "\x81\x48:x", {1}},
    {"CutAtTheEnd", BOOK_UTF8, "a\xE5\xB1", "a\x81\x48", {1}},
    {"SurrogateIsThreeBytes", BOOK_UTF8, "\xED\xA0\x80", "\x81\x48\x81\x48\x81\x48", {1}},
    {"ShiftJisInAUtf8Book", BOOK_UTF8, "\x8E\x52\x93\x63", "\x81\x48R\x81\x48" "c", {1}},
    {"LinesWithSubstitutes", BOOK_UTF8, "a\n\xF0\x9F\x98\x80:x\r\nb\n\x80\x80\n\r\n\xC3\xA9",
     "a\n\x81\x48:x\r\nb\n\x81\x48\x81\x48\n\r\n\x81\x48", {2, 4, 6}},
    {"LineEndsAndNul", BOOK_UTF8, std::string("a\0b\r\n\rc\n", 8), std::string("a\0b\r\n\rc\n", 8), {}},
    {"Utf16Le", BOOK_UTF16LE, Utf16Le(u"\u5C71\u7530:y@x\r\n"), "\x8E\x52\x93\x63:y@x\r\n", {}},
    {"Utf16Be", BOOK_UTF16BE, Utf16Be(u"\u5C71\u7530:y@x\n"), "\x8E\x52\x93\x63:y@x\n", {}},
    {"Utf16Pair", BOOK_UTF16LE, Utf16Le(u"a\U00020BB7b"), "a\x81\x48" "b", {1}},
    {"Utf16LoneHigh", BOOK_UTF16LE, Utf16Le(u"a\xD842" "b"), "a\x81\x48" "b", {1}},
    {"Utf16LoneLow", BOOK_UTF16BE, Utf16Be(u"a\xDFB7" "b"), "a\x81\x48" "b", {1}},
    {"Utf16HighAtTheEnd", BOOK_UTF16LE, Utf16Le(u"a\xD842"), "a\x81\x48", {1}},
    {"Utf16OddLength", BOOK_UTF16LE, Utf16Le(u"ab") + "c", "ab\x81\x48", {1}},
    {"Utf16LinesWithSubstitutes", BOOK_UTF16BE, Utf16Be(u"a\n\n\U0001F600\nb"), "a\n\n\x81\x48\nb", {3}},
    {"Utf16Nul", BOOK_UTF16LE, Utf16Le(std::u16string(u"a\0b", 3)), std::string("a\0b", 3), {}},
    {"Utf16CtrlZ", BOOK_UTF16LE, Utf16Le(u"a\x1A" "b"), "a", {}},
    // Its bytes 1A FF are U+FF1A, ：, which ends nothing.
    {"Utf16FullWidthColon", BOOK_UTF16LE, Utf16Le(u"a\uFF1Ab"), "a\x81\x46" "b", {}},
};
struct CheckCase
{
    const char* name;
    std::string bytes;
    bool utf8;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

const CheckCase CHECK_CASES[] = {
    {"Japanese", "\xE5\xB1\xB1\xE7\x94\xB0:yamada@example.jp\n", true},            // 山田
    {"FourBytesCountAsLong", "\xF0\xA0\xAE\xB7:x\n", true},                        // 𠮷
    {"AsciiOnly", "name:addr@example.jp\nGroup x\n", false},
    {"TwoByteCharactersOnly", "caf\xC3\xA9:x\n", false},                           // café
    // ﾃｩ in Shift_JIS is C3 A9, é in UTF-8: without a long character it stays Shift_JIS.
    {"HalfWidthKatakanaThatReadAsUtf8", "\xC3\xA9:x\n", false},
    {"ShiftJisJapanese", "\x8E\x52\x93\x63:x\n", false},                           // 山田
    {"InvalidAfterALongOne", "\xE5\xB1\xB1:x\n\x8E\x52\n", false},
    {"CutAtTheEnd", "\xE5\xB1\xB1:x\n\xE5\xB1", false},
    {"Overlong", "\xE5\xB1\xB1\xC0\x80", false},
    {"OverlongThreeBytes", "\xE5\xB1\xB1\xE0\x80\x80", false},
    {"Surrogate", "\xE5\xB1\xB1\xED\xA0\x80", false},
    {"PastTheLastCharacter", "\xE5\xB1\xB1\xF4\x90\x80\x80", false},
    // A long run of ASCII, its words passed at once, with the bad byte in the last word and
    // after it.
    {"BadByteInTheLastWord", std::string(40, 'a') + "\xE5\xB1\xB1" + std::string(37, 'b') + "\x8E", false},
    {"BadByteAfterAWord", std::string(40, 'a') + "\xE5\xB1\xB1" + std::string(40, 'b') + "\x8E" "c", false},
    {"Empty", "", false},
    {"LongAsciiRunsAroundIt", std::string(100, 'a') + "\xE5\xB1\xB1" + std::string(100, 'b'), true},
};
class Utf8BookTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Utf8BookTest, WellFormedWithALongCharacter)
{
    EXPECT_EQ(IsUtf8Book(GetParam().bytes), GetParam().utf8);
}
INSTANTIATE_TEST_SUITE_P(Books, Utf8BookTest, ::testing::ValuesIn(CHECK_CASES),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

class ConversionTest : public ::testing::TestWithParam<ConversionCase> {};

// bytes converted into room of their own, twice their size; their ？'s lines, one more than
// the LFs before each, into substitutedLines.
std::string Converted(BookEncoding from, const std::string& bytes, std::vector<std::size_t>* substitutedLines = nullptr)
{
    std::string out(2 * bytes.size(), '\0');
    std::vector<std::size_t> substitutes;
    const ShiftJisConverted converted = ConvertToShiftJis(from, bytes.data(), bytes.size(), &out[0], 0, substitutes);
    out.resize(converted.written);
    EXPECT_TRUE(converted.ended || converted.taken == bytes.size());
    if (substitutedLines) {
        substitutedLines->clear();
        for (std::size_t at : substitutes) {
            EXPECT_EQ(out.compare(at, 2, "\x81\x48"), 0) << "no ？ at " << at;
            const std::size_t line = 1 + std::size_t(std::count(out.begin(), out.begin() + std::ptrdiff_t(at), '\n'));
            if (substitutedLines->empty() || substitutedLines->back() != line)
                substitutedLines->push_back(line);
        }
    }
    return out;
}

// bytes converted over themselves, after slack bytes (a mark's), in a buffer of no more: the
// conversion writes no byte it has not read yet, and where it stops, the rest goes into room
// of its own, as a book's reading does.
std::string ConvertedInPlace(BookEncoding from, const std::string& bytes, std::size_t slack)
{
    std::unique_ptr<char[]> buffer(new char[slack + bytes.size() + 1]);
    std::memcpy(buffer.get() + slack, bytes.data(), bytes.size());
    std::vector<std::size_t> substitutes;
    const ShiftJisConverted converted =
        ConvertToShiftJis(from, buffer.get() + slack, bytes.size(), buffer.get(), 0, substitutes);
    std::string out(buffer.get(), converted.written);
    if (!converted.ended && converted.taken < bytes.size())
        out += Converted(from, bytes.substr(converted.taken));
    return out;
}

TEST_P(ConversionTest, IntoRoomOfItsOwnAndOverItself)
{
    const ConversionCase& c = GetParam();
    std::vector<std::size_t> substitutedLines;
    EXPECT_EQ(Converted(c.from, c.bytes, &substitutedLines), c.shiftJis);
    EXPECT_EQ(substitutedLines, c.substitutedLines);
    for (std::size_t slack : {0, 2, 3})
        EXPECT_EQ(ConvertedInPlace(c.from, c.bytes, slack), c.shiftJis) << "over itself after " << slack;
}
INSTANTIATE_TEST_SUITE_P(Books, ConversionTest, ::testing::ValuesIn(CONVERSION_CASES),
                         [](const ::testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

std::string Utf8Of(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

// Over its own bytes, with no mark's room before it, a book of every kind of character the
// conversion meets converts whole and as it does into room of its own: every character of the
// table and each kind of ？ (a character past U+FFFF, one the code page lacks, a cut sequence,
// a surrogate pair or a lone one in UTF-16) takes no more bytes than it came from. Only a
// single ill-formed byte takes more, and stops the conversion over itself there.
TEST(Conversion, NoCodeTakesMoreThanItsCharacter)
{
    std::u16string units;
    for (std::size_t i = 0; i < UNICODE_CODE_COUNT; ++i)
        units += char16_t(UNICODE_CODES[i].character);
    std::string utf8;
    for (char16_t unit : units)
        utf8 += Utf8Of(unit);
    units += u"a\U00020BB7\u00E9\xD842" "b\xDC00";
    utf8 += Utf8Of(0x20BB7) + Utf8Of(0xE9) + "\xE5\xB1" ":" "\xF0\x9F\x98" "x";
    const std::pair<BookEncoding, std::string> BOOKS[] = {{BOOK_UTF8, utf8}, {BOOK_UTF16LE, Utf16Le(units)}};
    for (const auto& [from, bytes] : BOOKS) {
        std::unique_ptr<char[]> buffer(new char[bytes.size()]);
        std::memcpy(buffer.get(), bytes.data(), bytes.size());
        std::vector<std::size_t> substitutes;
        const ShiftJisConverted converted =
            ConvertToShiftJis(from, buffer.get(), bytes.size(), buffer.get(), 0, substitutes);
        EXPECT_EQ(converted.taken, bytes.size()) << from;
        EXPECT_EQ(std::string(buffer.get(), converted.written), Converted(from, bytes)) << from;
    }
    // A lone byte: a ？ of two bytes for one, written only with room before what is left.
    for (const std::string& bad : {std::string("\x80" "a"), std::string("\xFF")}) {
        std::string book = bad;
        std::vector<std::size_t> substitutes;
        const ShiftJisConverted converted = ConvertToShiftJis(BOOK_UTF8, &book[0], book.size(), &book[0], 0, substitutes);
        EXPECT_EQ(converted.taken, 0u);
        EXPECT_EQ(converted.written, 0u);
        EXPECT_EQ(book, bad);
    }
}

// The table holds each character once, in order, none of ASCII, and only codes of the code
// page: a byte that is no lead byte or a lead byte's pair.
TEST(UnicodeCodes, OrderedAndCodesOfTheCodePage)
{
    ASSERT_GT(UNICODE_CODE_COUNT, 7000u);
    for (std::size_t i = 0; i < UNICODE_CODE_COUNT; ++i) {
        const UnicodeCode& entry = UNICODE_CODES[i];
        EXPECT_GE(entry.character, 0x80);
        if (i > 0) {
            EXPECT_LT(UNICODE_CODES[i - 1].character, entry.character);
        }
        const unsigned lead = entry.code >> 8;
        EXPECT_TRUE(entry.code <= 0xff ? entry.code >= 0x80 && !IsShiftJisLeadByte(entry.code)
                                       : IsShiftJisLeadByte(lead))
            << std::hex << entry.character;
    }
}

} // namespace
