// addressbook/AddressBookLoader.h: loading one address book into a group tree and the entry store.
#pragma once
#include "addressbook/BookText.h"
#include "addressbook/EntryStore.h"
#include "addressbook/GroupTree.h"
#include "addressbook/MissingBookReport.h"
#include <string>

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
// A book that cannot be opened is reported and adds nothing, and so is one too large for the
// process's memory; the content is read whole (ReadBookFile) and loaded by LoadBookBytes.
void LoadAddressBook(const std::string& path, GroupTree& tree, EntryStore& entries,
                     MissingBookReport& report, RootLabelKind labelKind);

// The bytes of a book, in a block that entries lent (ReadBookFile, or CopyBookBytes for a book
// held in memory), loaded as the book at path: the content settled and made Shift_JIS
// (SettleBookText), the root node labelled for path, then a node for each group line and an
// entry for each entry line, the usual entry line left where it lies. BOOK_TOO_LARGE, with
// nothing added and the bytes' block given back, when a conversion needs a block that cannot
// be had.
BookReading LoadBookBytes(BookBytes bytes, const std::string& path, GroupTree& tree,
                          EntryStore& entries, RootLabelKind labelKind);
