// dialog/logic/ShownText.h: a name or an address as the dialog's controls hold it, and as a
// list's cell hands it over.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A control's text ends at its first NUL, so a book text with a NUL in it shows only its
// bytes before the NUL. The dialog takes that part as the text everywhere: in its rows, in
// the duplicate test, in the search and in what OK writes. The store keeps the whole bytes.
inline std::string_view ShownText(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

// Copies ShownText(text) into buffer, size bytes (at least 1), always terminated; a text too
// long for it is cut after a whole character. A lead byte at the very end of the shown text is
// a character of its own: the byte after it, outside the text (in the store the next field's),
// is never read. Returns the bytes copied, the terminator not counted.
std::size_t CopyShownText(std::string_view text, char* buffer, std::size_t size);
