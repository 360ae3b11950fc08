// tests/unit/LoadReference.cpp: the plain per-line load, and the comparison with it.
#include "tests/unit/LoadReference.h"
#include "addressbook/LineGrammar.h"
#include "addressbook/UnicodeText.h"

std::string ReferenceShiftJis(std::string_view bytes)
{
    std::size_t markLength = 0;
    BookEncoding encoding = EncodingOfMark(bytes, markLength);
    std::string_view in = bytes.substr(markLength);
    std::string converted(2 * in.size() + 2, '\0');
    ShiftJisConversion conversion(encoding == BOOK_SHIFT_JIS ? BOOK_UTF8 : encoding);
    converted.resize(conversion.Convert(in, &converted[0], converted.size(), true));
    return encoding != BOOK_SHIFT_JIS || conversion.IsUtf8Book() ? converted : std::string(bytes);
}

std::vector<std::string> ReferenceLines(std::string_view bytes)
{
    const std::string_view content = bytes.substr(0, bytes.find('\x1a'));
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < content.size(); ++i) {
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
            continue;
        if (content[i] == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += content[i];
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

ReferenceBook LoadReference(std::string_view bytes, const std::string& rootLabel)
{
    ReferenceBook book;
    book.nodes.push_back(ReferenceNode{0, rootLabel});
    std::size_t current = 1;
    std::vector<std::size_t> stack;
    ParsedLine parsed;
    for (const std::string& line : ReferenceLines(bytes)) {
        switch (ClassifyLine(parsed, line)) {
        case LINE_GROUP:
            stack.push_back(current);
            book.nodes.push_back(ReferenceNode{current, std::string(parsed.tail)});
            current = book.nodes.size();
            break;
        case LINE_END_GROUP:
            if (!stack.empty()) {
                current = stack.back();
                stack.pop_back();
            }
            break;
        case LINE_ENTRY: {
            std::size_t at = book.entries.size();
            while (at > 0 && book.entries[at - 1].group != current)
                --at;
            if (at == 0)
                at = book.entries.size();
            book.entries.insert(book.entries.begin() + std::ptrdiff_t(at),
                                ReferenceEntry{current, std::string(parsed.head), std::string(parsed.tail)});
            break;
        }
        }
    }
    return book;
}

namespace {

std::string Quoted(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

} // namespace

std::string DifferenceFromReference(const GroupModel& tree, const EntryStore& store,
                                    const ReferenceBook& reference)
{
    if (tree.NodeCount() != reference.nodes.size())
        return std::to_string(tree.NodeCount()) + " nodes, the reference " +
               std::to_string(reference.nodes.size());
    for (std::size_t id = 1; id <= reference.nodes.size(); ++id) {
        const GroupModel::Node& node = tree.NodeAt(id);
        const ReferenceNode& expected = reference.nodes[id - 1];
        if (node.parent != expected.parent || node.label != expected.label)
            return "node " + std::to_string(id) + ": " + Quoted(node.label) + " under " +
                   std::to_string(node.parent) + ", the reference " + Quoted(expected.label) +
                   " under " + std::to_string(expected.parent);
    }
    if (store.size() != reference.entries.size())
        return std::to_string(store.size()) + " entries, the reference " +
               std::to_string(reference.entries.size());
    std::size_t index = 0;
    for (EntryView entry : store) {
        const ReferenceEntry& expected = reference.entries[index];
        if (GroupModel::IdOf(entry.group) != expected.group || entry.name != expected.name ||
            entry.address != expected.address)
            return "entry " + std::to_string(index) + ": " + Quoted(entry.name) + " " +
                   Quoted(entry.address) + " in node " + std::to_string(GroupModel::IdOf(entry.group)) +
                   ", the reference " + Quoted(expected.name) + " " + Quoted(expected.address) +
                   " in node " + std::to_string(expected.group);
        ++index;
    }
    // The reference's runs: where each node's entries begin, and how many there are.
    std::vector<EntryStore::Run> runs(reference.nodes.size() + 1, EntryStore::Run{0, 0});
    for (std::size_t i = 0; i < reference.entries.size(); ++i) {
        EntryStore::Run& run = runs[reference.entries[i].group];
        if (run.count == 0)
            run.first = i;
        ++run.count;
    }
    for (std::size_t id = 1; id <= reference.nodes.size(); ++id) {
        const EntryStore::Run run = store.GroupRun(GroupModel::ItemOf(id));
        if (run.first != runs[id].first || run.count != runs[id].count)
            return "node " + std::to_string(id) + ": the run " + std::to_string(run.first) + "+" +
                   std::to_string(run.count) + ", the reference " + std::to_string(runs[id].first) +
                   "+" + std::to_string(runs[id].count);
    }
    return std::string();
}
