// tests/unit/TestFiles.h: small files written by the tests, beside the test program.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The fixtures folder: the one TOLVAR_FIXTURES names in the environment when it is set (the
// test kit's runner names the copy it carries), else the build's (the macro TOLVAR_FIXTURES).
// Windows gives the variable in UTF-16, as a path in a narrow string would not reach
// std::filesystem whole (the kit may lie in a folder with a Japanese name).
inline std::filesystem::path FixturesFolder()
{
#ifdef _WIN32
    const wchar_t* folder = _wgetenv(L"TOLVAR_FIXTURES");
#else
    const char* folder = std::getenv("TOLVAR_FIXTURES");
#endif
    if (folder == nullptr || *folder == 0)
        return std::filesystem::path(TOLVAR_FIXTURES);
    return std::filesystem::path(folder);
}

// Writes bytes to path (relative to the current directory), replacing the file.
inline void WriteTestFile(const std::string& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}
