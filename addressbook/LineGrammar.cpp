// addressbook/LineGrammar.cpp: the line grammar, one colon at a time.
#include "addressbook/LineGrammar.h"

namespace {

// The keyword that the head spells once its first bytes are read: the head is tested after
// every byte, so only a keyword's own length can match, and "Group" is spelled before any
// 9-byte keyword could be. A keyword holds no colon, so only the head's run before its first
// colon can spell one. Returns the keyword's length, 0 for none.
std::size_t KeywordAt(std::string_view run, int& keyword)
{
    if (run.size() < 5 || (run[0] != 'G' && run[0] != 'E' && run[0] != 'S'))
        return 0;
    if (run.compare(0, 5, "Group") == 0) {
        keyword = LINE_GROUP;
        return 5;
    }
    if (run.size() < 9)
        return 0;
    if (run.compare(0, 9, "End group") == 0) {
        keyword = LINE_END_GROUP;
        return 9;
    }
    if (run.compare(0, 9, "Separator") == 0) {
        keyword = LINE_SEPARATOR;
        return 9;
    }
    return 0;
}

} // namespace

int ClassifyLine(ParsedLine& parsed, std::string_view line)
{
    // Two stores, not a chained assignment: that reads tail back at once, 16 bytes from two
    // 8-byte stores, which the processor cannot forward and stalls on.
    parsed.head = std::string_view();
    parsed.tail = std::string_view();
    // By hand: find_first_not_of tests each byte against the set with a call.
    std::size_t first = 0;
    while (first < line.size() && (line[first] == ' ' || line[first] == '\t'))
        ++first;
    if (first == line.size())
        return 0;
    line.remove_prefix(first);

    int result = 0;
    std::size_t pos = 0;
    if (line.size() > 1 && line[0] == ':' && line[1] != ':') {
        result = LINE_ENTRY;
        pos = 1;
    }
    // The head is a view of the line until a "::" makes it differ from the line's bytes.
    bool unescaped = false;
    for (;;) {
        std::size_t colon = line.find(':', pos);
        std::string_view run = line.substr(pos, colon == std::string_view::npos ? colon : colon - pos);
        if (!unescaped) {
            int keyword = 0;
            if (std::size_t length = KeywordAt(run, keyword)) {
                parsed.head = line.substr(pos, length);
                parsed.tail = line.substr(pos + length);
                return result | keyword;
            }
        }
        if (unescaped) {
            parsed.unescapedHead += run;
            parsed.head = parsed.unescapedHead;
        } else {
            parsed.head = run;
        }
        // A line that ends in the head, or with a colon after it, is no entry (unless it began
        // with the colon mark).
        if (colon == std::string_view::npos || colon + 1 == line.size())
            return result;
        if (line[colon + 1] != ':') {
            parsed.tail = line.substr(colon + 1);
            return LINE_ENTRY;
        }
        if (!unescaped) {
            parsed.unescapedHead.assign(run.data(), run.size());
            unescaped = true;
        }
        parsed.unescapedHead += ':';
        parsed.head = parsed.unescapedHead;
        pos = colon + 2;
    }
}
