// dialog/OwnerDataRows.h: OwnerDataRows, the rows of an owner-data list view, each a number
// whose texts are read from the record behind it when the list asks.
#pragma once
#include "afx/Wnd.h"    // first: it brings <windows.h>
#include "addressbook/EntryStore.h"
#include <cstddef>
#include <functional>
#include <utility>

// The rows an owner-data list shows at the moment it asks: count rows, row i the record row(i).
struct ShownRows
{
    std::size_t count;
    std::function<EntryView(std::size_t)> row;
};

// What a cell shows (LVN_GETDISPINFOA) and where typing goes (LVN_ODFINDITEMA/W), for one
// owner-data list.
class OwnerDataRows
{
public:
    // shown: the list's rows, asked once a notification.
    explicit OwnerDataRows(std::function<ShownRows()> shown) : m_shown(std::move(shown)) {}
    // Either notification; returns its result.
    LRESULT Notify(NMHDR* pNMHDR) const;

private:
    std::function<ShownRows()> m_shown;
};
