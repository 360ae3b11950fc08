// addressbook/LineScan.h: one pass over a book's bytes that finds a line's end and its first
// colon together.
#pragma once
#include <cstddef>

// The line that starts at the scanned bytes: offsets into them.
struct LineScan
{
    std::size_t lineFeed;   // the first LF; the size scanned when there is none
    std::size_t colon;      // the first ':' before lineFeed; lineFeed when there is none
};

// memchr for the LF, then memchr for the colon before it.
LineScan ScanLinePlain(const char* bytes, std::size_t size);

#if defined(__x86_64__) || defined(__i386__)
#define TOLVAR_SSE2_SCAN 1
// Both at once, 32 bytes a step; reads no byte at or after bytes + size. SSE2 only, which every
// processor the plug-in runs on has: the 32-bit build asks for it in this one function.
LineScan ScanLineSse2(const char* bytes, std::size_t size);
#endif

// The fastest scan the build has.
inline LineScan ScanLine(const char* bytes, std::size_t size)
{
#ifdef TOLVAR_SSE2_SCAN
    return ScanLineSse2(bytes, size);
#else
    return ScanLinePlain(bytes, size);
#endif
}
