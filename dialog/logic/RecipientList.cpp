// dialog/logic/RecipientList.cpp: the entry list's rows, and adding and removing recipients.
#include "dialog/logic/RecipientList.h"
#include "dialog/logic/ShownText.h"
#include <algorithm>
#include <functional>
#include <numeric>

std::vector<std::size_t> GroupEntryIndexes(const EntryStore& entries, GroupItem group)
{
    EntryStore::Run run = entries.GroupRun(group);
    std::vector<std::size_t> indexes(run.count);
    std::iota(indexes.begin(), indexes.end(), run.first);
    return indexes;
}

std::string_view RecipientList::Name(std::size_t row) const
{
    return NameAt(m_rows[row]);
}

std::string_view RecipientList::Address(std::size_t row) const
{
    return ShownText(Record(row).address);
}

std::size_t RecipientList::HashOf(std::string_view name)
{
    return std::hash<std::string_view>()(name);
}

std::string_view RecipientList::NameAt(std::size_t index) const
{
    return ShownText((*m_entries)[index].name);
}

std::size_t RecipientList::SlotOf(std::string_view name, std::size_t hash) const
{
    std::size_t mask = m_names.size() - 1;
    std::size_t slot = hash & mask;
    for (; m_names[slot].index != EMPTY_SLOT; slot = (slot + 1) & mask) {
        if (m_names[slot].hash == hash && NameAt(m_names[slot].index) == name)
            break;
    }
    return slot;
}

void RecipientList::Reserve(std::size_t listed)
{
    std::size_t slots = m_names.empty() ? 16 : m_names.size();
    while (slots < 2 * listed)
        slots *= 2;
    if (slots == m_names.size())
        return;
    std::vector<Slot> names(slots, Slot{EMPTY_SLOT, 0});
    std::size_t mask = slots - 1;
    for (const Slot& listedName : m_names) {
        if (listedName.index == EMPTY_SLOT)
            continue;
        std::size_t slot = listedName.hash & mask;
        while (names[slot].index != EMPTY_SLOT)
            slot = (slot + 1) & mask;
        names[slot] = listedName;
    }
    m_names.swap(names);
}

// Linear probing keeps every name reachable from its home slot without a gap in between, so
// the slot freed takes the next name of the cluster that would be cut off from its home, and
// so on to the cluster's end.
void RecipientList::Unlist(std::size_t index)
{
    std::size_t mask = m_names.size() - 1;
    std::size_t hole = HashOf(NameAt(index)) & mask;
    while (m_names[hole].index != index)
        hole = (hole + 1) & mask;
    for (std::size_t next = (hole + 1) & mask; m_names[next].index != EMPTY_SLOT; next = (next + 1) & mask) {
        std::size_t home = m_names[next].hash & mask;
        bool reachable = hole <= next ? hole < home && home <= next : hole < home || home <= next;
        if (reachable)
            continue;
        m_names[hole] = m_names[next];
        hole = next;
    }
    m_names[hole].index = EMPTY_SLOT;
}

std::size_t RecipientList::Add(const std::vector<std::size_t>& indexes)
{
    // Room made at once for a batch as large as the list or larger (all rows of a big group),
    // not by doubling along the way; never more than twice what the list can come to.
    Reserve(std::max(m_rows.size(), indexes.size()));
    if (m_rows.capacity() < m_rows.size() + indexes.size())
        m_rows.reserve(std::max(m_rows.size() + indexes.size(), 2 * m_rows.size()));
    std::size_t added = 0;
    for (std::size_t index : indexes) {
        if (index >= m_entries->size())
            continue;
        Reserve(m_rows.size() + 1);
        std::string_view name = NameAt(index);
        std::size_t hash = HashOf(name);
        std::size_t slot = SlotOf(name, hash);
        if (m_names[slot].index != EMPTY_SLOT)
            continue;
        m_names[slot] = Slot{index, hash};
        m_rows.push_back(index);
        ++added;
    }
    return added;
}

void RecipientList::RemoveRows(const std::vector<std::size_t>& rows)
{
    std::vector<bool> removed(m_rows.size(), false);
    for (std::size_t row : rows) {
        if (row < m_rows.size() && !removed[row]) {
            removed[row] = true;
            Unlist(m_rows[row]);
        }
    }
    std::size_t kept = 0;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (!removed[row])
            m_rows[kept++] = m_rows[row];
    }
    m_rows.resize(kept);
    // An emptied list gives its memory back: a list of all of a large group's rows holds
    // megabytes.
    if (m_rows.empty()) {
        std::vector<std::size_t>().swap(m_rows);
        std::vector<Slot>().swap(m_names);
    }
}
