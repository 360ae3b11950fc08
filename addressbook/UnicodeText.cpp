// addressbook/UnicodeText.cpp: the code of each character from the generated table, and the
// conversions from UTF-8 and UTF-16.
#include "addressbook/UnicodeText.h"
#include "base/WordScan.h"
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The table as a row of 65,536 codes by character, 0 for none, made once.
const std::uint16_t* CodeRow()
{
    static const std::unique_ptr<std::uint16_t[]> row = [] {
        std::unique_ptr<std::uint16_t[]> codes(new std::uint16_t[0x10000]());
        for (std::size_t c = 0; c < 0x80; ++c)
            codes[c] = std::uint16_t(c);
        for (std::size_t i = 0; i < UNICODE_CODE_COUNT; ++i)
            codes[UNICODE_CODES[i].character] = UNICODE_CODES[i].code;
        return codes;
    }();
    return row.get();
}

// The range of the first continuation byte after lead, and how many follow it in all; 0 for a
// byte that starts no character (a continuation byte, C0, C1, F5 to FF). The ranges leave out
// the overlong forms, the surrogates and what lies past U+10FFFF.
struct Utf8Lead
{
    unsigned continuations;
    unsigned low;
    unsigned high;
};
Utf8Lead LeadOf(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {1, 0x80, 0xBF};
    if (lead >= 0xE0 && lead <= 0xEF)
        return {2, lead == 0xE0 ? 0xA0u : 0x80u, lead == 0xED ? 0x9Fu : 0xBFu};
    if (lead >= 0xF0 && lead <= 0xF4)
        return {3, lead == 0xF0 ? 0x90u : 0x80u, lead == 0xF4 ? 0x8Fu : 0xBFu};
    return {0, 0, 0};
}

char* WriteCode(char* out, unsigned code)
{
    if (code > 0xff)
        *out++ = char(code >> 8);
    *out++ = char(code);
    return out;
}

} // namespace

unsigned ShiftJisCodeOf(char32_t character)
{
    return character <= 0xffff ? CodeRow()[character] : 0;
}

BookEncoding EncodingOfMark(std::string_view bytes, std::size_t& markLength)
{
    markLength = 0;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        markLength = 3;
        return BOOK_UTF8;
    }
    if (bytes.substr(0, 2) == "\xFF\xFE") {
        markLength = 2;
        return BOOK_UTF16LE;
    }
    if (bytes.substr(0, 2) == "\xFE\xFF") {
        markLength = 2;
        return BOOK_UTF16BE;
    }
    return BOOK_SHIFT_JIS;
}

std::size_t ShiftJisConversion::Convert(std::string_view& in, char* out, std::size_t room, bool last)
{
    if (m_ended)
        return 0;
    const std::size_t written = m_from == BOOK_UTF8 ? FromUtf8(in, out, room, last) : FromUtf16(in, out, room, last);
    m_written += written;
    return written;
}

char* ShiftJisConversion::Substitute(char* out, const char* callStart)
{
    m_substitutes.push_back(m_written + std::size_t(out - callStart));
    return WriteCode(out, SUBSTITUTE_CODE);
}

