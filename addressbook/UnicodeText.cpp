// addressbook/UnicodeText.cpp: the code of each character from the generated table, the check
// that tells a UTF-8 book, and the conversions from UTF-8 and UTF-16.
#include "addressbook/UnicodeText.h"
#include "addressbook/CommonCharacters.h"
#include "base/WordScan.h"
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
        // ¥ and ‾ as JIS X 0201 has them, at the bytes a Japanese font shows so.
        codes[0x00A5] = 0x5C;
        codes[0x203E] = 0x7E;
        return codes;
    }();
    return row.get();
}

// The range of the first continuation byte after a lead byte, and how many follow it in all;
// 0 for a byte that starts no character (ASCII aside: a continuation byte, C0, C1, F5 to FF).
// The ranges leave out the overlong forms, the surrogates and what lies past U+10FFFF.
struct Utf8Lead
{
    unsigned continuations;
    unsigned low;
    unsigned high;
};
constexpr Utf8Lead LeadOf(unsigned lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {1, 0x80, 0xBF};
    if (lead >= 0xE0 && lead <= 0xEF)
        return {2, lead == 0xE0 ? 0xA0u : 0x80u, lead == 0xED ? 0x9Fu : 0xBFu};
    if (lead >= 0xF0 && lead <= 0xF4)
        return {3, lead == 0xF0 ? 0x90u : 0x80u, lead == 0xF4 ? 0x8Fu : 0xBFu};
    return {0, 0, 0};
}

// The first byte from at on that is not ASCII (end for none): a word a step, four at a time
// once the first is all ASCII (most runs between two characters of a name are a blank or a
// colon), then a byte a step for what is left under a word.
inline const unsigned char* PastAscii(const unsigned char* at, const unsigned char* end)
{
    const auto high = [](const unsigned char* p) {
        return LoadWord(reinterpret_cast<const char*>(p)) & Spread(0x80);
    };
    if (std::size_t(end - at) >= WORD_BYTES) {
        if (const Word first = high(at))
            return at + FirstFlaggedByte(first);
        at += WORD_BYTES;
        while (std::size_t(end - at) >= 4 * WORD_BYTES &&
               !(high(at) | high(at + WORD_BYTES) | high(at + 2 * WORD_BYTES) | high(at + 3 * WORD_BYTES)))
            at += 4 * WORD_BYTES;
        for (; std::size_t(end - at) >= WORD_BYTES; at += WORD_BYTES) {
            if (const Word flags = high(at))
                return at + FirstFlaggedByte(flags);
        }
    }
    while (at != end && *at < 0x80)
        ++at;
    return at;
}

// Whether the two bytes after at are continuation bytes, 0x80 to 0xBF.
inline bool Continued(const unsigned char* at)
{
    return ((at[1] ^ 0x80) | (at[2] ^ 0x80)) < 0x40;
}

char* WriteCode(char* out, unsigned code)
{
    if (code > 0xff)
        *out++ = char(code >> 8);
    *out++ = char(code);
    return out;
}

// One conversion's output: where it writes, and where each ？ stands.
class ShiftJisOut
{
public:
    ShiftJisOut(char* out, std::size_t writtenBefore, std::vector<std::size_t>& substitutes)
        : m_start(out), m_out(out), m_writtenBefore(writtenBefore), m_substitutes(substitutes) {}

