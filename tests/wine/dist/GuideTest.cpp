// tests/wine/dist/GuideTest.cpp: the guide Tolvar.txt as the release package carries it, read
// as Notepad on Japanese Windows reads it: code page 932, lines ending with CR LF. It must
// give the product's own texts byte for byte (labels as the dialog shows them), every key of
// the address books and of Mailbox.ini, the keys the dialog answers to, the host's menus as a
// user finds them, the sections a Japanese read-me has, this version and no other, in one
// word for a version, the Windows that the DLL's imports need (imports.txt) and where it was
// run, one long-vowel style, Notepad's name for Shift_JIS where it asks for Shift_JIS, and
// each licence that THIRD-PARTY-NOTICES.txt gives, by its name. Phrases are looked for within a line: the
// guide keeps each on one.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "dialog/logic/DialogTexts.h"
#include "plugin/PluginTexts.h"

namespace {

const char HISTORY[] = "\x97\x9a\x97\xf0";  // 履歴
const char HEADING_HISTORY[] = "\x81\x75\x81\xa1\x97\x9a\x97\xf0\x81\x76";  // 「■履歴」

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

// The section headed "■name" (Shift_JIS) on a line of its own, up to the next heading; empty
// when there is none.
std::string Section(const std::string& name)
{
    const std::string HEADING_MARK = "\x81\xa1";  // ■
    const std::string& guide = Guide();
    size_t begin = guide.find("\r\n" + HEADING_MARK + name + "\r\n");
    if (begin == std::string::npos)
        return std::string();
    begin += 2;
    size_t end = guide.find("\r\n" + HEADING_MARK, begin);
    return guide.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// A label as the dialog or the menu shows it: the "&" that marks the access key is not drawn
// (the key is underlined instead).
std::string Shown(std::string label)
{
    size_t at;
    while ((at = label.find('&')) != std::string::npos)
        label.erase(at, 1);
    return label;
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

// The dialog-failed box's two sentences, as the guide sets them on two lines.
std::vector<GuideText> DialogFailedSentences()
{
    const std::string text = PLUGIN_DIALOG_FAILED_TEXT;
    const std::string FULL_STOP = "\x81\x42";  // 。
    size_t end = text.find(FULL_STOP) + FULL_STOP.size();
    return {{"dialog-failed box, sentence 1", text.substr(0, end)},
            {"dialog-failed box, sentence 2", text.substr(end)}};
}

TEST(GuideTest, GivesTheProductsTextsByteForByte)
{
    std::vector<GuideText> texts = {
        {"plug-in name", PLUGIN_NAME},
        {"version box, first line", PLUGIN_VERSION_LINE},
        {"version box caption", PLUGIN_VERSION_CAPTION},
        {"error box caption", PLUGIN_ERROR_CAPTION},
        {"dialog caption", SEARCH_CAPTION},
        // What follows the path of a book that cannot be opened, and the quoted search text.
        {"missing book box", MissingBookText("")},
        {"not found box", NotFoundText("").substr(2)},
        {"OK", "OK"},
        {"Cancel", "\xb7\xac\xdd\xbe\xd9"},  // ｷｬﾝｾﾙ
        {"standard book", "\x95\x57\x8f\x80\x82\xcc\x83\x41\x83\x68\x83\x8c\x83\x58\x92\xa0"},  // 標準のアドレス帳
        {"entry line", "\x96\xbc\x91\x4f:\x83\x41\x83\x68\x83\x8c\x83\x58"},  // 名前:アドレス
    };
    // The menu command and the dialog's labels as the resource has them; the guide names them
    // as they are shown.
    const GuideText LABELS[] = {
        {"menu command", PLUGIN_MENU_TEXT},
        {"To tab", "To(&T)"},
        {"Cc tab", "Cc(&C)"},
        {"Next", "N&ext"},
        {"group tree label", "\x8d\x5c\x90\xac(&L):"},  // 構成(&L):
        {"search label", "\x8c\x9f\x8d\xf5\x95\xb6\x8e\x9a(&S):"},  // 検索文字(&S):
        {"Add", "\x92\xc7\x89\xc1\x81\x69&A\x81\x6a"},  // 追加（&A）
        {"Delete", "\x8d\xed\x8f\x9c\x81\x69&D\x81\x6a"},  // 削除（&D）
        {"Search", "\x8c\x9f\x8d\xf5\x81\x69&F\x81\x6a"},  // 検索（&F）
        {"by name", "\x96\xbc\x91\x4f\x82\xc5\x8c\x9f\x8d\xf5(&N)"},  // 名前で検索(&N)
        {"by address", "\x83\x41\x83\x68\x83\x8c\x83\x58\x82\xc5\x8c\x9f\x8d\xf5(&K)"},  // アドレスで検索(&K)
    };
    for (const GuideText& label : LABELS)
        texts.push_back({label.what, Shown(label.text)});
    for (const GuideText& row : StartUpErrorLines())
        texts.push_back(row);
    for (const GuideText& row : DialogFailedSentences())
        texts.push_back(row);
    for (const GuideText& row : texts)
        EXPECT_NE(Guide().find(row.text), std::string::npos) << row.what;
}

// Labels are named as the user sees them, never in the resource's "&" form. No byte of a
// double-byte character is 0x26, so any '&' is one.
TEST(GuideTest, NamesNoLabelInItsAmpersandForm)
{
    size_t at = Guide().find('&');
    EXPECT_EQ(at, std::string::npos) << "an '&' in \"" << Guide().substr(at == std::string::npos ? 0 : (at < 20 ? 0 : at - 20), 40) << "\"";
}

TEST(GuideTest, NamesEveryKeyOfTheBooksAndTheDialog)
{
    const char* const KEYS[] = {
        // Mailbox.ini and the books it names
        "Mailbox.ini", "[Property]", "AddressFile", "AddressFile=*", "Address",
        // the lines of a book
        "Group", "End group", "Separator",
        // the dialog's keys
        "Space", "Delete", "Enter", "Alt+T", "Alt+C", "Esc",
        // what the package holds
        "Tolvar.dll", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt",
    };
    for (const char* key : KEYS)
        EXPECT_NE(Guide().find(key), std::string::npos) << key;
}

// Which host menu is which is the host's to say, and no user can turn a menu's kind number
// (the kinds plugin/Exports.cpp inserts into) into a menu's name. The guide names where a user
// finds the command, in the window where a message is written, in the host's menus for
// plug-ins, says plainly that it cannot name those menus, and gives no kind number; nor does
// it name the menus of the test host.
TEST(GuideTest, NamesTheHostsMenusForPlugInsAsAUserFindsThem)
{
    const std::string use = Section("\x8eg\x82\xa2\x95\xfb");  // 使い方
    ASSERT_FALSE(use.empty());
    EXPECT_NE(use.find("Tamsel \x82\xaa\x83v\x83\x89\x83O\x83" "C\x83\x93\x82\xc9\x97p\x88\xd3"
                       "\x82\xb5\x82\xc4\x82\xa2\x82\xe9\x83\x81\x83j\x83\x85\x81["),
              std::string::npos) << "the menus are not named as the host's for plug-ins";
    EXPECT_NE(use.find("\x83\x81\x81[\x83\x8b\x82\xf0\x8d\xec\x90\xac\x82\xb7\x82\xe9\x83" "E\x83" "B"
                       "\x83\x93\x83h\x83" "E"),  // メールを作成するウィンドウ
              std::string::npos) << "not the window where a message is written";
    EXPECT_NE(use.find("\x83\x81\x83j\x83\x85\x81[\x82\xcc\x96\xbc\x91O\x82\xf0\x8e\xa6\x82\xb9"
                       "\x82\xdc\x82\xb9\x82\xf1"),  // メニューの名前を示せません
              std::string::npos) << "does not say that it cannot name the menus";
    for (int kind : {300, 301, 302, 303})
        EXPECT_EQ(Guide().find(std::to_string(kind)), std::string::npos) << "the kind " << kind;
    const GuideText TEST_HOST_MENUS[] = {
        {"Edit menu", "\x81u\x95\xd2\x8fW\x81v\x83\x81\x83j\x83\x85\x81["},  // 「編集」メニュー
        {"Tools menu", "\x81u\x83" "c\x81[\x83\x8b\x81v\x83\x81\x83j\x83\x85\x81["},  // 「ツール」メニュー
        {"body's menu", "\x96{\x95\xb6\x82\xf0\x89" "E\x83N\x83\x8a\x83" "b\x83N"},  // 本文を右クリック
        {"header's menu", "\x83w\x83" "b\x83_\x81[\x81iTo \x97\x93"},  // ヘッダー（To 欄
    };
    for (const GuideText& menu : TEST_HOST_MENUS)
        EXPECT_EQ(Guide().find(menu.text), std::string::npos) << menu.what << " of the test host";
}

TEST(GuideTest, HasTheSectionsOfAJapaneseReadMe)
{
    const GuideText SECTIONS[] = {
        {"overview", "\x8aT\x97v"},  // 概要
        {"system requirements", "\x93\xae\x8d\xec\x8a\xc2\x8b\xab"},  // 動作環境
        {"where it was run", "\x93\xae\x8d\xec\x8am\x94" "F\x8a\xc2\x8b\xab"},  // 動作確認環境
        {"installing", "\x83" "C\x83\x93\x83X\x83g\x81[\x83\x8b"},  // インストール
        {"upgrading", "\x83o\x81[\x83W\x83\x87\x83\x93\x83" "A\x83" "b\x83v"},  // バージョンアップ
        {"removing", "\x83" "A\x83\x93\x83" "C\x83\x93\x83X\x83g\x81[\x83\x8b"},  // アンインストール
        {"use", "\x8eg\x82\xa2\x95\xfb"},  // 使い方
        {"cautions", "\x92\x8d\x88\xd3\x8e\x96\x8d\x80"},  // 注意事項
        {"copyright and licence", "\x92\x98\x8d\xec\x8c\xa0\x81" "E\x83\x89\x83" "C\x83Z\x83\x93\x83X"},  // 著作権・ライセンス
        {"disclaimer", "\x96\xc6\x90\xd3"},  // 免責
        {"contact", "\x98" "A\x97\x8d\x90\xe6"},  // 連絡先
        {"history", HISTORY},
    };
    for (const GuideText& section : SECTIONS)
        EXPECT_FALSE(Section(section.text).empty()) << section.what;
}

// Every version the guide names is this one, but for older ones in the history; the history's
// first entry is this version.
TEST(GuideTest, NamesNoVersionButThisOne)
{
    const std::string history = Section(HISTORY);
    ASSERT_FALSE(history.empty());
    std::string beforeHistory = Guide().substr(0, Guide().find(history));
    const std::regex VERSION("[0-9]+\\.[0-9]+\\.[0-9]+");
    int found = 0;
    for (std::sregex_iterator it(beforeHistory.begin(), beforeHistory.end(), VERSION), end;
         it != end; ++it, ++found)
        EXPECT_EQ(it->str(), TOLVAR_VERSION) << "at byte " << it->position();
    EXPECT_GT(found, 0);
    std::smatch first;
    ASSERT_TRUE(std::regex_search(history, first, VERSION)) << "no version in the history";
    EXPECT_EQ(first.str(), TOLVAR_VERSION) << "the history's first entry";
}

// The guide states two dates: the fixed build mark of the version box, and the dates of the
// history. Any other date would be a third.
TEST(GuideTest, EveryDateIsTheVersionBoxsMarkOrInTheHistory)
{
    const std::string history = Section(HISTORY);
    std::string beforeHistory = Guide().substr(0, Guide().find(history));
    const std::string line = PLUGIN_VERSION_LINE;
    const std::regex DATE("[0-9]{4}/[0-9]{2}/[0-9]{2}");
    std::smatch mark;
    ASSERT_TRUE(std::regex_search(line, mark, DATE));
    for (std::sregex_iterator it(beforeHistory.begin(), beforeHistory.end(), DATE), end;
         it != end; ++it)
        EXPECT_EQ(it->str(), mark.str()) << "a date outside the history, at byte " << it->position();
    // The guide says which is which: the history is named where the mark is explained.
    size_t explained = beforeHistory.find("(Build:" + mark.str() + ")\x81v");  // (Build:…)」
    ASSERT_NE(explained, std::string::npos) << "the build mark is not explained";
    size_t paragraphEnd = beforeHistory.find("\r\n\r\n", explained);
    EXPECT_NE(beforeHistory.substr(explained, paragraphEnd - explained).find(HEADING_HISTORY),
              std::string::npos) << "the paragraph on the build mark does not point to the history";
}

// The imports list gives each imported function the oldest Windows that has it; the system
// requirements name the newest of them, "Windows NAME 以降", that one and each later one in
// 32- and 64-bit editions, Windows 11 (which no import needs) as 64-bit only, since it has no
// 32-bit edition, and how a user sees that the host lacks what the plug-in needs: the
// start-up box. Where it was run is Wine on Debian, through the test host,
// and neither real Windows nor the host itself.
TEST(GuideTest, RequirementsNameTheWindowsTheImportsNeedAndWhereItWasRun)
{
    const char* const WINDOWS[] = {"XP", "Vista", "7", "8", "8.1", "10"};
    std::ifstream list(TOLVAR_IMPORTS);
    ASSERT_TRUE(list) << TOLVAR_IMPORTS;
    int newest = -1, rows = 0;
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string library, function, windows;
        fields >> library >> function >> windows;
        ++rows;
        int level = -1;
        for (int i = 0; i < int(std::size(WINDOWS)); ++i)
            if (windows == WINDOWS[i])
                level = i;
        EXPECT_GE(level, 0) << line;
        newest = std::max(newest, level);
    }
    ASSERT_GT(rows, 0);
    ASSERT_GE(newest, 0);
    const std::string requirements = Section("\x93\xae\x8d\xec\x8a\xc2\x8b\xab");  // 動作環境
    EXPECT_NE(requirements.find(std::string("Windows ") + WINDOWS[newest] + " \x88\xc8\x8d~"),
              std::string::npos) << "not \"Windows " << WINDOWS[newest] << " 以降\"";  // 以降
    // "Windows Vista、7、8、8.1、10 は", then their 32- and 64-bit editions.
    std::string editions;
    for (int i = newest; i < int(std::size(WINDOWS)); ++i)
        editions += std::string(editions.empty() ? "" : "\x81" "A") + WINDOWS[i];  // 、
    const std::string BOTH = "Windows " + editions + " \x82\xcd";  // は
    size_t both = requirements.find(BOTH);
    EXPECT_NE(both, std::string::npos) << "not \"Windows " << editions << " は\"";
    EXPECT_NE(requirements.find("32 \x83r\x83" "b\x83g", both), std::string::npos);  // 32 ビット
    EXPECT_NE(requirements.find("64 \x83r\x83" "b\x83g", both), std::string::npos);  // 64 ビット
    EXPECT_NE(requirements.find("Windows 11 \x82\xc9\x82\xcd 64 \x83r\x83" "b\x83g\x94\xc5\x82\xb5\x82\xa9"
                                "\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1"),  // Windows 11 には 64 ビット版しかありません
              std::string::npos) << "Windows 11 is not named as 64-bit only";
    const std::vector<GuideText> box = StartUpErrorLines();
    EXPECT_NE(requirements.find(box[1].text), std::string::npos)
        << "the requirements do not say what a host without the plug-in's functions shows";

    const std::string run = Section("\x93\xae\x8d\xec\x8am\x94" "F\x8a\xc2\x8b\xab");  // 動作確認環境
    EXPECT_NE(run.find("Debian 12"), std::string::npos);
    EXPECT_NE(run.find("Wine 8"), std::string::npos);
    EXPECT_NE(run.find("\x83z\x83X\x83g\x83v\x83\x8d\x83O\x83\x89\x83\x80"), std::string::npos)  // ホストプログラム
        << "not run through the test host";
    EXPECT_NE(run.find("Windows \x82\xcc\x8e\xc0\x8b@\x82\xc6\x81" "ATamsel \x82\xbb\x82\xcc\x82\xe0\x82\xcc"
                       "\x82\xc5\x82\xcd\x81" "A\x82\xdc\x82\xbe\x8am\x82\xa9\x82\xdf\x82\xc4\x82\xa2\x82\xdc"
                       "\x82\xb9\x82\xf1"),  // Windows の実機と、Tamsel そのものでは、まだ確かめていません
              std::string::npos) << "does not say that real Windows and the host are not confirmed";
}

const std::string& Notices()
{
    static const std::string s_notices = [] {
        std::ifstream in(TOLVAR_NOTICES, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return s_notices;
}

// Notepad reads a text with a byte order mark as UTF-8 on any Windows, whatever its code page.
TEST(GuideTest, NoticesAreUtf8WithAByteOrderMarkAndCrLf)
{
    const std::string& notices = Notices();
    ASSERT_FALSE(notices.empty()) << TOLVAR_NOTICES << " is missing or empty";
    EXPECT_EQ(notices.compare(0, 3, "\xef\xbb\xbf"), 0) << "no UTF-8 byte order mark";
    EXPECT_GT(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, notices.data(),
                                  int(notices.size()), nullptr, 0), 0) << "not UTF-8";
    for (size_t at = notices.find('\n'); at != std::string::npos; at = notices.find('\n', at + 1))
        if (at == 0 || notices[at - 1] != '\r') {
            ADD_FAILURE() << "an LF without a CR before it, at byte " << at;
            break;
        }
}

// Every licence THIRD-PARTY-NOTICES.txt gives ("License: NAME" for the mingw-w64 parts, the
// GCC Runtime Library Exception for GCC's), the licence section names as it is. A licence new
// to the notices needs its name here and in the guide.
TEST(GuideTest, LicenceSectionNamesEachLicenceOfTheNotices)
{
    const std::string licence = Section(
        "\x92\x98\x8d\xec\x8c\xa0\x81" "E\x83\x89\x83" "C\x83Z\x83\x93\x83X");  // 著作権・ライセンス
    ASSERT_FALSE(licence.empty());
    for (const char* text : {TOLVAR_COPYRIGHT, "MIT", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt",
                             "mingw-w64", "winpthreads", "libgcc", "libstdc++"})
        EXPECT_NE(licence.find(text), std::string::npos) << text;

    struct Name { const char* notices; std::vector<std::string> guide; };
    const Name NAMES[] = {
        {"ZPL-2.1", {"Zope Public License\x81iZPL\x81j\x83o\x81[\x83W\x83\x87\x83\x93 2.1"}},  // Zope Public License（ZPL）バージョン 2.1
        {"public-domain", {"\x83p\x83u\x83\x8a\x83" "b\x83N\x83h\x83\x81\x83" "C\x83\x93"}},  // パブリックドメイン
        {"Lucent", {"Lucent Technologies \x82\xcc\x83\x89\x83" "C\x83Z\x83\x93\x83X"}},  // Lucent Technologies のライセンス
        {"Keith-Marshall", {"Keith Marshall \x82\xcc\x83\x89\x83" "C\x83Z\x83\x93\x83X"}},  // Keith Marshall のライセンス
        {"expat", {"MIT \x83\x89\x83" "C\x83Z\x83\x93\x83X\x81iExpat \x83\x89\x83" "C\x83Z\x83\x93\x83X\x81j"}},  // MIT ライセンス（Expat ライセンス）
        {"GCC RUNTIME LIBRARY EXCEPTION\r\n\r\nVersion 3.1",
         {"GNU General Public License \x83o\x81[\x83W\x83\x87\x83\x93 3 \x88\xc8\x8d~",  // GNU General Public License バージョン 3 以降
          "GCC Runtime Library Exception \x83o\x81[\x83W\x83\x87\x83\x93 3.1"}},  // GCC Runtime Library Exception バージョン 3.1
    };
    const std::string& notices = Notices();
    ASSERT_FALSE(notices.empty());
    std::vector<std::string> given;
    const std::regex LICENSE_LINE("\r\nLicense: ([^\r]+)\r\n");
    for (std::sregex_iterator it(notices.begin(), notices.end(), LICENSE_LINE), end; it != end; ++it)
        given.push_back((*it)[1]);
    if (notices.find(NAMES[std::size(NAMES) - 1].notices) != std::string::npos)
        given.push_back(NAMES[std::size(NAMES) - 1].notices);
    ASSERT_GE(given.size(), 2u) << "cannot read the licences of " << TOLVAR_NOTICES;
    for (const std::string& name : given) {
        const Name* known = nullptr;
        for (const Name& row : NAMES)
            if (name == row.notices)
                known = &row;
        if (known == nullptr) {
            ADD_FAILURE() << "THIRD-PARTY-NOTICES.txt gives the licence " << name
                          << ", which the guide does not name";
            continue;
        }
        for (const std::string& text : known->guide)
            EXPECT_NE(licence.find(text), std::string::npos) << "the guide's name of " << name;
    }
}

// What the guide no longer says: the plug-in's functions as a count the user cannot check
// ("（34 個）"), the host's menus as the plug-in "lets" it use ("使わせる"), "the Wine of Linux"
// ("Linux などの Wine"), the run-time's licence as "like MIT" ("MIT ライセンスと同様"), Windows 11
// in a list of Windows that have 32-bit editions ("10、11").
TEST(GuideTest, SaysNoneOfTheWordingsItReplaced)
{
    const GuideText REPLACED[] = {
        {"count of functions", "\x81i34 \x8c\xc2\x81j"},  // （34 個）
        {"lets use", "\x8eg\x82\xed\x82\xb9\x82\xe9"},  // 使わせる
        {"the Wine of Linux", "Linux \x82\xc8\x82\xc7\x82\xcc Wine"},  // Linux などの Wine
        {"like MIT", "MIT \x83\x89\x83" "C\x83Z\x83\x93\x83X\x82\xc6\x93\xaf\x97l"},  // MIT ライセンスと同様
        {"11 among the 32-bit", "10\x81" "A11"},  // 10、11
    };
    for (const GuideText& row : REPLACED)
        EXPECT_EQ(Guide().find(row.text), std::string::npos) << row.what;
}

// A version is バージョン; 版 is an edition (32 ビット版, 日本語版) or the first release (初版),
// never a version, so that a user meets one word for one thing.
TEST(GuideTest, SaysVersionInOneWord)
{
    const std::string EDITION = "\x94\xc5";  // 版
    const std::string ALLOWED_BEFORE[] = {
        "\x83r\x83" "b\x83g",  // ビット
        "\x93\xfa\x96{\x8c\xea",  // 日本語
        "\x8f\x89",  // 初
    };
    const std::string& guide = Guide();
    int editions = 0;
    // Character by character: 版's two bytes can also be the trail of one and the lead of the next.
    for (size_t at = 0; at < guide.size();) {
        if (!IsDBCSLeadByteEx(932, static_cast<unsigned char>(guide[at]))) {
            ++at;
            continue;
        }
        if (guide.compare(at, 2, EDITION) == 0) {
            bool allowed = false;
            for (const std::string& before : ALLOWED_BEFORE)
                allowed = allowed || (at >= before.size() &&
                                      guide.compare(at - before.size(), before.size(), before) == 0);
            EXPECT_TRUE(allowed) << "a version called \"" << EDITION << "\" at byte " << at;
            ++editions;
        }
        at += 2;
    }
    EXPECT_GT(editions, 0);
}

// Words from English "-er", "-or", "-ar" end with the long-vowel mark, as current Windows
// writes them: フォルダー, ヘッダー. A byte sequence found here begins with a lead byte, which no
// trail byte before it can take: the find is at a character.
TEST(GuideTest, WritesLongVowelsAsCurrentWindowsDoes)
{
    const GuideText WORDS[] = {
        {"folder", "\x83t\x83H\x83\x8b\x83_"},  // フォルダ
        {"header", "\x83w\x83" "b\x83_"},  // ヘッダ
        {"user", "\x83\x86\x81[\x83U"},  // ユーザ
        {"computer", "\x83R\x83\x93\x83s\x83\x85\x81[\x83^"},  // コンピュータ
        {"server", "\x83T\x81[\x83o"},  // サーバ
        {"browser", "\x83u\x83\x89\x83" "E\x83U"},  // ブラウザ
        {"printer", "\x83v\x83\x8a\x83\x93\x83^"},  // プリンタ
        {"filter", "\x83t\x83" "B\x83\x8b\x83^"},  // フィルタ
        {"parameter", "\x83p\x83\x89\x83\x81\x81[\x83^"},  // パラメータ
        {"editor", "\x83G\x83" "f\x83" "B\x83^"},  // エディタ
    };
    const std::string LONG_VOWEL = "\x81[";  // ー
    const std::string& guide = Guide();
    for (const GuideText& word : WORDS)
        for (size_t at = guide.find(word.text); at != std::string::npos;
             at = guide.find(word.text, at + 1))
            EXPECT_EQ(guide.compare(at + word.text.size(), 2, LONG_VOWEL), 0)
                << word.what << " without its long vowel, at byte " << at;
}

// Half-width kana are the boxes' and buttons' own texts, quoted (「...」) where they are shown;
// a heading's own words are full-width.
TEST(GuideTest, HeadingsHaveNoHalfWidthKana)
{
    const std::string& guide = Guide();
    const std::string MARKS[] = {"\x81\xa1", "\x81\x9f"};  // ■ ◆
    for (size_t begin = 0; begin < guide.size();) {
        size_t end = guide.find("\r\n", begin);
        if (end == std::string::npos)
            end = guide.size();
        const std::string line = guide.substr(begin, end - begin);
        const size_t lineStart = begin;
        begin = end + 2;
        if (line.compare(0, 2, MARKS[0]) != 0 && line.compare(0, 2, MARKS[1]) != 0)
            continue;
        int quoted = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            unsigned char byte = static_cast<unsigned char>(line[i]);
            if (IsDBCSLeadByteEx(932, byte)) {
                if (line.compare(i, 2, "\x81u") == 0)  // 「
                    ++quoted;
                else if (line.compare(i, 2, "\x81v") == 0)  // 」
                    --quoted;
                ++i;
            } else if (byte >= 0xa1 && byte <= 0xdf && quoted == 0) {
                ADD_FAILURE() << "a half-width kana of the guide's own in the heading at byte "
                              << lineStart + i;
            }
        }
    }
}

// Where the guide asks for a file in Shift_JIS, its paragraph says what Notepad calls it: 「ANSI」.
TEST(GuideTest, SaysNotepadsNameWhereItAsksForShiftJis)
{
    const GuideText ASKS[] = {
        {"write in", "Shift_JIS \x82\xc5\x8f\x91\x82\xa2\x82\xc4"},  // Shift_JIS で書いて
        {"save as it is", "Shift_JIS \x82\xcc\x82\xdc\x82\xdc\x95\xdb\x91\xb6"},  // Shift_JIS のまま保存
        {"a text file", "Shift_JIS \x82\xcc\x83" "e\x83L\x83X\x83g\x83t\x83@\x83" "C\x83\x8b"},  // Shift_JIS のテキストファイル
    };
    const std::string ANSI = "\x81uANSI\x81v";  // 「ANSI」
    const std::string& guide = Guide();
    int asked = 0;
    for (const GuideText& ask : ASKS)
        for (size_t at = guide.find(ask.text); at != std::string::npos;
             at = guide.find(ask.text, at + 1), ++asked) {
            size_t end = guide.find("\r\n\r\n", at);
            EXPECT_NE(guide.substr(at, end - at).find(ANSI), std::string::npos)
                << ask.what << ", at byte " << at << ", without Notepad's name";
        }
    EXPECT_GE(asked, 3);
    // Saving as: the encoding box of Notepad's dialog, and what to choose in it.
    EXPECT_NE(guide.find("\x81u\x95\xb6\x8e\x9a\x83R\x81[\x83h\x81v\x82\xc5\x81uANSI\x81v"),  // 「文字コード」で「ANSI」
              std::string::npos);
}

// The package's one folder, and how to open the host's folder from its shortcut: Windows 7 and
// later name the button 「ファイルの場所を開く」, Vista 「リンク先を探す」.
TEST(GuideTest, InstallingNamesThePackagesFolderAndTheShortcutsButton)
{
    const std::string FOLDER = std::string("Tolvar-") + TOLVAR_VERSION + " \x83t\x83H\x83\x8b\x83_\x81[";  // フォルダー
    const std::string files = Section("\x83t\x83@\x83" "C\x83\x8b");  // ファイル
    const std::string installing = Section("\x83" "C\x83\x93\x83X\x83g\x81[\x83\x8b");  // インストール
    EXPECT_NE(files.find(FOLDER), std::string::npos);
    EXPECT_NE(installing.find(FOLDER), std::string::npos);
    EXPECT_NE(installing.find("\x81u\x83t\x83@\x83" "C\x83\x8b\x82\xcc\x8f\xea\x8f\x8a\x82\xf0\x8aJ\x82\xad\x81v"  // 「ファイルの場所を開く」
                              "\x81iWindows Vista \x82\xc5\x82\xcd\x81u\x83\x8a\x83\x93\x83N\x90\xe6\x82\xf0\x92T\x82\xb7\x81v\x81j"),  // （Windows Vista では「リンク先を探す」）
              std::string::npos);
}

// The version history names the version that the package and the DLL carry.
TEST(GuideTest, NamesThisVersion)
{
    EXPECT_NE(Guide().find(std::string("Tolvar ") + TOLVAR_VERSION), std::string::npos);
    EXPECT_NE(Guide().find(std::string("  ") + TOLVAR_VERSION + "  "), std::string::npos)
        << "no entry for " << TOLVAR_VERSION << " in the version history";
}

}  // namespace
