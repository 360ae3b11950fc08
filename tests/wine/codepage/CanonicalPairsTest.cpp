// tests/wine/codepage/CanonicalPairsTest.cpp: every two-byte code of code page 932 through
// MultiByteToWideChar and back through WideCharToMultiByte, against the canonical form's
// generated list: a code the system turns into another code is in the list with that code,
// every other code is not in it, and no single byte changes.
#include "addressbook/ShiftJis.h"
#include "addressbook/CanonicalText.h"
#include <windows.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

const UINT CODE_PAGE = 932;

// The UTF-16 text of bytes, or empty when the code page defines no character for them.
std::wstring ToWide(const std::string& bytes)
{
    wchar_t wide[8];
    int units = MultiByteToWideChar(CODE_PAGE, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()),
                                    wide, 8);
    return std::wstring(wide, units > 0 ? std::size_t(units) : 0);
}

// The bytes of wide; usedDefault tells whether a character had no code.
std::string ToBytes(const std::wstring& wide, bool& usedDefault)
{
    char bytes[16];
    BOOL defaulted = FALSE;
    int size = WideCharToMultiByte(CODE_PAGE, 0, wide.data(), int(wide.size()), bytes, sizeof bytes,
                                   nullptr, &defaulted);
    usedDefault = defaulted != FALSE;
    return std::string(bytes, size > 0 ? std::size_t(size) : 0);
}

std::string PairBytes(unsigned pair)
{
    return std::string{char(pair >> 8), char(pair & 0xff)};
}

std::map<unsigned, unsigned> ListedPairs()
{
    std::map<unsigned, unsigned> listed;
    for (std::size_t i = 0; i < CANONICAL_PAIR_COUNT; ++i)
        listed[CANONICAL_PAIRS[i].code] = CANONICAL_PAIRS[i].canonical;
    return listed;
}

} // namespace

// The process converts with the code page the tests run under.
TEST(CodePage, ProcessRunsUnderCodePage932)
{
    EXPECT_EQ(GetACP(), CODE_PAGE);
}

// Every lead byte with every second byte: a pair that is one character comes back as itself
// or as the pair the list gives, which is the same character; a pair that is none (or not one
// character) is not listed.
TEST(CodePage, EveryPairRoundTripsAsTheListSays)
{
    const std::map<unsigned, unsigned> listed = ListedPairs();
    std::size_t characters = 0, changed = 0;
    for (unsigned lead = 0x81; lead <= 0xfc; ++lead) {
        if (!IsShiftJisLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (unsigned trail = 0x00; trail <= 0xff; ++trail) {
            const unsigned pair = lead << 8 | trail;
            SCOPED_TRACE(testing::Message() << "pair 0x" << std::hex << pair);
            const std::string bytes = PairBytes(pair);
            const std::wstring wide = ToWide(bytes);
            auto entry = listed.find(pair);
            if (wide.size() != 1) {
                EXPECT_TRUE(entry == listed.end()) << "listed, but not one character";
                EXPECT_EQ(CanonicalPairOf(pair), pair);
                continue;
            }
            ++characters;
            bool usedDefault = false;
            const std::string back = ToBytes(wide, usedDefault);
            EXPECT_FALSE(usedDefault);
            EXPECT_EQ(back, PairBytes(CanonicalPairOf(pair)));
            if (entry != listed.end()) {
                ++changed;
                EXPECT_EQ(ToWide(PairBytes(entry->second)), wide) << "another character";
            }
        }
    }
    // Every listed pair was met as a character that comes back as another pair.
    EXPECT_EQ(changed, CANONICAL_PAIR_COUNT);
    std::printf("%zu two-byte characters, %zu of them listed\n", characters, changed);
}

// Every byte that is no lead byte is a character of its own that comes back as itself (or
// is none of the code page's), so the canonical form need change none of them.
TEST(CodePage, SingleBytesRoundTripAsThemselves)
{
    std::size_t characters = 0;
    for (unsigned byte = 0x01; byte <= 0xff; ++byte) {
        if (IsShiftJisLeadByte(static_cast<unsigned char>(byte)))
            continue;
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << byte);
        const std::string bytes(1, char(byte));
        EXPECT_EQ(CanonicalText(bytes), bytes);
        const std::wstring wide = ToWide(bytes);
        if (wide.empty())
            continue;
        ++characters;
        ASSERT_EQ(wide.size(), 1u);
        bool usedDefault = false;
        EXPECT_EQ(ToBytes(wide, usedDefault), bytes);
        EXPECT_FALSE(usedDefault);
    }
    // ASCII without NUL and the half-width kana at least.
    EXPECT_GE(characters, 127u + 63u);
}

// What the edit gives is what the search compares: a text of every listed code, put into an
// edit control as bytes and read back, is the canonical form of those bytes.
TEST(CodePage, EditControlGivesTheCanonicalText)
{
    std::string text;
    for (std::size_t i = 0; i < CANONICAL_PAIR_COUNT; ++i)
        text += PairBytes(CANONICAL_PAIRS[i].code);
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 200, 20, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(edit != nullptr);
    SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
    ASSERT_TRUE(SetWindowTextA(edit, text.c_str()));
    std::string back(text.size() + 16, '\0');
    back.resize(std::size_t(GetWindowTextA(edit, &back[0], int(back.size()))));
    DestroyWindow(edit);
    EXPECT_EQ(back, CanonicalText(text));
    EXPECT_NE(back, text);
}
