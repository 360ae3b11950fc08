// addressbook/ShiftJis.h: the one byte rule of Shift_JIS that the system needs.
#pragma once

// The first byte of a double-byte character. The byte after it belongs to the same
// character, whatever it is: a trail byte may be 0x5C, which is not then a backslash.
inline bool IsShiftJisLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}
