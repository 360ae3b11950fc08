// tests/wine/dist/GuideTest.cpp: the guide Tolvar.txt as the release package carries it, read
// as Notepad on Japanese Windows reads it: code page 932, lines ending with CR LF. It must
// give the product's own texts byte for byte, every key of the address books and of
// Mailbox.ini, the keys the dialog answers to, and this version.
#include <windows.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "dialog/logic/DialogTexts.h"
#include "plugin/PluginTexts.h"

namespace {

const std::string& Guide()
{
    static const std::string s_guide = [] {
        std::ifstream in(TOLVAR_GUIDE, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return s_guide;
}

TEST(GuideTest, IsCodePage932ThatConvertsBackUnchanged)
{
    const std::string& guide = Guide();
    ASSERT_FALSE(guide.empty()) << TOLVAR_GUIDE << " is missing or empty";
    EXPECT_NE(guide.compare(0, 3, "\xef\xbb\xbf"), 0) << "a UTF-8 byte order mark";
    int length = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, guide.data(), int(guide.size()),
                                     nullptr, 0);
    ASSERT_GT(length, 0) << "not valid in code page 932, error " << GetLastError();
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(932, 0, guide.data(), int(guide.size()), &wide[0], length);
    int back = WideCharToMultiByte(932, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(back), '\0');
    WideCharToMultiByte(932, 0, wide.data(), length, &bytes[0], back, nullptr, nullptr);
    EXPECT_TRUE(bytes == guide) << "code page 932 gives other bytes back";
}

// No byte below 0x20 can be part of a double-byte character (their second bytes are 0x40 and
// up), so the bytes are read one by one.
TEST(GuideTest, EveryLineEndsWithCrLfAndHoldsNoOtherControlByte)
{
    const std::string& guide = Guide();
    ASSERT_GE(guide.size(), 2u);
    int line = 1, faults = 0;
    for (size_t i = 0; i < guide.size() && faults < 5; ++i) {
        unsigned char byte = static_cast<unsigned char>(guide[i]);
        if (byte == '\r') {
            if (i + 1 == guide.size() || guide[i + 1] != '\n')
                ADD_FAILURE() << "line " << line << ": a CR without its LF", ++faults;
        } else if (byte == '\n') {
            if (i == 0 || guide[i - 1] != '\r')
                ADD_FAILURE() << "line " << line << ": an LF without a CR before it", ++faults;
            ++line;
        } else if (byte < 0x20 || byte == 0x7f) {
            ADD_FAILURE() << "line " << line << ": control byte 0x" << std::hex << int(byte), ++faults;
        }
    }
    EXPECT_EQ(guide.substr(guide.size() - 2), "\r\n") << "the last line has no line end";
}

struct GuideText
{
    const char* what;
    std::string text;  // Shift_JIS
};

// The start-up error box's two lines, as the box shows them.
std::vector<GuideText> StartUpErrorLines()
{
    std::string text = PLUGIN_STARTUP_ERROR_FORMAT;
    text.replace(text.find("%s"), 2, PLUGIN_NAME);
    size_t lineEnd = text.find("\r\n");
    return {{"start-up error, line 1", text.substr(0, lineEnd)},
            {"start-up error, line 2", text.substr(lineEnd + 2)}};
}

TEST(GuideTest, GivesTheProductsTextsByteForByte)
{
    std::vector<GuideText> texts = {
        {"menu command", PLUGIN_MENU_TEXT},
        {"plug-in name", PLUGIN_NAME},
        {"version box, first line", PLUGIN_VERSION_LINE},
        {"version box caption", PLUGIN_VERSION_CAPTION},
        {"error box caption", PLUGIN_ERROR_CAPTION},
        {"dialog caption", SEARCH_CAPTION},
        // What follows the path of a book that cannot be opened, and the quoted search text.
        {"missing book box", MissingBookText("")},
        {"not found box", NotFoundText("").substr(2)},
        {"To tab", "To(&T)"},
        {"Cc tab", "Cc(&C)"},
        {"OK", "OK"},
        {"Next", "N&ext"},
        {"group tree label", "\x8d\x5c\x90\xac(&L):"},  // 構成(&L):
        {"search label", "\x8c\x9f\x8d\xf5\x95\xb6\x8e\x9a(&S):"},  // 検索文字(&S):
        {"Add", "\x92\xc7\x89\xc1\x81\x69&A\x81\x6a"},  // 追加（&A）
        {"Delete", "\x8d\xed\x8f\x9c\x81\x69&D\x81\x6a"},  // 削除（&D）
        {"Cancel", "\xb7\xac\xdd\xbe\xd9"},  // ｷｬﾝｾﾙ
        {"Search", "\x8c\x9f\x8d\xf5\x81\x69&F\x81\x6a"},  // 検索（&F）
        {"by name", "\x96\xbc\x91\x4f\x82\xc5\x8c\x9f\x8d\xf5(&N)"},  // 名前で検索(&N)
        {"by address", "\x83\x41\x83\x68\x83\x8c\x83\x58\x82\xc5\x8c\x9f\x8d\xf5(&K)"},  // アドレスで検索(&K)
        {"standard book", "\x95\x57\x8f\x80\x82\xcc\x83\x41\x83\x68\x83\x8c\x83\x58\x92\xa0"},  // 標準のアドレス帳
        {"entry line", "\x96\xbc\x91\x4f:\x83\x41\x83\x68\x83\x8c\x83\x58"},  // 名前:アドレス
    };
    for (const GuideText& row : StartUpErrorLines())
        texts.push_back(row);
    for (const GuideText& row : texts)
        EXPECT_NE(Guide().find(row.text), std::string::npos) << row.what;
}

TEST(GuideTest, NamesEveryKeyOfTheBooksTheDialogAndTheMenus)
{
    const char* const KEYS[] = {
        // Mailbox.ini and the books it names
        "Mailbox.ini", "[Property]", "AddressFile", "AddressFile=*", "Address",
        // the lines of a book
        "Group", "End group", "Separator",
        // the dialog's keys
        "Space", "Delete", "Enter", "Alt+T", "Alt+C", "Esc",
        // the kinds of the host's menus that get the command
        "300", "301", "302", "303",
        // what the package holds
        "Tolvar.dll",
    };
    for (const char* key : KEYS)
        EXPECT_NE(Guide().find(key), std::string::npos) << key;
}

// The version history names the version that the package and the DLL carry.
TEST(GuideTest, NamesThisVersion)
{
    EXPECT_NE(Guide().find(std::string("Tolvar ") + TOLVAR_VERSION), std::string::npos);
    EXPECT_NE(Guide().find(std::string("  ") + TOLVAR_VERSION + "  "), std::string::npos)
        << "no entry for " << TOLVAR_VERSION << " in the version history";
}

}  // namespace
