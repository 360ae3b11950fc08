// tools/book/Show.cpp: the readable form: the trees the core loaded, and the warnings of a
// second, per-line reading of each book that says why the tree looks as it does.
#include "tools/book/LoadedMailbox.h"
#include "addressbook/BookText.h"
#include "addressbook/LineGrammar.h"
#include <map>

namespace {

// Control bytes escaped as in the machine form; "\" stays, so Windows paths read plainly.
std::string Visible(std::string_view bytes)
{
    std::string out;
    for (char c : bytes) {
        if (c == '\\')
            out += c;
        else
            out += EscapeField(std::string_view(&c, 1));
    }
    return out;
}

std::string Quoted(std::string_view bytes)
{
    return '"' + Visible(bytes) + '"';
}

const char* KeywordName(int kind)
{
    switch (kind) {
    case LINE_GROUP: return "Group";
    case LINE_END_GROUP: return "End group";
    default: return "Separator";
    }
}

// What a book without a Shift_JIS reading was read as.
const char* EncodingName(BookEncoding encoding)
{
    switch (encoding) {
    case BOOK_UTF8: return "UTF-8";
    case BOOK_UTF16LE: return "UTF-16 (little end first)";
    case BOOK_UTF16BE: return "UTF-16 (big end first)";
    default: return "Shift_JIS";
    }
}

const char SUBSTITUTE[] = "\x81\x48";   // ？

struct BookLines
{
    bool opened = false;
    BookEncoding encoding = BOOK_SHIFT_JIS;
    std::vector<std::string> warnings;
};

// Reads the book as the loader does and notes what a reader of the file would not expect.
BookLines ReadBookLines(const std::string& path)
{
    BookLines book;
    EntryStore blocks;              // lends the book's block, as the loader's store does
    BookBytes bytes;
    BookText text;
    book.opened = ReadBookFile(path, blocks, bytes) == BOOK_READ && SettleBookText(bytes, blocks, text) == BOOK_READ;
    if (!book.opened)
        return book;

    struct OpenGroup { std::string label; std::size_t line; };
    std::vector<OpenGroup> open;
    ParsedLine parsed;
    std::size_t number = 0;
    std::size_t substitutes = 0;    // of the conversion's, told so far
    ForEachLine(text.content, [&](const char* bytes, std::size_t size, std::size_t) {
        const std::string_view line(bytes, size);
        ++number;
        const std::string at = "line " + std::to_string(number) + ": ";
        const std::vector<std::size_t>& substituted = text.substitutedLines;
        if (substitutes < substituted.size() && substituted[substitutes] == number) {
            book.warnings.push_back(at + "a character that Shift_JIS lacks, or an ill-formed byte, shown as " +
                                    SUBSTITUTE + ": " + Quoted(line));
            ++substitutes;
        }
        int kind = ClassifyLine(parsed, line);
        bool colon = line.find(':') != std::string::npos;
        switch (kind) {
        case LINE_GROUP:
            open.push_back(OpenGroup{std::string(parsed.tail), number});
            break;
        case LINE_END_GROUP:
            if (open.empty())
                book.warnings.push_back(at + "\"End group\" with no open group is ignored");
            else
                open.pop_back();
            break;
        case 0:
            if (colon)
                book.warnings.push_back(at + "a line with a colon that is no entry is ignored: " +
                                        Quoted(line));
            break;
        }
        // 'Grouping:addr' opens the group "ing:addr": a name cannot begin with a keyword. A
        // keyword followed by a blank ('Group Sales: East') is meant as one.
        bool runsOn = !parsed.tail.empty() && parsed.tail[0] != ' ' && parsed.tail[0] != '\t';
        if ((kind == LINE_GROUP || kind == LINE_END_GROUP || kind == LINE_SEPARATOR) && colon &&
            runsOn) {
            std::string what = kind == LINE_GROUP ? "opens the group " + Quoted(parsed.tail)
                                                  : std::string("is read as ") + KeywordName(kind);
            book.warnings.push_back(at + Quoted(line) + " " + what + ", not an entry");
        }
    });
    book.encoding = text.encoding;
    for (const OpenGroup& group : open) {
        book.warnings.push_back("line " + std::to_string(group.line) + ": the group " +
                                Quoted(group.label) +
                                " is still open at the end of the file (closed there)");
    }
    return book;
}

class TreeWriter
{
public:
    explicit TreeWriter(const LoadedMailbox& loaded) : m_tree(loaded.tree), m_entries(loaded.entries) {}

    // A node's own entries in store order, then its groups.
    void Write(std::size_t id, int depth, std::string& out, std::size_t& groups) const
    {
        const std::string indent(std::size_t(depth) * 4, ' ');
        out += indent + Quoted(m_tree.NodeAt(id).label) + '\n';
        EntryStore::Run run = m_entries.GroupRun(GroupModel::ItemOf(id));
        for (std::size_t index = run.first; index < run.first + run.count; ++index) {
            EntryView entry = m_entries[index];
            out += indent + "    " + Visible(entry.name) + " <" + Visible(entry.address) + ">\n";
        }
        for (std::size_t child : m_tree.NodeAt(id).children) {
            ++groups;
            Write(child, depth + 1, out, groups);
        }
    }

private:
    const GroupModel& m_tree;
    const EntryStore& m_entries;
};

} // namespace

std::string ShowText(const LoadedMailbox& loaded)
{
    if (!loaded.haveList) {
        return "no AddressFile list in " + Visible(loaded.folder) +
               "Mailbox.ini: the dialog opens with an empty tree\n";
    }
    std::string out;
    TreeWriter writer(loaded);
    const std::vector<std::size_t>& roots = loaded.tree.Roots();
    std::size_t nextRoot = 0, groups = 0, warnings = 0;
    for (const std::string& item : loaded.files) {
        const std::string path = BookPath(loaded.folder, item);
        BookLines book = ReadBookLines(path);
        out += "book " + Visible(path);
        if (!book.opened || nextRoot == roots.size()) {
            out += ": cannot be opened; the dialog reports it and closes without being shown\n";
            ++warnings;
            continue;
        }
        out += '\n';
        if (book.encoding != BOOK_SHIFT_JIS)
            out += std::string("    read as ") + EncodingName(book.encoding) + ", shown in Shift_JIS\n";
        writer.Write(roots[nextRoot++], 1, out, groups);
        for (const std::string& warning : book.warnings)
            out += "    warning: " + warning + '\n';
        warnings += book.warnings.size();
    }
    out += "books: " + std::to_string(nextRoot) + ", groups: " + std::to_string(groups) +
           ", entries: " + std::to_string(loaded.entries.size()) +
           ", warnings: " + std::to_string(warnings) + '\n';
    return out;
}
