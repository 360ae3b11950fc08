// addressbook/LineScanSse2.cpp: the line scan with SSE2.
#include "addressbook/LineScan.h"

#ifdef TOLVAR_SSE2_SCAN
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

// 32-bit Windows keeps the stack 4-byte aligned, so the function realigns it for any 16-byte
// value the compiler may spill; the 64-bit ABIs align it already.
#ifdef __i386__
#define SSE2_FUNCTION __attribute__((target("sse2"), force_align_arg_pointer))
#else
#define SSE2_FUNCTION
#endif

// The LFs (or colons) of 64 bytes as a mask, bit i for byte i.
SSE2_FUNCTION inline std::uint64_t Mask64(__m128i a, __m128i b, __m128i c, __m128i d, __m128i byte)
{
    return std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(a, byte))) |
                         unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(b, byte))) << 16) |
           std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(c, byte))) |
                         unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(d, byte))) << 16) << 32;
}

// colon is the first colon of the line not yet ended, NONE until one is seen. Each step takes
// the lines that end in its 64 bytes, lowest LF first. The colons below the lowest LF are
// cleared as each line is taken, so the lowest bit of colons-or-LFs is the line's first colon,
// or its LF when it has none; a colon carried from an earlier step lies below both, and NONE
// above every offset, so the smaller of the two is the line's.
SSE2_FUNCTION std::size_t ScanLinesSse2(const char* bytes, std::size_t size, LineScan* lines,
                                        std::size_t max)
{
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    const __m128i colons = _mm_set1_epi8(':');
    const std::size_t NONE = ~std::size_t(0);
    std::size_t colon = NONE;
    std::size_t count = 0;
    std::size_t at = 0;
    for (; size - at >= 64; at += 64) {
        const __m128i* step = reinterpret_cast<const __m128i*>(bytes + at);
        const __m128i a = _mm_loadu_si128(step), b = _mm_loadu_si128(step + 1);
        const __m128i c = _mm_loadu_si128(step + 2), d = _mm_loadu_si128(step + 3);
        std::uint64_t lf = Mask64(a, b, c, d, lineFeeds);
        std::uint64_t found = Mask64(a, b, c, d, colons);
        const bool endsLines = lf != 0;
        while (lf) {
            const std::size_t lineFeed = at + unsigned(__builtin_ctzll(lf));
            const std::size_t first = at + unsigned(__builtin_ctzll(found | lf));
            lines[count++] = LineScan{lineFeed, colon < first ? colon : first};
            if (count == max)
                return count;
            colon = NONE;
            found &= ~(lf ^ (lf - 1));   // the lowest LF and the bits below it
            lf &= lf - 1;
        }
        if (found && colon == NONE)
            colon = at + unsigned(__builtin_ctzll(found));
        // A long line whose colon is known: memchr runs faster to its LF, where the next
        // step starts.
        if (!endsLines && colon != NONE && size - at > 128) {
            const void* next = std::memchr(bytes + at + 64, '\n', size - at - 64);
            if (!next)
                return count;
            at = std::size_t(static_cast<const char*>(next) - bytes) - 64;
        }
    }
    // Fewer than 64 bytes are left, at the end of a read: a load would read past them.
    for (; at < size; ++at) {
        if (bytes[at] == '\n') {
            lines[count++] = LineScan{at, colon == NONE ? at : colon};
            if (count == max)
                return count;
            colon = NONE;
        } else if (bytes[at] == ':' && colon == NONE) {
            colon = at;
        }
    }
    return count;
}
#endif
