// afx/ListCtrl.h: CListCtrl over the common list view (report view, ANSI).
#pragma once
#include "afx/ImageList.h"  // first: it brings <windows.h>, which <commctrl.h> needs
#include <commctrl.h>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// Rows and columns are the control's own numbers; nothing is cached here,
// so the control stays the one source of truth for what it shows.
class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    int GetItemCount() const { return int(SendMessage(LVM_GETITEMCOUNT)); }
    UINT GetSelectedCount() const { return UINT(SendMessage(LVM_GETSELECTEDCOUNT)); }
    // nItem -1 starts before the first row; nItem itself is never returned. -1: no more rows.
    int GetNextItem(int nItem, int nFlags) const
        { return int(SendMessage(LVM_GETNEXTITEM, WPARAM(nItem), MAKELPARAM(nFlags, 0))); }
    // nItem -1 applies the state to every row.
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const
        { return UINT(SendMessage(LVM_GETITEMSTATE, WPARAM(nItem), LPARAM(nMask))); }
    // The selected rows, top to bottom: a message a row.
    std::vector<std::size_t> SelectedRows() const;
    // Row nItem selected and the focused row, the keyboard's place; the others keep their state.
    BOOL SelectAndFocus(int nItem)
        { return SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }

    // The Insert functions return the new row's index, -1 on failure.
    int InsertItem(const LVITEMA* pItem) { return int(SendMessage(LVM_INSERTITEMA, 0, LPARAM(pItem))); }
    int InsertItem(int nItem, LPCSTR lpszItem);
    int InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL SetItem(const LVITEMA* pItem) { return BOOL(SendMessage(LVM_SETITEMA, 0, LPARAM(pItem))); }
    BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
    // Fills what pItem->mask asks for; a text is cut to pItem->cchTextMax.
    BOOL GetItem(LVITEMA* pItem) const { return BOOL(SendMessage(LVM_GETITEMA, 0, LPARAM(pItem))); }
    // The whole text of the cell, however long.
    std::string GetItemText(int nItem, int nSubItem) const;
    BOOL DeleteAllItems() { return BOOL(SendMessage(LVM_DELETEALLITEMS)); }
    // An owner-data list (LVS_OWNERDATA) has nItems rows, whose texts and pictures it asks its
    // parent for (LVN_GETDISPINFO) when it needs them. dwFlags: LVSICF_NOSCROLL keeps the
    // scroll position, LVSICF_NOINVALIDATEALL repaints only rows that changed.
    BOOL SetItemCountEx(int nItems, DWORD dwFlags = 0)
        { return BOOL(SendMessage(LVM_SETITEMCOUNT, WPARAM(nItems), LPARAM(dwFlags))); }
    // An owner-data list's rows replaced by nItems others, none selected or focused, the list
    // at its top.
    void ResetItemCount(int nItems);
    BOOL DeleteItem(int nItem) { return BOOL(SendMessage(LVM_DELETEITEM, WPARAM(nItem))); }

    // nWidth -1 leaves the width to the control, nSubItem -1 shows subitem nCol.
    // Returns the new column's index, -1 on failure.
    int InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    int GetColumnWidth(int nCol) const { return int(SendMessage(LVM_GETCOLUMNWIDTH, WPARAM(nCol))); }

    // The control shows pImageList without owning it (unless LVS_SHAREIMAGELISTS is off,
    // when it destroys the list with itself). Returns the owner of the list it showed
    // before, or nullptr if there was none or no CImageList owns it.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    // A new image list of row nItem, the caller's; nullptr when the list makes none.
    // *lpPoint receives the image's upper-left corner in client coordinates. Should it fail
    // (std::bad_alloc), the image list the control made is destroyed.
    std::unique_ptr<CImageList> CreateDragImage(int nItem, LPPOINT lpPoint);

    BOOL EnsureVisible(int nItem, BOOL bPartialOK)
        { return BOOL(SendMessage(LVM_ENSUREVISIBLE, WPARAM(nItem), LPARAM(bPartialOK))); }
    int GetTopIndex() const { return int(SendMessage(LVM_GETTOPINDEX)); }
    int GetCountPerPage() const { return int(SendMessage(LVM_GETCOUNTPERPAGE)); }
    // Makes row nTopIndex the top row of a list that stands at its top, or brings the list as
    // far down as it goes; nTopIndex 0 or less leaves it at its top.
    void ScrollFromTop(int nTopIndex);
    // In report view size.cy is in pixels, rounded by the control to whole rows.
    BOOL Scroll(CSize size) { return BOOL(SendMessage(LVM_SCROLL, WPARAM(size.cx), LPARAM(size.cy))); }
};
