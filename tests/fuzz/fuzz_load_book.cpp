// tests/fuzz/fuzz_load_book.cpp: any bytes as a book, loaded into the in-memory tree and the
// entry store, and compared with the plain per-line load of the same bytes as Shift_JIS
// (ReferenceShiftJis and LoadReference, in the unit tests' tree); some inputs get a byte order
// mark of UTF-8 or UTF-16 put before them. The book is read from memory through the file's line reader, in
// whole reads and in reads of a few bytes, as a file's reads come, the usual entry lines left
// in them; one input in FILE_SHARE is also written to a file and loaded from there, once more
// padded so that it straddles the end of the first 64 KB read.
#include "addressbook/AddressBookLoader.h"
#include "addressbook/BookFile.h"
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

// Loads bytes from memory in reads of blockSize bytes and compares the result, read once the
// reader is gone, with the reference: the store must keep every block an entry lies in.
void CheckMemoryLoad(std::string_view bytes, std::size_t blockSize, const ReferenceBook& reference)
{
    GroupModel tree;
    EntryStore store;
    {
        BookFile book;
        book.OpenMemory(bytes, blockSize);
        LoadOpenedBook(book, "book.txt", tree, store, STANDARD_BOOK_LABEL);
    }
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
    if (!report.paths.empty())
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

    CheckMemoryLoad(input, BookFile::READ_BLOCK, reference);
    CheckMemoryLoad(input, 1 + hash % 16, reference);
    if (hash / 16 % FILE_SHARE != 0)
        return 0;
    const std::string& bytes = book;
    CheckFileLoad(bytes, reference);
    std::size_t markLength;
    if (EncodingOfMark(input, markLength) == BOOK_SHIFT_JIS && size / 2 < BookFile::READ_BLOCK - 1) {
        // A line of blanks before it, so that the middle of the input is at the block's end.
        // It has no effect, even on what the input is read as (it has no mark), so the
        // reference stays that of the input alone.
        std::string padded(BookFile::READ_BLOCK - size / 2 - 1, ' ');
        padded += '\n';
        CheckFileLoad(padded + bytes, reference);
    }
    return 0;
}
