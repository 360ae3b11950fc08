// afx/ModuleState.h: module states, which say where resources are found and which
// application object is current, and the switch between them.
#pragma once
#include <windows.h>

class CWinApp;

// The framework is linked statically into a DLL that lives in a host process with no framework
// of its own. Two states matter there:
// - the host's: current whenever nothing has switched; both handles are the host's exe;
// - the module's own (AfxGetStaticModuleState): both handles are this DLL's, set when the
//   DLL is loaded, and the application object is the DLL's.
// A dialog template or a bitmap of the DLL is therefore found only while the module's own
// state is current, for instance under AFX_MANAGE_STATE(AfxGetStaticModuleState()).
struct AFX_MODULE_STATE
{
    HINSTANCE m_hCurrentInstanceHandle;
    HINSTANCE m_hCurrentResourceHandle;     // where AfxFindResourceHandle looks
    CWinApp* m_pCurrentWinApp;              // the application object of this module, or nullptr
};

// The state current on this thread: the last one switched to, else the host's.
AFX_MODULE_STATE* AfxGetModuleState();
// This module's own state. In an exe (the tests) nobody sets its handles: they stay null
// unless the program sets them.
AFX_MODULE_STATE* AfxGetStaticModuleState();
// Makes pNewState current on this thread (nullptr: the host's again); returns the state
// switched to before, nullptr if none was (the host's was current).
AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* pNewState);

// Keeps pNewState current for the life of the object, then restores the state that was
// current before, whichever way the scope is left (return or exception).
class AFX_MAINTAIN_STATE
{
public:
    explicit AFX_MAINTAIN_STATE(AFX_MODULE_STATE* pNewState) : m_pPrevModuleState(AfxSetModuleState(pNewState)) {}
    ~AFX_MAINTAIN_STATE() { AfxSetModuleState(m_pPrevModuleState); }
    AFX_MAINTAIN_STATE(const AFX_MAINTAIN_STATE&) = delete;
    AFX_MAINTAIN_STATE& operator=(const AFX_MAINTAIN_STATE&) = delete;

private:
    AFX_MODULE_STATE* m_pPrevModuleState;
};

#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE _afxManagedState(p)

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// The current state's resource handle if lpszName of lpszType is there, else nullptr. Only
// the current state is searched: a resource of the DLL is not found under the host's state,
// and nothing falls back to another module.
HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType);
// The current state's application object; nullptr under the host's state.
CWinApp* AfxGetApp();
