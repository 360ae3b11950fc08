// addressbook/LineGrammar.h: what one address book line means.
#pragma once
#include <string>
#include <string_view>

// Result flags of ClassifyLine. Only 0, LINE_GROUP, LINE_END_GROUP, LINE_SEPARATOR and
// LINE_ENTRY occur: an entry line carries all three bits.
const int LINE_GROUP = 1;
const int LINE_END_GROUP = 2;
const int LINE_SEPARATOR = 4;
const int LINE_ENTRY = 7;

struct ParsedLine
{
    std::string_view head;  // a keyword, or the display name
    std::string_view tail;  // a group label, or the mail address
    // The name's bytes when a "::" in it stands for one colon, which head then views; kept
    // between lines so that such names do not allocate each time.
    std::string unescapedHead;
};

// Classifies one line (without its line break) and splits it into parsed.head and parsed.tail,
// which view the line after its leading blanks and tabs (or parsed.unescapedHead) until the
// next ClassifyLine with the same parsed; both are empty for an empty or blank line.
//
// The line is read as a byte machine would read it: the head runs to a colon; "::" is one
// literal colon in it; a colon followed by another byte ends an entry's name, and the rest is
// the address; a colon at the very start is dropped and makes the line an entry; the head is
// a keyword (Group, End group, Separator) as soon as it is spelled whole, and the rest of the
// line, as it stands, is the tail.
int ClassifyLine(ParsedLine& parsed, std::string_view line);

// Whether ClassifyLine would make line an entry whose name is the bytes before colon, the
// line's first colon (npos for none), and whose address is all the bytes after it, so that the
// loader can take both from the line without the machine: the name begins with no blank, tab
// or keyword's first letter, is not empty, and the address is not empty and begins with no
// second colon (a "::").
inline bool IsPlainEntryLine(std::string_view line, std::size_t colon)
{
    // colon from 1 to size - 2: npos is past size - 1, which wraps to npos for an empty line.
    if (colon == 0 || colon >= line.size() - 1 || line[colon + 1] == ':')
        return false;
    switch (line[0]) {
    case ' ':
    case '\t':
    case 'G':
    case 'E':
    case 'S':
        return false;
    default:
        return true;
    }
}
