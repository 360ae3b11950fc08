// afx/TabCtrl.cpp: the CTabCtrl methods that fill a structure.
#include "afx/TabCtrl.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem)
{
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return LONG(SendMessage(TCM_INSERTITEMA, WPARAM(nItem), LPARAM(&item)));
}
