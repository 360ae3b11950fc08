// tests/fuzz/fuzz_load_book.cpp: any bytes as a book, loaded into the in-memory tree and the
// entry store, and compared with the plain per-line load of the same bytes as Shift_JIS
// (ReferenceShiftJis, a model of the conversion and the detection of its own, and
// LoadReference, in the unit tests' tree); some inputs get a byte order mark of UTF-8 or
// UTF-16 put before them. The bytes are loaded from memory, the usual entry lines left in
// their block; one input in FILE_SHARE is also written to a file and loaded from there.
#include "addressbook/AddressBookLoader.h"
#include "addressbook/BookText.h"
#include "addressbook/GroupModel.h"
#include "addressbook/UnicodeText.h"
#include "tests/unit/LoadReference.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

std::string s_path;

// Writing and reading a file costs a hundred times what the loading does.
const std::uint32_t FILE_SHARE = 32;

void Fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

void Check(const GroupModel& tree, const EntryStore& store, const ReferenceBook& reference,
           const char* how)
{
    const std::string difference = DifferenceFromReference(tree, store, reference);
    if (!difference.empty())
        Fail(std::string(how) + ": " + difference);
}

// Loads bytes from memory and compares the result, read once the loading is over, with the
// reference: the store must keep the block the entries lie in.
void CheckMemoryLoad(std::string_view bytes, const ReferenceBook& reference)
{
    GroupModel tree;
    EntryStore store;
    BookBytes copy;
    if (!CopyBookBytes(bytes, store, copy) ||
        LoadBookBytes(copy, "book.txt", tree, store, STANDARD_BOOK_LABEL) != BOOK_READ)
        Fail("the fuzz book was not loaded");
    Check(tree, store, reference, "from memory");
}

// Loads bytes as a book file and compares the result with the reference.
void CheckFileLoad(const std::string& bytes, const ReferenceBook& reference)
{
    std::FILE* file = std::fopen(s_path.c_str(), "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        Fail("cannot write the fuzz book");
    std::fclose(file);

    GroupModel tree;
    EntryStore store;
    MissingBookList report;
    LoadAddressBook(s_path, tree, store, report, STANDARD_BOOK_LABEL);
    if (!report.paths.empty() || !report.tooLarge.empty())
        Fail("the fuzz book was reported missing");
    Check(tree, store, reference, "from the file");
}

// FNV-1a: which inputs go through the file, and the size of the short reads, follow from the
// bytes alone, so that a crashing input does the same again when it is run on its own.
std::uint32_t Hash(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char path[] = "/tmp/fuzz_load_book_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        Fail("cannot make the fuzz book");
    close(fd);
    s_path = path;
    std::atexit([] { unlink(s_path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint32_t hash = Hash(data, size);
    static const std::string_view MARKS[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    const std::string book = std::string(hash % 3 == 0 ? MARKS[hash / 3 % 4] : "") +
                             std::string(reinterpret_cast<const char*>(data), size);
    const std::string_view input(book);
    // The standard book's label: the loads give the file's path, which labels nothing.
    const ReferenceBook reference = LoadReference(
        ReferenceShiftJis(input),
        "\x95\x57\x8f\x80\x82\xcc\x83\x41\x83\x68\x83\x8c\x83\x58\x92\xa0");  // 標準のアドレス帳

    CheckMemoryLoad(input, reference);
    if (hash % FILE_SHARE == 0)
        CheckFileLoad(book, reference);
    return 0;
}
