// plugin/MenuCommand.cpp: SendMenuCallback, which opens the recipient dialog.
#include "plugin/MenuCommand.h"
#include "afx/Afx.h"
#include "dialog/DlgAddr.h"
#include "dialog/logic/DialogTexts.h"
#include "plugin/CompositionFields.h"
#include "plugin/HostBinding.h"
#include "plugin/PluginTexts.h"
#include "plugin/TolvarApp.h"

namespace {

// Makes a dialog the one the application object ends should a handler of it fail, for as long
// as it lives; then the dialog that ran before it (a command run from inside another's modal
// loop) is the one again, with its own failure, however the inner one ended.
class RunningDialogScope
{
public:
    explicit RunningDialogScope(CDialog& dlg)
        : m_pOuter(theApp.m_pRunningDialog), m_outerFailed(theApp.m_runningDialogFailed)
    {
        theApp.m_pRunningDialog = &dlg;
        theApp.m_runningDialogFailed = false;
    }
    ~RunningDialogScope()
    {
        theApp.m_pRunningDialog = m_pOuter;
        theApp.m_runningDialogFailed = m_outerFailed;
    }
    RunningDialogScope(const RunningDialogScope&) = delete;
    RunningDialogScope& operator=(const RunningDialogScope&) = delete;

    bool Failed() const { return theApp.m_runningDialogFailed; }

private:
    CDialog* m_pOuter;
    bool m_outerFailed;
};

} // namespace

// The dialog template and bitmaps are in this DLL, so the plug-in's own module state
// must be current while the dialog runs; AFX_MANAGE_STATE restores the host's on return.
// DoModal's result is not needed: OK has written the fields, Cancel changed nothing, and a
// dialog that failed is reported here, over the composition window, once it has closed.
void __stdcall SendMenuCallback(HWND hWnd, DWORD)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    bool failed = true;
    // The host called us: nothing thrown may unwind into it. The scope ends before the
    // dialog does, so no handler can find the dialog once it is being destroyed.
    try {
        CDlgAddr dlg(CWnd::FromHandle(hWnd), hWnd, FindRecipientFields, HostMailboxFolder,
                     theApp.m_dialogMemory);
        RunningDialogScope running(dlg);
        dlg.DoModal();
        failed = running.Failed();
    } catch (...) {
    }
    if (failed)
        ::MessageBoxA(hWnd, PLUGIN_DIALOG_FAILED_TEXT, PLUGIN_ERROR_CAPTION, MB_ICONERROR);
}
