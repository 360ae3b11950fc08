// addressbook/LineGrammar.cpp: the line grammar as a byte-by-byte state machine.
#include "addressbook/LineGrammar.h"

namespace {

// The keyword test: the whole head, compared byte for byte, first match wins. Only heads of
// a keyword's length can match, which keeps the test off the bytes of every longer name.
int KeywordOf(const std::string& head)
{
    if (head.size() != 5 && head.size() != 9)
        return 0;
    if (head == "Group")
        return LINE_GROUP;
    if (head == "End group")
        return LINE_END_GROUP;
    if (head == "Separator")
        return LINE_SEPARATOR;
    return 0;
}

} // namespace

int ClassifyLine(ParsedLine& parsed, std::string& line)
{
    parsed.head.clear();
    parsed.tail.clear();
    int result = 0;

    std::string::size_type first = line.find_first_not_of(" \t");
    line.erase(0, first);
    if (line.empty())
        return 0;

    LineState state = READ_HEAD;
    for (std::string::size_type i = 0; i < line.size(); ++i) {
        char byte = line[i];
        switch (state) {
        case READ_HEAD:
            if (byte == ':') {
                state = AFTER_COLON;
            } else {
                parsed.head += byte;
                if (int keyword = KeywordOf(parsed.head)) {
                    result |= keyword;
                    state = READ_TAIL;
                }
            }
            break;
        case READ_TAIL:
            // Everything after a keyword or the entry's colon is the tail, as it stands.
            parsed.tail.append(line, i, std::string::npos);
            return result;
        case AFTER_COLON:
            if (byte == ':') {
                parsed.head += ':';
                state = READ_HEAD;
            } else {
                result |= LINE_ENTRY;
                if (parsed.head.empty()) {
                    // A colon at the start of the line is dropped; the name begins here.
                    parsed.head += byte;
                    state = READ_HEAD;
                } else {
                    parsed.tail += byte;
                    state = READ_TAIL;
                }
            }
            break;
        }
    }
    return result;
}
