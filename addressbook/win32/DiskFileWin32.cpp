// addressbook/win32/DiskFileWin32.cpp: CreateFileW on the book's full path in its long form,
// kept only when GetFileType says disk; its size from GetFileSizeEx.
#include "addressbook/DiskFile.h"
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <string>

namespace {

// path (code page bytes, as CreateFileA would take them) as CreateFileW takes it with no limit
// of MAX_PATH: its full path, as the system makes it for every file name (the current folder
// before a relative path, "." and ".." resolved, "/" read as "\", a name that is a device as
// "\\.\NAME"), with "\\?\" before a drive path and "\\?\UNC\" in place of a UNC path's "\\".
// A path in the device ("\\.\") or long ("\\?\") form already stays as it is. Empty when the
// path has no full path.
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

} // namespace

std::FILE* OpenDiskFileForReading(const std::string& path)
{
    std::wstring longPath = LongFullPath(path);
    if (longPath.empty())
        return nullptr;
    // Nothing here reads or waits: CreateFileW opens a device or a pipe at once (a pipe whose
    // instances are all busy fails with ERROR_PIPE_BUSY; only WaitNamedPipe would wait), and
    // GetFileType asks the handle what it is without any transfer. A folder fails to open
    // without FILE_FLAG_BACKUP_SEMANTICS. Full sharing: the book is not locked against the
    // host or anyone else, who may write, rename or delete it while it is read.
    HANDLE file = ::CreateFileW(longPath.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                                nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        return nullptr;
    }
    int fd = _open_osfhandle(intptr_t(file), _O_RDONLY | _O_BINARY);
    if (fd == -1) {
        ::CloseHandle(file);
        return nullptr;
    }
    // From here the stream owns the descriptor, and the descriptor the handle.
    std::FILE* stream = _fdopen(fd, "rb");
    if (!stream)
        _close(fd);
    return stream;
}

std::uint64_t DiskFileSize(std::FILE* file)
{
    LARGE_INTEGER size;
    HANDLE handle = HANDLE(_get_osfhandle(_fileno(file)));
    return handle != INVALID_HANDLE_VALUE && ::GetFileSizeEx(handle, &size) ? std::uint64_t(size.QuadPart) : 0;
}
