// afx/TreeCtrl.cpp: the CTreeCtrl methods that fill a structure or read a text.
#include "afx/TreeCtrl.h"
#include "base/GrowingRead.h"
#include <cstring>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = nMask;
    insert.item.pszText = const_cast<LPSTR>(lpszItem);
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelectedImage;
    insert.item.state = nState;
    insert.item.stateMask = nStateMask;
    insert.item.lParam = lParam;
    return InsertItem(&insert);
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    HIMAGELIST hImageList = pImageList ? pImageList->m_hImageList : nullptr;
    LRESULT hPrev = SendMessage(TVM_SETIMAGELIST, WPARAM(nImageListType), LPARAM(hImageList));
    return CImageList::FromHandlePermanent(reinterpret_cast<HIMAGELIST>(hPrev));
}

// TVM_GETITEMRECT takes the item in the rectangle it fills.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    return BOOL(SendMessage(TVM_GETITEMRECT, WPARAM(bTextOnly), LPARAM(lpRect)));
}

// TVM_GETITEMA reports no length. The last byte of the buffer is kept out of the control's
// reach so the text always ends; a cut text then ends within three bytes of the buffer's end
// (a double-byte character dropped whole, and the terminator), so read again with a larger one.
// A failed read is an empty text.
std::string CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    // The control may answer with a pointer of its own instead of filling the buffer.
    const char* pszOwn = nullptr;
    std::string text = GrowingRead(256, 3, [&](char* buffer, size_t size) -> size_t {
        TVITEMA item = {};
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        item.pszText = buffer;
        item.cchTextMax = int(size) - 1;
        if (!SendMessage(TVM_GETITEMA, 0, LPARAM(&item)))
            return 0;
        if (item.pszText != buffer) {
            pszOwn = item.pszText;
            return 0;
        }
        return std::strlen(buffer);
    });
    return pszOwn != nullptr ? std::string(pszOwn) : text;
}
