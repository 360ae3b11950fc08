// base/WordScan.h: a machine word's bytes tested all at once, for scans that take a text a word
// at a time and call nothing on the way (a library call costs more than a short text's scan).
#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>

// Eight bytes in a 64-bit build, four in a 32-bit one, where a wider word would take two
// registers and twice the instructions.
typedef std::size_t Word;
const std::size_t WORD_BYTES = sizeof(Word);

// The WORD_BYTES bytes from at, which need not be aligned.
inline Word LoadWord(const char* at)
{
    Word word;
    std::memcpy(&word, at, WORD_BYTES);
    return word;
}

// byte in every byte of a word.
constexpr Word Spread(unsigned char byte)
{
    return Word(-1) / 0xff * byte;
}

// The high bit of each byte of word that is 0, and perhaps of a byte above one that is (the
// borrow runs up into it): not 0 exactly when a byte is 0. Which bytes are 0 is then read from
// the bytes themselves. Of a word XORed with Spread(b): the bytes that are b.
constexpr Word ZeroBytes(Word word)
{
    return (word - Spread(0x01)) & ~word & Spread(0x80);
}

// For keep from 0 to WORD_BYTES, the word whose last keep bytes in memory are 0xFF and whose
// others are 0: ANDed with the flags of a word read back over places already passed, it keeps
// those of the places that are new. It is read from WORD_BYTES bytes of 0 followed by as many
// of 0xFF, at keep bytes in, so it holds whatever the order of a word's bytes.
inline Word LastBytes(std::size_t keep)
{
    struct HalfOnes
    {
        char bytes[2 * WORD_BYTES];
        constexpr HalfOnes() : bytes()
        {
            for (std::size_t i = WORD_BYTES; i < 2 * WORD_BYTES; ++i)
                bytes[i] = char(0xff);
        }
    };
    static constexpr HalfOnes HALF_ONES;
    return LoadWord(HALF_ONES.bytes + keep);
}

// The offset, in memory order, of the first byte of a word whose flag (its high bit, as
// ZeroBytes and a mask of Spread(0x80) give them) is set; flags must not be 0.
inline std::size_t FirstFlaggedByte(Word flags)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return std::size_t(sizeof(Word) == 8 ? __builtin_clzll(flags) : __builtin_clz(unsigned(flags))) / 8;
#else
    return std::size_t(sizeof(Word) == 8 ? __builtin_ctzll(flags) : __builtin_ctz(unsigned(flags))) / 8;
#endif
}

// Whether a byte of text has its high bit set: in Shift_JIS every lead byte has it, in UTF-8
// every byte of a character above ASCII.
inline bool HasHighByte(std::string_view text)
{
    const char* at = text.data();
    std::size_t left = text.size();
    for (; left >= WORD_BYTES; at += WORD_BYTES, left -= WORD_BYTES) {
        if (LoadWord(at) & Spread(0x80))
            return true;
    }
    for (; left > 0; ++at, --left) {
        if (static_cast<unsigned char>(*at) & 0x80)
            return true;
    }
    return false;
}

// How many bytes of text are byte. A word's zero bytes are flagged exactly here (ZeroBytes may
// flag a byte above one), and its flags summed into its top byte by a multiplication.
inline std::size_t CountByte(std::string_view text, unsigned char byte)
{
    const char* at = text.data();
    std::size_t left = text.size();
    std::size_t count = 0;
    for (; left >= WORD_BYTES; at += WORD_BYTES, left -= WORD_BYTES) {
        const Word bytes = LoadWord(at) ^ Spread(byte);
        const Word zero = ~(((bytes & Spread(0x7f)) + Spread(0x7f)) | bytes | Spread(0x7f));
        count += std::size_t((zero >> 7) * Spread(0x01) >> (8 * (WORD_BYTES - 1)));
    }
    for (; left > 0; ++at, --left)
        count += static_cast<unsigned char>(*at) == byte;
    return count;
}
