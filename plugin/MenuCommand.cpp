// plugin/MenuCommand.cpp: SendMenuCallback, which opens the recipient dialog.
#include "plugin/MenuCommand.h"
#include "afx/Afx.h"
#include "dialog/DlgAddr.h"
#include "dialog/logic/DialogTexts.h"
#include "plugin/HostBinding.h"
#include "plugin/PluginTexts.h"
#include "plugin/TolvarApp.h"

// The dialog template and bitmaps are in this DLL, so the plug-in's own module state
// must be current while the dialog runs; AFX_MANAGE_STATE restores the host's on return.
// DoModal's result is not needed: OK has written the fields, Cancel changed nothing, and a
// dialog that failed is reported here, over the composition window, once it has closed.
void __stdcall SendMenuCallback(HWND hWnd, DWORD)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CDialog* pOuter = theApp.m_pRunningDialog;
    bool outerFailed = theApp.m_runningDialogFailed;
    bool failed;
    // The host called us: nothing thrown may unwind into it.
    try {
        CDlgAddr dlg(CWnd::FromHandle(hWnd), hWnd, HostMailboxFolder, theApp.m_searchState);
        theApp.m_pRunningDialog = &dlg;
        theApp.m_runningDialogFailed = false;
        dlg.DoModal();
        failed = theApp.m_runningDialogFailed;
        theApp.m_pRunningDialog = pOuter;   // before dlg goes
    } catch (...) {
        failed = true;
    }
    theApp.m_pRunningDialog = pOuter;
    theApp.m_runningDialogFailed = outerFailed;
    if (failed)
        ::MessageBoxA(hWnd, PLUGIN_DIALOG_FAILED_TEXT, PLUGIN_ERROR_CAPTION, MB_ICONERROR);
}
