// addressbook/EntryStore.h: the ordered store of every loaded entry, and the bytes they lie in.
#pragma once
#include "addressbook/AddressBookTypes.h"
#include <cassert>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

// An entry as the store holds it: views into the store's own bytes, valid as long as the store
// (also while later entries are added).
struct EntryView
{
    std::string_view name;
    std::string_view address;
    GroupItem group;
};

// The order is a sequence of runs, one per group that holds entries: runs in the order in
// which their groups received their first entry, each run in file order. That is exactly the
// order that inserting every entry after the last earlier entry of its group gives.
//
// Each entry is kept once: its two texts, each behind its length, in chunks of bytes that never
// move (the store's own, or the blocks it lent a reader, where the usual entry line stays as
// it was read), and a pointer to them in the order of adding. An index, rebuilt on the first read after
// an Add (so a const read may write: the store belongs to one thread), lays the pieces of
// consecutive adds to one group out run after run; a read finds its piece by binary search.
class EntryStore
{
public:
    class const_iterator;
    class SplitAppender;

    EntryStore() = default;
    EntryStore(const EntryStore&) = delete;   // views into the bytes would point into the copy's
    EntryStore& operator=(const EntryStore&) = delete;
    EntryStore(EntryStore&&) = default;
    EntryStore& operator=(EntryStore&&) = default;

    void Add(std::string_view name, std::string_view address, GroupItem group);
    // The entry whose name is line's bytes before colon and whose address those after it (an
    // entry line as IsPlainEntryLine finds it): stored as Add stores the two, copied in one go.
    void AddSplit(std::string_view line, std::size_t colon, GroupItem group);

    // size bytes for a book's content (BookFile), the store's from the start and kept as long
    // as it: entries may be left in them (SplitAppender::AddInPlace). Null when the process has
    // no free range of that size. A block no entry lies in may be given back, and is freed.
    char* LendBlock(std::size_t size);
    void GiveBack(char* block);

    std::size_t size() const
    {
        assert(!m_appending && "the store is read while a SplitAppender holds its room");
        return m_count;
    }
    bool empty() const { return size() == 0; }
    // O(log n) in the number of pieces: runs of consecutive adds to one group.
    EntryView operator[](std::size_t index) const;

    struct Run
    {
        std::size_t first;
        std::size_t count;
    };
    // group's own entries are the indexes first .. first + count - 1; {0, 0} for a null group
    // or one without entries.
    Run GroupRun(GroupItem group) const;

    // In index order; an Add makes every iterator invalid (not the views read through them).
    const_iterator begin() const;
    const_iterator end() const;
    // The iterator at index (end() at size()), found in O(log n) as operator[] finds an entry.
    const_iterator IteratorAt(std::size_t index) const;

private:
    // Consecutive adds to one group: arrival indexes arrivalFirst .. arrivalFirst + count - 1,
    // which the index places at indexFirst .. in the group's run.
    struct Piece
    {
        std::size_t indexFirst;
        std::size_t arrivalFirst;
        std::size_t count;
        std::size_t run;
    };
    struct RunOfGroup
    {
        GroupItem group;
        std::size_t count;
    };

    // Pointers to the texts come in blocks, which never move as the store grows.
    static constexpr std::size_t TEXTS_PER_BLOCK = 4096;

    // Whether the name before colon and the address after it, in a line of size bytes, are
    // both under 128 bytes: each length then takes one byte, the name's in the place of the byte
    // before the line and the address's in that of its colon (WriteShortLengths), and the line
    // needs no other change to be stored.
    static bool ShortTexts(std::size_t size, std::size_t colon)
    {
        return (colon | (size - colon - 1)) < 0x80;
    }
    // out: the byte before a line of ShortTexts.
    static void WriteShortLengths(char* out, std::size_t size, std::size_t colon)
    {
        out[0] = char(colon);
        out[1 + colon] = char(size - colon - 1);
    }
    // A text written by WriteText or WriteShortLengths, at in; in is moved past it.
    static std::string_view ReadText(const char*& in)
    {
        const unsigned char size = static_cast<unsigned char>(*in);
        if (size >= 0x80)
            return ReadLongText(in);
        const std::string_view text(in + 1, size);
        in += 1 + size;
        return text;
    }
    static std::string_view ReadLongText(const char*& in);
    // Counts a new entry of group in its run and piece and gives it bytes for its texts.
    char* Place(GroupItem group, std::size_t bytes);
    // Counts added entries that continue the last piece, in it, its run and the store: those of
    // an add, and those an appender added.
    void Count(std::size_t added)
    {
        m_pieces.back().count += added;
        *m_lastRunCount += added;
        m_count += added;
        m_indexStale = true;
    }
    void PlaceInNewPiece(GroupItem group);
    char* Reserve(std::size_t bytes);
    const char*& TextsAt(std::size_t arrival) const;
    void UpdateIndex() const;
    std::size_t PieceOf(std::size_t index) const;
    EntryView At(std::size_t piece, std::size_t index) const;
    // Sets the iterator's piece (the next when its index has left the one it has), its text
    // pointers and its group for its index; the end has none.
    void PlaceIterator(const_iterator& at) const;

    std::vector<std::unique_ptr<char[]>> m_chunks;     // the store's own, and those it lent
    char* m_free = nullptr;                 // the unused end of the last ordinary chunk
    std::size_t m_freeSize = 0;
    std::vector<std::unique_ptr<const char*[]>> m_texts;   // per entry in order of adding
    std::size_t m_count = 0;
    const char** m_nextText = nullptr;      // the slot in m_texts.back() of the next entry
    const char** m_textsEnd = nullptr;      // and the end of that block

    std::vector<RunOfGroup> m_runs;         // in order of their groups' first entry
    std::unordered_map<GroupItem, std::size_t> m_runOf;
    std::vector<Piece> m_pieces;            // in order of adding; indexFirst set by UpdateIndex
    GroupItem m_lastGroup = nullptr;        // the group of m_pieces.back(), when there is one
    std::size_t* m_lastRunCount = nullptr;  // and the count of its run

    mutable bool m_indexStale = false;
    mutable std::vector<Piece> m_index;     // the pieces in index order
    mutable std::vector<std::size_t> m_runFirst;
#ifndef NDEBUG
    bool m_appending = false;               // a SplitAppender holds the room
#endif
};

class EntryStore::const_iterator
{
public:
    typedef std::input_iterator_tag iterator_category;
    typedef EntryView value_type;
    typedef std::ptrdiff_t difference_type;
    typedef void pointer;
    typedef EntryView reference;

    const_iterator() = default;
    EntryView operator*() const
    {
        const char* texts = *m_text;
        EntryView entry;
        entry.name = ReadText(texts);
        entry.address = ReadText(texts);
        entry.group = m_group;
        return entry;
    }
    const_iterator& operator++()
    {
        ++m_index;
        if (++m_text == m_stop)
            m_store->PlaceIterator(*this);
        return *this;
    }
    const_iterator operator++(int)
    {
        const_iterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const const_iterator& other) const { return m_index == other.m_index; }
    bool operator!=(const const_iterator& other) const { return m_index != other.m_index; }

private:
    friend class EntryStore;

    const EntryStore* m_store = nullptr;
    std::size_t m_index = 0;
    std::size_t m_piece = 0;            // in m_store->m_index; its count at the end
    // The entry's pointer to its texts, and where the pointers of its piece or of their block
    // end, whichever comes first: stepping within them needs no look-up.
    const char* const* m_text = nullptr;
    const char* const* m_stop = nullptr;
    GroupItem m_group = nullptr;
};
