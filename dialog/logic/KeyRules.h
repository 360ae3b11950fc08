// dialog/logic/KeyRules.h: the keys the dialog gives meanings of its own, decided before the
// standard dialog keyboard interface sees them. The dialog reads its controls into KeyState
// and carries out the action; the rules themselves touch nothing.
#pragma once

// The messages the rules tell apart: a key-down, and a key-down with Alt held.
enum KeyMessage { KEY_OTHER_MESSAGE, KEY_DOWN, KEY_SYS_DOWN };

// The focused window, as far as the rules care.
enum KeyFocus { FOCUS_ELSEWHERE, FOCUS_RECIPIENT_TAB, FOCUS_SEARCH_RADIO };

struct KeyState
{
    bool searchTextChanged = false;  // the search edit's text differs from the last search's
    KeyFocus focus = FOCUS_ELSEWHERE;
    int currentTab = -1;             // 0 To, 1 Cc, -1 while there are no tabs
    int recipientRows = 0;           // rows of the recipient list
};

enum KeyAction
{
    KEY_STANDARD,           // standard processing: Tab, mnemonics, Esc, Enter on "OK"
    KEY_UNTOUCHED,          // no dialog processing: the key goes to its window as it is
    KEY_SEARCH_NEXT,        // a Next search, then the key goes on untouched
    KEY_INTO_RECIPIENTS,    // row 0 of the recipient list selected and focused, the focus
                            // given to the list; then standard processing
    KEY_SHOW_TO,            // the To tab selected, the focus to the tab control, the
    KEY_SHOW_CC,            // recipient list refilled; then standard processing
};

// True for the keys whose action depends on KeyState, so the dialog reads its controls only
// for those.
bool KeyNeedsState(KeyMessage message, unsigned key);

// enterToggle flips on every Enter key-down, whatever window it is addressed to, and lives as
// long as the plug-in: every second Enter key-down since the load is left untouched. The
// others search on while the text is new or a search radio has the focus, and otherwise reach
// "OK". Down on the tab control steps into a recipient list that has rows. Alt+T and Alt+C
// choose the tab, even the one already shown.
KeyAction DecideKey(bool& enterToggle, KeyMessage message, unsigned key, const KeyState& state);