    char*& At() { return m_out; }
    void Write(unsigned code)
    {
        m_last = m_out;
        m_out = WriteCode(m_out, code);
        m_lastEnd = m_out;
    }
    // The code of the character before: a kana's, before a combining sound mark. 0 for none,
    // and for ASCII, which runs copy without Write.
    unsigned LastCode() const
    {
        if (!m_last || m_lastEnd != m_out)
            return 0;
        const unsigned first = static_cast<unsigned char>(*m_last);
        return m_out - m_last == 2 ? first << 8 | static_cast<unsigned char>(m_last[1]) : first;
    }
    void ReplaceLastCode(unsigned code) { WriteCode(m_last, code); }
    void Substitute()
    {
        m_substitutes.push_back(m_writtenBefore + std::size_t(m_out - m_start));
        Write(SUBSTITUTE_CODE);
    }
    // Whether out stands at in: converting over the book's own bytes, no code has yet been
    // shorter than its character. ？ for the one byte at in would then overwrite the byte
    // after it, not yet read, and a run of ASCII is already where it belongs.
    bool CaughtUp(const unsigned char* in) const { return static_cast<const void*>(m_out) == in; }
    std::size_t Written() const { return std::size_t(m_out - m_start); }

private:
    char* const m_start;
    char* m_out;
    char* m_last = nullptr;
    char* m_lastEnd = nullptr;
    std::size_t m_writtenBefore;
    std::vector<std::size_t>& m_substitutes;
};

// The kana and the kana with U+3099 (the voiced sound mark) in code page 932, and those with
// U+309A (the semi-voiced one), as Unicode's composition makes them.
const std::uint16_t VOICED[][2] = {
    {0x82A9, 0x82AA}, {0x82AB, 0x82AC}, {0x82AD, 0x82AE}, {0x82AF, 0x82B0}, {0x82B1, 0x82B2},  // か..こ
    {0x82B3, 0x82B4}, {0x82B5, 0x82B6}, {0x82B7, 0x82B8}, {0x82B9, 0x82BA}, {0x82BB, 0x82BC},  // さ..そ
    {0x82BD, 0x82BE}, {0x82BF, 0x82C0}, {0x82C2, 0x82C3}, {0x82C4, 0x82C5}, {0x82C6, 0x82C7},  // た..と
    {0x82CD, 0x82CE}, {0x82D0, 0x82D1}, {0x82D3, 0x82D4}, {0x82D6, 0x82D7}, {0x82D9, 0x82DA},  // は..ほ
    {0x8154, 0x8155}, {0x8152, 0x8153}, {0x8345, 0x8394},                                      // ゝ ヽ ウ
    {0x834A, 0x834B}, {0x834C, 0x834D}, {0x834E, 0x834F}, {0x8350, 0x8351}, {0x8352, 0x8353},  // カ..コ
    {0x8354, 0x8355}, {0x8356, 0x8357}, {0x8358, 0x8359}, {0x835A, 0x835B}, {0x835C, 0x835D},  // サ..ソ
    {0x835E, 0x835F}, {0x8360, 0x8361}, {0x8363, 0x8364}, {0x8365, 0x8366}, {0x8367, 0x8368},  // タ..ト
    {0x836E, 0x836F}, {0x8371, 0x8372}, {0x8374, 0x8375}, {0x8377, 0x8378}, {0x837A, 0x837B},  // ハ..ホ
};
const std::uint16_t SEMI_VOICED[][2] = {
    {0x82CD, 0x82CF}, {0x82D0, 0x82D2}, {0x82D3, 0x82D5}, {0x82D6, 0x82D8}, {0x82D9, 0x82DB},  // は..ほ
    {0x836E, 0x8370}, {0x8371, 0x8373}, {0x8374, 0x8376}, {0x8377, 0x8379}, {0x837A, 0x837C},  // ハ..ホ
};

