// addressbook/AddressSources.cpp: composing the paths, splitting the list, the sources step.
#include "addressbook/AddressSources.h"
#include "addressbook/AddressBookLoader.h"

// Turns a mailbox folder into loaded books: the folder's ini file gives one string, the string is
// cut at semicolons into a list, and each item of the list is loaded into the caller's tree and
// store. The list has to be read first, since the loading step works from it alone. No state is
// kept here between calls.
std::string MailboxIniPath(const std::string& mailboxFolder)
{
    return mailboxFolder + "Mailbox.ini";
}

std::string StandardBookPath(const std::string& mailboxFolder)
{
    return mailboxFolder + PATH_SEPARATOR + "Address";
}

AddressFileList SplitAddressFileValue(const std::string& value)
{
    AddressFileList items;
    std::string::size_type start = 0;
    while (start <= value.size()) {
        std::string::size_type stop = value.find(';', start);
        if (stop == std::string::npos)
            stop = value.size();
        // For "a;;b" the stops are 1, 2 and 4: the empty run at 2 is skipped, leaving a and b.
        if (stop > start)
            items.push_back(value.substr(start, stop - start));
        start = stop + 1;
    }
    return items;
}

bool ReadAddressFileList(const std::string& mailboxFolder, ProfileReader& reader,
                         AddressFileList& files)
{
    std::string value = reader.ReadString(MailboxIniPath(mailboxFolder), "Property", "AddressFile");
    if (value.empty())
        return false;
    AddressFileList items = SplitAddressFileValue(value);
    // Appended, not assigned: items already in files stay in front, and LoadMailboxBooks then
    // loads them too.
    files.insert(files.end(), items.begin(), items.end());
    return true;
}

void LoadAddressBooks(const AddressFileList& files, const MailboxFolderQuery& mailboxFolder,
                      GroupTree& tree, EntryStore& entries, MissingBookReport& report)
{
    for (const std::string& item : files) {
        // Only an item that is exactly the mark counts; one with a blank beside it is taken as a
        // path.
        if (item == STANDARD_BOOK_MARK)
            LoadAddressBook(StandardBookPath(mailboxFolder()), tree, entries, report,
                            STANDARD_BOOK_LABEL);
        else
            LoadAddressBook(item, tree, entries, report, FILE_NAME_LABEL);
    }
}

bool LoadMailboxBooks(const MailboxFolderQuery& mailboxFolder, ProfileReader& reader,
                      AddressFileList& files, GroupTree& tree, EntryStore& entries,
                      MissingBookReport& report, const std::function<void()>& listRead)
{
    if (!ReadAddressFileList(mailboxFolder(), reader, files))
        return false;
    if (listRead)
        listRead();
    LoadAddressBooks(files, mailboxFolder, tree, entries, report);
    return true;
}
