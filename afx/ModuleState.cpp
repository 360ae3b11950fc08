// afx/ModuleState.cpp: the host's state, this module's own state and the current one per thread.
#include "afx/ModuleState.h"

namespace {

// Zero until the DLL start-up fills it; being constant-initialised it is ready before any
// static constructor (the application object's registers itself here).
AFX_MODULE_STATE s_staticModuleState = {nullptr, nullptr, nullptr};

// nullptr: the host's state.
thread_local AFX_MODULE_STATE* s_currentModuleState = nullptr;

AFX_MODULE_STATE* HostModuleState()
{
    static AFX_MODULE_STATE s_hostState = {::GetModuleHandleA(nullptr), ::GetModuleHandleA(nullptr), nullptr};
    return &s_hostState;
}

}  // namespace

AFX_MODULE_STATE* AfxGetModuleState()
{
    return s_currentModuleState ? s_currentModuleState : HostModuleState();
}

AFX_MODULE_STATE* AfxGetStaticModuleState()
{
    return &s_staticModuleState;
}

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* pNewState)
{
    AFX_MODULE_STATE* pPrevState = s_currentModuleState;
    s_currentModuleState = pNewState;
    return pPrevState;
}

HINSTANCE AfxGetInstanceHandle()
{
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}

HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType)
{
    HINSTANCE hResource = AfxGetResourceHandle();
    if (hResource != nullptr && ::FindResourceA(hResource, lpszName, lpszType) != nullptr)
        return hResource;
    return nullptr;
}

CWinApp* AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}
