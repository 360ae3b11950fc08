// addressbook/AddressBookLoader.h: loading one address book into a group tree and the entry store.
#pragma once
#include "addressbook/EntryStore.h"
#include "addressbook/GroupTree.h"
#include <string>

// The label of a book's root node: the file name after the path's last separator (the
// whole path without one). On Windows the separator is a "\" that is not the second byte
// of a Shift_JIS character, so 'D:\books\ソフト.txt' gives 'ソフト.txt'.
std::string RootLabel(const std::string& path);

// The text of the box that reports a book that cannot be opened.
BookMessage MissingBookMessage(const std::string& path);

// Adds the book's root node (labelled with its file name when useFileName is 1, else as the
// standard book), a node for each group line, and an entry for each entry line. A book that
// cannot be opened is reported and adds nothing.
void LoadAddressBook(const std::string& path, GroupTree& tree, EntryStore& entries,
                     MissingBookReport& report, int useFileName);
