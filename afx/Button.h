// afx/Button.h: CButton over the button control (push, check and radio buttons).
#pragma once
#include "afx/Wnd.h"    // first: it brings <windows.h>

class CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)
public:
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const { return int(SendMessage(BM_GETCHECK)); }
    // Sends no BN_CLICKED, and leaves the other radio buttons of the group as they are.
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, WPARAM(nCheck)); }
};
