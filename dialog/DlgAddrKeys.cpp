// dialog/DlgAddrKeys.cpp: CDlgAddr's own keys, taken before the dialog manager sees them.
#include "dialog/DlgAddr.h"
#include "dialog/logic/KeyRules.h"

// The keys of the dialog's own (dialog/logic/KeyRules.h) are decided from the controls' state;
// everything else, and most of those keys after their action, goes to the standard dialog
// keyboard interface.
BOOL CDlgAddr::PreTranslateMessage(MSG* pMsg)
{
    KeyMessage message = pMsg->message == WM_KEYDOWN      ? KEY_DOWN
                         : pMsg->message == WM_SYSKEYDOWN ? KEY_SYS_DOWN
                                                          : KEY_OTHER_MESSAGE;
    if (message == KEY_OTHER_MESSAGE)
        return CDialog::PreTranslateMessage(pMsg);
    unsigned key = unsigned(pMsg->wParam);
    KeyState state;
    if (KeyNeedsState(message, key)) {
        HWND focus = ::GetFocus();
        state.searchTextChanged = GetSearchText() != m_searchText;
        state.focus = focus == m_recipientTab.m_hWnd ? FOCUS_RECIPIENT_TAB
                      : focus == m_searchByName.m_hWnd || focus == m_searchByAddress.m_hWnd
                          ? FOCUS_SEARCH_RADIO
                          : FOCUS_ELSEWHERE;
        state.currentTab = m_recipientTab.GetCurSel();
        state.recipientRows = m_recipientList.GetItemCount();
    }
    KeyAction action = DecideKey(m_memory.enterToggle, message, key, state);
    switch (action) {
    case KEY_UNTOUCHED:
        return FALSE;
    case KEY_SEARCH_NEXT:
        RunSearch(SEARCH_NEXT);
        return FALSE;
    case KEY_INTO_RECIPIENTS:
        m_recipientList.SelectAndFocus(0);
        m_recipientList.SetFocus();
        break;
    case KEY_SHOW_TO:
    case KEY_SHOW_CC:
        m_recipientTab.SetCurSel(action == KEY_SHOW_CC ? 1 : 0);
        m_recipientTab.SetFocus();
        RefreshRecipientList();
        break;
    case KEY_STANDARD:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
