// afx/TreeCtrl.h: CTreeCtrl over the common tree view (ANSI).
#pragma once
#include "afx/ImageList.h"  // first: it brings <windows.h>, which <commctrl.h> needs
#include <commctrl.h>
#include <string>

// Items are the control's HTREEITEMs; a null item stands for "none" (or, where the control
// allows it, TVI_ROOT).
class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    // Both return the new item, nullptr on failure.
    HTREEITEM InsertItem(LPTVINSERTSTRUCTA lpInsertStruct)
        { return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, LPARAM(lpInsertStruct))); }
    HTREEITEM InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                         UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);

    // The control shows pImageList without owning it. Returns the owner of the list it showed
    // before, or nullptr if there was none or no CImageList owns it.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);

    // nCode a TVGN_ value; nullptr when there is no such item.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const
        { return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, WPARAM(nCode), LPARAM(hItem))); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    UINT GetCount() const { return UINT(SendMessage(TVM_GETCOUNT)); }

    // Makes hItem the selection (nullptr: none), which sends TVN_SELCHANGING and TVN_SELCHANGED.
    BOOL SelectItem(HTREEITEM hItem)
        { return BOOL(SendMessage(TVM_SELECTITEM, TVGN_CARET, LPARAM(hItem))); }
    // nCode a TVE_ value.
    BOOL Expand(HTREEITEM hItem, UINT nCode)
        { return BOOL(SendMessage(TVM_EXPAND, WPARAM(nCode), LPARAM(hItem))); }

    // The item's rectangle in client coordinates (bTextOnly: its label's alone). FALSE when
    // the item is not shown: one of its ancestors is collapsed.
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;

    // The whole label, however long.
    std::string GetItemText(HTREEITEM hItem) const;
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const
        { return UINT(SendMessage(TVM_GETITEMSTATE, WPARAM(hItem), LPARAM(nStateMask))); }
};
