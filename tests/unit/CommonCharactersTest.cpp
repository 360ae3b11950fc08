// tests/unit/CommonCharactersTest.cpp: the common characters and their codes at the edges of
// their ranges, and the uncommon characters of books that read both as UTF-8 and as Shift_JIS,
// with the encoding each book is read in.
#include "addressbook/CommonCharacters.h"
#include "addressbook/CanonicalText.h"
#include "addressbook/UnicodeText.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

namespace {

// Well-formed UTF-8 (no overlong form, surrogate or code past U+10FFFF) holding a character
// of three bytes or more: a book without a mark that may be UTF-8.
bool IsLongUtf8(std::string_view bytes)
{
    static const char32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
    bool sawLong = false;
    for (std::size_t i = 0; i < bytes.size();) {
        unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
        if (lead < 0xc2 || lead > 0xf4 || bytes.size() - i < length)
            return false;
        char32_t c = lead & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xc0) != 0x80)
                return false;
            c = c << 6 | (next & 0x3f);
        }
        if (c < LEAST[length] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
            return false;
        sawLong = sawLong || length >= 3;
        i += length;
    }
    return sawLong;
}

// The reader's rule: a book that may be UTF-8 and is well-formed code page 932 as well is
// read as UTF-8 only when that reading holds fewer uncommon characters; a tie stays
// Shift_JIS, as the host reads it.
bool ReadAsUtf8(std::string_view bytes)
{
    if (!IsLongUtf8(bytes))
        return false;
    bool wellFormed = false;
    std::size_t inShiftJis = UncommonInShiftJis(bytes, wellFormed);
    return !wellFormed || UncommonInUtf8(bytes) < inShiftJis;
}

std::string CodeBytes(unsigned code)
{
    std::string bytes;
    if (code > 0xff)
        bytes += char(code >> 8);
    bytes += char(code & 0xff);
    return bytes;
}

bool IsCommonCode(unsigned code)
{
    bool wellFormed = false;
    return UncommonInShiftJis(CodeBytes(code), wellFormed) == 0 && wellFormed;
}

std::string Hex(std::string_view bytes)
{
    std::string hex;
    for (char c : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X ", static_cast<unsigned char>(c));
        hex += digits;
    }
    return hex;
}

struct CharacterCase
{
    char32_t c;
    bool common;
};
void PrintTo(const CharacterCase& c, std::ostream* os)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(c.c));
    *os << text;
}

// Both sides of every edge of the ranges, and kanji in and out of the lists.
const CharacterCase CHARACTER_CASES[] = {
    {0x0000, true},  {0x007F, true},  {0x0080, false}, {0x00A5, false},
    {0x2FFF, false}, {0x3000, true},  {0x3002, true},  {0x3003, false},  // 　。〃
    {0x3004, false}, {0x3005, true},  {0x3006, false},                   // 々
    {0x3040, false}, {0x3041, true},  {0x3096, true},  {0x3097, false},  // ぁ ゖ
    {0x309A, false}, {0x309B, true},  {0x309E, true},  {0x309F, false},  // ゛ ゞ ゟ
    {0x30A0, false}, {0x30A1, true},  {0x30FB, true},  {0x30FC, true},   // ゠ ァ ・ ー
    {0x30FE, true},  {0x30FF, false}, {0x3100, false},                   // ヾ ヿ
    {0xFF00, false}, {0xFF01, true},  {0xFF5E, true},  {0xFF5F, false},  // ！ ～
    {0xFF61, false}, {0xFF9F, false}, {0xFFE3, false}, {0xFFE5, false},  // ｡ ﾟ ￣ ￥
    {0x4E00, true},  {0x4E01, true},  {0x4E02, false},                   // 一 丁
    {0x9F4A, true},  {0x9F4B, false},                                    // 齊 齋
    {0x51DB, true},  {0x51DC, true},                                     // 凛 凜
    {0x6589, true},  {0x6E3E, true},  {0x5DEB, true},                    // 斉 渾 巫
    {0x5265, true},  {0x525D, true},  {0x20B9F, true}, {0x53F1, true},   // 剥 剝 𠮟 叱
    {0xFA11, false}, {0x9AD9, false}, {0x4ECE, false}, {0x9ED1, true},   // 﨑 髙 从 黑
    {0x9FFF, false}, {0x10FFFF, false},
};
class CommonCharacterTest : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CommonCharacterTest, IsCommon)
{
    EXPECT_EQ(IsCommonCharacter(GetParam().c), GetParam().common);
}
INSTANTIATE_TEST_SUITE_P(Edges, CommonCharacterTest, ::testing::ValuesIn(CHARACTER_CASES));

struct TextCase
{
    const char* name;
    std::string bytes;
    bool wellFormed;
    std::size_t uncommon;   // when well-formed
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name << ": " << Hex(c.bytes); }

