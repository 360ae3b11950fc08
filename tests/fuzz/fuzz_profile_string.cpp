// tests/fuzz/fuzz_profile_string.cpp: any bytes as a Mailbox.ini. The reader decodes and splits
// the file however it is made; the value it finds holds no NUL, is the same when read again,
// and is bounded by the file (no character grows beyond two bytes).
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
    if (FindProfileString(file, "Property", "AddressFile") != value)
        Fail("a second reading gives another value", size);
    // Names match without regard to ASCII case.
    if (FindProfileString(file, "PROPERTY", "addressfile") != value)
        Fail("the names' case changes the value", size);
    return 0;
}
