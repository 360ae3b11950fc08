// dialog/DlgAddrRows.cpp: the rows of the dialog's two owner-data lists: which rows each list
// shows and where it stands; their cells and type-to-find are OwnerDataRows'.
#include "dialog/DlgAddr.h"
#include "dialog/RedrawSuspended.h"

RecipientList* CDlgAddr::CurrentRecipients()
{
    switch (m_recipientTab.GetCurSel()) {
    case 0:
        return &m_toList;
    case 1:
        return &m_ccList;
    default:
        return nullptr;
    }
}

// Both lists are owner-data lists: a row is a number, and its texts come from the record
// behind it when the control asks (LVN_GETDISPINFO, OwnerDataRows). Filling or emptying a list
// is setting its count, whatever the number of rows.
void CDlgAddr::ShowGroupEntries(GroupItem group)
{
    RedrawSuspended quiet(m_entryList, m_entryListHeld);
    m_shownGroup = group;
    m_entryList.ResetItemCount(int(m_entries.GroupRun(group).count));
}

std::vector<std::size_t> CDlgAddr::SelectedEntryIndexes() const
{
    UINT selected = m_entryList.GetSelectedCount();
    // Every row selected: the group's whole run, without asking the list row by row (a
    // message a row, which for 50,000 rows is most of the cost of their Add).
    if (selected != 0 && int(selected) == m_entryList.GetItemCount())
        return GroupEntryIndexes(m_entries, m_shownGroup);
    EntryStore::Run run = m_entries.GroupRun(m_shownGroup);
    // Each row becomes its index in place.
    std::vector<std::size_t> indexes = m_entryList.SelectedRows();
    std::size_t kept = 0;
    for (std::size_t row : indexes) {
        if (row < run.count)
            indexes[kept++] = run.first + row;
    }
    indexes.resize(kept);
    return indexes;
}

void CDlgAddr::ShowRecipients(int topRow)
{
    RedrawSuspended quiet(m_recipientList, m_recipientListHeld);
    const RecipientList* recipients = CurrentRecipients();
    m_recipientList.ResetItemCount(recipients ? int(recipients->size()) : 0);
    m_recipientList.ScrollFromTop(topRow);
}

void CDlgAddr::OnEntryRows(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = m_entryRows.Notify(pNMHDR);
}

void CDlgAddr::OnRecipientRows(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = m_recipientRows.Notify(pNMHDR);
}
