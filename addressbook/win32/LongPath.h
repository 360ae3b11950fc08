// addressbook/win32/LongPath.h: a path of code page bytes as the wide file functions take it
// past MAX_PATH.
#pragma once
#include <string>

// path (code page bytes, as CreateFileA would take them) as CreateFileW takes it with no limit
// of MAX_PATH: its full path, as the system makes it for every file name (the current folder
// before a relative path, "." and ".." resolved, "/" read as "\", a name that is a device as
// "\\.\NAME"), with "\\?\" before a drive path and "\\?\UNC\" in place of a UNC path's "\\".
// A path in the device ("\\.\") or long ("\\?\") form already stays as it is. Empty when the
// path has no full path (an empty one, or one the code page cannot read).
std::wstring LongFullPath(const std::string& path);
