// tests/unit/LineScanTest.cpp: the line scans find the same line ends and first colons, the
// SSE2 one across its 64-byte steps and its byte-wise tail, stop at the batch's end, and read
// nothing past the bytes.
#include "addressbook/LineScan.h"
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

// Beside LineScan, where the test's comparisons look for them.
bool operator==(const LineScan& a, const LineScan& b) { return a.lineFeed == b.lineFeed && a.colon == b.colon; }
void PrintTo(const LineScan& scan, std::ostream* os) { *os << "{" << scan.lineFeed << ", " << scan.colon << "}"; }

namespace {

// The first line's LF and colon; a lineFeed of the size for bytes that end no line.
struct ScanCase
{
    const char* name;
    std::string bytes;
    std::size_t lineFeed;
    std::size_t colon;
};
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

std::string Padded(std::size_t before, const std::string& middle, std::size_t after = 0)
{
    return std::string(before, 'x') + middle + std::string(after, 'y');
}

const ScanCase SCAN_CASES[] = {
    {"Empty", "", 0, 0},
    {"NoLineFeedNoColon", "abc", 3, 3},
    {"ColonWithoutLineFeed", "ab:c", 4, 2},
    {"Entry", "name:addr\nnext:x\n", 9, 4},
    {"ColonAfterTheLineFeedIsNotTheLines", "name\nx:y\n", 4, 4},
    {"LineFeedFirst", "\na:b", 0, 0},
    {"ColonFirst", ":\n", 1, 0},
    {"FirstOfTwoColons", "a::b:c\n", 6, 1},
    {"CrBeforeLineFeed", "a:b\r\n", 4, 1},
    {"NulAndCtrlZAreBytes", std::string("a\0\x1a:b\n", 6), 5, 3},
    {"ShiftJisTrailBackslash", "\x95\x5c\x8f\x5c:x\n", 6, 4},          // 表十
    // The 64-byte steps, four 16-byte loads each: a line end or a colon on either side of each
    // load's end, of the step's two halves and of the step itself. Padded to a whole step, so
    // that none of it is left to the byte-wise tail.
    {"LineFeedAt15", Padded(15, "\n", 48), 15, 15},
    {"LineFeedAt16", Padded(16, "\n", 47), 16, 16},
    {"LineFeedAt31", Padded(31, "\n", 32), 31, 31},
    {"LineFeedAt32", Padded(32, "\n", 31), 32, 32},
    {"LineFeedAt47", Padded(47, "\n", 16), 47, 47},
    {"LineFeedAt48", Padded(48, "\n", 15), 48, 48},
    {"LineFeedAt63", Padded(63, "\n"), 63, 63},
    {"LineFeedAt64", Padded(64, "\n", 63), 64, 64},
    {"ColonAt31LineFeedAt32", Padded(31, ":\n", 40), 32, 31},
    {"ColonAt47LineFeedAt48", Padded(47, ":\n", 20), 48, 47},
    {"ColonAt63LineFeedAt64", Padded(63, ":\n", 63), 64, 63},     // the colon carried over
    {"ColonAndLineFeedInTheSameLoad", Padded(40, ":ab\n", 40), 43, 40},
    {"ColonAfterTheLineFeedInItsStep", Padded(5, "\n:", 60), 5, 5},
    {"ColonInTheStepAfterItsLineFeed", Padded(20, "\n", 50) + ":" + Padded(70, ""), 20, 20},
    {"LineFeedInTheTailAfterAStep", Padded(64 + 33, "\n"), 97, 97},
    {"ColonAndLineFeedInTheTail", Padded(64, ":z\n"), 66, 64},
    {"ShorterThanAStep", Padded(33, ":\n"), 34, 33},
    {"LongLine", Padded(1000, ":a\n", 100), 1002, 1000},
    // A long line whose colon comes early is run through to its LF at once.
    {"LongLineEndsInALaterStep", "n:" + Padded(300, "\n", 100) + "x:y\n", 302, 1},
    {"LongLineEndsInTheTail", "n:" + Padded(200, "\nrest:of it"), 202, 1},
    {"LongLineNotEnded", "n:" + Padded(300, ""), 302, 1},
};


typedef std::size_t (*ScanLinesFunction)(const char*, std::size_t, LineScan*, std::size_t);
const ScanLinesFunction SCANS[] = {
    ScanLinesPlain,
#ifdef TOLVAR_SSE2_SCAN
    ScanLinesSse2,
#endif
    ScanLines,
};

// The lines scan finds in bytes, at most max of them; the bytes in a block of exactly their
// size, so that a read past them is the sanitizer's.
std::vector<LineScan> Lines(ScanLinesFunction scan, const std::string& bytes, std::size_t max)
{
    std::unique_ptr<char[]> exact(new char[bytes.size() + (bytes.empty() ? 1 : 0)]);
    bytes.copy(exact.get(), bytes.size());
    std::vector<LineScan> lines(max + 1, LineScan{99, 99});
    std::size_t count = scan(exact.get(), bytes.size(), lines.data(), max);
    EXPECT_LE(count, max);
    EXPECT_EQ(lines[count], (LineScan{99, 99})) << "a line written past the count";
    lines.resize(count);
    return lines;
}

class ScanLinesTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanLinesTest, FirstLineFeedAndColon)
{
    const ScanCase& c = GetParam();
    for (ScanLinesFunction scan : SCANS) {
        std::vector<LineScan> lines = Lines(scan, c.bytes, 1);
        if (c.lineFeed == c.bytes.size()) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], (LineScan{c.lineFeed, c.colon}));
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Scans, ScanLinesTest, ::testing::ValuesIn(SCAN_CASES),
                         [](const ::testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// Random bytes, dense in LFs and colons, scanned from every offset in batches of every size
// that matters: every scan finds the plain one's lines, and a batch that fills stops at its
// end.
TEST(ScanLines, ScansAgreeOnRandomBytes)
{
    const char ALPHABET[] = {'a', ':', '\n', '\r', '\0', '\x1a', '\x81', '\x5c', ' '};
    std::mt19937 random(1234);
    for (int round = 0; round < 300; ++round) {
        // Now and then long enough for lines that span many 64-byte steps.
        std::string bytes(random() % (round % 6 == 0 ? 700 : 160), 'a');
        const unsigned density = 1 + random() % 40;   // one special byte in density
        for (char& byte : bytes) {
            if (random() % density == 0)
                byte = ALPHABET[random() % sizeof ALPHABET];
        }
        for (std::size_t start = 0; start <= bytes.size(); ++start) {
            const std::string from = bytes.substr(start);
            const std::vector<LineScan> all = Lines(ScanLinesPlain, from, 1000);
            for (std::size_t max : {std::size_t(1), std::size_t(2), std::size_t(5), std::size_t(1000)}) {
                const std::vector<LineScan> expected(all.begin(), all.begin() + std::ptrdiff_t(std::min(max, all.size())));
                for (ScanLinesFunction scan : SCANS)
                    ASSERT_EQ(Lines(scan, from, max), expected) << "round " << round << " from " << start << " max " << max;
            }
        }
    }
}

} // namespace

