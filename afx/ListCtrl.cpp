// afx/ListCtrl.cpp: the CListCtrl methods that fill a structure, read a text, walk the rows or
// send more than one message.
#include "afx/ListCtrl.h"
#include "base/GrowingRead.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMA item = {};
    item.state = nState;
    item.stateMask = nMask;
    return BOOL(SendMessage(LVM_SETITEMSTATE, WPARAM(nItem), LPARAM(&item)));
}

std::vector<std::size_t> CListCtrl::SelectedRows() const
{
    std::vector<std::size_t> rows;
    rows.reserve(GetSelectedCount());
    for (int row = GetNextItem(-1, LVNI_SELECTED); row != -1; row = GetNextItem(row, LVNI_SELECTED))
        rows.push_back(std::size_t(row));
    return rows;
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem)
{
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam)
{
    LVITEMA item = {};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText)
{
    LVITEMA item = {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPSTR>(lpszText);
    return BOOL(SendMessage(LVM_SETITEMTEXTA, WPARAM(nItem), LPARAM(&item)));
}

// LVM_GETITEMTEXTA returns the bytes copied, not the text's length. A cut text ends
// within two bytes of the end (a double-byte character may be dropped whole; Wine
// fills the buffer without a terminator), so read again with a larger buffer.
std::string CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    return GrowingRead(256, 2, [&](char* buffer, size_t size) {
        LVITEMA item = {};
        item.iSubItem = nSubItem;
        item.pszText = buffer;
        item.cchTextMax = int(size);
        return size_t(SendMessage(LVM_GETITEMTEXTA, WPARAM(nItem), LPARAM(&item)));
    });
}

// Emptied first, so no row stays selected or focused; then brought to its top, as Wine keeps
// the scroll position of a list whose repainting is held off (WM_SETREDRAW) across
// LVM_DELETEALLITEMS. The count keeps the scroll position, as rows appended at the end keep it.
void CListCtrl::ResetItemCount(int nItems)
{
    DeleteAllItems();
    SetItemCountEx(nItems, LVSICF_NOSCROLL);
    if (nItems > 0)
        EnsureVisible(0, FALSE);
}

// From the top, bringing the row a page below nTopIndex into view leaves nTopIndex at the top
// (or the last row at the bottom): one message, however far the list scrolls. The list is not
// brought to its top first: under Wine a list refilled while its repainting was held off
// reports its old top row once it paints again, and going to the top first cost a search that
// scrolls to its hit a scroll more (about 15 ms).
void CListCtrl::ScrollFromTop(int nTopIndex)
{
    int lastRow = GetItemCount() - 1;
    if (nTopIndex <= 0 || lastRow < 0)
        return;
    int pageEnd = nTopIndex + GetCountPerPage() - 1;
    EnsureVisible(pageEnd < lastRow ? pageEnd : lastRow, FALSE);
}

int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.fmt = nFormat;
    column.pszText = const_cast<LPSTR>(lpszColumnHeading);
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return int(SendMessage(LVM_INSERTCOLUMNA, WPARAM(nCol), LPARAM(&column)));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    HIMAGELIST hImageList = pImageList ? pImageList->m_hImageList : nullptr;
    LRESULT hPrev = SendMessage(LVM_SETIMAGELIST, WPARAM(nImageListType), LPARAM(hImageList));
    return CImageList::FromHandlePermanent(reinterpret_cast<HIMAGELIST>(hPrev));
}

// The owner is made before the control's image list, which is never left without one.
std::unique_ptr<CImageList> CListCtrl::CreateDragImage(int nItem, LPPOINT lpPoint)
{
    auto pImageList = std::make_unique<CImageList>();
    auto hImageList = reinterpret_cast<HIMAGELIST>(SendMessage(LVM_CREATEDRAGIMAGE, WPARAM(nItem), LPARAM(lpPoint)));
    if (!pImageList->Attach(hImageList))
        return nullptr;
    return pImageList;
}
