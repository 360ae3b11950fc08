// addressbook/LineScan.cpp: the plain scan: two memchr calls a line.
#include "addressbook/LineScan.h"
#include <cstring>

// Steps from LF to LF, seeking each colon only below the LF just found, so a later line's is never
// taken.
std::size_t ScanLinesPlain(const char* bytes, std::size_t size, LineScan* lines, std::size_t max)
{
    std::size_t count = 0;
    std::size_t start = 0;
    while (count < max) {
        const void* lf = std::memchr(bytes + start, '\n', size - start);
        if (!lf)
            break;
        const std::size_t lineFeed = std::size_t(static_cast<const char*>(lf) - bytes);
        const void* colon = std::memchr(bytes + start, ':', lineFeed - start);
        // For "a:b\nc\n" the results are {3, 1} and {5, 5}.
        lines[count++] = LineScan{lineFeed, colon ? std::size_t(static_cast<const char*>(colon) - bytes) : lineFeed};
        // May equal size: memchr then searches zero bytes, finds nothing and the loop ends.
        start = lineFeed + 1;
    }
    return count;
}
