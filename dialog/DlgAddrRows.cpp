// dialog/DlgAddrRows.cpp: the rows of the dialog's owner-data lists: which rows each list
// shows, the row at its top, what a cell shows and where typing in a list goes.
#include "dialog/DlgAddr.h"
#include "dialog/logic/ShownText.h"
#include "dialog/RedrawSuspended.h"
#include <string>
#include <string_view>

namespace {

// A row's picture and texts, as the rows show them (CopyShownText). The text goes into the
// list's buffer, pszText of cchTextMax bytes, which the list may hand on as it is to whoever
// reads the cell (the wide form is converted from it).
void FillRow(NMLVDISPINFOA* pInfo, const EntryView& record)
{
    LVITEMA& item = pInfo->item;
    if (item.mask & LVIF_IMAGE)
        item.iImage = 0;
    if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0)
        return;
    CopyShownText(item.iSubItem == 0 ? record.name : record.address, item.pszText,
                  std::size_t(item.cchTextMax));
}

// The text of a find notification in the code page of the dialog: the list view sends the
// wide form (LVN_ODFINDITEMW) when it keeps its text as UTF-16 whatever its parent is, as
// Wine's does, and the ANSI form to an ANSI parent otherwise.
std::string FindText(const NMHDR* pNMHDR)
{
    if (pNMHDR->code != LVN_ODFINDITEMW)
        return reinterpret_cast<const NMLVFINDITEMA*>(pNMHDR)->lvfi.psz;
    const wchar_t* wide = reinterpret_cast<const NMLVFINDITEMW*>(pNMHDR)->lvfi.psz;
    int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1)
        return std::string();
    std::string text(std::size_t(bytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide, -1, &text[0], bytes, nullptr, nullptr);
    text.resize(std::size_t(bytes - 1));
    return text;
}

// Typing in a list goes to the next row whose name begins with the typed text, ignoring
// case, as in a list that holds its own texts: from iStart on, round to the top with
// LVFI_WRAP. Returns the row, or -1.
LRESULT FindRowByName(const NMHDR* pNMHDR, const ShownRows& shown)
{
    // The A and W forms differ only in the type of psz.
    const auto* pFind = reinterpret_cast<const NMLVFINDITEMA*>(pNMHDR);
    const LVFINDINFOA& find = pFind->lvfi;
    std::size_t rows = shown.count;
    if (!(find.flags & (LVFI_STRING | LVFI_PARTIAL)) || find.psz == nullptr || rows == 0)
        return -1;
    std::string typed = FindText(pNMHDR);
    std::string_view text(typed);
    bool partial = (find.flags & LVFI_PARTIAL) != 0;
    std::size_t start = pFind->iStart >= 0 && std::size_t(pFind->iStart) < rows ? std::size_t(pFind->iStart) : 0;
    std::size_t tries = (find.flags & LVFI_WRAP) ? rows : rows - start;
    for (std::size_t i = 0; i < tries; ++i) {
        std::size_t row = (start + i) % rows;
        std::string_view name = ShownText(shown.row(row).name);
        if (partial ? name.size() < text.size() : name.size() != text.size())
            continue;
        if (::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name.data(), int(text.size()),
                             text.data(), int(text.size())) == CSTR_EQUAL)
            return LRESULT(row);
    }
    return -1;
}

} // namespace

LRESULT OwnerDataRows::Notify(NMHDR* pNMHDR) const
{
    ShownRows shown = m_shown();
    if (pNMHDR->code != LVN_GETDISPINFOA)
        return FindRowByName(pNMHDR, shown);
    auto* pInfo = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR);
    if (pInfo->item.iItem >= 0 && std::size_t(pInfo->item.iItem) < shown.count)
        FillRow(pInfo, shown.row(std::size_t(pInfo->item.iItem)));
    return 0;
}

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
// behind it when the control asks (LVN_GETDISPINFO). Filling or emptying a list is setting
// its count, whatever the number of rows. The count keeps the scroll position, as rows
// appended at the end keep it.
void CDlgAddr::SetRowCount(CListCtrl& list, std::size_t rows)
{
    list.SetItemCountEx(int(rows), LVSICF_NOSCROLL);
}

// Emptied first, so no row stays selected or focused; then brought to its top, as Wine keeps
// a list's scroll position across LVM_DELETEALLITEMS.
void CDlgAddr::RefillRows(CListCtrl& list, std::size_t rows)
{
    list.DeleteAllItems();
    SetRowCount(list, rows);
    if (rows != 0)
        list.EnsureVisible(0, FALSE);
}

// From the top, bringing the row a page below topRow into view leaves topRow at the top (or
// the last row at the bottom): one message, however far the list scrolls. The list is not
// brought to its top again here: under Wine a list refilled while held reports its old top
// row once it paints again, and going to the top first cost a search that scrolls to its hit
// a scroll more (about 15 ms).
void CDlgAddr::MakeTopRow(CListCtrl& list, int topRow)
{
    int lastRow = list.GetItemCount() - 1;
    if (topRow <= 0 || lastRow < 0)
        return;
    int pageEnd = topRow + list.GetCountPerPage() - 1;
    list.EnsureVisible(pageEnd < lastRow ? pageEnd : lastRow, FALSE);
}

void CDlgAddr::ShowGroupEntries(GroupItem group)
{
    RedrawSuspended quiet(m_entryList, m_entryListHeld);
    m_shownGroup = group;
    RefillRows(m_entryList, m_entries.GroupRun(group).count);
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
    RefillRows(m_recipientList, recipients ? recipients->size() : 0);
    MakeTopRow(m_recipientList, topRow);
}

void CDlgAddr::OnEntryRows(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = m_entryRows.Notify(pNMHDR);
}

void CDlgAddr::OnRecipientRows(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = m_recipientRows.Notify(pNMHDR);
}
