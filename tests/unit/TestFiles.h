// tests/unit/TestFiles.h: small files written by the tests, beside the test program.
#pragma once
#include <cstdio>
#include <string>

// Writes bytes to path (relative to the current directory), replacing the file.
inline void WriteTestFile(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}
