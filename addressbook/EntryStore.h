// addressbook/EntryStore.h: the ordered store of every loaded entry (the dialog's m_entries).
#pragma once
#include "addressbook/AddressBookTypes.h"
#include <cstddef>
#include <cstring>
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
// move, and a pointer to them in the order of adding. An index, rebuilt on the first read after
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
    void Add(const AddressEntry& entry) { Add(entry.name, entry.address, entry.group); }
    // The entry whose name is line's bytes before colon and whose address those after it (an
    // entry line as IsPlainEntryLine finds it): stored as Add stores the two, copied in one go.
    // The usual one, the next of the last entry's group with a name and an address under 128
    // bytes each, while its chunk and its block of pointers have room, is added inline.
    void AddSplit(std::string_view line, std::size_t colon, GroupItem group)
    {
        const std::size_t bytes = line.size() + 1;
        // Both lengths under 0x80: neither has a bit at or above it. A store with a free slot
        // for a pointer has had an entry, so m_pieces.back() is the last entry's piece.
        if (group != m_lastGroup || (colon | (bytes - colon - 2)) >= 0x80 || bytes > m_freeSize ||
            m_nextText == m_textsEnd) {
            AddSplitAnew(line, colon, group);
            return;
        }
        ++m_pieces.back().count;
        ++*m_lastRunCount;
        char* out = m_free;
        m_free += bytes;
        m_freeSize -= bytes;
        *m_nextText++ = out;
        ++m_count;
        m_indexStale = true;
        WriteSplit(out, line, colon);
    }

    // Keeps chunk, bytes that entries added in place (SplitAppender::AddInPlace) lie in,
    // for as long as the store.
    void AdoptChunk(std::unique_ptr<char[]> chunk) { m_chunks.push_back(std::move(chunk)); }

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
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

    // The size bytes at from to to, inline: a line of a few dozen bytes costs less than a call
    // to memcpy. Pieces of 16, 8 or 4 bytes, the last ones overlapping those before so that
    // they end at the last byte: no byte outside either range is read or written.
    static void CopyShort(char* to, const char* from, std::size_t size)
    {
        if (size > 64) {
            const char* const lastFrom = from + size - 16;
            char* const lastTo = to + size - 16;
            for (; from < lastFrom; from += 16, to += 16)
                std::memcpy(to, from, 16);
            std::memcpy(lastTo, lastFrom, 16);
        } else if (size >= 32) {
            std::memcpy(to, from, 16);
            std::memcpy(to + 16, from + 16, 16);
            std::memcpy(to + size - 32, from + size - 32, 16);
            std::memcpy(to + size - 16, from + size - 16, 16);
        } else if (size >= 16) {
            std::memcpy(to, from, 16);
            std::memcpy(to + size - 16, from + size - 16, 16);
        } else if (size >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + size - 8, from + size - 8, 8);
        } else if (size >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + size - 4, from + size - 4, 4);
        } else {
            for (std::size_t i = 0; i < size; ++i)
                to[i] = from[i];
        }
    }
    // Texts under 128 bytes have one-byte lengths: the line is copied whole behind the name's
    // length, and the address's length takes the colon's place.
    static void WriteSplit(char* out, std::string_view line, std::size_t colon)
    {
        CopyShort(out + 1, line.data(), line.size());
        out[0] = char(colon);
        out[1 + colon] = char(line.size() - colon - 1);
    }
    // A text written by WriteText or WriteSplit, at in; in is moved past it.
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
    void AddSplitAnew(std::string_view line, std::size_t colon, GroupItem group);
    // Counts a new entry of group in its run and piece and gives it bytes for its texts.
    char* Place(GroupItem group, std::size_t bytes);
    void PlaceInNewPiece(GroupItem group);
    char* Reserve(std::size_t bytes);
    const char*& TextsAt(std::size_t arrival) const;
    void UpdateIndex() const;
    std::size_t PieceOf(std::size_t index) const;
    EntryView At(std::size_t piece, std::size_t index) const;
    // Sets the iterator's piece (the next when its index has left the one it has), its text
    // pointers and its group for its index; the end has none.
    void PlaceIterator(const_iterator& at) const;

    std::vector<std::unique_ptr<char[]>> m_chunks;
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
};