// Single bytes, and the pairs at the edges of the code page's rows and of the common ones.
const TextCase SHIFT_JIS_CASES[] = {
    {"Ascii", "\x00\x7F" "a:b\r\n", true, 0},
    {"Windows0x80", "\x80", true, 1},
    {"Windows0xA0", "\xA0", true, 1},
    {"HalfWidthFirst", "\xA1", true, 1},            // ｡
    {"HalfWidthLast", "\xDF", true, 1},             // ﾟ
    {"Windows0xFD", "\xFD", true, 1},
    {"Windows0xFF", "\xFF", true, 1},
    {"IdeographicSpace", "\x81\x40", true, 0},      // 　
    {"FullWidthComma", "\x81\x43", true, 0},        // ，
    {"MiddleDot", "\x81\x45", true, 0},             // ・
    {"Macron", "\x81\x50", true, 1},                // ￣
    {"DittoMark", "\x81\x56", true, 1},             // 〃
    {"IterationMark", "\x81\x58", true, 0},         // 々
    {"LongVowel", "\x81\x5B", true, 0},             // ー
    {"FullWidthTilde", "\x81\x60", true, 0},        // ～
    {"Yen", "\x81\x8F", true, 1},                   // ￥
    {"TrailAfter7E", "\x81\x7F", false, 0},
    {"TrailUnder40", "\x81\x3F", false, 0},
    {"LineEndAfterLead", "\x81\r\n", false, 0},
    {"LeadAtTheEnd", "a\x82", false, 0},
    {"BeforeHiragana", "\x82\x9E", false, 0},
    {"HiraganaFirst", "\x82\x9F", true, 0},         // ぁ
    {"HiraganaLast", "\x82\xF1", true, 0},          // ん
    {"AfterHiragana", "\x82\xF2", false, 0},
    {"KatakanaFirst", "\x83\x40", true, 0},         // ァ
    {"KatakanaLast", "\x83\x96", true, 0},          // ヶ
    {"AfterKatakana", "\x83\x97", false, 0},
    {"NoRow9", "\x85\x40", false, 0},
    {"NecRow13", "\x87\x40", true, 1},              // ①
    {"FirstKanji", "\x88\x9F", true, 0},            // 亜
    {"RareKanji", "\x88\xA0", true, 1},             // 唖
    {"JinmeiyoVariant", "\xEA\xA3", true, 0},       // 凜
    {"LevelTwoKanji", "\x98\xB8", true, 1},         // 从
    {"NecSelected", "\xEE\x42", true, 0},           // 猪
    {"NecSelectedRare", "\xED\x95", true, 1},       // 﨑
    {"UserDefined", "\xF0\x40", true, 1},
    {"IbmExtension", "\xFB\x5E", true, 0},          // 猪
    {"IbmLast", "\xFC\x4B", true, 0},               // 黑
    {"AfterIbm", "\xFC\x4C", false, 0},
    {"AfterRareKanji", "\x88\xA0\x85\x40", false, 0},
    {"Mixed", "\x8E\x52\x93\x63\x88\xA0 \xB1\x82\xA0", true, 2},  // 山田唖 ｱあ
};
class UncommonInShiftJisTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(UncommonInShiftJisTest, CountAndForm)
{
    const TextCase& c = GetParam();
    bool wellFormed = !c.wellFormed;
    std::size_t uncommon = UncommonInShiftJis(c.bytes, wellFormed);
    EXPECT_EQ(wellFormed, c.wellFormed);
    if (c.wellFormed) {
        EXPECT_EQ(uncommon, c.uncommon);
    }
}
INSTANTIATE_TEST_SUITE_P(Codes, UncommonInShiftJisTest, ::testing::ValuesIn(SHIFT_JIS_CASES));

// Characters of each length, common and not.
const TextCase UTF8_CASES[] = {
    {"Empty", "", true, 0},
    {"Ascii", "a:b\r\n\x7F", true, 0},
    {"TwoBytes", "\xC3\xA9", true, 1},                                  // é
    {"Kana", "\xE3\x81\x82\xE3\x83\xBC\xE3\x83\xBB", true, 0},          // あー・
    {"KanaEdges", "\xE3\x82\x9F\xE3\x83\xBF\xE3\x82\x99", true, 3},     // ゟ ヿ and U+3099
    {"FullWidthForms", "\xEF\xBC\x81\xEF\xBD\x9E\xEF\xBD\x9F", true, 1},  // ！～｟
    {"HalfWidth", "\xEF\xBE\x8A\xEF\xBE\x85\xEF\xBD\xBA", true, 3},     // ﾊﾅｺ
    {"Kanji", "\xE5\xB1\xB1\xE7\x94\xB0\xE9\xBD\x8B", true, 1},         // 山田齋
    {"FourBytes", "\xF0\xA0\xAE\x9F\xF0\x9F\x98\x80", true, 1},         // 𠮟 and U+1F600
    {"CutAtTheEnd", "a\xE5\xB1", true, 1},
};
class UncommonInUtf8Test : public ::testing::TestWithParam<TextCase> {};

TEST_P(UncommonInUtf8Test, Count)
{
    EXPECT_EQ(UncommonInUtf8(GetParam().bytes), GetParam().uncommon);
}
INSTANTIATE_TEST_SUITE_P(Lengths, UncommonInUtf8Test, ::testing::ValuesIn(UTF8_CASES));

enum Reading
{
    SHIFT_JIS,
    UTF8,
};

