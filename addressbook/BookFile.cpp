// addressbook/BookFile.cpp: a book read whole into a block of the store's, grown while the file
// has more.
#include "addressbook/BookFile.h"
#include "addressbook/DiskFile.h"
#include "addressbook/EntryStore.h"
#include <cstring>
#include <limits>

namespace {

const std::uint64_t MOST = std::numeric_limits<std::size_t>::max();

// A block of room bytes and the spare one; null when that is more than a size counts, or more
// than the process has in one range.
char* LendRoom(EntryStore& store, std::uint64_t room)
{
    return room < MOST ? store.LendBlock(std::size_t(room) + 1) : nullptr;
}

} // namespace

BookReading ReadWhole(std::uint64_t sizeHint, const std::function<std::size_t(char*, std::size_t)>& read,
                      EntryStore& store, BookBytes& bytes)
{
    std::uint64_t room = sizeHint < MOST ? sizeHint + 1 : MOST;
    char* block = LendRoom(store, room);
    if (!block)
        return BOOK_TOO_LARGE;
    std::size_t size = 0;
    while (const std::size_t got = read(block + 1 + size, std::size_t(room) - size)) {
        size += got;
        if (size < room)
            continue;
        room = room < MOST / 2 ? room * 2 : MOST;
        char* const larger = LendRoom(store, room);
        if (!larger) {
            store.GiveBack(block);
            return BOOK_TOO_LARGE;
        }
        std::memcpy(larger + 1, block + 1, size);
        store.GiveBack(block);
        block = larger;
    }
    bytes.data = block + 1;
    bytes.size = size;
    return BOOK_READ;
}

BookReading ReadBookFile(const std::string& path, EntryStore& store, BookBytes& bytes)
{
    std::FILE* file = OpenDiskFileForReading(path);
    if (!file)
        return BOOK_MISSING;
    // End of file and a read error alike end the content.
    const BookReading reading = ReadWhole(DiskFileSize(file), [file](char* into, std::size_t max) {
        return std::fread(into, 1, max, file);
    }, store, bytes);
    std::fclose(file);
    return reading;
}

bool CopyBookBytes(std::string_view book, EntryStore& store, BookBytes& bytes)
{
    char* const block = LendRoom(store, book.size());
    if (!block)
        return false;
    if (!book.empty())
        std::memcpy(block + 1, book.data(), book.size());
    bytes.data = block + 1;
    bytes.size = book.size();
    return true;
}
