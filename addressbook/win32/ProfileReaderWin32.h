// addressbook/win32/ProfileReaderWin32.h: the INI reader of the Windows build.
#pragma once
#include "addressbook/ProfileReader.h"

// GetPrivateProfileStringA, with a buffer that grows until the whole value fits.
class Win32ProfileReader : public ProfileReader
{
public:
    std::string ReadString(const std::string& path, const char* section,
                           const char* key) override;
};