struct BookCase
{
    const char* name;
    std::string bytes;
    bool mayBeUtf8;             // well-formed UTF-8 with a character of three bytes or more
    bool shiftJisWellFormed;
    std::size_t inShiftJis;     // uncommon characters, when well-formed
    std::size_t inUtf8;         // uncommon characters, when it may be UTF-8
    Reading reading;
};
void PrintTo(const BookCase& c, std::ostream* os) { *os << c.name; }

// Names alone, and books of a few, saved in Shift_JIS and in UTF-8. A book of lines in UTF-8
// is seldom well-formed code page 932 at all: the last byte of a kanji is often a lead byte,
// which ':' or a line end cannot follow.
const BookCase BOOK_CASES[] = {
    {"RikoShiftJis", "\xE4\xBB\x8E\x71", true, true, 0, 1, SHIFT_JIS},          // 莉子 (从q)
    {"RikoUtf8", "\xE8\x8E\x89\xE5\xAD\x90", true, false, 0, 0, UTF8},
    {"RinoShiftJis", "\xE4\xBB\x94\x54", true, true, 0, 0, SHIFT_JIS},          // 莉乃 (仔T)
    {"RinoUtf8", "\xE8\x8E\x89\xE4\xB9\x83", true, false, 0, 0, UTF8},
    {"MayuShiftJis", "\xE4\x9D\x97\x44", true, true, 0, 1, SHIFT_JIS},          // 茉優
    {"MayuUtf8", "\xE8\x8C\x89\xE5\x84\xAA", true, true, 2, 0, UTF8},
    {"MakoShiftJis", "\xE4\x9D\x8E\x71", true, true, 0, 1, SHIFT_JIS},          // 茉子
    {"MakoUtf8", "\xE8\x8C\x89\xE5\xAD\x90", true, false, 0, 0, UTF8},
    {"RinkoShiftJis", "\xEA\xA3\x8E\x71", true, true, 0, 1, SHIFT_JIS},         // 凜子
    {"RinkoUtf8", "\xE5\x87\x9C\xE5\xAD\x90", true, false, 0, 0, UTF8},
    {"SumirekoShiftJis", "\xE4\xBF\x8E\x71", true, true, 0, 1, SHIFT_JIS},      // 菫子
    {"SumirekoUtf8", "\xE8\x8F\xAB\xE5\xAD\x90", true, false, 0, 0, UTF8},
    {"RinrinShiftJis", "\xEA\xA3\x81\x58", true, true, 0, 1, SHIFT_JIS},        // 凜々
    {"RinrinUtf8", "\xE5\x87\x9C\xE3\x80\x85", true, false, 0, 0, UTF8},
    {"SakiyamaShiftJis", "\xFA\xB1\x8E\x52", false, true, 1, 0, SHIFT_JIS},     // 﨑山
    {"SakiyamaUtf8", "\xEF\xA8\x91\xE5\xB1\xB1", true, false, 0, 1, UTF8},
    {"YamadaShiftJis", "\x8E\x52\x93\x63", false, true, 0, 0, SHIFT_JIS},       // 山田
    {"YamadaUtf8", "\xE5\xB1\xB1\xE7\x94\xB0", true, true, 4, 0, UTF8},         // (螻ｱ逕ｰ)
    {"SatoShiftJis", "\x8D\xB2\x93\xA1", false, true, 0, 0, SHIFT_JIS},         // 佐藤
    {"SatoUtf8", "\xE4\xBD\x90\xE8\x97\xA4", true, true, 1, 0, UTF8},
    {"ItsukiShiftJis", "\x8E\xF7", false, true, 0, 0, SHIFT_JIS},               // 樹
    {"ItsukiUtf8", "\xE6\xA8\xB9", true, true, 1, 0, UTF8},                     // (讓ｹ)
    {"OsamuShiftJis", "\x8F\x43", false, true, 0, 0, SHIFT_JIS},                // 修
    {"OsamuUtf8", "\xE4\xBF\xAE", true, true, 1, 0, UTF8},                      // (菫ｮ)
    {"HalfWidthShiftJis", "\xCA\xC5\xBA", false, true, 3, 0, SHIFT_JIS},        // ﾊﾅｺ
    {"HalfWidthUtf8", "\xEF\xBE\x8A\xEF\xBE\x85\xEF\xBD\xBA", true, false, 0, 3, UTF8},
    // A rare name alone in UTF-8 reads as rare in code page 932 too, and a tie stays Shift_JIS.
    {"SaitoShiftJis", "\xE2\x56\x93\xA1", false, true, 1, 0, SHIFT_JIS},        // 齋藤
    {"SaitoUtf8", "\xE9\xBD\x8B\xE8\x97\xA4", true, true, 1, 1, SHIFT_JIS},     // (鮨玖陸)
    // A common name whose UTF-8 reads as common kanji in code page 932.
    {"HiguchiShiftJis", "\x94\xF3\x8C\xFB", false, true, 0, 0, SHIFT_JIS},      // 樋口
    {"HiguchiUtf8", "\xE6\xA8\x8B\xE5\x8F\xA3", true, true, 0, 0, SHIFT_JIS},   // (讓句哨)
    // 莉子:riko@example.jp 莉乃:rino@example.jp 茉優:mayu@example.jp
    {"GivenNamesShiftJis",
     "\xE4\xBB\x8E\x71:riko@example.jp\r\n\xE4\xBB\x94\x54:rino@example.jp\r\n"
     "\xE4\x9D\x97\x44:mayu@example.jp\r\n", true, true, 0, 2, SHIFT_JIS},
    {"GivenNamesUtf8",
     "\xE8\x8E\x89\xE5\xAD\x90:riko@example.jp\r\n\xE8\x8E\x89\xE4\xB9\x83:rino@example.jp\r\n"
     "\xE8\x8C\x89\xE5\x84\xAA:mayu@example.jp\r\n", true, false, 0, 0, UTF8},
    // 佐藤:sato@example.jp 凜子:rinko@example.jp 﨑山:sakiyama@example.jp
    {"FriendsShiftJis",
     "\x8D\xB2\x93\xA1:sato@example.jp\r\n\xEA\xA3\x8E\x71:rinko@example.jp\r\n"
     "\xFA\xB1\x8E\x52:sakiyama@example.jp\r\n", false, true, 1, 0, SHIFT_JIS},
    {"FriendsUtf8",
     "\xE4\xBD\x90\xE8\x97\xA4:sato@example.jp\r\n\xE5\x87\x9C\xE5\xAD\x90:rinko@example.jp\r\n"
     "\xEF\xA8\x91\xE5\xB1\xB1:sakiyama@example.jp\r\n", true, false, 0, 1, UTF8},
    // ﾔﾏﾀﾞ ﾀﾛｳ:taro@example.jp 山田 太郎:taro@example.jp
    {"KanaReadingShiftJis",
     "\xD4\xCF\xC0\xDE \xC0\xDB\xB3:taro@example.jp\r\n\x8E\x52\x93\x63 \x91\xBE\x98\x59:taro@example.jp\r\n",
     false, true, 7, 0, SHIFT_JIS},
    {"KanaReadingUtf8",
     "\xEF\xBE\x94\xEF\xBE\x8F\xEF\xBE\x80\xEF\xBE\x9E \xEF\xBE\x80\xEF\xBE\x9B\xEF\xBD\xB3:taro@example.jp\r\n"
     "\xE5\xB1\xB1\xE7\x94\xB0 \xE5\xA4\xAA\xE9\x83\x8E:taro@example.jp\r\n", true, false, 0, 7, UTF8},
    // 齋藤:saito@example.jp 莉子:riko@example.jp
    {"RareAndCommonUtf8",
     "\xE9\xBD\x8B\xE8\x97\xA4:saito@example.jp\r\n\xE8\x8E\x89\xE5\xAD\x90:riko@example.jp\r\n",
     true, false, 0, 1, UTF8},
    // 齋藤:saito@example.jp 樋口:higuchi@example.jp: both names end in a byte of 0xA0 or more,
    // which a ':' may follow, and the tie stays Shift_JIS.
    {"RareNamesUtf8",
     "\xE9\xBD\x8B\xE8\x97\xA4:saito@example.jp\r\n\xE6\xA8\x8B\xE5\x8F\xA3:higuchi@example.jp\r\n",
     true, true, 1, 1, SHIFT_JIS},
};
class BookReadingTest : public ::testing::TestWithParam<BookCase> {};

