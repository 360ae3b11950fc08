// dialog/logic/ShownText.h: a name or an address as the dialog's controls hold it.
#pragma once
#include <string>
#include <string_view>

// A control's text ends at its first NUL, so a book text with a NUL in it shows only its
// bytes before the NUL. The dialog takes that part as the text everywhere: in its rows, in
// the duplicate test, in the search and in what OK writes. The store keeps the whole bytes.
inline std::string_view ShownText(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}
