// addressbook/AddressBookLoader.cpp: the loader: root node, group stack, entries by group.
#include "addressbook/AddressBookLoader.h"
#include "addressbook/BookFile.h"
#include "addressbook/LineGrammar.h"
#include "addressbook/ShiftJis.h"
#include <vector>

namespace {

const char STANDARD_BOOK_ROOT_LABEL[] = "\x95\x57\x8f\x80\x82\xcc\x83\x41\x83\x68\x83\x8c\x83\x58\x92\xa0";  // 標準のアドレス帳

// Where the file name starts: after the path's last separator, 0 without one.
std::string::size_type FileNameStart(const std::string& path)
{
    std::string::size_type afterSeparator = 0;
#ifdef _WIN32
    for (std::string::size_type i = 0; i < path.size(); ++i) {
        if (IsShiftJisLeadByte(static_cast<unsigned char>(path[i])))
            ++i;
        else if (path[i] == '\\')
            afterSeparator = i + 1;
    }
#else
    std::string::size_type last = path.rfind('/');
    if (last != std::string::npos)
        afterSeparator = last + 1;
#endif
    return afterSeparator;
}

} // namespace

std::string RootLabel(const std::string& path)
{
    return path.substr(FileNameStart(path));
}

bool EndsWithPathSeparator(const std::string& path)
{
    return !path.empty() && FileNameStart(path) == path.size();
}

void LoadAddressBook(const std::string& path, GroupTree& tree, EntryStore& entries,
                     MissingBookReport& report, RootLabelKind labelKind)
{
    BookFile file;
    if (!file.Open(path)) {
        report.ReportMissingBook(path);
        return;
    }
    LoadOpenedBook(file, path, tree, entries, labelKind);
}

namespace {

class BookLoad
{
public:
    BookLoad(GroupTree& tree, EntryStore& entries, GroupItem root)
        : m_tree(tree), m_entries(entries), m_currentGroup(root) {}

    GroupItem CurrentGroup() const { return m_currentGroup; }

    void Classify(std::string_view line)
    {
        switch (ClassifyLine(m_parsed, line)) {
        case LINE_GROUP:
            m_groupStack.push_back(m_currentGroup);
            m_currentGroup = m_tree.InsertNode(m_currentGroup, std::string(m_parsed.tail));
            break;
        case LINE_END_GROUP:
            // An end-of-group line with no open group is ignored.
            if (!m_groupStack.empty()) {
                m_currentGroup = m_groupStack.back();
                m_groupStack.pop_back();
            }
            break;
        case LINE_ENTRY:
            m_entries.Add(m_parsed.head, m_parsed.tail, m_currentGroup);
            break;
        default:
            break;
        }
    }

private:
    GroupTree& m_tree;
    EntryStore& m_entries;
    GroupItem m_currentGroup;
    std::vector<GroupItem> m_groupStack;
    ParsedLine m_parsed;
};

// The lines of the scan pass: the usual entry line goes into the store inline, its counts
// kept once a line of another kind comes; the rest are classified. A file's reads come into
// blocks of its own, so such a line is left in its read, whose block the store then keeps,
// instead of being copied; a line that spans reads is copied. The appender is a member, not a
// local the sink refers to, so that the read's loop keeps its room in registers.
class ScannedLines
{
public:
    ScannedLines(BookFile& file, BookLoad& load, EntryStore& entries)
        : m_file(file), m_load(load), m_entries(entries), m_inPlace(file.ReadsOwned()),
          m_append(entries, load.CurrentGroup(), m_inPlace) {}

    __attribute__((always_inline)) void operator()(std::string_view line, std::size_t colon,
                                                   bool withinRead)
    {
        const bool plain = IsPlainEntryLine(line, colon);
        if (plain && m_inPlace && withinRead) {
            if (m_append.FitsInPlace(line.size(), colon)) {
                // The store holds the read's block before the first entry in it points there.
                if (!m_file.ReadTaken())
                    m_entries.AdoptChunk(m_file.TakeRead());
                m_append.AddInPlace(const_cast<char*>(line.data()), line.size(), colon);
                return;
            }
        } else if (plain && !m_inPlace && m_append.TryAdd(line, colon)) {
            return;
        }
        m_append.Flush();
        if (plain)
            m_entries.AddSplit(line, colon, m_load.CurrentGroup());
        else
            m_load.Classify(line);
        m_append.Resume(m_load.CurrentGroup());
    }

private:
    BookFile& m_file;
    BookLoad& m_load;
    EntryStore& m_entries;
    const bool m_inPlace;
    EntryStore::SplitAppender m_append;
};

} // namespace

void LoadOpenedBook(BookFile& file, const std::string& path, GroupTree& tree,
                    EntryStore& entries, RootLabelKind labelKind, LoadPass pass)
{
    BookLoad load(tree, entries, tree.InsertNode(
        nullptr, labelKind == FILE_NAME_LABEL ? RootLabel(path) : STANDARD_BOOK_ROOT_LABEL));
    std::string_view line;
    if (pass == PLAIN_PASS) {
        while (file.ReadLine(line))
            load.Classify(line);
        return;
    }
    ScannedLines lines(file, load, entries);
    file.ReadEveryLine(lines);
}
