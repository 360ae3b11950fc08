// addressbook/LineScanSse2.cpp: the line scan with SSE2.
#include "addressbook/LineScan.h"

#ifdef TOLVAR_SSE2_SCAN
#include <emmintrin.h>

// 32-bit Windows keeps the stack 4-byte aligned, so the function realigns it for any 16-byte
// value the compiler may spill; the 64-bit ABIs align it already.
#ifdef __i386__
#define SSE2_FUNCTION __attribute__((target("sse2"), force_align_arg_pointer))
#else
#define SSE2_FUNCTION
#endif

// 32 bytes a step: two 16-byte compares for each of the two bytes, their masks joined.
SSE2_FUNCTION LineScan ScanLineSse2(const char* bytes, std::size_t size)
{
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    const __m128i colons = _mm_set1_epi8(':');
    const std::size_t NONE = ~std::size_t(0);
    std::size_t colon = NONE;
    std::size_t at = 0;
    for (; size - at >= 32; at += 32) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at + 16));
        const unsigned lf = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(low, lineFeeds))) |
                            unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(high, lineFeeds))) << 16;
        if (colon == NONE) {
            // Only colons before the step's first LF: (lf - 1) & ~lf is the bits below its
            // lowest, all of them when the step holds none.
            const unsigned found = (unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(low, colons))) |
                                    unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(high, colons))) << 16) &
                                   (lf - 1) & ~lf;
            if (found)
                colon = at + unsigned(__builtin_ctz(found));
        }
        if (lf) {
            const std::size_t lineFeed = at + unsigned(__builtin_ctz(lf));
            return LineScan{lineFeed, colon == NONE ? lineFeed : colon};
        }
    }
    // Fewer than 32 bytes are left, at the end of a read: a load would read past them.
    for (; at < size; ++at) {
        if (bytes[at] == '\n')
            return LineScan{at, colon == NONE ? at : colon};
        if (bytes[at] == ':' && colon == NONE)
            colon = at;
    }
    return LineScan{size, colon == NONE ? size : colon};
}
#endif
