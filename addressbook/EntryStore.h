// addressbook/EntryStore.h: the ordered store of every loaded entry (the dialog's m_entries).
#pragma once
#include "addressbook/AddressBookTypes.h"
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
// move, and a pointer to them in the order of adding. An index, rebuilt on the first read after
// an Add (so a const read may write: the store belongs to one thread), lays the pieces of
// consecutive adds to one group out run after run; a read finds its piece by binary search.
class EntryStore
{
public:
    class const_iterator;

    EntryStore() = default;
    EntryStore(const EntryStore&) = delete;   // views into the bytes would point into the copy's
    EntryStore& operator=(const EntryStore&) = delete;
    EntryStore(EntryStore&&) = default;
    EntryStore& operator=(EntryStore&&) = default;

    void Add(std::string_view name, std::string_view address, GroupItem group);
    void Add(const AddressEntry& entry) { Add(entry.name, entry.address, entry.group); }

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

    char* Reserve(std::size_t bytes);
    const char*& TextsAt(std::size_t arrival) const;
    void UpdateIndex() const;
    std::size_t PieceOf(std::size_t index) const;
    EntryView At(std::size_t piece, std::size_t index) const;

    std::vector<std::unique_ptr<char[]>> m_chunks;
    char* m_free = nullptr;                 // the unused end of the last ordinary chunk
    std::size_t m_freeSize = 0;
    std::vector<std::unique_ptr<const char*[]>> m_texts;   // per entry in order of adding
    std::size_t m_count = 0;

    std::vector<RunOfGroup> m_runs;         // in order of their groups' first entry
    std::unordered_map<GroupItem, std::size_t> m_runOf;
    std::vector<Piece> m_pieces;            // in order of adding; indexFirst set by UpdateIndex

    mutable bool m_indexStale = false;
    mutable std::vector<Piece> m_index;     // the pieces in index order
    mutable std::vector<std::size_t> m_runFirst;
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
    EntryView operator*() const { return m_store->At(m_piece, m_index); }
    const_iterator& operator++()
    {
        ++m_index;
        const Piece& piece = m_store->m_index[m_piece];
        if (m_index == piece.indexFirst + piece.count)
            ++m_piece;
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
    const_iterator(const EntryStore* store, std::size_t index, std::size_t piece)
        : m_store(store), m_index(index), m_piece(piece) {}

    const EntryStore* m_store = nullptr;
    std::size_t m_index = 0;
    std::size_t m_piece = 0;
};
