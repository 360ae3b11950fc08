// tools/host/Report.cpp: writing the report, and the conversions between code page 932 and UTF-8.
#include "tools/host/Report.h"
#include <windows.h>
#include <cstdio>

namespace {

const UINT SHIFT_JIS = 932;
FILE* s_report = nullptr;

void AppendEscaped(std::string& out, unsigned char c)
{
    char hex[8];
    switch (c) {
    case '\r': out += "\\r"; break;
    case '\n': out += "\\n"; break;
    case '\t': out += "\\t"; break;
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    default:
        if (c < 0x20 || c >= 0x7f) {
            std::snprintf(hex, sizeof(hex), "\\x%02x", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
}

}  // namespace

bool OpenReport(const std::string& path)
{
    if (path.empty()) {
        s_report = stdout;
        return true;
    }
    s_report = std::fopen(path.c_str(), "wb");
    return s_report != nullptr;
}

void Report(const std::string& line)
{
    FILE* out = s_report != nullptr ? s_report : stdout;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

// Character by character, so that one bad byte shows as itself and the rest still
// reads: a trail byte may be 0x5C, which must not be taken for a backslash.
std::string Quote(const std::string& text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            AppendEscaped(out, c);
            ++i;
            continue;
        }
        int length = IsDBCSLeadByteEx(SHIFT_JIS, c) && i + 1 < text.size() ? 2 : 1;
        wchar_t wide[2];
        int wideLength = MultiByteToWideChar(SHIFT_JIS, MB_ERR_INVALID_CHARS, text.data() + i,
                                             length, wide, 2);
        char utf8[8];
        int utf8Length = wideLength > 0
            ? WideCharToMultiByte(CP_UTF8, 0, wide, wideLength, utf8, sizeof(utf8), nullptr, nullptr)
            : 0;
        if (utf8Length > 0) {
            out.append(utf8, std::size_t(utf8Length));
        } else {
            for (int k = 0; k < length; ++k)
                AppendEscaped(out, static_cast<unsigned char>(text[i + std::size_t(k)]));
        }
        i += std::size_t(length);
    }
    out += '"';
    return out;
}

std::string ToShiftJis(const std::string& utf8)
{
    if (utf8.empty())
        return std::string();
    int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), &wide[0], wideLength);
    int length = WideCharToMultiByte(SHIFT_JIS, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string text(std::size_t(length), '\0');
    WideCharToMultiByte(SHIFT_JIS, 0, wide.data(), wideLength, &text[0], length, nullptr, nullptr);
    return text;
}
