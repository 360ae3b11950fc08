// addressbook/AddressSources.h: where the books are: Mailbox.ini, its AddressFile list and
// the standard book, and the step that loads every listed book.
#pragma once
#include "addressbook/AddressBook.h"
#include "addressbook/EntryStore.h"
#include "addressbook/GroupTree.h"
#include "addressbook/ProfileReader.h"
#include <functional>
#include <string>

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
void LoadAddressBooks(const AddressFileList& files,
                      const std::function<std::string()>& mailboxFolder, GroupTree& tree,
                      EntryStore& entries, MissingBookReport& report);
