// addressbook/AddressBookLoader.cpp: the loader: root node, group stack, entries by group.
#include "addressbook/AddressBookLoader.h"
#include "addressbook/LineGrammar.h"
#include "addressbook/ShiftJis.h"
#include "addressbook/SplitAppender.h"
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

// The usual entry line is stored where it lies in the book's block (SplitAppender::AddInPlace),
// its counts kept once a line of another kind comes; one with a text of 128 bytes or more is
// copied; the other lines are classified. The appender is a member, not a local the sink
// refers to, so that the lines' loop keeps its room in registers.
class BookLines
{
public:
    BookLines(BookLoad& load, EntryStore& entries)
        : m_load(load), m_entries(entries), m_append(entries, load.CurrentGroup()) {}

    // Whether a line was left where it is.
    bool Kept() const { return m_kept; }

    __attribute__((always_inline)) void operator()(char* line, std::size_t size, std::size_t colon)
    {
        const std::string_view text(line, size);
        const bool plain = IsPlainEntryLine(text, colon);
        if (plain && m_append.AddInPlace(line, size, colon)) {
            m_kept = true;
            return;
        }
        m_append.Flush();
        if (plain)
            m_entries.AddSplit(text, colon, m_load.CurrentGroup());
        else
            m_load.Classify(text);
        m_append.Resume(m_load.CurrentGroup());
    }

private:
    BookLoad& m_load;
    EntryStore& m_entries;
    EntryStore::SplitAppender m_append;
    bool m_kept = false;
};

} // namespace

BookReading LoadBookBytes(BookBytes bytes, const std::string& path, GroupTree& tree,
                          EntryStore& entries, RootLabelKind labelKind)
{
    BookText settled;
    if (SettleBookText(bytes, entries, settled) != BOOK_READ) {
        entries.GiveBack(bytes.data - 1);
        return BOOK_TOO_LARGE;
    }
    BookLoad load(tree, entries, tree.InsertNode(
        nullptr, labelKind == FILE_NAME_LABEL ? RootLabel(path) : STANDARD_BOOK_ROOT_LABEL));
    bool kept;
    {
        BookLines lines(load, entries);
        ForEachLine(settled.content, lines);
        kept = lines.Kept();
    }
    // A block in which no entry lies is not kept for as long as the store.
    if (!kept)
        entries.GiveBack(settled.content.data - 1);
    return BOOK_READ;
}

void LoadAddressBook(const std::string& path, GroupTree& tree, EntryStore& entries,
                     MissingBookReport& report, RootLabelKind labelKind)
{
    BookBytes bytes;
    BookReading reading = ReadBookFile(path, entries, bytes);
    if (reading == BOOK_READ)
        reading = LoadBookBytes(bytes, path, tree, entries, labelKind);
    if (reading == BOOK_MISSING)
        report.ReportMissingBook(path);
    else if (reading == BOOK_TOO_LARGE)
        report.ReportBookTooLarge(path);
}
