#!/usr/bin/env python3
# addressbook/make_common_characters.py: writes CommonRanges.cpp beside it, the characters a
# Japanese address book commonly holds, and the codes of code page 932 that stand for them.
#
#   python3 addressbook/make_common_characters.py
#
# The kanji are the jouyou and jinmeiyou ones: every character that Unihan_OtherMappings.txt of
# the Unicode Character Database (Debian's unicode-data, /usr/share/unicode) marks kJoyoKanji or
# kJinmeiyoKanji. The field's value is a year, or a code point, or both ("2010:U+6589"); the
# code point names the form in the official list (kJoyoKanji: 剥 U+5265 is the form in use of
# 剝 U+525D) or the jouyou kanji the character is a variant of (kJinmeiyoKanji: 齊 U+9F4A of
# 斉 U+6589). The line's own character is on the list either way, and the one named is there
# too on a line of its own; nothing else is taken from the value.
#
# The codes are those that glibc's iconv "CP932" (cp932_iconv.py) decodes to a common
# character, every duplicate of the IBM and NEC extensions with them, and the pairs that iconv
# decodes at all: the double-byte characters of the code page.
import bz2
import os

from cp932_iconv import convert, converter, fail, lead_bytes, trail_bytes, write_beside

UNIHAN = "/usr/share/unicode/Unihan_OtherMappings.txt"
KANJI_FIELDS = ("kJoyoKanji", "kJinmeiyoKanji")

# The characters besides the kanji, as ranges. Hiragana leave out the combining voiced marks
# U+3099 and U+309A (what a decomposed text holds, which the code page lacks) and ゟ U+309F;
# katakana keep ・ U+30FB, which parts the names of a foreigner written in katakana, and
# leave out ゠ U+30A0 and ヿ U+30FF. Half-width katakana (0xA1 to 0xDF) are left out, though
# older books write readings and names in them: a UTF-8 book read as code page 932 shows
# its bytes 0xA1 to 0xBF as half-width katakana, for nearly every kanji and kana, and a kanji
# alone in UTF-8 such as 樹 (讓ｹ) or 修 (菫ｮ) would read as common characters both ways and
# stay Shift_JIS. A Shift_JIS book with half-width katakana practically never reads as UTF-8
# as well (ﾀ and ﾁ, 0xC0 and 0xC1, are no UTF-8, nor are ｱ to ｿ but after one of ﾂ to ﾟ),
# and in UTF-8 they are EF BD xx and EF BE xx, no pairs of the code page: the two readings
# never come to be weighed over them.
OTHER_COMMON = [
    (0x0000, 0x007F, "ASCII"),
    (0x3000, 0x3002, "ideographic space, comma and full stop"),
    (0x3005, 0x3005, "々"),
    (0x3041, 0x3096, "hiragana"),
    (0x309B, 0x309E, "voiced sound marks and iteration marks"),
    (0x30A1, 0x30FE, "katakana with ・, ー and the iteration marks"),
    (0xFF01, 0xFF5E, "full-width forms"),
]
KANJI_COUNT = 3003    # 2,136 jouyou kanji, 4 forms in use of them, 863 jinmeiyou kanji


def unihan_lines():
    if os.path.exists(UNIHAN):
        return open(UNIHAN, encoding="utf-8")
    if os.path.exists(UNIHAN + ".bz2"):
        return bz2.open(UNIHAN + ".bz2", "rt", encoding="utf-8")
    fail("no %s (the package unicode-data)" % UNIHAN)


def code_point(text):
    if not text.startswith("U+"):
        fail("%s is no code point" % text)
    return int(text[2:], 16)


def kanji():
    listed, named = set(), set()
    for line in unihan_lines():
        if line.startswith("#") or not line.strip():
            continue
        char, field, value = line.rstrip("\n").split("\t")
        if field not in KANJI_FIELDS:
            continue
        listed.add(code_point(char))
        for part in value.split(":"):
            if part.startswith("U+"):
                named.add(code_point(part))
            elif not (part.isdigit() and len(part) == 4):
                fail("%s %s has the value %s" % (char, field, value))
    if not named <= listed:
        fail("%s named but not listed" % ", ".join("U+%04X" % c for c in sorted(named - listed)))
    if len(listed) != KANJI_COUNT:
        fail("%d kanji, not %d" % (len(listed), KANJI_COUNT))
    return listed


def runs(values):
    """The sorted values as runs of consecutive ones: (first, last) pairs."""
    result = []
    for value in sorted(values):
        if result and result[-1][1] + 1 == value:
            result[-1] = (result[-1][0], value)
        else:
            result.append((value, value))
    return result


