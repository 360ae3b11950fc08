// addressbook/ProfileReader.cpp: the native INI reader.
#include "addressbook/ProfileReader.h"
#include <cstdio>
#include <cstring>

namespace {

bool IsProfileSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// ASCII case only: names are compared byte for byte otherwise.
bool EqualNoCase(const char* a, std::size_t length, const char* b)
{
    if (std::strlen(b) != length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string StripQuotes(const char* begin, const char* end)
{
    std::size_t length = std::size_t(end - begin);
    if (length >= 2 && (*begin == '"' || *begin == '\'') && end[-1] == *begin)
        return std::string(begin + 1, end - 1);
    return std::string(begin, end);
}

} // namespace

std::string FindProfileString(const std::string& text, const char* section, const char* key)
{
    bool inSection = false;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
        if (!lineEnd)
            lineEnd = end;
        const char* next = lineEnd < end ? lineEnd + 1 : end;
        while (p < lineEnd && IsProfileSpace(*p))
            ++p;
        while (lineEnd > p && IsProfileSpace(lineEnd[-1]))
            --lineEnd;
        if (p < lineEnd && *p == '[') {
            const char* close = nullptr;
            for (const char* q = lineEnd; q > p; --q) {
                if (q[-1] == ']') {
                    close = q - 1;
                    break;
                }
            }
            if (close) {
                inSection = EqualNoCase(p + 1, std::size_t(close - p - 1), section);
                p = next;
                continue;
            }
        }
        if (inSection) {
            const char* equals = static_cast<const char*>(std::memchr(p, '=', std::size_t(lineEnd - p)));
            if (equals) {
                const char* nameEnd = equals;
                while (nameEnd > p && IsProfileSpace(nameEnd[-1]))
                    --nameEnd;
                const char* value = equals + 1;
                while (value < lineEnd && IsProfileSpace(*value))
                    ++value;
                if (EqualNoCase(p, std::size_t(nameEnd - p), key))
                    return StripQuotes(value, lineEnd);
            }
        }
        p = next;
    }
    return std::string();
}

std::string NativeProfileReader::ReadString(const std::string& path, const char* section,
                                            const char* key)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::string();
    std::string text;
    char buffer[16 * 1024];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    return FindProfileString(text, section, key);
}
