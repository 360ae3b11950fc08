// tests/wine/codepage/LongPathTest.cpp: LongFullPath, the form a book's path takes for
// CreateFileW. Wine opens a path past MAX_PATH without "\\?\", so a book that loads there
// cannot show a prefix gone missing: the forms themselves are held here, at the old limit's
// either side and past it, for paths whose wide length is not their byte count.
#include "addressbook/win32/LongPath.h"
#include <windows.h>
#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

// The path is head, then 'a's up to bytes bytes in all (none when bytes is 0), then tail;
// LongFullPath must give wideHead, as many 'a's, then wideTail. A wideHead of null stands
// for the current folder with a "\\?\" before it and a "\" after it.
struct LongPathCase
{
    const char* name;
    const char* head;
    std::size_t bytes;
    const char* tail;
    const wchar_t* wideHead;
    const wchar_t* wideTail;
};
void PrintTo(const LongPathCase& c, std::ostream* os) { *os << c.name; }

// 凜ｱ凜ｱ.txt is 10 bytes and 8 characters; 表 is 0x95 0x5C, its trail byte a backslash's.
#define RINN_KANA "\xea\xa3\xb1\xea\xa3\xb1.txt"   // 凜ｱ凜ｱ.txt
#define WIDE_RINN_KANA L"\u51dc\uff71\u51dc\uff71.txt"

const LongPathCase LONG_PATH_CASES[] = {
    {"drive",                 "C:\\books\\", 0, "a.txt", L"\\\\?\\C:\\books\\", L"a.txt"},
    {"drive_slashes_dots",    "C:/books/x/../", 0, "a.txt", L"\\\\?\\C:\\books\\", L"a.txt"},
    {"drive_259",             "C:\\", 259, "\\a.txt", L"\\\\?\\C:\\", L"\\a.txt"},
    {"drive_260",             "C:\\", 260, "\\a.txt", L"\\\\?\\C:\\", L"\\a.txt"},
    {"drive_300",             "C:\\", 300, "\\a.txt", L"\\\\?\\C:\\", L"\\a.txt"},
    {"relative",              "", 0, "books\\a.txt", nullptr, L"books\\a.txt"},
    {"relative_300",          "", 300, "\\a.txt", nullptr, L"\\a.txt"},
    {"unc",                   "\\\\server\\share\\", 0, "a.txt", L"\\\\?\\UNC\\server\\share\\", L"a.txt"},
    {"unc_300",               "\\\\server\\share\\", 300, "\\a.txt", L"\\\\?\\UNC\\server\\share\\", L"\\a.txt"},
    {"device",                "\\\\.\\", 0, "COM1", L"\\\\.\\", L"COM1"},
    {"device_name",           "", 0, "NUL", L"\\\\.\\", L"NUL"},
    {"long_drive",            "\\\\?\\C:\\", 300, "\\a.txt", L"\\\\?\\C:\\", L"\\a.txt"},
    {"long_unc",              "\\\\?\\UNC\\server\\share\\", 0, "a.txt", L"\\\\?\\UNC\\server\\share\\", L"a.txt"},
    {"shift_jis",             "C:\\", 0, RINN_KANA, L"\\\\?\\C:\\", WIDE_RINN_KANA},
    {"shift_jis_259",         "C:\\", 259, "\\" RINN_KANA, L"\\\\?\\C:\\", L"\\" WIDE_RINN_KANA},
    {"shift_jis_260",         "C:\\", 260, "\\" RINN_KANA, L"\\\\?\\C:\\", L"\\" WIDE_RINN_KANA},
    {"shift_jis_300",         "C:\\", 300, "\\" RINN_KANA, L"\\\\?\\C:\\", L"\\" WIDE_RINN_KANA},
    {"shift_jis_relative_300", "", 300, "\\" RINN_KANA, nullptr, L"\\" WIDE_RINN_KANA},
    {"shift_jis_unc_260",     "\\\\server\\share\\", 260, "\\" RINN_KANA, L"\\\\?\\UNC\\server\\share\\", L"\\" WIDE_RINN_KANA},
    {"trail_byte_5c",         "C:\\\x95\x5c\\", 0, "a.txt", L"\\\\?\\C:\\\u8868\\", L"a.txt"},  // 表
};

class LongFullPathTest : public ::testing::TestWithParam<LongPathCase>
{
protected:
    // A folder every Windows has, so that a relative path's full path is known.
    void SetUp() override
    {
        GetCurrentDirectoryW(MAX_PATH, m_saved);
        ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\Windows"));
    }
    void TearDown() override { SetCurrentDirectoryW(m_saved); }

    wchar_t m_saved[MAX_PATH] = L"";
};

TEST_P(LongFullPathTest, FullPathInItsLongForm)
{
    const LongPathCase& c = GetParam();
    std::size_t fixed = std::strlen(c.head) + std::strlen(c.tail);
    std::size_t filler = c.bytes > fixed ? c.bytes - fixed : 0;
    std::string path = c.head + std::string(filler, 'a') + c.tail;
    if (c.bytes != 0)
        ASSERT_EQ(path.size(), c.bytes);
    std::wstring head = c.wideHead ? c.wideHead : L"\\\\?\\C:\\Windows\\";
    EXPECT_EQ(LongFullPath(path), head + std::wstring(filler, L'a') + c.wideTail);
}
INSTANTIATE_TEST_SUITE_P(Forms, LongFullPathTest, ::testing::ValuesIn(LONG_PATH_CASES));

TEST(LongFullPathEdges, EmptyPathHasNone)
{
    EXPECT_EQ(LongFullPath(""), L"");
}

}  // namespace
