// afx/Button.cpp: CButton's run-time class record.
#include "afx/Button.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
