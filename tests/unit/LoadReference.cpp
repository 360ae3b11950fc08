// tests/unit/LoadReference.cpp: the plain per-line load, and the comparison with it.
#include "tests/unit/LoadReference.h"
#include "addressbook/LineGrammar.h"
#include "addressbook/CommonCharacters.h"
#include "addressbook/UnicodeText.h"
#include <algorithm>

namespace {

// Two bytes in code page 932, so one ill-formed byte in the input becomes two bytes in the output.
const char REFERENCE_SUBSTITUTE[] = "\x81\x48";    // ？

// The code of a character in code page 932 as the generated table gives it, looked up there
// one character at a time; 0 for none.
unsigned TableCode(char32_t character)
{
    // U+0000 gives 0 here too, the same as no code, so AppendCode tests the character itself to
    // tell the two apart.
    if (character < 0x80)
        return unsigned(character);
    const UnicodeCode* const end = UNICODE_CODES + UNICODE_CODE_COUNT;
    // The binary search needs UNICODE_CODES sorted by character; it gives the first entry not
    // below the one sought, which may be the end or a different character, hence both tests on
    // return.
    const UnicodeCode* found = std::lower_bound(UNICODE_CODES, end, character,
        [](const UnicodeCode& code, char32_t c) { return code.character < c; });
    return found != end && found->character == character ? found->code : 0;
}

// The kana that U+3099 voices, and the one it makes; U+309A makes the next but one of は to ほ.
char32_t Voiced(char32_t kana, bool semi)
{
    // Katakana lie 0x60 above their hiragana, so one set of tests serves both: ト U+30C8 is tested
    // as と U+3068, but the result is counted from kana and so stays katakana, ド U+30C9.
    const char32_t base = kana >= 0x30A1 ? kana - 0x60 : kana;     // the hiragana of a katakana
    // は to ほ run in threes, plain, voiced, semi-voiced (は U+306F, ば U+3070, ぱ U+3071), so only
    // each third code is a plain kana.
    const bool haToHo = base >= 0x306F && base <= 0x307B && (base - 0x306F) % 3 == 0;
    if (semi)
        return haToHo ? kana + 2 : 0;
    // From か to ち the plain kana have odd codes; the small っ U+3063 shifts the order, so つ, て and
    // と are even and named one by one.
    const bool kaToDo = (base >= 0x304B && base <= 0x3061 && base % 2 == 1) || base == 0x3064 ||
                        base == 0x3066 || base == 0x3068;
    if (kaToDo || haToHo || kana == 0x309D || kana == 0x30FD)
        return kana + 1;
    // The voiced ウ and う don't follow their plain kana, so they can't be reached by adding 1.
    return kana == 0x30A6 ? 0x30F4 : kana == 0x3046 ? 0x3094 : 0;
}

// The last character appended, and where its code begins.
char32_t s_last = 0;
// Valid only while s_last is not 0, and only for the string now being built. Both decoders clear
// s_last first, and as the pair is shared, one conversion must end before another starts.
std::size_t s_lastAt = 0;

// Appends one decoded character to out, and may first take back the previous one: a combining mark
// replaces the kana before it by the joined kana when the table has a code for that. The joined
// kana is no mark itself, so the call to itself goes one level deep.
void AppendCode(std::string& out, char32_t character)
{
    // Variation selectors leave no byte and don't touch s_last, so a sound mark after one still
    // joins the kana before it.
    if ((character >= 0xFE00 && character <= 0xFE0F) || (character >= 0xE0100 && character <= 0xE01EF))
        return;
    if (character == 0x3099 || character == 0x309A) {
        const char32_t joined = s_last ? Voiced(s_last, character == 0x309A) : 0;
        if (joined && TableCode(joined)) {
            // Cuts off the plain kana's code, whatever its length, before the joined one is
            // written: か 82 A9 gives way to が 82 AA.
            out.resize(s_lastAt);
            AppendCode(out, joined);
            return;
        }
        // A mark that can't join is written as a spacing mark, one byte wide after half-width
        // katakana and two bytes wide after anything else.
        const bool halfWidth = s_last >= 0xFF66 && s_last <= 0xFF9F;
        out += halfWidth ? (character == 0x3099 ? "\xDE" : "\xDF") : (character == 0x3099 ? "\x81\x4A" : "\x81\x4B");
        // The spacing mark is now the last character, so a second mark can't voice the kana before
        // it; after a half-width mark it is still written half-width.
        s_last = halfWidth ? (character == 0x3099 ? 0xFF9E : 0xFF9F) : (character == 0x3099 ? 0x309B : 0x309C);
        s_lastAt = out.size() - (halfWidth ? 1 : 2);
        return;
    }
    s_last = character;
    s_lastAt = out.size();
    // The yen sign and the overline become the single bytes 5C and 7E without asking the table.
    if (character == 0xA5 || character == 0x203E) {
        out += character == 0xA5 ? '\x5C' : '\x7E';
        return;
    }
    const unsigned code = character <= 0xFFFF ? TableCode(character) : 0;
    // Code 0 means no code except for U+0000, which is written as a zero byte. Characters above
    // U+FFFF are not looked up and always end here.
    if (code == 0 && character != 0) {
        out += REFERENCE_SUBSTITUTE;
    } else {
        if (code > 0xFF)
            out += char(code >> 8);
        out += char(code);
    }
}

// UTF-8 by the definition's table of well-formed sequences: each character, or the longest
// start of one (or a single byte) as one ？. longest: whether a character of three bytes or
// more came; wellFormed: whether no ？ came of ill-formed bytes.
std::string FromUtf8(std::string_view bytes, bool& wellFormed, bool& longest)
{
    s_last = 0;
    std::string out;
    wellFormed = true;
    longest = false;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        unsigned need = 0, low = 0x80, high = 0xBF;
        char32_t character = lead;
        if (lead < 0x80) {
            s_last = lead;
            s_lastAt = out.size();
            out += char(lead);
            ++i;
            continue;
        }
        // Leads that match no branch (80 to C1, F5 to FF) keep need at 0 and count as ill-formed.
        // The narrowed low and high shut out overlong forms after E0 and F0, surrogates after ED
        // and values above U+10FFFF after F4.
        if (lead >= 0xC2 && lead <= 0xDF)
            need = 1, character = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
            need = 2, character = lead & 0x0F, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        else if (lead >= 0xF0 && lead <= 0xF4)
            need = 3, character = lead & 0x07, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        std::size_t next = i + 1;
        unsigned got = 0;
        while (got < need && next < bytes.size() && static_cast<unsigned char>(bytes[next]) >= low &&
               static_cast<unsigned char>(bytes[next]) <= high) {
            character = character << 6 | (static_cast<unsigned char>(bytes[next]) & 0x3F);
            ++next;
            ++got;
            // The narrowed range holds for the second byte only; later ones may be anything from
            // 80 to BF.
            low = 0x80;
            high = 0xBF;
        }
        // The byte that broke the sequence is not consumed: E3 81 41 gives one ？ and then A.
        // Clearing s_last keeps a following mark from joining a kana before the ？.
        if (need == 0 || got < need) {
            wellFormed = false;
            s_last = 0;
            out += REFERENCE_SUBSTITUTE;
        } else {
            longest = longest || need >= 2;
            AppendCode(out, character);
        }
        i = next;
    }
    return out;
}

