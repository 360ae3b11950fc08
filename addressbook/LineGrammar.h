// addressbook/LineGrammar.h: what one address book line means.
#pragma once
#include <string>

// Result flags of ClassifyLine. Only 0, LINE_GROUP, LINE_END_GROUP, LINE_SEPARATOR and
// LINE_ENTRY occur: an entry line carries all three bits.
const int LINE_GROUP = 1;
const int LINE_END_GROUP = 2;
const int LINE_SEPARATOR = 4;
const int LINE_ENTRY = 7;

// States of the byte machine that reads a line.
enum LineState { READ_HEAD, READ_TAIL, AFTER_COLON };

struct ParsedLine
{
    std::string head;   // a keyword, or the display name
    std::string tail;   // a group label, or the mail address
};

// Classifies one line (without its line break) and splits it into parsed.head and parsed.tail,
// which are emptied first. The line's leading blanks and tabs are removed in place.
int ClassifyLine(ParsedLine& parsed, std::string& line);
