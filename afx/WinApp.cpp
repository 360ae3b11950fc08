// afx/WinApp.cpp: the application object's registration in the module's own state.
#include "afx/WinApp.h"

// Constructing a CWinApp publishes it in the module state, and AfxProcessWndProcException asks the
// application AfxGetApp finds for the result of a message whose handler threw.
IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BOOL CWinThread::InitInstance()
{
    return TRUE;
}

int CWinThread::ExitInstance()
{
    return 0;
}

LRESULT CWinThread::ProcessWndProcException(const MSG* pMsg)
{
    if (pMsg->message == WM_CREATE)
        return -1;
    if (pMsg->message == WM_PAINT)
        ::ValidateRect(pMsg->hwnd, nullptr);
    return 0;
}

LRESULT AfxProcessWndProcException(const MSG& msg) noexcept
{
    try {
        if (CWinApp* pApp = AfxGetApp())
            return pApp->ProcessWndProcException(&msg);
        return CWinThread().ProcessWndProcException(&msg);
    } catch (...) {
        // An override may throw too, and an exception leaving a noexcept function terminates the
        // process.
        return msg.message == WM_CREATE ? -1 : 0;
    }
}

CWinApp::CWinApp(LPCSTR lpszAppName)
    : m_pszAppName(lpszAppName), m_hInstance(AfxGetStaticModuleState()->m_hCurrentInstanceHandle)
{
    AfxGetStaticModuleState()->m_pCurrentWinApp = this;
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* pState = AfxGetStaticModuleState();
    // If a second object was constructed later, it holds the slot, and destroying the first leaves
    // it registered.
    if (pState->m_pCurrentWinApp == this)
        pState->m_pCurrentWinApp = nullptr;
}