// UTF-16 a unit at a time, to U+001A: a surrogate pair, a lone surrogate and an odd last
// byte are one ？ each.
std::string FromUtf16(std::string_view bytes, bool big)
{
    auto unit = [&](std::size_t i) {
        const unsigned a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return big ? a << 8 | b : b << 8 | a;
    };
    std::string out;
    s_last = 0;
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const unsigned u = unit(i);
        // Returns from inside the loop, so an odd byte after the U+001A adds no ？.
        if (u == 0x1A)
            return out;
        // D83D DE00 gives 0x10000 + (0x3D << 10 | 0x200) = 0x1F600. The size test comes before
        // unit(i + 2), which reads two bytes unchecked.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            AppendCode(out, 0x10000 + ((u - 0xD800) << 10 | (unit(i + 2) - 0xDC00)));
            i += 2;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            s_last = 0;
            out += REFERENCE_SUBSTITUTE;
        } else {
            AppendCode(out, u);
        }
    }
    if (i < bytes.size())
        out += REFERENCE_SUBSTITUTE;
    return out;
}

// Needs ranges in ascending order without overlap. The search finds the first range that ends at
// or after value; with 10-20 and 30-40, 25 finds 30-40, whose first is above it, so it is in none.
template <class Range>
bool InRanges(const Range* ranges, std::size_t count, char32_t value)
{
    const Range* const end = ranges + count;
    const Range* found = std::lower_bound(ranges, end, value,
        [](const Range& range, char32_t v) { return range.last < v; });
    return found != end && found->first <= value;
}

