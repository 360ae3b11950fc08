// tests/unit/WordScanTest.cpp: the word toolkit at the build's own word size: eight bytes in
// the native build, four in the 32-bit one, where these tests run too. Places in a word are
// named from either end, so each case means the same at both sizes.
#include "base/WordScan.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The place counted from a word's first byte in memory (0, 1, ...), or from its last (-1, -2).
std::size_t Place(int place)
{
    return place < 0 ? std::size_t(int(WORD_BYTES) + place) : std::size_t(place);
}

// A word's bytes as they lie in memory.
std::vector<unsigned char> BytesOf(Word word)
{
    std::vector<unsigned char> bytes(WORD_BYTES);
    std::memcpy(bytes.data(), &word, WORD_BYTES);
    return bytes;
}

// The byte of word of significance k (0 the lowest), and its flag in ZeroBytes's answer.
unsigned char ByteAt(Word word, std::size_t k) { return static_cast<unsigned char>(word >> (8 * k)); }
bool FlagAt(Word flags, std::size_t k) { return (flags >> (8 * k + 7)) & 1; }

// fill in every place of a word but the zeros.
struct ZeroCase
{
    const char* name;
    unsigned char fill;
    std::vector<int> zeros;
};
void PrintTo(const ZeroCase& c, std::ostream* os) { *os << c.name; }

const ZeroCase ZERO_CASES[] = {
    {"NoneOfOnes", 0x01, {}},         // the least byte that borrows nothing
    {"NoneOfSevenF", 0x7f, {}},
    {"NoneOfEighty", 0x80, {}},       // its own high bit, and no 0
    {"NoneOfLeadBytes", 0x81, {}},    // 0x81 - 1 keeps the high bit: only ~word clears it
    {"NoneOfFF", 0xff, {}},
    {"First", 0x01, {0}},             // the ones above it borrow
    {"Second", 0x80, {1}},
    {"BeforeTheLast", 0x81, {-2}},
    {"Last", 0xff, {-1}},
    {"FirstAndLast", 0x01, {0, -1}},
    {"Every", 0x00, {}},
};

class ZeroBytesTest : public ::testing::TestWithParam<ZeroCase> {};

// Every byte that is 0 is flagged, and no byte below the lowest 0 is: so the answer is not 0
// exactly when a byte is 0.
TEST_P(ZeroBytesTest, FlagsTheZeroBytes)
{
    const ZeroCase& c = GetParam();
    // One byte in, so that the words are read from places a word need not be aligned to.
    std::string bytes(1 + WORD_BYTES, char(c.fill));
    for (int zero : c.zeros)
        bytes[1 + Place(zero)] = '\0';
    const Word word = LoadWord(bytes.data() + 1);
    const Word flags = ZeroBytes(word);

    bool anyZero = false;
    for (std::size_t k = 0; k < WORD_BYTES; ++k) {
        SCOPED_TRACE(testing::Message() << "byte of significance " << k);
        if (ByteAt(word, k) == 0) {
            EXPECT_TRUE(FlagAt(flags, k));
            anyZero = true;
        } else if (!anyZero) {
            EXPECT_FALSE(FlagAt(flags, k));
        }
    }
    EXPECT_EQ(flags != 0, anyZero);
}
INSTANTIATE_TEST_SUITE_P(WordScan, ZeroBytesTest, ::testing::ValuesIn(ZERO_CASES),
                         [](const ::testing::TestParamInfo<ZeroCase>& info) { return info.param.name; });

TEST(WordScan, SpreadFillsEveryByte)
{
    for (unsigned char byte : {0x00, 0x01, 0x41, 0x7f, 0x80, 0xfa, 0xff}) {
        EXPECT_EQ(BytesOf(Spread(byte)), std::vector<unsigned char>(WORD_BYTES, byte)) << int(byte);
    }
}

// LastBytes(keep) is 0xFF in the last keep places in memory, wherever a word's bytes lie.
TEST(WordScan, LastBytesKeepsTheLastPlaces)
{
    for (std::size_t keep = 0; keep <= WORD_BYTES; ++keep) {
        std::vector<unsigned char> expected(WORD_BYTES, 0x00);
        for (std::size_t i = WORD_BYTES - keep; i < WORD_BYTES; ++i)
            expected[i] = 0xff;
        EXPECT_EQ(BytesOf(LastBytes(keep)), expected) << "keep " << keep;
    }
}

// A text of a few words' length, byte at some places and fill elsewhere, from every offset
// into a buffer whose bytes around it are byte too: the word steps and the byte-wise tail
// count those inside, at either word size, and HasHighByte sees a byte of 0x80 or more.
struct CountCase
{
    const char* name;
    unsigned char fill;
    unsigned char byte;
    std::vector<std::size_t> places;
    std::size_t size;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

const CountCase COUNT_CASES[] = {
    {"None", 'a', '\n', {}, 3 * WORD_BYTES + 3},
    {"Empty", 'a', '\n', {}, 0},
    {"FirstAndLast", 'a', '\n', {0, 3 * WORD_BYTES + 2}, 3 * WORD_BYTES + 3},
    {"EveryByteOfAWord", 'a', '\n', {8, 9, 10, 11, 12, 13, 14, 15, 16}, 40},
    {"InTheTail", 'a', '\n', {2 * WORD_BYTES + 1}, 2 * WORD_BYTES + 3},
    // A byte just above or below the one counted, next to it: no borrow may count it.
    {"BesideItsNeighbours", 0x0b, 0x0a, {5, 7, 9}, 20},
    {"BesideNeighboursBelow", 0x09, 0x0a, {5, 6, 9}, 20},
    {"ZeroAmongHighBytes", 0x80, 0x00, {1, 2, WORD_BYTES + 1}, 3 * WORD_BYTES},
    {"HighAmongZeros", 0x00, 0xff, {0, WORD_BYTES - 1}, 2 * WORD_BYTES},
    {"EveryByte", 'x', 'x', {}, 0},
};
class CountByteTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountByteTest, CountsAtEveryOffset)
{
    const CountCase& c = GetParam();
    for (std::size_t offset = 0; offset < WORD_BYTES; ++offset) {
        std::string buffer(offset + c.size + WORD_BYTES, char(c.byte));
        std::string text(c.size, char(c.fill));
        for (std::size_t place : c.places)
            text[place] = char(c.byte);
        buffer.replace(offset, c.size, text);
        const std::string_view view(buffer.data() + offset, c.size);
        EXPECT_EQ(CountByte(view, c.byte), c.fill == c.byte ? c.size : c.places.size()) << "offset " << offset;
        EXPECT_EQ(HasHighByte(view), std::any_of(text.begin(), text.end(), [](char b) { return b & 0x80; }))
            << "offset " << offset;
    }
}
INSTANTIATE_TEST_SUITE_P(WordScan, CountByteTest, ::testing::ValuesIn(COUNT_CASES),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return info.param.name; });

} // namespace

