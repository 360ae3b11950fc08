// addressbook/LineScan.h: one pass over a book's bytes that finds each line's end and its first
// colon together, and the one pass over a read that finds where its content ends (0x1A) or where
// it may first read otherwise than as Shift_JIS (a byte of 0x80 or more).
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

// The offset of the first of the size bytes at bytes that is 0x1A or has its high bit set; size
// when none is. Plain: a byte at a time.
std::size_t FindCtrlZOrHighBytePlain(const char* bytes, std::size_t size);

#if defined(__x86_64__) || defined(__i386__)
#define TOLVAR_SSE2_SCAN 1
// The LFs and colons of 64 bytes at a time as two bit masks, each line then taken from the
// masks; reads no byte at or after bytes + size. SSE2 only, which every processor the plug-in
// runs on has: the 32-bit build asks for it in this one function.
std::size_t ScanLinesSse2(const char* bytes, std::size_t size, LineScan* lines, std::size_t max);
// 64 bytes a step.
std::size_t FindCtrlZOrHighByteSse2(const char* bytes, std::size_t size);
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

inline std::size_t FindCtrlZOrHighByte(const char* bytes, std::size_t size)
{
#ifdef TOLVAR_SSE2_SCAN
    return FindCtrlZOrHighByteSse2(bytes, size);
#else
    return FindCtrlZOrHighBytePlain(bytes, size);
#endif
}
