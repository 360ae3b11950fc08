// dialog/logic/RecipientList.h: the To and Cc lists, and the rules that fill and empty them.
// Rows of the dialog's lists are numbers: the entry list's rows are store indexes, the
// recipient list's rows are positions in a RecipientList.
#pragma once
#include "addressbook/EntryStore.h"
#include <cstddef>
#include <string_view>
#include <vector>

// The rows of the entry list for a group: indexes into the store of the group's own entries
// (not those of its subgroups), in store order. A null group, or one that holds no entry,
// gives none.
std::vector<std::size_t> GroupEntryIndexes(const EntryStore& entries, GroupItem group);

// The recipients of one tab: store indexes in the order of adding, no two with the same name
// as the rows show it (ShownText). The list keeps no copy of a record, only its index, and a
// hashed set of those indexes keyed by the shown name, so the duplicate test costs the rows
// added, not the rows listed. The store must outlive the list and not change while it is used.
class RecipientList
{
public:
    explicit RecipientList(const EntryStore& entries) : m_entries(&entries) {}

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    // The record of row `row` (< size()), and its texts as the rows show them.
    std::size_t EntryIndex(std::size_t row) const { return m_rows[row]; }
    EntryView Record(std::size_t row) const { return (*m_entries)[m_rows[row]]; }
    std::string_view Name(std::size_t row) const;
    std::string_view Address(std::size_t row) const;

    // Appends the store's records at these indexes, in order, each seeing what the earlier
    // ones added: a record whose name is listed already (the address plays no part), and an
    // index past the store's end, add nothing. The dialog's rows are the list's, so what it
    // shows is what OK writes. Returns how many were added: the last rows, in the order given.
    std::size_t Add(const std::vector<std::size_t>& indexes);

    // Removes these rows (in any order; one given twice or past the end counts once or not
    // at all); the rows behind them keep their order, and their names may be added again.
    void RemoveRows(const std::vector<std::size_t>& rows);

private:
    // A listed record's store index and the hash of its shown name: probes compare hashes and
    // read the store only when they agree, and growing the set reads no name at all.
    struct Slot
    {
        std::size_t index;
        std::size_t hash;
    };
    static constexpr std::size_t EMPTY_SLOT = static_cast<std::size_t>(-1);

    static std::size_t HashOf(std::string_view name);
    std::string_view NameAt(std::size_t index) const;
    // The slot holding a listed record named `name`, else the empty slot where it would go.
    std::size_t SlotOf(std::string_view name, std::size_t hash) const;
    // Room in the set for `listed` names at most half full.
    void Reserve(std::size_t listed);
    void Unlist(std::size_t index);

    const EntryStore* m_entries;
    std::vector<std::size_t> m_rows;        // store indexes, row by row
    // Open addressing with linear probing over a power-of-two table: the listed records,
    // index EMPTY_SLOT where none is.
    std::vector<Slot> m_names;
};