// AddSplit's inline add, for a run of lines of one group: the appender takes the room left in
// the last chunk and block of pointers into fields of its own, which a caller's loop keeps in
// registers, and counts the entries in their piece, their run and the store only when it
// gives the room back: at Flush, or when it goes. In between, the store must be neither added
// to nor read; Flush, then AddSplit or Add, then Resume, as the loader does for the other
// lines.
class EntryStore::SplitAppender
{
public:
    // group: the group of the lines to come. inPlace: the lines are added by AddInPlace,
    // which needs no room in the chunk, instead of TryAdd.
    SplitAppender(EntryStore& store, GroupItem group, bool inPlace)
        : m_store(store), m_inPlace(inPlace) { Resume(group); }
    SplitAppender(const SplitAppender&) = delete;
    SplitAppender& operator=(const SplitAppender&) = delete;
    ~SplitAppender() { Flush(); }

    // AddSplit of a line of the group, when both its texts are under 128 bytes and the room
    // surely holds it; false, with nothing added, otherwise.
    bool TryAdd(std::string_view line, std::size_t colon)
    {
        const std::size_t bytes = line.size() + 1;
        if ((colon | (bytes - colon - 2)) >= 0x80 || m_left == 0)
            return false;
        --m_left;
        char* out = m_free;
        m_free += bytes;
        *m_nextText++ = out;
        WriteSplit(out, line, colon);
        return true;
    }

    // Whether AddInPlace takes a line of size bytes with its colon there: both texts under 128
    // bytes, and a slot left for its pointer.
    bool FitsInPlace(std::size_t size, std::size_t colon) const
    {
        return (colon | (size - colon - 1)) < 0x80 && m_left != 0;
    }
    // TryAdd of a line that FitsInPlace, the line left where it is: its length bytes take the
    // place of the byte before it and of its colon, so those must be the caller's to write,
    // and the line's bytes must stay as long as the store (AdoptChunk). Only with inPlace.
    void AddInPlace(char* line, std::size_t size, std::size_t colon)
    {
        --m_left;
        char* const out = line - 1;
        *m_nextText++ = out;
        out[0] = char(colon);
        out[1 + colon] = char(size - colon - 1);
    }

    // The entries added since the room was taken, counted in the store, which is then as if
    // each had come by AddSplit.
    void Flush()
    {
        const std::size_t added = std::size_t(m_nextText - m_store.m_nextText);
        m_store.m_freeSize -= std::size_t(m_free - m_store.m_free);
        m_store.m_free = m_free;
        m_store.m_nextText = m_nextText;
        if (added == 0)
            return;
        m_store.m_pieces.back().count += added;
        *m_store.m_lastRunCount += added;
        m_store.m_count += added;
        m_store.m_indexStale = true;
    }

    // Takes the room again after a Flush and the store's own adds, for lines of group.
    void Resume(GroupItem group)
    {
        m_free = m_store.m_free;
        m_nextText = m_store.m_nextText;
        // As many entries as there are slots for their pointers and as the chunk holds at the
        // largest inline size, if they continue the last piece: a store with a free slot has
        // had an entry, so m_pieces.back() is that entry's piece and m_lastGroup its group.
        // The last few that fit in the chunk's end go by AddSplit.
        const std::size_t slots = std::size_t(m_store.m_textsEnd - m_nextText);
        const std::size_t room = m_inPlace ? slots : m_store.m_freeSize / LARGEST_INLINE_SPLIT;
        m_left = group != m_store.m_lastGroup ? 0 : slots < room ? slots : room;
    }

private:
    // Two texts of 127 bytes, their colon and the two lengths.
    static constexpr std::size_t LARGEST_INLINE_SPLIT = 127 + 1 + 127 + 1;

    EntryStore& m_store;
    const bool m_inPlace;
    char* m_free;
    const char** m_nextText;
    std::size_t m_left;                 // the adds that surely fit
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
