// afx/TabCtrl.h: CTabCtrl over the common tab control (ANSI).
#pragma once
#include "afx/Wnd.h"    // first: it brings <windows.h>, which <commctrl.h> needs
#include <commctrl.h>

class CTabCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTabCtrl)
public:
    // A tab with a text only; returns its index, -1 on failure. The first tab inserted
    // becomes the current one.
    LONG InsertItem(int nItem, LPCSTR lpszItem);
    // -1: no tab is current.
    int GetCurSel() const { return int(SendMessage(TCM_GETCURSEL)); }
    // Sends no TCN_SELCHANGE. Returns the tab current before, -1 on failure.
    int SetCurSel(int nItem) { return int(SendMessage(TCM_SETCURSEL, WPARAM(nItem))); }
    int GetItemCount() const { return int(SendMessage(TCM_GETITEMCOUNT)); }
    // bLarger FALSE: a window rectangle in, its display area out; TRUE: the reverse.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) { SendMessage(TCM_ADJUSTRECT, WPARAM(bLarger), LPARAM(lpRect)); }
};
