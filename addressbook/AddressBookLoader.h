// addressbook/AddressBookLoader.h: loading one address book into a group tree and the entry store.
#pragma once
#include "addressbook/EntryStore.h"
#include "addressbook/GroupTree.h"
#include "addressbook/MissingBookReport.h"
#include <string>

class BookFile;

// How a book's root node is labelled.
enum RootLabelKind
{
    STANDARD_BOOK_LABEL = 0,    // "標準のアドレス帳", whatever the path
    FILE_NAME_LABEL = 1,        // the file name taken from the path (RootLabel)
};

// The label of a book's root node: the file name after the path's last separator (the
// whole path without one). On Windows the separator is a "\" that is not the second byte
// of a Shift_JIS character, so 'D:\books\ソフト.txt' gives 'ソフト.txt'.
std::string RootLabel(const std::string& path);
// Whether the path ends with a separator by the same rule: 'D:\ソ' (ソ is 0x83 0x5C) does not.
bool EndsWithPathSeparator(const std::string& path);

// Adds the book's root node, a node for each group line, and an entry for each entry line.
// A book that cannot be opened is reported and adds nothing.
void LoadAddressBook(const std::string& path, GroupTree& tree, EntryStore& entries,
                     MissingBookReport& report, RootLabelKind labelKind);

// The lines of a book already open (BookFile::Open, or OpenMemory for a book held in memory),
// loaded as LoadAddressBook loads those of the file at path: the root node labelled for path,
// then a node for each group line and an entry for each entry line. The file's reads come
// into blocks entries lends, where the usual entry line is left.
void LoadOpenedBook(BookFile& file, const std::string& path, GroupTree& tree,
                    EntryStore& entries, RootLabelKind labelKind);
