// plugin/CompositionFields.h: the recipient fields of the host's composition window.
#pragma once
#include "dialog/RecipientFields.h"

// The To field 1001 and the Cc field 1002 inside the window's child 59396; null where the
// window lacks one (or the child).
RecipientFields FindRecipientFields(HWND hSendWnd);
