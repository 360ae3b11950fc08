// plugin/CompositionFields.cpp: the recipient fields of the host's composition window.
#include "plugin/CompositionFields.h"

namespace {

const int SEND_FIELDS_ID = 59396;
const int SEND_TO_ID = 1001;
const int SEND_CC_ID = 1002;

} // namespace

RecipientFields FindRecipientFields(HWND hSendWnd)
{
    RecipientFields found;
    if (CWnd* fields = CWnd::FromHandle(::GetDlgItem(hSendWnd, SEND_FIELDS_ID))) {
        found.pTo = fields->GetDlgItem(SEND_TO_ID);
        found.pCc = fields->GetDlgItem(SEND_CC_ID);
    }
    return found;
}
