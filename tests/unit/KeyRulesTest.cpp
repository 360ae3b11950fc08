// tests/unit/KeyRulesTest.cpp: the dialog's own keys, one row per key and state.
#include "dialog/logic/KeyRules.h"
#include <gtest/gtest.h>
#include <ostream>

namespace {

const unsigned RETURN = 0x0d;
const unsigned DOWN = 0x28;
const unsigned UP = 0x26;

struct KeyCase
{
    const char* name;
    bool toggleBefore;
    KeyMessage message;
    unsigned key;
    KeyState state;
    KeyAction action;
    bool toggleAfter;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// searchTextChanged, focus, currentTab, recipientRows
const KeyState UNCHANGED_ELSEWHERE = {false, FOCUS_ELSEWHERE, 0, 0};
const KeyState CHANGED_ELSEWHERE = {true, FOCUS_ELSEWHERE, 0, 0};
const KeyState UNCHANGED_ON_RADIO = {false, FOCUS_SEARCH_RADIO, 0, 0};
const KeyState ON_TAB_WITH_ROWS = {false, FOCUS_RECIPIENT_TAB, 1, 3};
const KeyState ON_TAB_NO_ROWS = {false, FOCUS_RECIPIENT_TAB, 0, 0};
const KeyState ON_TAB_NO_TABS = {false, FOCUS_RECIPIENT_TAB, -1, 3};
const KeyState ELSEWHERE_WITH_ROWS = {false, FOCUS_ELSEWHERE, 0, 3};

const KeyCase KEY_CASES[] = {
    // Every second Enter key-down is left alone, whatever the state.
    {"EnterOddTextNewSearches", false, KEY_DOWN, RETURN, CHANGED_ELSEWHERE, KEY_SEARCH_NEXT, true},
    {"EnterOddOnRadioSearches", false, KEY_DOWN, RETURN, UNCHANGED_ON_RADIO, KEY_SEARCH_NEXT, true},
    {"EnterOddElsewhereReachesOk", false, KEY_DOWN, RETURN, UNCHANGED_ELSEWHERE, KEY_STANDARD, true},
    {"EnterOddOnTabReachesOk", false, KEY_DOWN, RETURN, ON_TAB_WITH_ROWS, KEY_STANDARD, true},
    {"EnterEvenTextNewIsUntouched", true, KEY_DOWN, RETURN, CHANGED_ELSEWHERE, KEY_UNTOUCHED, false},
    {"EnterEvenOnRadioIsUntouched", true, KEY_DOWN, RETURN, UNCHANGED_ON_RADIO, KEY_UNTOUCHED, false},
    {"EnterEvenElsewhereIsUntouched", true, KEY_DOWN, RETURN, UNCHANGED_ELSEWHERE, KEY_UNTOUCHED, false},
    // Alt+Enter is no Enter key-down: the toggle stays.
    {"AltEnterIsStandard", false, KEY_SYS_DOWN, RETURN, CHANGED_ELSEWHERE, KEY_STANDARD, false},
    {"DownOnTabWithRows", false, KEY_DOWN, DOWN, ON_TAB_WITH_ROWS, KEY_INTO_RECIPIENTS, false},
    {"DownOnTabEmptyList", false, KEY_DOWN, DOWN, ON_TAB_NO_ROWS, KEY_STANDARD, false},
    {"DownOnTabWithoutTabs", false, KEY_DOWN, DOWN, ON_TAB_NO_TABS, KEY_STANDARD, false},
    {"DownElsewhere", true, KEY_DOWN, DOWN, ELSEWHERE_WITH_ROWS, KEY_STANDARD, true},
    {"UpOnTab", false, KEY_DOWN, UP, ON_TAB_WITH_ROWS, KEY_STANDARD, false},
    {"AltT", false, KEY_SYS_DOWN, 'T', UNCHANGED_ELSEWHERE, KEY_SHOW_TO, false},
    {"AltC", true, KEY_SYS_DOWN, 'C', UNCHANGED_ELSEWHERE, KEY_SHOW_CC, true},
    // The tab already shown is chosen again (and its list refilled).
    {"AltCOnCc", false, KEY_SYS_DOWN, 'C', ON_TAB_WITH_ROWS, KEY_SHOW_CC, false},
    {"AltOtherLetter", false, KEY_SYS_DOWN, 'X', UNCHANGED_ELSEWHERE, KEY_STANDARD, false},
    {"PlainTIsStandard", false, KEY_DOWN, 'T', UNCHANGED_ELSEWHERE, KEY_STANDARD, false},
    {"OtherMessage", false, KEY_OTHER_MESSAGE, RETURN, CHANGED_ELSEWHERE, KEY_STANDARD, false},
};

class KeyRulesTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyRulesTest, ActionAndToggle)
{
    const KeyCase& c = GetParam();
    bool toggle = c.toggleBefore;
    EXPECT_EQ(DecideKey(toggle, c.message, c.key, c.state), c.action);
    EXPECT_EQ(toggle, c.toggleAfter);
}
INSTANTIATE_TEST_SUITE_P(Keys, KeyRulesTest, ::testing::ValuesIn(KEY_CASES),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// The dialog reads its controls only for the keys whose action depends on them; every key
// the rules act on by state must be among them.
TEST(KeyRules, StateIsReadForEnterAndDownOnly)
{
    EXPECT_TRUE(KeyNeedsState(KEY_DOWN, RETURN));
    EXPECT_TRUE(KeyNeedsState(KEY_DOWN, DOWN));
    EXPECT_FALSE(KeyNeedsState(KEY_DOWN, 'T'));
    EXPECT_FALSE(KeyNeedsState(KEY_SYS_DOWN, 'C'));
    EXPECT_FALSE(KeyNeedsState(KEY_SYS_DOWN, RETURN));
    EXPECT_FALSE(KeyNeedsState(KEY_OTHER_MESSAGE, RETURN));
}

// From a freshly loaded plug-in, with a new text typed: a search, nothing, then "OK".
TEST(KeyRules, ThreeEntersAfterTypingSearchThenPassThenOk)
{
    bool toggle = false;
    EXPECT_EQ(DecideKey(toggle, KEY_DOWN, RETURN, CHANGED_ELSEWHERE), KEY_SEARCH_NEXT);
    EXPECT_EQ(DecideKey(toggle, KEY_DOWN, RETURN, UNCHANGED_ELSEWHERE), KEY_UNTOUCHED);
    EXPECT_EQ(DecideKey(toggle, KEY_DOWN, RETURN, UNCHANGED_ELSEWHERE), KEY_STANDARD);
}

} // namespace
