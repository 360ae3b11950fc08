// dialog/logic/ShownText.cpp: a shown text copied into a cell's buffer.
#include "dialog/logic/ShownText.h"
#include "addressbook/ShiftJis.h"
#include <cstring>

// Steps through the shown text by whole characters to find how much fits, then copies that in one
// go.
std::size_t CopyShownText(std::string_view text, char* buffer, std::size_t size)
{
    std::string_view shown = ShownText(text);
    // Size 0 would wrap round to a huge room.
    std::size_t room = size - 1;
    std::size_t length = 0;
    while (length < shown.size()) {
        std::size_t width =
            IsShiftJisLeadByte(static_cast<unsigned char>(shown[length])) && length + 1 < shown.size() ? 2 : 1;
        // With size 4 and two double-byte characters, 2 + 2 exceeds room 3, so only 2 bytes are
        // copied.
        if (length + width > room)
            break;
        length += width;
    }
    std::memcpy(buffer, shown.data(), length);
    buffer[length] = '\0';
    return length;
}
