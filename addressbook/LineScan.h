// addressbook/LineScan.h: one pass over a book's bytes that finds each line's end and its first
// colon together.
#pragma once
#include <cstddef>

// One line found by a scan: offsets from the start of the bytes scanned.
struct LineScan
{
    std::size_t lineFeed;   // the line's LF
    std::size_t colon;      // its first ':', before lineFeed; lineFeed when it has none
};

// The lines that end within the size bytes at bytes, from the first on, at most max of them,
// into lines: how many there are. Bytes after the last LF belong to a line not yet ended.
//
// Plain: memchr for each LF, then memchr for the colon before it.
std::size_t ScanLinesPlain(const char* bytes, std::size_t size, LineScan* lines, std::size_t max);

#if defined(__x86_64__) || defined(__i386__)
#define TOLVAR_SSE2_SCAN 1
// The LFs and colons of 64 bytes at a time as two bit masks, each line then taken from the
// masks; reads no byte at or after bytes + size. SSE2 only, which every processor the plug-in
// runs on has: the 32-bit build asks for it in this one function.
std::size_t ScanLinesSse2(const char* bytes, std::size_t size, LineScan* lines, std::size_t max);
#endif

// The fastest scan the build has.
inline std::size_t ScanLines(const char* bytes, std::size_t size, LineScan* lines, std::size_t max)
{
#ifdef TOLVAR_SSE2_SCAN
    return ScanLinesSse2(bytes, size, lines, max);
#else
    return ScanLinesPlain(bytes, size, lines, max);
#endif
}
