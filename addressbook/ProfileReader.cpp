// addressbook/ProfileReader.cpp: the native INI reader.
#include "addressbook/ProfileReader.h"
#include "addressbook/CanonicalText.h"
#include "addressbook/ShiftJis.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The file as the profile functions see it: one unit a character (a UTF-16 unit, or the byte
// or pair of a Shift_JIS file; the rules tell nothing above 0x7F apart), each with the
// Shift_JIS bytes it comes back as, from which a value is cut.
class ProfileText
{
public:
    void Append(char16_t unit, const char* bytes, std::size_t length)
    {
        m_units.push_back(unit);
        m_bytes.append(bytes, length);
        m_ends.push_back(m_bytes.size());
    }
    std::size_t size() const { return m_units.size(); }
    char16_t operator[](std::size_t i) const { return m_units[i]; }
    // The bytes of units [begin, end).
    std::string Bytes(std::size_t begin, std::size_t end) const
    {
        std::size_t from = begin ? m_ends[begin - 1] : 0;
        return m_bytes.substr(from, (end ? m_ends[end - 1] : 0) - from);
    }

private:
    std::u16string m_units;
    std::vector<std::size_t> m_ends;  // where the bytes of each unit end
    std::string m_bytes;
};

// A unit of a UTF-8 or UTF-16 file, of which only ASCII converts without a table.
void AppendUnicode(ProfileText& text, char16_t unit)
{
    char byte = unit < 0x80 ? char(unit) : '?';
    text.Append(unit, &byte, 1);
}

void DecodeUtf16(const std::string& file, std::size_t begin, bool bigEndian, ProfileText& text)
{
    // An odd last byte is dropped: the platform reads it with a byte past the end of its buffer.
    for (std::size_t i = begin; i + 1 < file.size(); i += 2) {
        unsigned first = static_cast<unsigned char>(file[i]);
        unsigned second = static_cast<unsigned char>(file[i + 1]);
        AppendUnicode(text, char16_t(bigEndian ? first << 8 | second : second << 8 | first));
    }
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xc0) == 0x80;
}

// Wine's decoder, which counts bad sequences its own way: each is one U+FFFD, made of the
// bytes taken before the check that fails. Overlong forms and surrogates fail once their second
// byte is taken, a code past U+10FFFF before its third; a sequence cut short by the end of the
// file takes the rest of the file.
void DecodeUtf8(const std::string& file, std::size_t begin, ProfileText& text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(file.data()) + begin;
    const unsigned char* end = reinterpret_cast<const unsigned char*>(file.data()) + file.size();
    while (p < end) {
        unsigned char lead = *p++;
        if (lead < 0x80) {
            AppendUnicode(text, lead);
            continue;
        }
        int more = lead >= 0xc2 && lead <= 0xdf ? 1
                 : lead >= 0xe0 && lead <= 0xef ? 2
                 : lead >= 0xf0 && lead <= 0xf4 ? 3
                 : 0;
        if (end - p < more) {
            AppendUnicode(text, 0xfffd);
            break;
        }
        unsigned long code = lead & (0x3fu >> more);
        bool good = more > 0;
        for (int i = 0; good && i < more; ++i) {
            unsigned long next = code << 6 | (*p & 0x3fu);
            if (!IsContinuation(*p) || (more == 3 && i == 1 && next >= 0x110000 >> 6)) {
                good = false;
                break;
            }
            code = next;
            ++p;
            if (i == 0 && more == 3)
                good = code >= 0x10;
            else if (i == 0 && more == 2)
                good = code >= 0x20 && (code < 0xd800 >> 6 || code > 0xdfff >> 6);
        }
        if (!good) {
            AppendUnicode(text, 0xfffd);
        } else if (code > 0xffff) {
            code -= 0x10000;
            AppendUnicode(text, char16_t(0xd800 | code >> 10));
            AppendUnicode(text, char16_t(0xdc00 | (code & 0x3ff)));
        } else {
            AppendUnicode(text, char16_t(code));
        }
    }
}

struct PairRun
{
    unsigned first, last;
};

// Runs of the pairs with a trail byte in range that the code page leaves undefined.
const PairRun UNDEFINED_PAIRS[] = {
    {0x81ad, 0x81b7}, {0x81c0, 0x81c7}, {0x81cf, 0x81d9}, {0x81e9, 0x81ef}, {0x81f8, 0x81fb},
    {0x8240, 0x824e}, {0x8259, 0x825f}, {0x827a, 0x8280}, {0x829b, 0x829e}, {0x82f2, 0x82fc},
    {0x8397, 0x839e}, {0x83b7, 0x83be}, {0x83d7, 0x83fc}, {0x8461, 0x846f}, {0x8492, 0x849e},
    {0x84bf, 0x86fc}, {0x875e, 0x875e}, {0x8776, 0x877d}, {0x879d, 0x889e}, {0x9873, 0x989e},
    {0xeaa5, 0xecfc}, {0xeeed, 0xeeee}, {0xef40, 0xeffc}, {0xfc4c, 0xfcfc},
};

