// tools/book/Mailbox.cpp: the folder string and the load, done by the core as the dialog does.
#include "tools/book/LoadedMailbox.h"
#include "addressbook/AddressBookLoader.h"
#include "addressbook/AddressSources.h"
#ifdef _WIN32
#include "addressbook/win32/ProfileReaderWin32.h"
// Loads a mailbox by settling its folder string first, then letting LoadMailboxBooks fill the rest
// of the LoadedMailbox. The reader type is picked here at compile time, which keeps LoadMailbox
// free of platform branches.
typedef Win32ProfileReader PlatformProfileReader;
#else
typedef NativeProfileReader PlatformProfileReader;
#endif

std::string MailboxFolderString(const std::string& mailboxDir)
{
    bool endsWithSeparator = EndsWithPathSeparator(mailboxDir);
#ifdef _WIN32
    // back() is undefined on an empty string, hence the test before it.
    endsWithSeparator = endsWithSeparator || (!mailboxDir.empty() && mailboxDir.back() == '/');
#endif
    return endsWithSeparator ? mailboxDir : mailboxDir + PATH_SEPARATOR;
}

std::string BookPath(const std::string& folder, const std::string& item)
{
    // An item other than the mark is not joined to the folder.
    return item == STANDARD_BOOK_MARK ? StandardBookPath(folder) : item;
}

void LoadMailbox(const std::string& mailboxDir, LoadedMailbox& loaded)
{
    // Set before the load, because the lambda below reads loaded.folder when it is called.
    loaded.folder = MailboxFolderString(mailboxDir);
    PlatformProfileReader reader;
    loaded.haveList = LoadMailboxBooks([&loaded] { return loaded.folder; }, reader, loaded.files,
                                       loaded.tree, loaded.entries, loaded.missing, nullptr);
}
