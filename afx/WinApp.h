// afx/WinApp.h: CWinThread and CWinApp, the application object the DLL start-up drives.
#pragma once
#include "afx/CmdTarget.h"      // first: it brings <windows.h>
#include "afx/ModuleState.h"

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    // Run once when the module starts: FALSE refuses the start (the DLL does not load).
    virtual BOOL InitInstance();
    // Run once when the module ends, and after an InitInstance that returned FALSE.
    virtual int ExitInstance();
    // A handler of *pMsg threw; the window procedures catch it here, since nothing may unwind
    // through the system's frames. The result is the message's: -1 for WM_CREATE, else 0
    // (WM_PAINT validates the window first, so it is not sent again at once).
    virtual LRESULT ProcessWndProcException(const MSG* pMsg);
};

// The application's ProcessWndProcException, or its default without an application. For
// the catch blocks of the window procedures and the modal loop; never throws.
LRESULT AfxProcessWndProcException(const MSG& msg) noexcept;

// The one application object of a module: a static object, whose constructor makes it the
// application of the module's own state (AfxGetStaticModuleState), so AfxGetApp() finds it
// while that state is current.
class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    // lpszAppName is kept as given; nullptr stays nullptr.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    LPCSTR m_pszAppName;
    HINSTANCE m_hInstance;      // the module's instance, set by the DLL start-up
};
