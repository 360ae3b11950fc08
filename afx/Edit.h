// afx/Edit.h: CEdit over the edit control.
#pragma once
#include "afx/Wnd.h"    // first: it brings <windows.h>

class CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)
public:
    // At most nChars characters can be typed or pasted (0: the control's largest limit); a
    // text set with SetWindowText is not limited.
    void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, WPARAM(nChars)); }
    UINT GetLimitText() const { return UINT(SendMessage(EM_GETLIMITTEXT)); }
};
