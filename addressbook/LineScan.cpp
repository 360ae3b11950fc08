// addressbook/LineScan.cpp: the plain line scan, two memchr calls.
#include "addressbook/LineScan.h"
#include <cstring>

LineScan ScanLinePlain(const char* bytes, std::size_t size)
{
    const void* lf = std::memchr(bytes, '\n', size);
    std::size_t lineFeed = lf ? std::size_t(static_cast<const char*>(lf) - bytes) : size;
    const void* colon = std::memchr(bytes, ':', lineFeed);
    return LineScan{lineFeed, colon ? std::size_t(static_cast<const char*>(colon) - bytes) : lineFeed};
}
