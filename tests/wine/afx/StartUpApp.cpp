// tests/wine/afx/StartUpApp.cpp: a DLL with one application object, started by the afx DLL
// start-up. It writes what happens to it into the process environment, where the test that
// loads it reads it back even after a refused load has unloaded it again.
#include "afx/Afx.h"
#include "AfxTestResource.h"
#include <string>

namespace {

void Record(const char* event)
{
    char buffer[512] = "";
    ::GetEnvironmentVariableA("AFX_STARTUP_EVENTS", buffer, sizeof buffer);
    std::string events = buffer;
    if (!events.empty())
        events += ' ';
    events += event;
    ::SetEnvironmentVariableA("AFX_STARTUP_EVENTS", events.c_str());
}

class CStartUpApp : public CWinApp
{
public:
    CStartUpApp() { Record("constructed"); }
    ~CStartUpApp() override { Record("destroyed"); }

    // "init-own-state": InitInstance runs with the DLL's own state current, whose handles
    // are the DLL's, and finds this object as the application.
    BOOL InitInstance() override
    {
        CWinApp::InitInstance();
        bool ownState = AfxGetModuleState() == AfxGetStaticModuleState() && AfxGetApp() == this
            && m_hInstance != nullptr && AfxGetInstanceHandle() == m_hInstance
            && AfxGetResourceHandle() == m_hInstance;
        Record(ownState ? "init-own-state" : "init-other-state");
        return ::GetEnvironmentVariableA("AFX_STARTUP_REFUSE", nullptr, 0) == 0;
    }

    int ExitInstance() override
    {
        Record(AfxGetModuleState() == AfxGetStaticModuleState() ? "exit-own-state" : "exit-other-state");
        return CWinApp::ExitInstance();
    }
};

CStartUpApp theApp;

}  // namespace

// Loads the DLL's own bitmap, with the DLL's state made current first if manageState is
// non-zero: 1 if the bitmap was found.
extern "C" __declspec(dllexport) int LoadOwnBitmap(int manageState)
{
    if (manageState) {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        CBitmap bitmap;
        return bitmap.LoadBitmap(IDB_DLL_SQUARE) ? 1 : 0;
    }
    CBitmap bitmap;
    return bitmap.LoadBitmap(IDB_DLL_SQUARE) ? 1 : 0;
}
