// addressbook/AddressSources.h: where the books are: Mailbox.ini, its AddressFile list and
// the standard book, and the sequence that loads every listed book.
#pragma once
#include "addressbook/AddressBookTypes.h"
#include "addressbook/EntryStore.h"
#include "addressbook/GroupTree.h"
#include "addressbook/MissingBookReport.h"
#include "addressbook/ProfileReader.h"
#include <functional>
#include <string>

// Asks the host for its mailbox folder: a string ending with a separator, copied at once.
typedef std::function<std::string()> MailboxFolderQuery;

// The mailbox folder string ends with a separator: file names are appended directly.
std::string MailboxIniPath(const std::string& mailboxFolder);
// The folder string, a separator and "Address": two separators in a row, used as composed.
std::string StandardBookPath(const std::string& mailboxFolder);

// The non-empty runs between ";" bytes, in order; blanks and quotes stay part of an item.
AddressFileList SplitAddressFileValue(const std::string& value);

// Reads Property/AddressFile of the folder's Mailbox.ini into files. False when the value is
// missing or empty (files stays empty); true otherwise, even for a value of ";" bytes only.
bool ReadAddressFileList(const std::string& mailboxFolder, ProfileReader& reader,
                         AddressFileList& files);

// Loads every listed book in order, asking for the mailbox folder again for each "*".
// A book that cannot be opened is reported and the rest are still loaded.
void LoadAddressBooks(const AddressFileList& files, const MailboxFolderQuery& mailboxFolder,
                      GroupTree& tree, EntryStore& entries, MissingBookReport& report);

// What the dialog's initialisation loads, and the inspector with it: the list from the
// folder's Mailbox.ini into files, then every listed book. False, with nothing loaded and
// listRead not called, when Mailbox.ini gives no list. listRead runs between the two, before
// the first book is opened.
bool LoadMailboxBooks(const MailboxFolderQuery& mailboxFolder, ProfileReader& reader,
                      AddressFileList& files, GroupTree& tree, EntryStore& entries,
                      MissingBookReport& report, const std::function<void()>& listRead);