TEST_P(BookReadingTest, CountsAndReading)
{
    const BookCase& c = GetParam();
    ASSERT_EQ(IsLongUtf8(c.bytes), c.mayBeUtf8);
    bool wellFormed = !c.shiftJisWellFormed;
    std::size_t inShiftJis = UncommonInShiftJis(c.bytes, wellFormed);
    EXPECT_EQ(wellFormed, c.shiftJisWellFormed);
    if (c.shiftJisWellFormed) {
        EXPECT_EQ(inShiftJis, c.inShiftJis);
    }
    if (c.mayBeUtf8) {
        EXPECT_EQ(UncommonInUtf8(c.bytes), c.inUtf8);
    }
    EXPECT_EQ(ReadAsUtf8(c.bytes) ? UTF8 : SHIFT_JIS, c.reading);
}
INSTANTIATE_TEST_SUITE_P(Books, BookReadingTest, ::testing::ValuesIn(BOOK_CASES));

// The Shift_JIS of common names, one space between two; 齋藤 and 樋口 are in BOOK_CASES.
const char COMMON_SURNAMES[] =
    "\x8D\xB2\x93\xA1 \x97\xE9\x96\xD8 \x8D\x82\x8B\xB4 \x93\x63\x92\x86 "  // 佐藤 鈴木 高橋 田中
    "\x88\xC9\x93\xA1 \x93\x6E\x95\xD3 \x8E\x52\x96\x7B \x92\x86\x91\xBA "  // 伊藤 渡辺 山本 中村
    "\x8F\xAC\x97\xD1 \x89\xC1\x93\xA1 \x8B\x67\x93\x63 \x8E\x52\x93\x63 "  // 小林 加藤 吉田 山田
    "\x8D\xB2\x81\x58\x96\xD8 \x8E\x52\x8C\xFB \x8F\xBC\x96\x7B \x88\xE4\x8F\xE3 "  // 佐々木 山口 松本 井上
    "\x96\xD8\x91\xBA \x97\xD1 \x8D\xD6\x93\xA1 \x90\xB4\x90\x85 "  // 木村 林 斎藤 清水
    "\x8E\x52\x8D\xE8 \x90\x58 \x92\x72\x93\x63 \x8B\xB4\x96\x7B "  // 山崎 森 池田 橋本
    "\x88\xA2\x95\x94 \x90\xCE\x90\xEC \x8E\x52\x89\xBA \x92\x86\x93\x87 "  // 阿部 石川 山下 中島
    "\x90\xCE\x88\xE4 \x8F\xAC\x90\xEC \x91\x4F\x93\x63 \x89\xAA\x93\x63 "  // 石井 小川 前田 岡田
    "\x92\xB7\x92\x4A\x90\xEC \x93\xA1\x93\x63 \x8C\xE3\x93\xA1 \x8B\xDF\x93\xA1 "  // 長谷川 藤田 後藤 近藤
    "\x91\xBA\x8F\xE3 \x89\x93\x93\xA1 \x90\xC2\x96\xD8 \x8D\xE2\x96\x7B "  // 村上 遠藤 青木 坂本
    "\x90\xC4\x93\xA1 \x95\x9F\x93\x63 \x91\xBE\x93\x63 \x90\xBC\x91\xBA "  // 斉藤 福田 太田 西村
    "\x93\xA1\x88\xE4 \x8B\xE0\x8E\x71 \x89\xAA\x96\x7B \x93\xA1\x8C\xB4 "  // 藤井 金子 岡本 藤原
    "\x92\x86\x96\xEC \x8E\x4F\x89\x59 \x8C\xB4\x93\x63 \x92\x86\x90\xEC "  // 中野 三浦 原田 中川
    "\x8F\xBC\x93\x63 \x92\x7C\x93\xE0 \x8F\xAC\x96\xEC \x93\x63\x91\xBA "  // 松田 竹内 小野 田村
    "\x92\x86\x8E\x52 \x98\x61\x93\x63 \x90\xCE\x93\x63 \x90\x58\x93\x63 "  // 中山 和田 石田 森田
    "\x8F\xE3\x93\x63 \x8C\xB4 \x93\xE0\x93\x63 \x8E\xC4\x93\x63 "  // 上田 原 内田 柴田
    "\x8E\xF0\x88\xE4 \x8B\x7B\x8D\xE8 \x89\xA1\x8E\x52 \x8D\x82\x96\xD8 "  // 酒井 宮崎 横山 高木
    "\x88\xC0\x93\xA1 \x8B\x7B\x96\x7B \x91\xE5\x96\xEC \x8F\xAC\x93\x87 "  // 安藤 宮本 大野 小島
    "\x92\x4A\x8C\xFB \x8D\xA1\x88\xE4 \x8D\x48\x93\xA1 \x8D\x82\x93\x63 "  // 谷口 今井 工藤 高田
    "\x91\x9D\x93\x63 \x8A\xDB\x8E\x52 \x90\x99\x8E\x52 \x91\xBA\x93\x63 "  // 増田 丸山 杉山 村田
    "\x91\xE5\x92\xCB \x90\x56\x88\xE4 \x8F\xAC\x8E\x52 \x95\xBD\x96\xEC "  // 大塚 新井 小山 平野
    "\x93\xA1\x96\x7B \x89\xCD\x96\xEC \x8F\xE3\x96\xEC \x96\xEC\x8C\xFB "  // 藤本 河野 上野 野口
    "\x95\x90\x93\x63 \x8F\xBC\x88\xE4 \x90\xE7\x97\x74 \x8A\xE2\x8D\xE8 "  // 武田 松井 千葉 岩崎
    "\x90\x9B\x8C\xB4 \x96\xD8\x89\xBA \x8B\x76\x95\xDB \x8D\xB2\x96\xEC "  // 菅原 木下 久保 佐野
    "\x96\xEC\x91\xBA \x8F\xBC\x94\xF6 \x8E\x73\x90\xEC \x8B\x65\x92\x6E "  // 野村 松尾 市川 菊地
    "\x90\x99\x96\x7B \x8C\xC3\x90\xEC \x91\xE5\x90\xBC \x93\x87\x93\x63 "  // 杉本 古川 大西 島田
    "\x90\x85\x96\xEC \x8D\xF7\x88\xE4 \x8D\x82\x96\xEC \x93\x6E\x95\x94 "  // 水野 桜井 高野 渡部
    "\x8B\x67\x90\xEC \x8E\x52\x93\xE0 \x90\xBC\x93\x63 \x94\xD1\x93\x63 "  // 吉川 山内 西田 飯田
    "\x8B\x65\x92\x72 \x90\xBC\x90\xEC \x8F\xAC\x8F\xBC \x96\x6B\x91\xBA "  // 菊池 西川 小松 北村
    "\x88\xC0\x93\x63 \x8C\xDC\x8F\x5C\x97\x92 \x90\xEC\x8C\xFB \x95\xBD\x93\x63 "  // 安田 五十嵐 川口 平田
    "\x8A\xD6 \x92\x86\x93\x63 \x8B\x76\x95\xDB\x93\x63 \x95\x9E\x95\x94 "  // 関 中田 久保田 服部
    "\x93\x8C \x8A\xE2\x93\x63 \x93\x79\x89\xAE \x90\xEC\x8D\xE8 "  // 東 岩田 土屋 川崎
    "\x95\x9F\x93\x87 \x96\x7B\x93\x63 \x92\xD2 \x8F\x48\x8E\x52 "  // 福島 本田 辻 秋山
    "\x93\x63\x8C\xFB \x89\x69\x88\xE4 \x8E\x52\x92\x86 \x92\x86\x90\xBC "  // 田口 永井 山中 中西
    "\x8B\x67\x91\xBA \x90\xEC\x8F\xE3 \x90\xCE\x8C\xB4 \x91\xE5\x8B\xB4 "  // 吉村 川上 石原 大橋
    "\x8F\xBC\x89\xAA \x94\x6E\x8F\xEA \x95\x6C\x93\x63 \x90\x58\x96\x7B "  // 松岡 馬場 浜田 森本
    "\x90\xAF\x96\xEC \x96\xEE\x96\xEC \x90\xF3\x96\xEC \x91\xE5\x8B\x76\x95\xDB "  // 星野 矢野 浅野 大久保
    "\x8F\xBC\x89\xBA \x8B\x67\x89\xAA \x8F\xAC\x92\x72 \x96\xEC\x93\x63 "  // 松下 吉岡 小池 野田
    "\x8D\x72\x96\xD8 \x91\xE5\x92\x4A \x93\xE0\x93\xA1 \x8F\xBC\x89\x59 "  // 荒木 大谷 内藤 松浦
    "\x8C\x46\x92\x4A \x8D\x95\x93\x63 \x94\xF6\x8D\xE8 \x89\x69\x93\x63 "  // 熊谷 黒田 尾崎 永田
    "\x90\xEC\x91\xBA \x96\x5D\x8C\x8E \x93\x63\x95\xD3 \x8F\xBC\x91\xBA "  // 川村 望月 田辺 松村
    "\x8D\x72\x88\xE4 \x96\x78 \x91\xE5\x93\x87 \x95\xBD\x88\xE4 "  // 荒井 堀 大島 平井
    "\x91\x81\x90\xEC \x90\x9B\x96\xEC \x8C\x49\x8C\xB4 \x90\xBC\x8E\x52 "  // 早川 菅野 栗原 西山
    "\x8D\x4C\x90\xA3 \x89\xA1\x93\x63 \x90\xCE\x8B\xB4 \x94\x8B\x8C\xB4 "  // 広瀬 横田 石橋 萩原
    "\x8A\xE2\x96\x7B \x95\xD0\x8E\x52 \x8A\xD6\x8C\xFB \x8B\x7B\x93\x63 "  // 岩本 片山 関口 宮田
    "\x91\xE5\x90\xCE \x8D\x82\x8E\x52 \x96\x7B\x8A\xD4 \x90\x7B\x93\xA1 "  // 大石 高山 本間 須藤
    "\x89\xAA\x8D\xE8 \x8F\xAC\x93\x63 \x88\xC9\x93\x8C \x8A\x99\x93\x63 "  // 岡崎 小田 伊東 鎌田
    "\x8F\xE3\x8C\xB4 \x8E\xC2\x8C\xB4 \x8F\xAC\x90\xBC \x8F\xBC\x8C\xB4 "  // 上原 篠原 小西 松原
    "\x95\x9F\x88\xE4 \x8C\xC3\x93\x63 \x91\xE5\x90\x58 \x8F\xAC\x91\xF2 "  // 福井 古田 大森 小沢
    "\xEA\x8E\x93\xA1 \xFB\xFC\x8B\xB4 \xFA\xB1\x8E\x52 \x93\x6E\xE7\xB2 "  // 齊藤 髙橋 﨑山 渡邊
    "\x93\x6E\xE7\xB3 \xE0\x56\x93\x63 \xE0\x5F\x93\x63 \xE7\xB2\x8C\xA9 "  // 渡邉 澤田 濱田 邊見
    "\x9F\x4E\x88\xE4 \x9C\x41\x90\xA3 \xFB\xFC\x96\xD8 \x8E\x52\xFA\xB1 "  // 櫻井 廣瀬 髙木 山﨑
    "\x8B\x7B\xFA\xB1 \x96\xF6\xE0\x56 \x91\xEB\x96\x7B"  // 宮﨑 柳澤 瀧本;    ;
    ;
