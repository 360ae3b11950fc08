// addressbook/GroupModel.h: the in-memory model of the loader's outputs for the tools and
// tests: the group tree as data, and the list of books that could not be opened.
#pragma once
#include "addressbook/GroupTree.h"
#include "addressbook/MissingBookReport.h"
#include <cstddef>
#include <string>
#include <vector>

// The group tree held in memory, for the tools and tests (the dialog's is its tree view).
// Node ids are 1, 2, 3 ... in creation order; the handle of node id is id itself, so
// handles stay stable however many nodes follow.
class GroupModel : public GroupTree
{
public:
    struct Node
    {
        std::size_t parent;             // 0 for a root node
        std::string label;
        std::vector<std::size_t> children;
    };

    GroupItem InsertNode(GroupItem parent, const std::string& label) override;

    static std::size_t IdOf(GroupItem item) { return reinterpret_cast<std::size_t>(item); }
    static GroupItem ItemOf(std::size_t id) { return reinterpret_cast<GroupItem>(id); }

    std::size_t NodeCount() const { return m_nodes.size(); }
    const Node& NodeAt(std::size_t id) const { return m_nodes[id - 1]; }
    const std::vector<std::size_t>& Roots() const { return m_roots; }
    GroupItem Parent(GroupItem item) const { return ItemOf(NodeAt(IdOf(item)).parent); }

private:
    std::vector<Node> m_nodes;
    std::vector<std::size_t> m_roots;
};

// The missing books held in memory, for the tools and tests (the dialog tells the user):
// every path reported, in report order, and those too large for memory.
struct MissingBookList : MissingBookReport
{
    void ReportMissingBook(const std::string& path) override { paths.push_back(path); }
    void ReportBookTooLarge(const std::string& path) override { tooLarge.push_back(path); }

    std::vector<std::string> paths;
    std::vector<std::string> tooLarge;
};
