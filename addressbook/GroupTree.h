// addressbook/GroupTree.h: where the loader puts groups (a tree view, or an in-memory tree),
// and where it reports a book that cannot be opened.
#pragma once
#include "addressbook/AddressBook.h"
#include <string>

class GroupTree
{
public:
    virtual ~GroupTree() = default;
    // Adds a node as the last child of parent (null: the last root node) and returns its
    // handle, which stays valid as long as the tree.
    virtual GroupItem InsertNode(GroupItem parent, const std::string& label) = 0;
    // Gives the tree its picture list; called once for every book that opens.
    virtual void AttachImageList() = 0;
};

// A message box as the platform shows it: text, caption and the MB_ style bits.
struct BookMessage
{
    std::string text;
    std::string caption;
    unsigned style = 0;
};

class MissingBookReport
{
public:
    virtual ~MissingBookReport() = default;
    // The dialog shows the message and ends itself with -1; tools record the path.
    virtual void ReportMissingBook(const std::string& path, const BookMessage& message) = 0;
};
