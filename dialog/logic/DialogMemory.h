// dialog/logic/DialogMemory.h: what the recipient dialogs remember from one opening to the
// next, for as long as the plug-in is loaded. The creator keeps it and hands it to each dialog.
#pragma once
#include "dialog/logic/Search.h"

struct DialogMemory
{
    // Where the last search stopped, so that Next goes on where a search of an earlier
    // dialog left off.
    SearchState search;
    // Flips on every Enter key-down the dialogs see (dialog/logic/KeyRules.h).
    bool enterToggle = false;
};