// The pair after a round trip through the code page; 0 when the code page lacks it.
unsigned RoundTripPair(unsigned pair)
{
    unsigned trail = pair & 0xff;
    if (trail < 0x40 || trail == 0x7f || trail > 0xfc)
        return 0;
    for (const PairRun& run : UNDEFINED_PAIRS) {
        if (pair >= run.first && pair <= run.last)
            return 0;
    }
    // A character with two codes reads back under the one the round trip gives.
    return CanonicalPairOf(pair);
}

void DecodeShiftJis(const std::string& file, ProfileText& text)
{
    static const char MIDDLE_DOT[] = "\x81\x45";  // what the code page makes of what it lacks
    for (std::size_t i = 0; i < file.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(file[i]);
        if (!IsShiftJisLeadByte(byte)) {
            text.Append(byte, &file[i], 1);
            continue;
        }
        unsigned pair = 0;
        if (i + 1 < file.size() && file[i + 1] != '\0')
            pair = RoundTripPair(unsigned(byte) << 8 | static_cast<unsigned char>(file[++i]));
        if (pair) {
            char bytes[2] = {char(pair >> 8), char(pair & 0xff)};
            text.Append(char16_t(pair), bytes, 2);
        } else {
            text.Append(0x30fb, MIDDLE_DOT, 2);
        }
    }
}

ProfileText DecodeProfile(const std::string& file)
{
    ProfileText text;
    if (file.compare(0, 3, "\xef\xbb\xbf") == 0)
        DecodeUtf8(file, 3, text);
    else if (file.compare(0, 2, "\xff\xfe") == 0)
        DecodeUtf16(file, 2, false, text);
    else if (file.compare(0, 2, "\xfe\xff") == 0)
        DecodeUtf16(file, 2, true, text);
    else
        DecodeShiftJis(file, text);
    return text;
}

bool IsProfileSpace(char16_t unit)
{
    return (unit >= 0x09 && unit <= 0x0d) || unit == 0x1a || unit == ' ';
}

bool IsLineBreak(char16_t unit)
{
    return unit == '\n' || unit == '\r';
}

void Trim(const ProfileText& text, std::size_t& begin, std::size_t& end)
{
    while (begin < end && IsProfileSpace(text[begin]))
        ++begin;
    while (end > begin && IsProfileSpace(text[end - 1]))
        --end;
}

// The platform keeps names and values as C strings.
std::size_t EndAtNul(const ProfileText& text, std::size_t begin, std::size_t end)
{
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] == 0)
            return i;
    }
    return end;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool NameIs(const ProfileText& text, std::size_t begin, std::size_t end, const char* name)
{
    end = EndAtNul(text, begin, end);
    for (; begin < end; ++begin, ++name) {
        if (*name == '\0' || text[begin] >= 0x80 || LowerAscii(char(text[begin])) != LowerAscii(*name))
            return false;
    }
    return *name == '\0';
}

} // namespace

std::string FindProfileString(const std::string& file, const char* section, const char* key)
{
    ProfileText text = DecodeProfile(file);
    // Lines before the first header make a section with an empty name.
    bool inSection = *section == '\0';
    std::size_t next = 0;
    while (next < text.size()) {
        std::size_t begin = next;
        std::size_t end = begin;
        while (end < text.size() && !IsLineBreak(text[end]))
            ++end;
        next = end;
        while (next < text.size() && IsLineBreak(text[next]))
            ++next;
        Trim(text, begin, end);
        if (begin == end)
            continue;
        if (text[begin] == '[') {
            std::size_t close = end;
            while (close > begin && text[close - 1] != ']')
                --close;
            if (close > begin) {
                if (inSection)
                    return std::string();  // only the first matching section is searched
                std::size_t nameBegin = begin + 1;
                std::size_t nameEnd = close - 1;
                Trim(text, nameBegin, nameEnd);
                inSection = NameIs(text, nameBegin, nameEnd, section);
                continue;
            }
        }
        if (!inSection)
            continue;
        std::size_t equals = begin;
        while (equals < end && text[equals] != '=')
            ++equals;
        std::size_t nameEnd = equals;
        while (nameEnd > begin && IsProfileSpace(text[nameEnd - 1]))
            --nameEnd;
        if (!NameIs(text, begin, nameEnd, key))
            continue;
        if (equals == end)
            return std::string();  // a key without a value still hides any later one
        std::size_t valueBegin = equals + 1;
        while (valueBegin < end && IsProfileSpace(text[valueBegin]))
            ++valueBegin;
        std::size_t valueEnd = EndAtNul(text, valueBegin, end);
        if (valueEnd - valueBegin >= 2 && (text[valueBegin] == '"' || text[valueBegin] == '\'') &&
            text[valueEnd - 1] == text[valueBegin]) {
            ++valueBegin;
            --valueEnd;
        }
        return text.Bytes(valueBegin, valueEnd);
    }
    return std::string();
}

std::string NativeProfileReader::ReadString(const std::string& path, const char* section,
                                            const char* key)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::string();
    std::string bytes;
    char buffer[16 * 1024];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    return FindProfileString(bytes, section, key);
}
