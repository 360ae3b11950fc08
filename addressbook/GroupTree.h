// addressbook/GroupTree.h: where the loader puts groups (a tree view, or an in-memory tree),
// and where it reports a book that cannot be opened.
#pragma once
#include "addressbook/AddressBookTypes.h"
#include <string>

class GroupTree
{
public:
    virtual ~GroupTree() = default;
    // Adds a node as the last child of parent (null: the last root node) and returns its
    // handle, which stays valid as long as the tree.
    virtual GroupItem InsertNode(GroupItem parent, const std::string& label) = 0;
};

class MissingBookReport
{
public:
    virtual ~MissingBookReport() = default;
    // path as it was to be opened. The dialog tells the user and ends itself with -1; tools
    // record the path.
    virtual void ReportMissingBook(const std::string& path) = 0;
};
