// addressbook/AddressBookLoader.cpp: the loader: root node, group stack, entries by group.
#include "addressbook/AddressBookLoader.h"
#include "addressbook/BookFile.h"
#include "addressbook/LineGrammar.h"
#include <vector>

namespace {

const char STANDARD_BOOK_LABEL[] = "\x95\x57\x8f\x80\x82\xcc\x83\x41\x83\x68\x83\x8c\x83\x58\x92\xa0";  // 標準のアドレス帳
const char NOT_FOUND_SUFFIX[] =
    "\x82\xaa\x8f\x8a\x92\xe8\x82\xcc\x88\xca\x92\x75\x82\xc9\x8c\xa9\x82\xc2\x82\xa9\x82\xe8"
    "\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\xa1";  // が所定の位置に見つかりませんでした｡
const char PLUGIN_ERROR_CAPTION[] = "\x83\x76\x83\x89\x83\x4f\x83\x43\x83\x93\x83\x47\x83\x89\x81\x5b";  // プラグインエラー
const unsigned STYLE_ICON_ERROR = 0x10;  // MB_ICONERROR, MB_OK

#ifdef _WIN32
bool IsLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}
#endif

} // namespace

std::string RootLabel(const std::string& path)
{
    std::string::size_type afterSeparator = 0;
#ifdef _WIN32
    for (std::string::size_type i = 0; i < path.size(); ++i) {
        if (IsLeadByte(static_cast<unsigned char>(path[i])))
            ++i;
        else if (path[i] == '\\')
            afterSeparator = i + 1;
    }
#else
    std::string::size_type last = path.rfind('/');
    if (last != std::string::npos)
        afterSeparator = last + 1;
#endif
    return path.substr(afterSeparator);
}

BookMessage MissingBookMessage(const std::string& path)
{
    return BookMessage{path + NOT_FOUND_SUFFIX, PLUGIN_ERROR_CAPTION, STYLE_ICON_ERROR};
}

void LoadAddressBook(const std::string& path, GroupTree& tree, EntryStore& entries,
                     MissingBookReport& report, int useFileName)
{
    BookFile file;
    if (!file.Open(path)) {
        report.ReportMissingBook(path, MissingBookMessage(path));
        return;
    }

    GroupItem currentGroup =
        tree.InsertNode(nullptr, useFileName == 1 ? RootLabel(path) : STANDARD_BOOK_LABEL);
    std::vector<GroupItem> groupStack;
    tree.AttachImageList();

    ParsedLine parsed;
    std::string line;
    while (file.ReadLine(line)) {
        switch (ClassifyLine(parsed, line)) {
        case LINE_GROUP:
            groupStack.push_back(currentGroup);
            currentGroup = tree.InsertNode(currentGroup, parsed.tail);
            break;
        case LINE_END_GROUP:
            // An end-of-group line with no open group is ignored.
            if (!groupStack.empty()) {
                currentGroup = groupStack.back();
                groupStack.pop_back();
            }
            break;
        case LINE_ENTRY:
            entries.Add(AddressEntry{parsed.head, parsed.tail, currentGroup});
            break;
        default:
            break;
        }
    }
}
