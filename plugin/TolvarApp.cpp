// plugin/TolvarApp.cpp: the one application object and its start-up.
#include "plugin/TolvarApp.h"
#include "dialog/logic/DialogTexts.h"
#include "plugin/HostBinding.h"
#include "plugin/PluginTexts.h"

BEGIN_MESSAGE_MAP(CTolvarApp, CWinApp)
END_MESSAGE_MAP()

// A null application name, as the host never shows one.
CTolvarApp::CTolvarApp() : CWinApp(nullptr) {}

CTolvarApp theApp;

// Runs inside the DLL load: FALSE makes the host's LoadLibrary fail. The box has no
// owner, since the host is still loading and no window of ours is known yet.
BOOL CTolvarApp::InitInstance()
{
    CWinApp::InitInstance();
    if (BindHostFunctions())
        return TRUE;
    char text[512];
    wsprintfA(text, PLUGIN_STARTUP_ERROR_FORMAT, PLUGIN_NAME);
    ::MessageBoxA(nullptr, text, PLUGIN_ERROR_CAPTION, MB_ICONERROR);
    return FALSE;
}

// A handler threw: the standard library's allocation failure, since the plug-in's own code
// throws nothing. The dialog is left half done, so it ends with -1 at once, before anything
// is written to the composition window, and the menu command says so once it has closed.
LRESULT CTolvarApp::ProcessWndProcException(const MSG* pMsg)
{
    if (m_pRunningDialog != nullptr) {
        m_runningDialogFailed = true;
        m_pRunningDialog->EndDialog(-1);
    }
    return CWinApp::ProcessWndProcException(pMsg);
}
