// tests/unit/ShownTextTest.cpp: a name or an address copied into a cell's buffer as the rows
// show it: cut after a whole character, terminated, and never read past its end.
#include "dialog/logic/ShownText.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace {

struct CellCase
{
    const char* name;
    std::string text;     // the name or address as the store holds it
    std::size_t size;     // the cell buffer's bytes
    std::string shown;    // what the buffer holds before its terminator
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

const CellCase CELL_CASES[] = {
    {"WholeText", "taro@example.jp", 260, "taro@example.jp"},
    {"Empty", "", 260, ""},
    {"JustFits", "abc", 4, "abc"},
    {"CutAByteShort", "abcd", 4, "abc"},
    {"OneByteBuffer", "abc", 1, ""},
    {"WholeCharacters", "\x96\xbc\x91\x4f", 260, "\x96\xbc\x91\x4f"},     // 名前
    {"CutAfterAWholeCharacter", "\x96\xbc\x91\x4f", 4, "\x96\xbc"},       // 名 of 名前
    {"NoRoomForTheFirstCharacter", "\x96\xbc", 2, ""},
    // A name that ends in a lead byte shows it alone: the byte after it is no part of the name.
    {"LoneLeadByteAtTheEnd", "AB\x82", 260, "AB\x82"},
    {"LoneLeadByteFillsTheBuffer", "AB\x82", 4, "AB\x82"},
    {"LoneLeadByteAfterACharacter", "\x96\xbc\x82", 260, "\x96\xbc\x82"},
    {"UpToTheNul", std::string("x\0y", 3), 260, "x"},
    {"LeadByteBeforeTheNul", std::string("AB\x82\0zz", 6), 260, "AB\x82"},
    {"LeadByteTakesTheByteAfterIt", "\x82" "A", 260, "\x82" "A"},
};

class CopyShownTextTest : public ::testing::TestWithParam<CellCase> {};

// The text is lent as the store lends it: in a block of exactly its bytes (a read past it is
// one the sanitizer sees), and followed by the next field's bytes, which are no terminator.
TEST_P(CopyShownTextTest, CutAfterAWholeCharacterAndTerminated)
{
    const CellCase& c = GetParam();
    const std::string followed = c.text + "\x07" "ab@x.jp";
    std::unique_ptr<char[]> exact(new char[c.text.size()]);
    c.text.copy(exact.get(), c.text.size());
    for (std::string_view text : {std::string_view(exact.get(), c.text.size()),
                                  std::string_view(followed.data(), c.text.size())}) {
        std::unique_ptr<char[]> buffer(new char[c.size]);
        std::fill(buffer.get(), buffer.get() + c.size, '\x55');
        std::size_t copied = CopyShownText(text, buffer.get(), c.size);
        ASSERT_LT(copied, c.size);
        EXPECT_EQ(std::string(buffer.get(), copied), c.shown);
        EXPECT_EQ(buffer[copied], '\0');
    }
}
INSTANTIATE_TEST_SUITE_P(ShownText, CopyShownTextTest, ::testing::ValuesIn(CELL_CASES),
                         [](const ::testing::TestParamInfo<CellCase>& info) { return info.param.name; });

} // namespace
