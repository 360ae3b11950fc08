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

// A reader of its own with the rules of GetPrivateProfileStringA: section and key matched
// without regard to ASCII case, blanks around names and values trimmed, one pair of
// enclosing quotes (" or ') removed, the first matching section and key taken.
class NativeProfileReader : public ProfileReader
{
public:
    std::string ReadString(const std::string& path, const char* section,
                           const char* key) override;
};

// The same rules over the text of an INI file.
std::string FindProfileString(const std::string& text, const char* section, const char* key);
