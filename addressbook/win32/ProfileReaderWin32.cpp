// addressbook/win32/ProfileReaderWin32.cpp: GetPrivateProfileStringA without a length limit.
#include "addressbook/win32/ProfileReaderWin32.h"
#include "base/GrowingRead.h"
#include <windows.h>

// A value cut to fit the buffer comes back as size - 1 bytes (the terminator takes the last),
// so a result that fills the buffer means "maybe more": read again with twice the room.
std::string Win32ProfileReader::ReadString(const std::string& path, const char* section,
                                           const char* key)
{
    return GrowingRead(512, 1, [&](char* buffer, std::size_t size) {
        return std::size_t(GetPrivateProfileStringA(section, key, "", buffer, DWORD(size), path.c_str()));
    });
}
