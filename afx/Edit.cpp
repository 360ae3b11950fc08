// afx/Edit.cpp: CEdit's run-time class record.
#include "afx/Edit.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)
