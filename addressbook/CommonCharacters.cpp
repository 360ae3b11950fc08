// addressbook/CommonCharacters.cpp: the uncommon characters of a book's two readings, looked
// up in the generated ranges.
#include "addressbook/CommonCharacters.h"
#include "addressbook/ShiftJis.h"
#include <algorithm>

namespace {

// Whether value lies in one of the count ranges, in order and apart, from ranges on.
template <typename Range>
bool InRanges(const Range* ranges, std::size_t count, char32_t value)
{
    const Range* end = ranges + count;
    // The search finds the first range that starts after value, so the range just before it is the
    // only one that can hold value. This relies on the ranges being sorted and disjoint.
    const Range* after = std::upper_bound(ranges, end, value,
        [](char32_t v, const Range& range) { return v < range.first; });
    // When value lies below every range, or count is 0, after equals ranges and the first test
    // keeps after[-1] from being read.
    return after != ranges && value <= after[-1].last;
}

bool IsCommonCode(unsigned code)
{
    return InRanges(SHIFT_JIS_COMMON_RANGES, SHIFT_JIS_COMMON_RANGE_COUNT, code);
}

} // namespace

bool IsCommonCharacter(char32_t c)
{
    return c < 0x80 || InRanges(COMMON_CHARACTER_RANGES, COMMON_CHARACTER_RANGE_COUNT, c);
}

std::size_t UncommonInShiftJis(std::string_view bytes, bool& wellFormed)
{
    wellFormed = true;
    std::size_t uncommon = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned code = static_cast<unsigned char>(bytes[i]);
        if (code < 0x80)
            continue;
        if (IsShiftJisLeadByte(static_cast<unsigned char>(code))) {
            if (i + 1 == bytes.size()) {
                wellFormed = false;
                break;
            }
            // Stepping over the trail byte here keeps it from being counted again as a character
            // or taken for a lead byte: 0x82 0xA0 becomes the one code 0x82A0.
            code = code << 8 | static_cast<unsigned char>(bytes[++i]);
            if (!InRanges(SHIFT_JIS_PAIR_RANGES, SHIFT_JIS_PAIR_RANGE_COUNT, code)) {
                wellFormed = false;
                break;
            }
        }
        if (!IsCommonCode(code))
            ++uncommon;
    }
    return uncommon;
}

std::size_t UncommonInUtf8(std::string_view bytes)
{
    std::size_t uncommon = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        unsigned char lead = static_cast<unsigned char>(bytes[i++]);
        if (lead < 0x80)
            continue;
        // The lead byte gives the number of continuation bytes and the mask for its own bits: for
        // E3 81 82, more is 2, the mask 0x0F, and c grows from 3 to 0xC1 to U+3042.
        std::size_t more = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
        char32_t c = lead & (0x3f >> more);
        for (; more != 0 && i < bytes.size(); --more)
            c = c << 6 | (static_cast<unsigned char>(bytes[i++]) & 0x3f);
        if (!IsCommonCharacter(c))
            ++uncommon;
    }
    return uncommon;
}
