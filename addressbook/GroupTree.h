// addressbook/GroupTree.h: where the loader puts groups (a tree view, or an in-memory tree).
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
