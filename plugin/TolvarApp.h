// plugin/TolvarApp.h: CTolvarApp, the plug-in's application object.
#pragma once
#include "afx/Afx.h"
#include "dialog/logic/Search.h"

// Its start-up binds the host; a host that lacks any plug-in function refuses the load.
class CTolvarApp : public CWinApp
{
public:
    CTolvarApp();

    BOOL InitInstance() override;
    LRESULT ProcessWndProcException(const MSG* pMsg) override;

    // Where the last search of any dialog stopped, for as long as the plug-in is loaded.
    SearchState m_searchState;

    // The dialog the menu command runs (the innermost, should one open inside another), and
    // whether a handler of it failed.
    CDialog* m_pRunningDialog = nullptr;
    bool m_runningDialogFailed = false;

    DECLARE_MESSAGE_MAP()
};

extern CTolvarApp theApp;
