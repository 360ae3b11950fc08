// addressbook/EntryStore.h: the ordered store of every loaded entry (the dialog's m_entries).
#pragma once
#include "addressbook/AddressBook.h"
#include <cstddef>
#include <unordered_map>
#include <vector>

// The order is a sequence of runs, one per group that holds entries: runs in the order in
// which their groups received their first entry, each run in file order. That is exactly the
// order that inserting every entry after the last earlier entry of its group gives, but it is
// kept in linear time: entries are gathered per run and laid out flat when first read.
class EntryStore
{
public:
    typedef std::vector<AddressEntry>::const_iterator const_iterator;

    void Add(AddressEntry entry);

    std::size_t size() const { return Flat().size(); }
    bool empty() const { return m_runOf.empty(); }
    const AddressEntry& operator[](std::size_t index) const { return Flat()[index]; }
    const_iterator begin() const { return Flat().begin(); }
    const_iterator end() const { return Flat().end(); }

private:
    const std::vector<AddressEntry>& Flat() const;

    std::vector<std::vector<AddressEntry>> m_runs;
    std::unordered_map<GroupItem, std::size_t> m_runOf;
    mutable std::vector<AddressEntry> m_flat;
    mutable bool m_flatStale = false;
};
