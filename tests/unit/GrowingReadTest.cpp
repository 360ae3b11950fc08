// tests/unit/GrowingReadTest.cpp: a text read through a call that cuts it, read again with
// more room until it ends short of the buffer's end.
#include "base/GrowingRead.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <ostream>
#include <vector>

namespace {

struct ReadCase
{
    std::size_t length;     // the text's bytes
    std::size_t first;      // the first buffer
    std::size_t slack;      // bytes the call may keep back when it cuts
    std::vector<std::size_t> sizes;     // the buffers the call is given, in order
};
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.length << " bytes, first " << c.first << ", slack " << c.slack;
}

const ReadCase READ_CASES[] = {
    {0, 16, 1, {16}},
    {14, 16, 1, {16}},                  // the longest text that one read settles
    {15, 16, 1, {16, 32}},              // fills all the call gives: maybe more
    {13, 16, 2, {16}},
    {14, 16, 2, {16, 32}},
    {12, 16, 3, {16}},
    {13, 16, 3, {16, 32}},
    {100, 16, 2, {16, 32, 64, 128}},
    {300, 256, 2, {256, 512}},
};
class GrowingReadTest : public ::testing::TestWithParam<ReadCase> {};

// The call stores the text's first size - slack bytes, or all of it when they fit.
TEST_P(GrowingReadTest, TextComesBackWhole)
{
    const ReadCase& c = GetParam();
    std::string source;
    for (std::size_t i = 0; i < c.length; ++i)
        source += char('a' + i % 26);
    std::vector<std::size_t> sizes;
    std::string text = GrowingRead(c.first, c.slack, [&](char* buffer, std::size_t size) {
        sizes.push_back(size);
        std::size_t stored = std::min(source.size(), size - c.slack);
        std::memcpy(buffer, source.data(), stored);
        return stored;
    });
    EXPECT_EQ(text, source);
    EXPECT_EQ(sizes, c.sizes);
}
INSTANTIATE_TEST_SUITE_P(Cuts, GrowingReadTest, ::testing::ValuesIn(READ_CASES));

} // namespace
