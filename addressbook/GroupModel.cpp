// addressbook/GroupModel.cpp: node creation for the in-memory group tree.
#include "addressbook/GroupModel.h"

// Stores each link twice: in the node itself and in its parent's children or the roots.
GroupItem GroupModel::InsertNode(GroupItem parent, const std::string& label)
{
    std::size_t parentId = IdOf(parent);
    m_nodes.push_back(Node{parentId, label, {}});
    // Counted after the push, so the first id is 1 and 0 stays free.
    std::size_t id = m_nodes.size();
    if (parentId == 0)
        m_roots.push_back(id);
    else
        m_nodes[parentId - 1].children.push_back(id);
    return ItemOf(id);
}
