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
};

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
