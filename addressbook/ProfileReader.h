// addressbook/ProfileReader.h: reading one value of an INI file, as the platform's profile
// functions do.
#pragma once
#include <string>

class ProfileReader
{
public:
    virtual ~ProfileReader() = default;
    // The whole value of key in section of the file at path; empty when the file, the section
    // or the key is missing.
    virtual std::string ReadString(const std::string& path, const char* section,
                                   const char* key) = 0;
};

// A reader of its own that gives what GetPrivateProfileStringA gives under Wine with code
// page 932, section and key being ASCII names:
// - The file is UTF-8 after EF BB BF, UTF-16 after FF FE or FE FF, else Shift_JIS, where a
//   lead byte takes the next byte, whatever it is, unless that is a NUL.
// - A line ends at any run of CRs and LFs. Blanks (0x09 to 0x0D, 0x1A, space) are trimmed
//   from lines, from names, and from values; a full-width space is not a blank.
// - "[name]" starts a section: the name runs to the last ']' of the line. Every other line
//   is a key: its name runs to the first '=', or is the whole line when there is none.
// - Names match without regard to ASCII case. Only the first section whose name matches is
//   searched, and only the first key in it whose name matches counts: a key line without
//   '=' reads empty, even when a line with a value follows.
// - Names and values end at a NUL. One pair of enclosing quotes (" or ') is removed.
// - The value comes back in Shift_JIS as the code page's round trip leaves it: a pair the
//   code page lacks, or a lead byte without its trail byte, becomes 0x81 0x45 (katakana
//   middle dot), and a character with two codes takes the one the code page writes (0xED40
//   comes back as 0xFA5C). From a UTF-8 or UTF-16 file, characters beyond ASCII come back
//   as '?', one for each UTF-16 unit: the core has no table to convert them. The platform
//   converts those that Shift_JIS has, and some others to a look-alike (U+00E9 to 'e').
class NativeProfileReader : public ProfileReader
{
public:
    std::string ReadString(const std::string& path, const char* section,
                           const char* key) override;
};

// The same rules over the bytes of an INI file.
std::string FindProfileString(const std::string& file, const char* section, const char* key);
