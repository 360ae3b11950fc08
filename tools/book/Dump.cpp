// tools/book/Dump.cpp: the machine form of a loaded mailbox.
#include "tools/book/LoadedMailbox.h"

// Writes a loaded mailbox as TAB-separated records, one a line: missing books, then nodes by
// ascending id, then entries. Paths, labels, names and addresses go through EscapeField, so a TAB
// or LF inside one cannot split a field or record. Numbers are written as they are.
std::string EscapeField(std::string_view bytes)
{
    static const char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // Where char is signed, a byte such as 0x83 would be negative and pass the < 0x20 test
        // below.
        unsigned char byte = static_cast<unsigned char>(c);
        switch (byte) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                out += "\\x";
                // High digit first: 0x1b gives "\x1b".
                out += HEX[byte >> 4];
                out += HEX[byte & 0xf];
            } else {
                out += c;
            }
        }
    }
    return out;
}

std::string DumpText(const LoadedMailbox& loaded)
{
    if (!loaded.haveList)
        return "no-address-file-list\n";
    std::string out;
    for (const std::string& path : loaded.missing.paths)
        out += "missing\t" + EscapeField(path) + '\n';
    // Ids start at 1, so the last one equals NodeCount().
    for (std::size_t id = 1; id <= loaded.tree.NodeCount(); ++id) {
        const GroupModel::Node& node = loaded.tree.NodeAt(id);
        out += "node\t" + std::to_string(id) + '\t' + std::to_string(node.parent) + '\t' +
               EscapeField(node.label) + '\n';
    }
    for (EntryView entry : loaded.entries) {
        out += "entry\t" + std::to_string(GroupModel::IdOf(entry.group)) + '\t' +
               EscapeField(entry.name) + '\t' + EscapeField(entry.address) + '\n';
    }
    return out;
}
