// addressbook/BookFile.h: a book's bytes, read whole into one block that the entry store lends.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class EntryStore;

// A book's bytes in a block that an entry store lent (EntryStore::LendBlock), with a spare
// byte before them: the loader writes over them, and leaves the usual entry line where it
// lies, for as long as the store lasts.
struct BookBytes
{
    char* data = nullptr;
    std::size_t size = 0;
};

enum BookReading
{
    BOOK_READ,
    BOOK_MISSING,       // no such file, a folder, a device or a pipe, or one that cannot be read
    BOOK_TOO_LARGE,     // the process has no free range of memory as large as the book
};

// Calls read(into, max), which stores at most max bytes at into and returns how many (0 at the
// end, and on an error), until it returns 0, all the bytes going into one block of store's.
// The first block has room for sizeHint + 1 bytes, so that a content of the size expected
// is read in two calls, the second returning 0; a block that fills is followed by one of twice
// its room. The content may come out longer or shorter than the hint, as a file written while
// it is read does. BOOK_TOO_LARGE, with no block kept, when a block cannot be had.
BookReading ReadWhole(std::uint64_t sizeHint, const std::function<std::size_t(char*, std::size_t)>& read,
                      EntryStore& store, BookBytes& bytes);

// The file at path read whole (ReadWhole, its size the hint): opened for reading only, not
// locked against other readers or writers (OpenDiskFileForReading), in binary mode, the line
// ends and 0x1A being the loader's to read.
BookReading ReadBookFile(const std::string& path, EntryStore& store, BookBytes& bytes);

// A book held in memory, copied into a block of store's as a file's bytes are read into one:
// false when the block cannot be had.
bool CopyBookBytes(std::string_view book, EntryStore& store, BookBytes& bytes);
