// addressbook/win32/ProfileReaderWin32.cpp: GetPrivateProfileStringA without a length limit.
#include "addressbook/win32/ProfileReaderWin32.h"
#include <windows.h>

// A value cut to fit the buffer comes back as size - 1 bytes (the terminator takes the last),
// so a result that fills the buffer means "maybe more": read again with twice the room.
std::string Win32ProfileReader::ReadString(const std::string& path, const char* section,
                                           const char* key)
{
    std::string value(512, '\0');
    for (;;) {
        DWORD stored = GetPrivateProfileStringA(section, key, "", &value[0], DWORD(value.size()),
                                                path.c_str());
        if (stored + 1 < value.size()) {
            value.resize(stored);
            return value;
        }
        value.resize(value.size() * 2);
    }
}
