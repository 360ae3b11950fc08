// addressbook/EntryStore.cpp: runs of entries per group, flattened on demand.
#include "addressbook/EntryStore.h"
#include <utility>

void EntryStore::Add(AddressEntry entry)
{
    auto found = m_runOf.find(entry.group);
    std::size_t run;
    if (found != m_runOf.end()) {
        run = found->second;
    } else {
        run = m_runs.size();
        m_runOf.emplace(entry.group, run);
        m_runs.emplace_back();
    }
    m_runs[run].push_back(std::move(entry));
    m_flatStale = true;
}

const std::vector<AddressEntry>& EntryStore::Flat() const
{
    if (m_flatStale) {
        m_flat.clear();
        std::size_t total = 0;
        for (const auto& run : m_runs)
            total += run.size();
        m_flat.reserve(total);
        for (const auto& run : m_runs)
            m_flat.insert(m_flat.end(), run.begin(), run.end());
        m_flatStale = false;
    }
    return m_flat;
}