const char COMMON_GIVEN_NAMES[] =
    "\xE4\xBB\x8E\x71 \xE4\xBB\x94\x54 \xE4\x9D\x97\x44 \xE4\x9D\x8E\x71 "  // 莉子 莉乃 茉優 茉子
    "\xEA\xA3\x8E\x71 \xE4\xBF\x8E\x71 \xEA\xA3\x81\x58 \xEA\xA3 "  // 凜子 菫子 凜々 凜
    "\x97\x7A\xE3\xC4 \x98\x40 \x96\xA9 \x91\x93 "  // 陽翔 蓮 湊 蒼
    "\x8E\xF7 \x97\x49\x90\x5E \x91\xE5\xE3\xC4 \x97\x7A\x8C\xFC "  // 樹 悠真 大翔 陽向
    "\x92\xA9\x97\x7A \x8C\x8B\xE3\xC4 \x95\xC9 \x97\xA5 "  // 朝陽 結翔 碧 律
    "\x90\x56 \xE9\x44\x90\x5E \x91\xE5\x98\x61 \x91\x93\x8B\xF3 "  // 新 颯真 大和 蒼空
    "\x96\xA9\x93\x6C \x97\x49\x90\x6C \x97\x7A\x91\xBE \xE3\xC4\x91\xBE "  // 湊斗 悠人 陽太 翔太
    "\x91\xF1\x8A\x43 \x91\xE5\x8B\x50 \x8C\x92\x91\xBE \xE3\xC4 "  // 拓海 大輝 健太 翔
    "\x91\xBE\x98\x59 \x88\xEA\x98\x59 \x8C\x92 \x90\xBD "  // 太郎 一郎 健 誠
    "\x91\xE5\x95\xE3 \x98\x61\x96\xE7 \x92\xBC\x8E\xF7 \x8D\x5F "  // 大輔 和也 直樹 浩
    "\x97\xB2 \x94\x8E \x96\xCE \x90\xB4 "  // 隆 博 茂 清
    "\x8E\xC0 \x97\x45 \x90\x69 \x8F\x43 "  // 実 勇 進 修
    "\x96\xBE \x96\x4C \x90\xB3 \x97\x7A\x88\xA8 "  // 明 豊 正 陽葵
    "\x99\x7A \x8C\x8B\x8D\xD8 \x89\xE8\x88\xCB \x88\xA8 "  // 凛 結菜 芽依 葵
    "\x92\xDB \x97\x7A\x8D\xD8 \xE0\x59 \x8C\x8B\x88\xA4 "  // 紬 陽菜 澪 結愛
    "\x94\xFC\x8D\xE7 \x82\xB3\x82\xAD\x82\xE7 \x89\xD4\x8E\x71 \x97\x7A\x8E\x71 "  // 美咲 さくら 花子 陽子
    "\x8C\x62\x8E\x71 \x8D\x4B\x8E\x71 \x98\x61\x8E\x71 \x97\x6D\x8E\x71 "  // 恵子 幸子 和子 洋子
    "\x97\x54\x8E\x71 \x94\xFC\x95\xE4 \x88\xA4 \x97\x44\x8E\x71 "  // 裕子 美穂 愛 優子
    "\x90\x5E\x97\x52\x94\xFC \x97\x52\x94\xFC\x8E\x71 \x92\x71\x8E\x71 \x8B\x76\x94\xFC\x8E\x71 "  // 真由美 由美子 智子 久美子
    "\x96\xBE\x94\xFC \x95\x91 \x8D\xCA \x94\xFC\x97\x44 "  // 明美 舞 彩 美優
    "\x90\x53\x8F\x74 \x88\xC7 \x8C\x8B\x88\xDF \x8B\xD5\x89\xB9 "  // 心春 杏 結衣 琴音
    "\x95\x96 \x8D\xE7\x97\xC7 \x90\x53\x8C\x8B \x82\xD0\x82\xC8\x82\xBD "  // 楓 咲良 心結 ひなた
    "\x8D\xCA\x89\xD4 \x94\xFC\x8C\x8E \x88\xA4\xE4\xBB \x8D\xD8\x81\x58 "  // 彩花 美月 愛莉 菜々
    "\x90\x5E\x89\x9B \x8E\xB5\x8A\x43 \x97\x79 \x96\x47 "  // 真央 七海 遥 萌
    "\x8D\xB9\x90\x44 \x96\x83\x88\xDF \x90\xE7\x90\x71 \x97\x83 "  // 沙織 麻衣 千尋 翼
    "\xE9\x44 \x91\xE5\x92\x6E \x8A\x43\x93\x6C \x91\x93\x90\x5E "  // 颯 大地 海斗 蒼真
    "\x8E\xF7\x90\xB6 \x97\x4D\x8A\xF3 \xE4\xBB\x89\x9B \x88\xC7\x93\xDE "  // 樹生 柚希 莉央 杏奈
    "\xE4\xBB\x8F\x8F \x94\x54\x88\xA4 \x97\x9E\x8E\x71 \x97\xDA\x97\x9E "  // 莉緒 乃愛 璃子 瑠璃
    "\x97\xAE\x90\xB6 \xE0\x8A \x89\x6C\x91\xBE \x91\x74 "  // 琉生 煌 瑛太 奏
    "\x97\x42 \x82\xE8\x82\xB1 \x82\xE4\x82\xA2 \x83\x6E\x83\x69 "  // 唯 りこ ゆい ハナ
    "\x83\x54\x83\x4E\x83\x89"  // サクラ;
    ;

