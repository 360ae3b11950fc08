// dialog/logic/KeyRules.cpp: the dialog's own keys.
#include "dialog/logic/KeyRules.h"

namespace {

// Virtual-key codes, which are the same on every Windows: Enter, Down, and the letters,
// whose codes do not depend on Shift.
const unsigned KEY_RETURN = 0x0d;
const unsigned KEY_ARROW_DOWN = 0x28;
const unsigned KEY_LETTER_C = 'C';
const unsigned KEY_LETTER_T = 'T';

} // namespace

bool KeyNeedsState(KeyMessage message, unsigned key)
{
    return message == KEY_DOWN && (key == KEY_RETURN || key == KEY_ARROW_DOWN);
}

KeyAction DecideKey(bool& enterToggle, KeyMessage message, unsigned key, const KeyState& state)
{
    if (message == KEY_DOWN && key == KEY_RETURN) {
        enterToggle = !enterToggle;
        if (!enterToggle)
            return KEY_UNTOUCHED;
        if (state.searchTextChanged || state.focus == FOCUS_SEARCH_RADIO)
            return KEY_SEARCH_NEXT;
        return KEY_STANDARD;
    }
    if (message == KEY_DOWN && key == KEY_ARROW_DOWN) {
        bool tabShown = state.currentTab == 0 || state.currentTab == 1;
        if (state.focus == FOCUS_RECIPIENT_TAB && tabShown && state.recipientRows > 0)
            return KEY_INTO_RECIPIENTS;
        return KEY_STANDARD;
    }
    if (message == KEY_SYS_DOWN && key == KEY_LETTER_T)
        return KEY_SHOW_TO;
    if (message == KEY_SYS_DOWN && key == KEY_LETTER_C)
        return KEY_SHOW_CC;
    return KEY_STANDARD;
}
