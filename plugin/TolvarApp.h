// plugin/TolvarApp.h: CTolvarApp, the plug-in's application object.
#pragma once
#include "afx/Afx.h"

// Its start-up binds the host; a host that lacks any plug-in function refuses the load.
class CTolvarApp : public CWinApp
{
public:
    CTolvarApp();

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CTolvarApp theApp;