// The uncommon characters of bytes as UTF-8 and as code page 932 (none as the latter when a
// pair is no character of it), read from the generated ranges a character at a time.
std::size_t UncommonAsUtf8(std::string_view bytes)
{
    std::size_t uncommon = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        // Lengths are taken from the lead byte and the bytes after it are read unchecked, so bytes
        // must be well-formed UTF-8.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = c << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        uncommon += !InRanges(COMMON_CHARACTER_RANGES, COMMON_CHARACTER_RANGE_COUNT, c);
        i += length;
    }
    return uncommon;
}
// When this gives false, uncommon holds only the count up to the byte that failed and must not be
// used.
bool UncommonAsShiftJis(std::string_view bytes, std::size_t& uncommon)
{
    uncommon = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80)
            continue;
        unsigned code = lead;
        if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) {
            if (i + 1 == bytes.size())
                return false;
            // Steps over the second byte, which may be below 0x80 and would otherwise be read as a
            // character of its own.
            code = lead << 8 | static_cast<unsigned char>(bytes[++i]);
            if (!InRanges(SHIFT_JIS_PAIR_RANGES, SHIFT_JIS_PAIR_RANGE_COUNT, code))
                return false;
        }
        uncommon += !InRanges(SHIFT_JIS_COMMON_RANGES, SHIFT_JIS_COMMON_RANGE_COUNT, code);
    }
    return true;
}

} // namespace

std::string ReferenceShiftJis(std::string_view bytes)
{
    bool wellFormed, longest;
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        return FromUtf16(bytes.substr(2), bytes[0] == '\xFE');
    const bool marked = bytes.substr(0, 3) == "\xEF\xBB\xBF";
    const std::string_view content = bytes.substr(marked ? 3 : 0).substr(0, bytes.substr(marked ? 3 : 0).find('\x1a'));
    // Converted before the choice is made, because the choice needs wellFormed and longest.
    const std::string converted = FromUtf8(content, wellFormed, longest);
    std::size_t uncommonAsShiftJis = 0;
    // The order matters: UncommonAsUtf8 runs only on well-formed content, and uncommonAsShiftJis
    // is read only after a full count. A tie leaves the bytes as Shift_JIS.
    const bool utf8 = wellFormed && longest &&
                      (!UncommonAsShiftJis(content, uncommonAsShiftJis) || UncommonAsUtf8(content) < uncommonAsShiftJis);
    // A mark settles it even for ill-formed content. Bytes returned unconverted keep all that
    // follows a 0x1A; ReferenceLines cuts it.
    return marked || utf8 ? converted : std::string(bytes);
}

std::vector<std::string> ReferenceLines(std::string_view bytes)
{
    const std::string_view content = bytes.substr(0, bytes.find('\x1a'));
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < content.size(); ++i) {
        // Only the CR right before an LF is dropped: "a\r\r\n" gives "a\r".
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
            continue;
        if (content[i] == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += content[i];
        }
    }
    // A final break starts no further line, while empty lines before it are kept.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Takes bytes as they are, without converting them, so UTF-8 or UTF-16 must go through
// ReferenceShiftJis first.
ReferenceBook LoadReference(std::string_view bytes, const std::string& rootLabel)
{
    ReferenceBook book;
    book.nodes.push_back(ReferenceNode{0, rootLabel});
    // The number of the open group, one more than its index in nodes; 1 is the root.
    std::size_t current = 1;
    std::vector<std::size_t> stack;
    ParsedLine parsed;
    for (const std::string& line : ReferenceLines(bytes)) {
        switch (ClassifyLine(parsed, line)) {
        case LINE_GROUP:
            stack.push_back(current);
            book.nodes.push_back(ReferenceNode{current, std::string(parsed.tail)});
            // The size after the push is the new node's number: the first group becomes node 2,
            // with the old current as its parent.
            current = book.nodes.size();
            break;
        case LINE_END_GROUP:
            // An end without an open group is ignored, so current never leaves the root that way.
            if (!stack.empty()) {
                current = stack.back();
                stack.pop_back();
            }
            break;
        case LINE_ENTRY: {
            std::size_t at = book.entries.size();
            // Stops just after the group's last entry. With entries of groups 1, 2 and a new one
            // for 1, at goes from 2 to 1 and the order becomes 1, 1, 2, so each group's entries
            // stay together.
            while (at > 0 && book.entries[at - 1].group != current)
                --at;
            // The group has no entry yet, so its first goes at the end.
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
    // The counts are compared before the contents, here and for the entries, so that the loops
    // below index both sides within their bounds.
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
    // One first and one count describe a node fully because LoadReference keeps its entries
    // adjacent. runs is indexed by node number, so slot 0 stays unused.
    for (std::size_t i = 0; i < reference.entries.size(); ++i) {
        EntryStore::Run& run = runs[reference.entries[i].group];
        if (run.count == 0)
            run.first = i;
        ++run.count;
    }
    for (std::size_t id = 1; id <= reference.nodes.size(); ++id) {
        const EntryStore::Run run = store.GroupRun(GroupModel::ItemOf(id));
        // A node without entries expects first 0 as well as count 0.
        if (run.first != runs[id].first || run.count != runs[id].count)
            return "node " + std::to_string(id) + ": the run " + std::to_string(run.first) + "+" +
                   std::to_string(run.count) + ", the reference " + std::to_string(runs[id].first) +
                   "+" + std::to_string(runs[id].count);
    }
    return std::string();
}
