// addressbook/posix/DiskFile.cpp: POSIX: opened without waiting, kept only when it is a regular
// file; its size from fstat.
#include "addressbook/DiskFile.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* OpenDiskFileForReading(const std::string& path)
{
    // O_NONBLOCK: the opening of a FIFO would otherwise wait for a writer, that of a serial
    // line for its carrier. It means nothing to a regular file, and is dropped before reading.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat info;
    int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0
        || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* stream = fdopen(fd, "rb");
    if (!stream)
        close(fd);
    return stream;
}

std::uint64_t DiskFileSize(std::FILE* file)
{
    struct stat info;
    return fstat(fileno(file), &info) == 0 ? std::uint64_t(info.st_size) : 0;
}
