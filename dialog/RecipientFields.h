// dialog/RecipientFields.h: the fields OK writes the chosen recipients into.
#pragma once
#include "afx/Afx.h"

// The To and Cc fields of a composition window; a field that is not there is null, and OK
// leaves it alone.
struct RecipientFields
{
    CWnd* pTo = nullptr;
    CWnd* pCc = nullptr;
};

// Finds the fields of the composition window hSendWnd as they are at that moment: OK asks
// once, when it writes them. The creator knows the window's make-up and supplies it.
typedef RecipientFields (*RecipientFieldsLookup)(HWND hSendWnd);
