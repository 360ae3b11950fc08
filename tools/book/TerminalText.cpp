// tools/book/TerminalText.cpp: Shift_JIS to the terminal's character set.
#include "tools/book/LoadedMailbox.h"
#ifndef _WIN32
#include "addressbook/ShiftJis.h"
#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>
#endif

#ifdef _WIN32

std::string TerminalText(const std::string& shiftJis)
{
    return shiftJis;
}

std::string ShiftJisFromTerminal(const std::string& text)
{
    return text;
}

#else

namespace {

std::string HexByte(unsigned char byte)
{
    static const char HEX[] = "0123456789abcdef";
    return std::string("\\x") + HEX[byte >> 4] + HEX[byte & 0xf];
}

bool IsTrailByte(char c)
{
    unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 0x40 && byte <= 0xfc && byte != 0x7f;
}

} // namespace

// CP932 rather than SHIFT_JIS: the books come from Windows, with its extra rows (NEC and IBM
// characters) and 0x5C as a backslash.
std::string TerminalText(const std::string& shiftJis)
{
    std::setlocale(LC_CTYPE, "");
    iconv_t cd = iconv_open(nl_langinfo(CODESET), "CP932");
    if (cd == iconv_t(-1))
        return shiftJis;

    std::string out;
    char buffer[4096];
    char* in = const_cast<char*>(shiftJis.data());
    std::size_t inLeft = shiftJis.size();
    while (inLeft > 0) {
        char* to = buffer;
        std::size_t toLeft = sizeof buffer;
        std::size_t done = iconv(cd, &in, &inLeft, &to, &toLeft);
        out.append(buffer, std::size_t(to - buffer));
        if (done == std::size_t(-1) && errno != E2BIG) {
            // A character the terminal lacks, or bytes that are none: shown as their values
            // (both bytes of a double-byte character), and the conversion goes on after them.
            unsigned char byte = static_cast<unsigned char>(*in);
            std::size_t width = IsShiftJisLeadByte(byte) && inLeft >= 2 && IsTrailByte(in[1]) ? 2 : 1;
            for (std::size_t i = 0; i < width; ++i)
                out += HexByte(static_cast<unsigned char>(in[i]));
            in += width;
            inLeft -= width;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char* to = buffer;
    std::size_t toLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &to, &toLeft);
    out.append(buffer, std::size_t(to - buffer));
    iconv_close(cd);
    return out;
}

// All or nothing: a text that does not convert whole is taken as Shift_JIS bytes already.
std::string ShiftJisFromTerminal(const std::string& text)
{
    std::setlocale(LC_CTYPE, "");
    iconv_t cd = iconv_open("CP932", nl_langinfo(CODESET));
    if (cd == iconv_t(-1))
        return text;
    std::string out(text.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* to = &out[0];
    std::size_t toLeft = out.size();
    bool whole = iconv(cd, &in, &inLeft, &to, &toLeft) != std::size_t(-1) &&
                 iconv(cd, nullptr, nullptr, &to, &toLeft) != std::size_t(-1);
    iconv_close(cd);
    if (!whole)
        return text;
    out.resize(out.size() - toLeft);
    return out;
}

#endif
