// tests/unit/LoadReference.h: the loader's rules applied plainly, a line at a time, to a book's
// bytes: what the loader must give for them. The loader's tests and its fuzz target hold it
// to this.
#pragma once
#include "addressbook/EntryStore.h"
#include "addressbook/GroupModel.h"
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct ReferenceNode
{
    std::size_t parent;         // 0 for the root
    std::string label;
};

struct ReferenceEntry
{
    std::size_t group;          // the node's number
    std::string name;
    std::string address;
};

// Nodes numbered from 1 in the order they are made, as a GroupModel that held nothing before
// the book numbers them: the root first.
struct ReferenceBook
{
    std::vector<ReferenceNode> nodes;
    std::vector<ReferenceEntry> entries;
};

// bytes as Shift_JIS by the plain rules, decoded a character at a time and looked up in the
// generated table, with none of the loader's code: converted when they start with a byte
// order mark (the content to a 0x1A, or to U+001A in UTF-16), or when, without one, their
// content up to any 0x1A is well-formed UTF-8 all through, holds a character of three bytes or
// more and, when it reads as code page 932 too, holds fewer uncommon characters (the generated
// ranges) as UTF-8; else as they are.
std::string ReferenceShiftJis(std::string_view bytes);

// The lines of bytes by the text-mode rules, found one byte at a time: content up to the
// first 0x1A, CR LF as LF, a lone CR kept, the last line without a break counted.
std::vector<std::string> ReferenceLines(std::string_view bytes);

// The book of bytes with its root labelled rootLabel: each line classified (ClassifyLine), the
// group stack kept, and each entry inserted after the last earlier entry of its group, found
// by a scan from the end.
ReferenceBook LoadReference(std::string_view bytes, const std::string& rootLabel);

// Empty when tree and store, which held nothing before the book was loaded into them, hold
// what reference does: the same nodes, the same entries in the same order, each node's run
// (GroupRun) exactly its entries; otherwise the first difference, in words.
std::string DifferenceFromReference(const GroupModel& tree, const EntryStore& store,
                                    const ReferenceBook& reference);
