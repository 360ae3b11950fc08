// tests/wine/res/VersionTest.cpp: the version resource of the built Tolvar.dll, read back with
// GetFileVersionInfoA and VerQueryValueA as Explorer's properties and installers read it; the
// numbers and texts must be the project's version (TOLVAR_VERSION_* from CMake), its copyright
// the line of LICENSE (TOLVAR_COPYRIGHT) and its company that line's holder.
#include <windows.h>
#include <gtest/gtest.h>
#include "tests/wine/res/TolvarDll.h"

#include <string>
#include <vector>

namespace {

class VersionResourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DWORD ignored = 0;
        DWORD size = GetFileVersionInfoSizeA(TolvarDllPath(), &ignored);
        ASSERT_GT(size, 0u) << TolvarDllPath() << " has no version resource, error " << GetLastError();
        m_block.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(TolvarDllPath(), 0, size, m_block.data()));
    }

    // The value at path, or false when there is none.
    bool Query(const char* path, const void*& value, UINT& size)
    {
        void* found = nullptr;
        size = 0;
        if (!VerQueryValueA(m_block.data(), path, &found, &size) || found == nullptr)
            return false;
        value = found;
        return true;
    }
    // A string of the Japanese / code page 932 block, as the A function gives it (code page 932
    // here); "<missing>" when the block or the name is not there.
    std::string Text(const std::string& name)
    {
        std::string path = "\\StringFileInfo\\041103A4\\" + name;
        const void* value = nullptr;
        UINT size = 0;
        if (!Query(path.c_str(), value, size))
            return "<missing>";
        return static_cast<const char*>(value);
    }

    std::vector<BYTE> m_block;
};

TEST_F(VersionResourceTest, FixedInfoIsTheProjectVersionOfARetailDll)
{
    const void* value = nullptr;
    UINT size = 0;
    ASSERT_TRUE(Query("\\", value, size));
    ASSERT_EQ(size, sizeof(VS_FIXEDFILEINFO));
    const VS_FIXEDFILEINFO* info = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(info->dwSignature, 0xFEEF04BDu);
    const DWORD MS = MAKELONG(TOLVAR_VERSION_MINOR, TOLVAR_VERSION_MAJOR);
    const DWORD LS = MAKELONG(0, TOLVAR_VERSION_PATCH);
    EXPECT_EQ(info->dwFileVersionMS, MS);
    EXPECT_EQ(info->dwFileVersionLS, LS);
    EXPECT_EQ(info->dwProductVersionMS, MS);
    EXPECT_EQ(info->dwProductVersionLS, LS);
    EXPECT_EQ(info->dwFileFlags & info->dwFileFlagsMask, 0u) << "debug, pre-release or patched";
    EXPECT_EQ(info->dwFileOS, DWORD(VOS_NT_WINDOWS32));
    EXPECT_EQ(info->dwFileType, DWORD(VFT_DLL));
}

// One language and code page, the ones the string block is named for.
TEST_F(VersionResourceTest, TranslationIsJapaneseInCodePage932)
{
    const void* value = nullptr;
    UINT size = 0;
    ASSERT_TRUE(Query("\\VarFileInfo\\Translation", value, size));
    ASSERT_EQ(size, 4u);
    const WORD* pair = static_cast<const WORD*>(value);
    EXPECT_EQ(pair[0], 0x0411);
    EXPECT_EQ(pair[1], 932);
}

struct StringCase { const char* name; const char* text; };

const StringCase STRINGS[] = {
    {"FileDescription",
     "Tamsel\x97\x70 \x91\x97\x90\x4d\x83\x41\x83\x68\x83\x8c\x83\x58\x91\x49\x91\xf0"
     "\x83\x76\x83\x89\x83\x4f\x83\x43\x83\x93"},  // Tamsel用 送信アドレス選択プラグイン
    {"FileVersion", TOLVAR_VERSION},
    {"ProductVersion", TOLVAR_VERSION},
    {"ProductName", "Tolvar"},
    {"InternalName", "Tolvar"},
    {"OriginalFilename", "Tolvar.dll"},
    {"LegalCopyright", TOLVAR_COPYRIGHT},
};

TEST_F(VersionResourceTest, StringsAreTheProductsInShiftJis)
{
    for (const StringCase& c : STRINGS) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(c.name), c.text);
    }
}

// "Copyright (c) 2026 the Tolvar developers": what follows the years.
std::string CopyrightHolder(const std::string& line)
{
    size_t at = line.find(' ');
    if (line.compare(at + 1, 4, "(c) ") == 0 || line.compare(at + 1, 4, "(C) ") == 0)
        at += 4;
    at = line.find_first_not_of("0123456789, -", at + 1);
    return at == std::string::npos ? std::string() : line.substr(at);
}

TEST_F(VersionResourceTest, CompanyIsTheCopyrightHolderOfLicense)
{
    const std::string holder = CopyrightHolder(TOLVAR_COPYRIGHT);
    ASSERT_FALSE(holder.empty()) << "no holder in \"" << TOLVAR_COPYRIGHT << "\"";
    EXPECT_EQ(Text("CompanyName"), holder);
}

}  // namespace
