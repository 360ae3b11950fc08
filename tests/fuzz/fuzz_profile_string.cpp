// tests/fuzz/fuzz_profile_string.cpp: any bytes as a Mailbox.ini. The reader decodes and splits
// the file however it is made; the value it finds holds no NUL, is the same when read again and
// whatever the names' case, and is bounded by the file (no Shift_JIS character grows beyond two
// bytes, a UTF-16 unit becomes at most one). Written back as the quoted value of a file of its
// own it reads as itself, and lines after the file's last one change nothing. The reader is
// built for this target with _GLIBCXX_ASSERTIONS, so that AddressSanitizer and the library's
// checks together catch any read past the file's bytes or the reader's own tables.
#include "addressbook/ProfileReader.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Fail(const char* what, std::size_t size)
{
    std::fprintf(stderr, "%s (file of %zu bytes)\n", what, size);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file(reinterpret_cast<const char*>(data), size);
    const std::string value = FindProfileString(file, "Property", "AddressFile");
    if (value.find('\0') != std::string::npos)
        Fail("the value holds a NUL", size);
    if (value.size() > 2 * size)
        Fail("the value is longer than the file allows", size);
    // Names match without regard to ASCII case. The second reading is also the check that a
    // reading leaves nothing behind that changes the next one: a reading of the file costs
    // more than everything else here, so the file is read no more often than the checks need.
    if (FindProfileString(file, "PROPERTY", "addressfile") != value)
        Fail("a second reading, the names in other case, gives another value", size);

    const bool utf16 = file.compare(0, 2, "\xff\xfe") == 0 || file.compare(0, 2, "\xfe\xff") == 0;
    if (utf16 && value.size() > (size - 2) / 2)
        Fail("a UTF-16 file gives more bytes than it has units", size);
    // The value is made of whole Shift_JIS characters, none a line break, and keeps its
    // blanks and quotes inside the enclosing pair.
    if (FindProfileString("[Property]\r\nAddressFile=\"" + value + "\"\r\n", "Property",
                          "AddressFile") != value)
        Fail("the value written back reads otherwise", size);
    // Unless the file is UTF-8 or UTF-16 (a sequence cut short takes what follows) or ends in
    // a byte that may be a lead byte (it would take the CR as its trail byte), its last line
    // ends where it ends, and a later section of another name hides nothing.
    const unsigned char last = size ? data[size - 1] : 0;
    const bool lastMayLead = (last >= 0x81 && last <= 0x9f) || (last >= 0xe0 && last <= 0xfc);
    if (!utf16 && file.compare(0, 3, "\xef\xbb\xbf") != 0 && !lastMayLead &&
        FindProfileString(file + "\r\n[Other]\r\nAddressFile=other\r\n", "Property", "AddressFile") != value)
        Fail("a section after the file changes the value", size);
    return 0;
}
