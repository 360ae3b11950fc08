// afx/ListCtrl.cpp: the CListCtrl methods that fill a structure, read a text or walk the rows.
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