// The table is made at the first character looked up, not at the first conversion: a Shift_JIS
// book without a mark meets an ill-formed byte before any. The loop keeps what it finds in
// locals, which stay in registers.
std::size_t ShiftJisConversion::FromUtf8(std::string_view& in, char* out, std::size_t room, bool last)
{
    const unsigned char* at = reinterpret_cast<const unsigned char*>(in.data());
    const unsigned char* const end = at + in.size();
    char* const start = out;
    char* const outEnd = out + room;
    const std::uint16_t* codes = nullptr;
    bool sawLong = false;
    while (at != end && outEnd - out >= 2) {
        const unsigned lead = *at;
        if (lead < 0x80) {
            // A run of ASCII is copied a word a step while no byte of the word is above ASCII or
            // 0x1A, then a byte a step up to the first that is.
            while (std::size_t(end - at) >= WORD_BYTES && std::size_t(outEnd - out) >= WORD_BYTES) {
                const Word word = LoadWord(reinterpret_cast<const char*>(at));
                if ((word & Spread(0x80)) || ZeroBytes(word ^ Spread(0x1A)))
                    break;
                std::memcpy(out, &word, WORD_BYTES);
                at += WORD_BYTES;
                out += WORD_BYTES;
            }
            for (; at != end && *at < 0x80 && outEnd - out >= 2; ++at) {
                *out++ = char(*at);
                if (*at == 0x1A) {
                    m_ended = true;
                    ++at;
                    break;
                }
            }
            if (m_ended)
                break;
            continue;
        }
        // The usual characters above ASCII, of three bytes whole in the piece, take no look at
        // their lead's table: E0 and ED, whose second byte's range is narrower, are checked by
        // value. Japanese text has many in a row.
        if ((lead & 0xF0) == 0xE0) {
            if (!codes)
                codes = CodeRow();
            const unsigned char* const from = at;
            while (end - at >= 3 && outEnd - out >= 2 && (at[0] & 0xF0) == 0xE0 && (at[1] & 0xC0) == 0x80 &&
                   (at[2] & 0xC0) == 0x80) {
                const unsigned character = (at[0] & 0x0Fu) << 12 | (at[1] & 0x3Fu) << 6 | (at[2] & 0x3Fu);
                if (character < 0x800 || (character >= 0xD800 && character <= 0xDFFF))
                    break;
                const unsigned code = codes[character];
                out = code ? WriteCode(out, code) : Substitute(out, start);
                at += 3;
            }
            if (at != from) {
                sawLong = true;
                continue;
            }
        }
        const Utf8Lead form = LeadOf(lead);
        if (form.continuations == 0) {
            m_illFormed = true;
            out = Substitute(out, start);
            ++at;
            continue;
        }
        // The character's continuation bytes, as far as they are there and in range: an
        // ill-formed sequence ends before the first that is not.
        char32_t character = lead & (0x3F >> form.continuations);
        const unsigned char* next = at + 1;
        unsigned taken = 0;
        unsigned low = form.low, high = form.high;
        for (; taken < form.continuations && next != end && *next >= low && *next <= high; ++taken) {
            character = character << 6 | (*next++ & 0x3F);
            low = 0x80;
            high = 0xBF;
        }
        if (taken < form.continuations && next == end && !last)
            break;      // cut: the rest comes with the next piece
        if (taken < form.continuations)
            m_illFormed = true;
        else if (form.continuations >= 2)
            m_sawLong = true;
        unsigned code = taken == form.continuations && character <= 0xffff ? CodeRow()[character] : 0;
        out = code ? WriteCode(out, code) : Substitute(out, start);
        at = next;
    }
    m_sawLong = m_sawLong || sawLong;
    in.remove_prefix(std::size_t(reinterpret_cast<const char*>(at) - in.data()));
    return std::size_t(out - start);
}

std::size_t ShiftJisConversion::FromUtf16(std::string_view& in, char* out, std::size_t room, bool last)
{
    const std::uint16_t* const codes = CodeRow();
    const unsigned char* at = reinterpret_cast<const unsigned char*>(in.data());
    const unsigned char* const end = at + in.size();
    const bool big = m_from == BOOK_UTF16BE;
    char* const start = out;
    char* const outEnd = out + room;
    auto unitAt = [big](const unsigned char* p) {
        return big ? unsigned(p[0]) << 8 | p[1] : unsigned(p[1]) << 8 | p[0];
    };
    while (outEnd - out >= 2) {
        if (end - at < 2) {
            if (at != end && last) {
                out = Substitute(out, start);   // the odd last byte
                ++at;
            }
            break;
        }
        const unsigned unit = unitAt(at);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate with its low one is a character past U+FFFF, which the code page
            // lacks; either alone is no character. Both become one ？.
            if (end - at < 4 && !last)
                break;
            const bool pair = end - at >= 4 && unitAt(at + 2) >= 0xDC00 && unitAt(at + 2) <= 0xDFFF;
            at += pair ? 4 : 2;
            out = Substitute(out, start);
            continue;
        }
        at += 2;
        const unsigned code = codes[unit];
        if (code == 0 && unit != 0) {
            out = Substitute(out, start);
            continue;
        }
        out = WriteCode(out, code);
        if (unit == 0x1A) {
            m_ended = true;
            break;
        }
    }
    in.remove_prefix(std::size_t(reinterpret_cast<const char*>(at) - in.data()));
    return std::size_t(out - start);
}
