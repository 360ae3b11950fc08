// tests/fuzz/fuzz_classify_line.cpp: any bytes as one book line. The kind is one of the five
// results, and the fields are the pieces of the line that the grammar says they are.
#include "addressbook/LineGrammar.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Fail(const char* what, const std::string& line)
{
    std::fprintf(stderr, "%s (line of %zu bytes)\n", what, line.size());
    std::abort();
}

// The name as written in the line: each literal colon doubled.
std::string Written(std::string_view head)
{
    std::string out;
    for (char c : head) {
        out += c;
        if (c == ':')
            out += ':';
    }
    return out;
}

bool IsKeyword(std::string_view head)
{
    return head == "Group" || head == "End group" || head == "Separator";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string original(reinterpret_cast<const char*>(data), size);
    ParsedLine parsed;
    parsed.head = "stale head";
    parsed.tail = "stale tail";
    int result = ClassifyLine(parsed, original);

    // The pieces are those of the line without its leading blanks.
    std::string::size_type first = original.find_first_not_of(" \t");
    const std::string line = first == std::string::npos ? std::string() : original.substr(first);

    switch (result) {
    case 0:
        break;
    case LINE_GROUP:
    case LINE_END_GROUP:
    case LINE_SEPARATOR: {
        static const char* const KEYWORD[] = {nullptr, "Group", "End group", nullptr, "Separator"};
        // The keyword is recognised as soon as it is spelled; the rest of the line is the tail.
        if (parsed.head != KEYWORD[result])
            Fail("a keyword line whose head is not its keyword", original);
        if (line != std::string(parsed.head) + std::string(parsed.tail))
            Fail("a keyword line that is not keyword + tail", original);
        break;
    }
    case LINE_ENTRY: {
        if (parsed.head.empty())
            Fail("an entry without a name", original);
        if (parsed.tail.size() > line.size() ||
            line.compare(line.size() - parsed.tail.size(), std::string::npos, parsed.tail) != 0)
            Fail("an entry whose address does not end the line", original);
        // What comes before the address: the written name and the colon that ends it, with the
        // leading colon that an entry may start with; or, after a leading colon, a keyword
        // that took the rest of the line.
        const std::string before = line.substr(0, line.size() - parsed.tail.size());
        const std::string name = Written(parsed.head);
        bool fits = (before == name + ":" && !parsed.tail.empty()) || before == ":" + name + ":" ||
                    (before == ":" + name && (parsed.tail.empty() || IsKeyword(parsed.head)));
        if (!fits)
            Fail("an entry whose name and address are not the line's pieces", original);
        break;
    }
    default:
        Fail("a result that is none of 0, 1, 2, 4, 7", original);
    }
    return 0;
}
