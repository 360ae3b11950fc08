// addressbook/win32/DiskFileWin32.cpp: CreateFileW on the book's full path in its long form
// (LongFullPath), kept only when GetFileType says disk; its size from GetFileSizeEx.
#include "addressbook/DiskFile.h"
#include "addressbook/win32/LongPath.h"
#include <windows.h>
#include <fcntl.h>
#include <io.h>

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