// A name from Shift_JIS into UTF-8 through the code page's table, each code to its character.
std::string Utf8Of(std::string_view shiftJis)
{
    static const std::map<unsigned, char32_t> characterOf = [] {
        std::map<unsigned, char32_t> map;
        for (std::size_t i = 0; i < UNICODE_CODE_COUNT; ++i)
            map.emplace(UNICODE_CODES[i].code, UNICODE_CODES[i].character);
        return map;
    }();
    std::string utf8;
    for (std::size_t i = 0; i < shiftJis.size(); ++i) {
        unsigned code = static_cast<unsigned char>(shiftJis[i]);
        if (code >= 0x80 && i + 1 < shiftJis.size())
            code = code << 8 | static_cast<unsigned char>(shiftJis[++i]);
        char32_t c = code < 0x80 ? code : characterOf.at(code);
        if (c < 0x80) {
            utf8 += char(c);
        } else if (c < 0x800) {
            utf8 += char(0xc0 | c >> 6);
            utf8 += char(0x80 | (c & 0x3f));
        } else {
            utf8 += char(0xe0 | c >> 12);
            utf8 += char(0x80 | (c >> 6 & 0x3f));
            utf8 += char(0x80 | (c & 0x3f));
        }
    }
    return utf8;
}

// Each name alone in a book, bare and as an entry line, is read in the encoding it was
// saved in.
TEST(CommonNamesTest, AloneAreReadInTheirEncoding)
{
    for (const char* list : {COMMON_SURNAMES, COMMON_GIVEN_NAMES}) {
        std::istringstream names(list);
        std::string name;
        while (names >> name) {
            std::string utf8 = Utf8Of(name);
            for (std::string tail : {"", ":a@example.jp\r\n"}) {
                EXPECT_FALSE(ReadAsUtf8(name + tail)) << Hex(name + tail);
                EXPECT_TRUE(ReadAsUtf8(utf8 + tail)) << Hex(utf8 + tail);
            }
        }
    }
}

