// plugin/MenuCommand.cpp: SendMenuCallback, which opens the recipient dialog.
#include "plugin/MenuCommand.h"
#include "afx/Afx.h"
#include "dialog/DlgAddr.h"
#include "plugin/HostBinding.h"
#include "plugin/TolvarApp.h"

// The dialog template and bitmaps are in this DLL, so the plug-in's own module state
// must be current while the dialog runs; AFX_MANAGE_STATE restores the host's on return.
// DoModal's result is not needed: OK has written the fields, Cancel changed nothing.
void __stdcall SendMenuCallback(HWND hWnd, DWORD)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CDlgAddr dlg(CWnd::FromHandle(hWnd), hWnd, HostMailboxFolder, theApp.m_searchState);
    dlg.DoModal();
}
