// afx/Afx.h: the whole MFC-style layer in one include.
#pragma once
#include "afx/Wnd.h"    // first: it brings <windows.h>
#include "afx/Object.h"
#include "afx/Point.h"
#include "afx/CmdTarget.h"
#include "afx/ModuleState.h"
#include "afx/WinApp.h"
#include "afx/Dialog.h"
#include "afx/GdiObject.h"
#include "afx/ImageList.h"
#include "afx/ListCtrl.h"
#include "afx/TreeCtrl.h"
#include "afx/TabCtrl.h"
#include "afx/Edit.h"
#include "afx/Button.h"