bool IsIdeograph(char32_t c)
{
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// 2,136 jouyou kanji, 4 forms of them in use (剥 叱 填 頬) and 863 jinmeiyou kanji, 𠮟 of
// them past U+FFFF.
TEST(CommonCharacterTableTest, HoldsTheJouyouAndJinmeiyouKanji)
{
    std::size_t kanji = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (IsCommonCharacter(c)) {
            EXPECT_TRUE(c < 0x80 || IsIdeograph(c) || (c >= 0x3000 && c <= 0x30FF) ||
                        (c >= 0xFF01 && c <= 0xFF5E)) << unsigned(c);
            kanji += IsIdeograph(c);
        }
    }
    EXPECT_EQ(kanji, 3003u);
}

template <typename Range>
void ExpectInOrderAndApart(const Range* ranges, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_LE(ranges[i].first, ranges[i].last) << i;
        if (i > 0) {
            EXPECT_LT(ranges[i - 1].last + 1, ranges[i].first) << i;
        }
    }
}

TEST(CommonCharacterTableTest, RangesAreInOrderAndApart)
{
    ExpectInOrderAndApart(COMMON_CHARACTER_RANGES, COMMON_CHARACTER_RANGE_COUNT);
    ExpectInOrderAndApart(SHIFT_JIS_PAIR_RANGES, SHIFT_JIS_PAIR_RANGE_COUNT);
    ExpectInOrderAndApart(SHIFT_JIS_COMMON_RANGES, SHIFT_JIS_COMMON_RANGE_COUNT);
}

