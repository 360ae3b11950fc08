// addressbook/win32/LongPath.cpp: the long form of a path, from its full path.
#include "addressbook/win32/LongPath.h"
#include <windows.h>

std::wstring LongFullPath(const std::string& path)
{
    int units = ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (units <= 1)
        return std::wstring();
    std::wstring wide(std::size_t(units), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], units);

    std::wstring full;
    for (DWORD size = MAX_PATH;;) {
        full.assign(size, L'\0');
        DWORD got = ::GetFullPathNameW(wide.c_str(), size, &full[0], nullptr);
        if (got == 0)
            return std::wstring();
        if (got < size) {
            full.resize(got);
            break;
        }
        size = got;     // the room it needs, its terminator counted
    }
    if (full.compare(0, 4, L"\\\\?\\") == 0 || full.compare(0, 4, L"\\\\.\\") == 0)
        return full;
    if (full.compare(0, 2, L"\\\\") == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\')
        return L"\\\\?\\" + full;
    return full;
}