def shown(first, last, spell):
    """The characters of a run for its comment; the ends alone when it is long."""
    if last - first < 8:
        return "".join(spell(v) for v in range(first, last + 1))
    return "%s to %s" % (spell(first), spell(last))


def main():
    common = kanji()
    for first, last, _ in OTHER_COMMON:
        common.update(range(first, last + 1))

    decode = converter("UTF-32LE", "CP932")
    decoded = {}
    for byte in range(0x100):
        if byte not in lead_bytes():
            wide = convert(decode, bytes([byte]))
            if wide is not None:
                decoded[byte] = int.from_bytes(wide, "little")
    pairs = set()
    for lead in lead_bytes():
        for trail in trail_bytes():
            wide = convert(decode, bytes([lead, trail]))
            if wide is None:
                continue
            if len(wide) != 4:
                fail("%02X%02X decodes to %d characters" % (lead, trail, len(wide) // 4))
            pairs.add(lead << 8 | trail)
            decoded[lead << 8 | trail] = int.from_bytes(wide, "little")
    common_codes = {code for code, char in decoded.items() if char in common}
    common_in_code_page = {char for char in decoded.values() if char in common}

    def spell_char(value):
        return chr(value) if 0x20 < value < 0x7F or value > 0xFF else "U+%04X" % value

    def spell_code(code):
        return spell_char(decoded[code])

    char_runs = runs(common)
    pair_runs = runs(pairs)
    code_runs = runs(common_codes)
    lines = [
        "// addressbook/CommonRanges.cpp: generated by make_common_characters.py beside it (from",
        "// Unihan_OtherMappings.txt of Unicode %s and glibc iconv's CP932); do not edit." % unicode_version(),
        "// The characters common in a Japanese address book (ASCII, hiragana, katakana, 々, the",
        "// ideographic space, comma and full stop, the full-width forms U+FF01 to U+FF5E and the",
        "// %d jouyou and jinmeiyou kanji): %d in %d ranges. The double-byte codes of code" % (
            KANJI_COUNT, len(common), len(char_runs)),
        "// page 932: %d in %d ranges. The codes, single bytes and pairs, that stand for a common" % (
            len(pairs), len(pair_runs)),
        "// character: %d in %d ranges, for the %d common characters the code page has (it lacks %d)." % (
            len(common_codes), len(code_runs), len(common_in_code_page), len(common) - len(common_in_code_page)),
        '#include "addressbook/CommonCharacters.h"',
        "",
        "const CharacterRange COMMON_CHARACTER_RANGES[] = {",
    ]
    names = {first: name for first, _, name in OTHER_COMMON}
    for first, last in char_runs:
        note = names.get(first) or shown(first, last, spell_char)
        lines.append("    {0x%04X, 0x%04X},  // %s" % (first, last, note))
    lines += [
        "};",
        "const std::size_t COMMON_CHARACTER_RANGE_COUNT =",
        "    sizeof COMMON_CHARACTER_RANGES / sizeof COMMON_CHARACTER_RANGES[0];",
        "",
        "const CodeRange SHIFT_JIS_PAIR_RANGES[] = {",
    ]
    for first, last in pair_runs:
        lines.append("    {0x%04X, 0x%04X},  // %d" % (first, last, last - first + 1))
    lines += [
        "};",
        "const std::size_t SHIFT_JIS_PAIR_RANGE_COUNT =",
        "    sizeof SHIFT_JIS_PAIR_RANGES / sizeof SHIFT_JIS_PAIR_RANGES[0];",
        "",
        "const CodeRange SHIFT_JIS_COMMON_RANGES[] = {",
    ]
    for first, last in code_runs:
        width = 2 if last <= 0xFF else 4
        lines.append("    {0x%0*X, 0x%0*X},  // %s" % (width, first, width, last, shown(first, last, spell_code)))
    lines += [
        "};",
        "const std::size_t SHIFT_JIS_COMMON_RANGE_COUNT =",
        "    sizeof SHIFT_JIS_COMMON_RANGES / sizeof SHIFT_JIS_COMMON_RANGES[0];",
        "",
    ]
    write_beside("CommonRanges.cpp", lines, "%d characters, %d pairs, %d common codes" % (
        len(common), len(pairs), len(common_codes)))


def unicode_version():
    for line in unihan_lines():
        if line.startswith("# Unicode version:"):
            return line.split(":", 1)[1].strip()
    fail("%s names no Unicode version" % UNIHAN)


main()