// A code of the code page is common exactly when it is the code of a common character: every
// code that Windows converts a character to, and the codes that the same character has twice
// (the NEC-selected and IBM extensions), which agree with their canonical code.
TEST(CommonCharacterTableTest, CodesAgreeWithTheirCharacters)
{
    std::set<unsigned> codesOfCommon;
    for (char32_t c = 0; c < 0x80; ++c) {
        if (IsCommonCharacter(c))
            codesOfCommon.insert(unsigned(c));
    }
    for (std::size_t i = 0; i < UNICODE_CODE_COUNT; ++i) {
        if (IsCommonCharacter(UNICODE_CODES[i].character))
            codesOfCommon.insert(UNICODE_CODES[i].code);
    }
    for (std::size_t i = 0; i < UNICODE_CODE_COUNT; ++i) {
        unsigned code = UNICODE_CODES[i].code;
        bool wellFormed = false;
        UncommonInShiftJis(CodeBytes(code), wellFormed);
        EXPECT_TRUE(wellFormed) << std::hex << code;
        EXPECT_EQ(IsCommonCode(code), codesOfCommon.count(code) == 1) << std::hex << code;
    }
    for (unsigned code : codesOfCommon)
        EXPECT_TRUE(IsCommonCode(code)) << std::hex << code;
    for (std::size_t i = 0; i < SHIFT_JIS_PAIR_RANGE_COUNT; ++i) {
        const CodeRange& pairs = SHIFT_JIS_PAIR_RANGES[i];
        for (unsigned code = pairs.first; code <= pairs.last; ++code) {
            EXPECT_EQ(IsCommonCode(code), IsCommonCode(CanonicalPairOf(code))) << std::hex << code;
        }
    }
}

} // namespace
