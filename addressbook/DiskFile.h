// addressbook/DiskFile.h: opening a file for reading only when it is a file on a disk.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// A stream reading the file at path in binary mode, not locked against other readers or
// writers; null when there is no such file, when it cannot be read, or when path names
// anything but a file on a disk: a folder, a device (a serial port, the console, the null
// device, "AUX" or "com1.txt" on Windows), a pipe. Such a thing may never end or never
// answer a read, so it is turned away on what the opening tells, before a byte is read, and
// the opening itself does not wait for it. POSIX systems have theirs in posix/, Windows in
// win32/.
std::FILE* OpenDiskFileForReading(const std::string& path);

// The size of the file that file reads, as it is now: 0 when it cannot be told.
std::uint64_t DiskFileSize(std::FILE* file);