// A character without a code that a user would not miss, from a today's editor: a variation
// selector (U+FE00 to FE0F, U+E0100 to E01EF) is dropped, the character before it kept; a
// combining sound mark joins the kana before it where the two make one character of the code
// page (カ and U+3099 are ガ), and is otherwise the spacing mark: ﾞ or ﾟ after a half-width
// kana, ゛ or ゜ after anything else. Anything else is ？.
void WriteUncoded(ShiftJisOut& out, char32_t character)
{
    if ((character >= 0xFE00 && character <= 0xFE0F) || (character >= 0xE0100 && character <= 0xE01EF))
        return;
    if (character == 0x3099 || character == 0x309A) {
        const bool voiced = character == 0x3099;
        const unsigned last = out.LastCode();
        const auto join = [last](const std::uint16_t (*pairs)[2], std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) {
                if (pairs[i][0] == last)
                    return unsigned(pairs[i][1]);
            }
            return 0u;
        };
        if (const unsigned joined = voiced ? join(VOICED, sizeof VOICED / sizeof VOICED[0])
                                           : join(SEMI_VOICED, sizeof SEMI_VOICED / sizeof SEMI_VOICED[0])) {
            out.ReplaceLastCode(joined);
            return;
        }
        const bool halfWidth = last >= 0xA6 && last <= 0xDF;
        out.Write(halfWidth ? (voiced ? 0xDE : 0xDF) : (voiced ? 0x814A : 0x814B));
        return;
    }
    out.Substitute();
}

// The usual characters above ASCII, of three bytes, take no look at their lead's form: E0 and
// ED, whose second byte's range is narrower, are checked by value. The table is looked up
// once a conversion and kept in a local, which stays in a register.
ShiftJisConverted FromUtf8(const unsigned char* in, const unsigned char* end, ShiftJisOut& out)
{
    const std::uint16_t* const codes = CodeRow();
    const unsigned char* at = in;
    while (at != end) {
        const unsigned lead = *at;
        if (lead < 0x80) {
            // Over the book's own bytes, as long as no code has been shorter than its
            // character, a run stays where it is; else it is copied a word a step, each word
            // read before it is written.
            if (out.CaughtUp(at)) {
                const unsigned char* const ascii = PastAscii(at, end);
                out.At() += ascii - at;
                at = ascii;
                continue;
            }
            // A word written a word or more behind where it was read overwrites nothing unread,
            // its bytes past the run included: they are written again as what they become.
            char*& to = out.At();
            const bool wordBehind = std::size_t(at - reinterpret_cast<const unsigned char*>(to)) >= WORD_BYTES;
            while (std::size_t(end - at) >= WORD_BYTES) {
                const Word word = LoadWord(reinterpret_cast<const char*>(at));
                const Word flags = word & Spread(0x80);
                if (flags && !wordBehind)
                    break;
                std::memcpy(to, &word, WORD_BYTES);
                const std::size_t ascii = flags ? FirstFlaggedByte(flags) : WORD_BYTES;
                at += ascii;
                to += ascii;
                if (flags)
                    break;
            }
            for (; at != end && *at < 0x80; ++at)
                *to++ = char(*at);
            continue;
        }
        if ((lead & 0xF0) == 0xE0 && end - at >= 3 && Continued(at)) {
            const unsigned character = (lead & 0x0Fu) << 12 | (at[1] & 0x3Fu) << 6 | (at[2] & 0x3Fu);
            if (character >= 0x800 && (character < 0xD800 || character > 0xDFFF)) {
                if (const unsigned code = codes[character])
                    out.Write(code);
                else
                    WriteUncoded(out, character);
                at += 3;
                continue;
            }
        }
        // The character's continuation bytes, as far as they are there and in range: an
        // ill-formed sequence ends before the first that is not.
        const Utf8Lead form = LeadOf(lead);
        char32_t character = lead & (0x3F >> form.continuations);
        const unsigned char* next = at + 1;
        unsigned taken = 0;
        unsigned low = form.low, high = form.high;
        for (; taken < form.continuations && next != end && *next >= low && *next <= high; ++taken) {
            character = character << 6 | (*next++ & 0x3F);
            low = 0x80;
            high = 0xBF;
        }
        if (form.continuations != 0 && taken == form.continuations) {
            if (character <= 0xffff && codes[character])
                out.Write(codes[character]);
            else
                WriteUncoded(out, character);
        } else {
            if (next - at == 1 && out.CaughtUp(at))
                break;
            out.Substitute();
        }
        at = next;
    }
    return ShiftJisConverted{std::size_t(at - in), out.Written(), false};
}

