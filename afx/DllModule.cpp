// afx/DllModule.cpp: the DLL start-up. It must be linked into the DLL as an object (not taken
// from a static library): the C run-time has a DllMain of its own that would otherwise win.
#include "afx/WinApp.h"

namespace {

// Set once InitInstance has returned TRUE, so ExitInstance runs once per successful start.
// When DllMain refuses the load, the run-time start-up and the loader may each call it
// again with DLL_PROCESS_DETACH; this flag keeps those calls from ending the app twice.
bool s_appStarted = false;

BOOL StartOrEnd(HINSTANCE hInstance, DWORD dwReason);

}  // namespace

// The loader called us: nothing thrown may unwind into it. A start that threw refuses the
// load; an end that threw has nothing left to do.
extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    try {
        return StartOrEnd(hInstance, dwReason);
    } catch (...) {
        return dwReason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
    }
}

namespace {

// The run-time start-up has run every static constructor before it calls this, so the
// application object, if the DLL defines one, is already registered in the static state.
// It is destroyed after the DLL_PROCESS_DETACH call returns.
BOOL StartOrEnd(HINSTANCE hInstance, DWORD dwReason)
{
    AFX_MODULE_STATE* pState = AfxGetStaticModuleState();
    switch (dwReason) {
    case DLL_PROCESS_ATTACH: {
        pState->m_hCurrentInstanceHandle = hInstance;
        pState->m_hCurrentResourceHandle = hInstance;
        CWinApp* pApp = pState->m_pCurrentWinApp;
        if (pApp == nullptr)
            return TRUE;
        AFX_MANAGE_STATE(pState);
        pApp->m_hInstance = hInstance;
        if (!pApp->InitInstance()) {
            pApp->ExitInstance();
            return FALSE;
        }
        s_appStarted = true;
        return TRUE;
    }
    case DLL_PROCESS_DETACH:
        if (s_appStarted && pState->m_pCurrentWinApp != nullptr) {
            s_appStarted = false;
            AFX_MANAGE_STATE(pState);
            pState->m_pCurrentWinApp->ExitInstance();
        }
        return TRUE;
    default:
        return TRUE;
    }
}

}  // namespace
