// tools/host/Report.cpp: writing the report, and the conversions between code page 932 and UTF-8.
#include "tools/host/Report.h"
#include <windows.h>
#include <cstdio>

namespace {

const UINT SHIFT_JIS = 932;
// A run of this many of one character or more is printed as \{C*N}.
const std::size_t SHORTEST_COMPACT_RUN = 16;
FILE* s_report = nullptr;
const char* s_lineEnd = "\n";
bool s_keeping = false;
std::vector<std::string> s_kept;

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

// The length of the character at text[i]: 2 for a lead byte with a byte after it.
std::size_t CharLength(const std::string& text, std::size_t i)
{
    unsigned char c = static_cast<unsigned char>(text[i]);
    return c >= 0x80 && IsDBCSLeadByteEx(SHIFT_JIS, c) && i + 1 < text.size() ? 2 : 1;
}

// One character as UTF-8, or escaped: a control byte or a quote by its escape, a character
// that is not valid Shift_JIS byte by byte.
std::string QuoteChar(const std::string& bytes)
{
    std::string out;
    unsigned char c = static_cast<unsigned char>(bytes[0]);
    if (c < 0x80) {
        AppendEscaped(out, c);
        return out;
    }
    wchar_t wide[2];
    int wideLength = MultiByteToWideChar(SHIFT_JIS, MB_ERR_INVALID_CHARS, bytes.data(),
                                         int(bytes.size()), wide, 2);
    char utf8[8];
    int utf8Length = wideLength > 0
        ? WideCharToMultiByte(CP_UTF8, 0, wide, wideLength, utf8, sizeof(utf8), nullptr, nullptr)
        : 0;
    if (utf8Length > 0) {
        out.append(utf8, std::size_t(utf8Length));
    } else {
        for (char byte : bytes)
            AppendEscaped(out, static_cast<unsigned char>(byte));
    }
    return out;
}

}  // namespace

bool OpenReport(const std::string& path, bool crlf)
{
    s_lineEnd = crlf ? "\r\n" : "\n";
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
    std::fputs(s_lineEnd, out);
    std::fflush(out);
    if (s_keeping)
        s_kept.push_back(line);
}

void KeepReportLines()
{
    s_keeping = true;
}

const std::vector<std::string>& KeptReportLines()
{
    return s_kept;
}

// Character by character, so that one bad byte shows as itself and the rest still
// reads: a trail byte may be 0x5C, which must not be taken for a backslash. A run steps
// whole characters too, so it never starts inside one.
std::string Quote(const std::string& text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = CharLength(text, i);
        std::size_t run = 1;
        while (i + (run + 1) * length <= text.size()
               && text.compare(i + run * length, length, text, i, length) == 0)
            ++run;
        std::string quoted = QuoteChar(text.substr(i, length));
        if (run >= SHORTEST_COMPACT_RUN) {
            out += "\\{" + quoted + "*" + std::to_string(run) + "}";
        } else {
            for (std::size_t k = 0; k < run; ++k)
                out += quoted;
        }
        i += run * length;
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
