// addressbook/BookText.cpp: the content cut at 0x1A, told, converted, and the lines of its ？.
#include "addressbook/BookText.h"
#include "addressbook/EntryStore.h"
#include "base/WordScan.h"
#include <cstring>

namespace {

std::size_t CtrlZCut(const char* bytes, std::size_t size)
{
    const void* ctrlZ = size != 0 ? std::memchr(bytes, '\x1a', size) : nullptr;
    return ctrlZ ? std::size_t(static_cast<const char*>(ctrlZ) - bytes) : size;
}

// The lines of the ？ at offsets (ascending) of content, counted in one pass over the LFs
// before the last.
std::vector<std::size_t> LinesAt(const char* content, const std::vector<std::size_t>& offsets)
{
    std::vector<std::size_t> lines;
    std::size_t line = 1;
    std::size_t counted = 0;
    for (std::size_t offset : offsets) {
        line += CountByte(std::string_view(content + counted, offset - counted), '\n');
        counted = offset;
        if (lines.empty() || lines.back() != line)
            lines.push_back(line);
    }
    return lines;
}

} // namespace

BookReading SettleBookText(BookBytes bytes, EntryStore& store, BookText& text)
{
    std::size_t markLength = 0;
    BookEncoding encoding = EncodingOfMark(std::string_view(bytes.data, bytes.size), markLength);
    const char* in = bytes.data + markLength;
    std::size_t size = bytes.size - markLength;
    // In UTF-16 the byte 0x1A is part of other characters too: its content ends where the
    // conversion meets U+001A.
    if (encoding != BOOK_UTF16LE && encoding != BOOK_UTF16BE)
        size = CtrlZCut(in, size);
    if (encoding == BOOK_SHIFT_JIS && IsUtf8Book(std::string_view(in, size)))
        encoding = BOOK_UTF8;
    if (encoding == BOOK_SHIFT_JIS) {
        text.content = BookBytes{bytes.data, size};
        text.encoding = BOOK_SHIFT_JIS;
        text.substitutedLines.clear();
        return BOOK_READ;
    }

    std::vector<std::size_t> substitutes;
    BookBytes content = bytes;
    ShiftJisConverted converted = ConvertToShiftJis(encoding, in, size, content.data, 0, substitutes);
    content.size = converted.written;
    if (!converted.ended && converted.taken < size) {
        const std::size_t rest = size - converted.taken;
        char* const block = store.LendBlock(1 + converted.written + 2 * rest);
        if (!block)
            return BOOK_TOO_LARGE;
        std::memcpy(block + 1, content.data, converted.written);
        const ShiftJisConverted more = ConvertToShiftJis(encoding, in + converted.taken, rest,
                                                         block + 1 + converted.written, converted.written,
                                                         substitutes);
        store.GiveBack(bytes.data - 1);
        content = BookBytes{block + 1, converted.written + more.written};
    }
    text.content = content;
    text.encoding = encoding;
    text.substitutedLines = LinesAt(content.data, substitutes);
    return BOOK_READ;
}