ShiftJisConverted FromUtf16(const unsigned char* in, const unsigned char* end, bool big, ShiftJisOut& out)
{
    const std::uint16_t* const codes = CodeRow();
    const unsigned char* at = in;
    auto unitAt = [big](const unsigned char* p) {
        return big ? unsigned(p[0]) << 8 | p[1] : unsigned(p[1]) << 8 | p[0];
    };
    while (end - at >= 2) {
        const unsigned unit = unitAt(at);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate with its low one is a character past U+FFFF, which the code page
            // lacks (a variation selector aside); either alone is no character, one ？.
            const bool pair = end - at >= 4 && unitAt(at + 2) >= 0xDC00 && unitAt(at + 2) <= 0xDFFF;
            const char32_t character = pair ? 0x10000 + ((unit - 0xD800) << 10 | (unitAt(at + 2) - 0xDC00)) : 0;
            at += pair ? 4 : 2;
            if (pair)
                WriteUncoded(out, character);
            else
                out.Substitute();
            continue;
        }
        if (unit == 0x1A)
            return ShiftJisConverted{std::size_t(at - in), out.Written(), true};
        at += 2;
        const unsigned code = codes[unit];
        if (code == 0 && unit != 0)
            WriteUncoded(out, unit);
        else
            out.Write(code);
    }
    if (at != end && !out.CaughtUp(at)) {
        out.Substitute();       // the odd last byte
        ++at;
    }
    return ShiftJisConverted{std::size_t(at - in), out.Written(), false};
}

} // namespace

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

bool IsUtf8Book(std::string_view content)
{
    const unsigned char* at = reinterpret_cast<const unsigned char*>(content.data());
    const unsigned char* const end = at + content.size();
    bool sawLong = false;
    while (at != end) {
        if (*at < 0x80) {
            at = PastAscii(at, end);
            continue;
        }
        // The usual character above ASCII, of three bytes, checked by value as the conversion
        // checks it.
        if ((*at & 0xF0) == 0xE0 && end - at >= 3 && Continued(at) && (*at != 0xE0 || at[1] >= 0xA0) &&
            (*at != 0xED || at[1] < 0xA0)) {
            sawLong = true;
            at += 3;
            continue;
        }
        const Utf8Lead form = LeadOf(*at);
        if (form.continuations == 0 || std::size_t(end - at) <= form.continuations ||
            at[1] < form.low || at[1] > form.high)
            return false;
        for (unsigned i = 2; i <= form.continuations; ++i) {
            if ((at[i] & 0xC0) != 0x80)
                return false;
        }
        sawLong = sawLong || form.continuations >= 2;
        at += 1 + form.continuations;
    }
    if (!sawLong)
        return false;
    // Bytes that read as code page 932 too (a few names, such as 莉子 saved as Shift_JIS, are
    // UTF-8 by chance; a short UTF-8 book, such as 山田, is often code page 932): the reading
    // with fewer uncommon characters, Shift_JIS on a tie, as the host reads a book.
    bool shiftJis = false;
    const std::size_t uncommonInShiftJis = UncommonInShiftJis(content, shiftJis);
    return !shiftJis || UncommonInUtf8(content) < uncommonInShiftJis;
}

ShiftJisConverted ConvertToShiftJis(BookEncoding from, const char* in, std::size_t size, char* out,
                                    std::size_t writtenBefore, std::vector<std::size_t>& substitutes)
{
    const unsigned char* const begin = reinterpret_cast<const unsigned char*>(in);
    ShiftJisOut shiftJis(out, writtenBefore, substitutes);
    if (from == BOOK_UTF8)
        return FromUtf8(begin, begin + size, shiftJis);
    return FromUtf16(begin, begin + size, from == BOOK_UTF16BE, shiftJis);
}
