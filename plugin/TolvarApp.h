// plugin/TolvarApp.h: CTolvarApp, the plug-in's application object.
#pragma once
#include "afx/Afx.h"
#include "dialog/logic/DialogMemory.h"

// Its start-up binds the host; a host that lacks any plug-in function refuses the load.
class CTolvarApp : public CWinApp
{
public:
    CTolvarApp();

    BOOL InitInstance() override;
    LRESULT ProcessWndProcException(const MSG* pMsg) override;

    // What the dialogs remember between openings, for as long as the plug-in is loaded.
    DialogMemory m_dialogMemory;

    // The dialog the menu command runs (the innermost, should one open inside another), and
    // whether a handler of it failed.
    CDialog* m_pRunningDialog = nullptr;
    bool m_runningDialogFailed = false;

    DECLARE_MESSAGE_MAP()
};

extern CTolvarApp theApp;
