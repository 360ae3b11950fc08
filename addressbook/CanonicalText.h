// addressbook/CanonicalText.h: one code for each character that code page 932 holds under two
// or three: NEC row 13 and the IBM extensions (㈱ 0x878A and 0xFA58), the NEC-selected IBM
// extensions and the IBM extensions (髙 0xEEE0 and 0xFBFC), a few symbols of NEC row 13 and of
// the IBM extensions and JIS X 0208 (≒ 0x8790 and 0x81E0). A book may hold any of them, while
// an edit control hands back the one code that the conversion to Unicode and back gives; that
// code is the canonical one. The search compares texts in canonical form and nothing else does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A pair of code page 932 (lead byte << 8 | trail byte) and its canonical pair.
struct CanonicalPair
{
    std::uint16_t code;
    std::uint16_t canonical;
};

// Generated (CanonicalPairs.cpp): every pair whose canonical pair is another, in order of code.
extern const CanonicalPair CANONICAL_PAIRS[];
extern const std::size_t CANONICAL_PAIR_COUNT;

// The canonical pair of a pair; pair itself when it has no other code, or is none of the code
// page's.
unsigned CanonicalPairOf(unsigned pair);

// False when no pair of text can change: no byte of it is the lead byte of a pair with another
// code. Cheap, for texts that mostly have none; a true answer may still change nothing.
bool MayChangeInCanonicalForm(std::string_view text);

// text with each pair (a lead byte and the byte after it) replaced by its canonical pair. The
// bytes keep their number and the characters their places: a canonical lead byte is a lead
// byte. A lead byte at the very end is a character of its own and stays.
std::string CanonicalText(std::string_view text);
