// tests/wine/afx/MessageMapTest.cpp: message maps of a class and its base on a real window:
// which handler a message reaches, what the sender gets back, what the window's own
// procedure still sees.
#include "afx/Afx.h"
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <vector>

namespace {

// Sends messages to a window subclassed by a CDerivedTarget and checks three things: the handler
// that ran, the value SendMessage returned, and whether the message went on to the procedure the
// window class was registered with. Handlers record themselves in the target's m_calls, and the
// class procedure records in s_ownProcMessages, which SetUp empties after binding. Most cases come
// from one table; the remaining tests use real child controls, a real capture change and throwing
// handlers.
const UINT ID_BASE = 100;       // handled in the base map only
const UINT ID_DERIVED = 101;    // in the derived map only
const UINT ID_BOTH = 102;       // in both maps
const UINT ID_OTHER = 103;      // in neither
const UINT ID_LIST = 104;

// The messages the window's own procedure received.
std::vector<UINT> s_ownProcMessages;

// Records before the default processing, so a message is listed ahead of others that
// DefWindowProcA sends while handling it.
LRESULT CALLBACK OwnWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    s_ownProcMessages.push_back(message);
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

// The record lives in the base so that handlers of both classes append to one list, in the order
// they run.
class CBaseTarget : public CWnd
{
public:
    std::vector<std::string> m_calls;

protected:
    void OnBaseClicked() { m_calls.push_back("base clicked"); }
    void OnBaseBoth() { m_calls.push_back("base both"); }
    // Answers 11 where the derived handler answers 22, so the sender's result alone tells which of
    // them ran.
    void OnBaseNotify(NMHDR*, LRESULT* pResult)
    {
        m_calls.push_back("base notify");
        *pResult = 11;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CWnd)
    ON_BN_CLICKED(ID_BASE, &CBaseTarget::OnBaseClicked)
    ON_BN_CLICKED(ID_BOTH, &CBaseTarget::OnBaseBoth)
    ON_NOTIFY(NM_CLICK, ID_BASE, &CBaseTarget::OnBaseNotify)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget
{
public:
    bool m_throw = false;       // the handlers below throw std::bad_alloc

protected:
    void OnDerivedClicked() { m_calls.push_back("derived clicked"); }
    void OnDerivedBoth() { m_calls.push_back("derived both"); }
    // Two map entries lead here, from ids 101 and 100; the id in the record keeps them apart.
    void OnDerivedNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_calls.push_back("derived notify from " + std::to_string(pNMHDR->idFrom));
        *pResult = 22;
    }
    void OnItemChanged(NMHDR* pNMHDR, LRESULT*)
    {
        const NMLISTVIEW* pChange = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
        // A list view reports other item changes with the same code, so changes that do not leave
        // the row selected are passed over.
        if (pChange->uNewState & LVIS_SELECTED)
            m_calls.push_back("selected " + std::to_string(pChange->iItem));
    }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        // The throw comes before the record and the base call, so a throwing key leaves nothing in
        // m_calls and does not reach the class procedure.
        if (m_throw)
            throw std::bad_alloc();
        m_calls.push_back("key " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " + std::to_string(nFlags));
        // The base call is what passes the message on to the window's own procedure; without it
        // the key would stop here as OnLButtonUp does.
        CBaseTarget::OnKeyDown(nChar, nRepCnt, nFlags);
    }
    void OnMouseMove(UINT nFlags, CPoint point)
    {
        m_calls.push_back("move " + std::to_string(nFlags) + " " + std::to_string(point.x) + "," + std::to_string(point.y));
        CBaseTarget::OnMouseMove(nFlags, point);
    }
    void OnCaptureChanged(CWnd* pWnd)
    {
        // A window other than the target arrives as some other wrapper, possibly a temporary one,
        // so comparing with this is enough to tell it from the target.
        m_calls.push_back(pWnd == nullptr ? "capture to none" : pWnd == this ? "capture to self" : "capture to other");
        CBaseTarget::OnCaptureChanged(pWnd);
    }
    void OnDestroy()
    {
        m_calls.push_back("destroy");
        CBaseTarget::OnDestroy();
    }
    // No default processing: the window's own procedure never sees the release.
    void OnLButtonUp(UINT, CPoint point)
    {
        m_calls.push_back("up " + std::to_string(point.x) + "," + std::to_string(point.y));
    }

    DECLARE_MESSAGE_MAP()
};

// Lookup starts here and goes on to CBaseTarget's map when nothing matches. An entry must match
// both code and id: NM_DBLCLK from ID_BASE is taken here, yet NM_CLICK from the same id still
// reaches the base handler. ID_BOTH is in both maps, and the derived entry wins.
BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
    ON_BN_CLICKED(ID_DERIVED, &CDerivedTarget::OnDerivedClicked)
    ON_BN_CLICKED(ID_BOTH, &CDerivedTarget::OnDerivedBoth)
    ON_NOTIFY(NM_CLICK, ID_DERIVED, &CDerivedTarget::OnDerivedNotify)
    ON_NOTIFY(NM_DBLCLK, ID_BASE, &CDerivedTarget::OnDerivedNotify)
    ON_NOTIFY(LVN_ITEMCHANGED, ID_LIST, &CDerivedTarget::OnItemChanged)
    ON_WM_KEYDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test
{
protected:
    // Runs once for each suite built on this fixture, DispatchTest's included. A repeated
    // registration of the same name fails and leaves the first class in place.
    static void SetUpTestSuite()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &OwnWindowProc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "AfxMessageMapTest";
        ::RegisterClassA(&windowClass);
    }

    void SetUp() override
    {
        m_hWnd = ::CreateWindowExA(0, "AfxMessageMapTest", "target", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                   nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        ASSERT_TRUE(m_target.SubclassWindow(m_hWnd));
        // Cleared last, so the messages of creating and binding the window do not count as seen.
        s_ownProcMessages.clear();
    }

    // The target is still alive here, so OnDestroy runs once more, after the test has made its
    // checks.
    void TearDown() override { ::DestroyWindow(m_hWnd); }

    // Looks for one message instead of comparing the whole list, because default processing may
    // send further ones.
    bool OwnProcSaw(UINT message) const
    {
        for (UINT seen : s_ownProcMessages)
            if (seen == message)
                return true;
        return false;
    }

    HWND m_hWnd = nullptr;
    CDerivedTarget m_target;
};

// One row is one SendMessage call. For messages other than WM_COMMAND and WM_NOTIFY, wParam stays
// 0, so a key row records key 0 and a mouse row records flags 0.
struct DispatchCase
{
    const char* name;
    UINT message;
    UINT code;          // WM_COMMAND's and WM_NOTIFY's notification code
    UINT id;            // their control id
    LPARAM lParam;      // of the other messages
    const char* call;   // the handler's record; "" when none runs
    LRESULT result;     // what SendMessage returns
    bool ownProc;       // the window's own procedure sees the message
};
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

// MAKELPARAM(3, 0x1C) splits into repeat count 3 and flags 28, giving "key 0 3 28". The -3 is
// stored as the word 0xFFFD and must come back sign-extended, not as 65533. The destroy row merely
// sends WM_DESTROY; the window itself lives on until TearDown.
const DispatchCase DISPATCH_CASES[] = {
    {"click, derived map",       WM_COMMAND, BN_CLICKED, ID_DERIVED, 0, "derived clicked", 0, false},
    {"click, base map",          WM_COMMAND, BN_CLICKED, ID_BASE,    0, "base clicked",    0, false},
    {"click in both maps",       WM_COMMAND, BN_CLICKED, ID_BOTH,    0, "derived both",    0, false},
    {"click, unmapped id",       WM_COMMAND, BN_CLICKED, ID_OTHER,   0, "",                0, true},
    {"other command code",       WM_COMMAND, EN_CHANGE,  ID_BASE,    0, "",                0, true},
    {"notify, derived map",      WM_NOTIFY,  NM_CLICK,   ID_DERIVED, 0, "derived notify from 101", 22, false},
    {"notify, base map",         WM_NOTIFY,  NM_CLICK,   ID_BASE,    0, "base notify",     11, false},
    {"notify, derived code",     WM_NOTIFY,  NM_DBLCLK,  ID_BASE,    0, "derived notify from 100", 22, false},
    {"notify, unmapped code",    WM_NOTIFY,  NM_RCLICK,  ID_DERIVED, 0, "",                0, true},
    {"key down",                 WM_KEYDOWN, 0, 0, MAKELPARAM(3, 0x1C), "key 0 3 28", 0, true},
    {"mouse move, signed",       WM_MOUSEMOVE, 0, 0, MAKELPARAM(-3, 7), "move 0 -3,7", 0, true},
    {"button up, no default",    WM_LBUTTONUP, 0, 0, MAKELPARAM(5, 6),  "up 5,6",      0, false},
    {"capture lost to nobody",   WM_CAPTURECHANGED, 0, 0, 0,            "capture to none", 0, true},
    {"destroy",                  WM_DESTROY, 0, 0, 0,                   "destroy",     0, true},
    {"unmapped message",         WM_RBUTTONUP, 0, 0, 0,                 "",            0, true},
};

class DispatchTest : public MessageMapTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, ReachesTheMostDerivedHandler)
{
    const DispatchCase& c = GetParam();
    // Lives on the stack, which is enough because SendMessageA returns after the message has been
    // handled.
    NMHDR header = {::GetDesktopWindow(), c.id, c.code};
    WPARAM wParam = 0;
    LPARAM lParam = c.lParam;
    if (c.message == WM_COMMAND) {
        // The id goes in the low word and the code in the high word.
        wParam = MAKEWPARAM(c.id, c.code);
    } else if (c.message == WM_NOTIFY) {
        wParam = c.id;
        lParam = LPARAM(&header);
    }
    EXPECT_EQ(::SendMessageA(m_hWnd, c.message, wParam, lParam), c.result);
    // Stays empty for an empty call, since a list holding one empty string would not equal an
    // empty record.
    std::vector<std::string> expected;
    if (*c.call)
        expected.push_back(c.call);
    // Comparing the whole list also shows that the handler ran once and that the base handler of
    // ID_BOTH did not run after the derived one.
    EXPECT_EQ(m_target.m_calls, expected);
    EXPECT_EQ(OwnProcSaw(c.message), c.ownProc);
}

INSTANTIATE_TEST_SUITE_P(Messages, DispatchTest, ::testing::ValuesIn(DISPATCH_CASES));

// Notifications sent by real controls to the subclassed parent.
TEST_F(MessageMapTest, ControlNotificationsReachTheirHandlers)
{
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    // The ids match entries in the derived map, because the parent finds its handler by the id the
    // control sends.
    HWND button = ::CreateWindowExA(0, "BUTTON", "b", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 50, 20,
                                    m_hWnd, reinterpret_cast<HMENU>(INT_PTR(ID_DERIVED)), instance, nullptr);
    HWND list = ::CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 30, 200, 100,
                                  m_hWnd, reinterpret_cast<HMENU>(INT_PTR(ID_LIST)), instance, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(list, nullptr);
    ::SendMessageA(button, BM_CLICK, 0, 0);

    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<LPSTR>("row");
    for (int row = 0; row < 3; ++row) {
        item.iItem = row;
        ::SendMessageA(list, LVM_INSERTITEMA, 0, LPARAM(&item));
    }
    LVITEMA state = {};
    // The mask names the bits to change; a state bit outside it would be ignored.
    state.state = state.stateMask = LVIS_SELECTED;
    ::SendMessageA(list, LVM_SETITEMSTATE, 2, LPARAM(&state));

    // Inserting the three rows adds no entry, as OnItemChanged records selections alone.
    EXPECT_EQ(m_target.m_calls, (std::vector<std::string>{"derived clicked", "selected 2"}));
}

}  // namespace

// A real loss of the capture: the window that takes it is the one the handler gets.
TEST_F(MessageMapTest, CaptureTakenByAnotherWindowIsReported)
{
    HWND other = ::CreateWindowExA(0, "AfxMessageMapTest", "other", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                   nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    m_target.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &m_target);
    ::SetCapture(other);
    ::ReleaseCapture();
    ::DestroyWindow(other);
    // One entry, although the capture changes again afterwards: by then the other window holds it,
    // so the release is reported to that window.
    EXPECT_EQ(m_target.m_calls, (std::vector<std::string>{"capture to other"}));
}

// A handler that throws stops at the window procedure: the sender gets the message's result
// (0; -1 for WM_CREATE), the window goes on, and WM_PAINT's throw validates the window so it
// is not painted again and again.
TEST_F(MessageMapTest, HandlerThatThrowsStopsAtTheWindowProcedure)
{
    m_target.m_throw = true;
    EXPECT_EQ(::SendMessageA(m_hWnd, WM_KEYDOWN, 'A', 1), 0);
    EXPECT_FALSE(OwnProcSaw(WM_KEYDOWN));
    m_target.m_throw = false;
    ::SendMessageA(m_hWnd, WM_KEYDOWN, 'B', 1);
    // 'B' is 66, and an lParam of 1 means repeat count 1 with flags 0. The earlier 'A' is absent
    // because it threw before recording.
    EXPECT_EQ(m_target.m_calls, std::vector<std::string>{"key 66 1 0"});
    EXPECT_TRUE(OwnProcSaw(WM_KEYDOWN));
    // AfxProcessWndProcException is called directly with a hand-made message, so no WM_PAINT or
    // WM_CREATE handler has to throw.
    MSG paint = {m_hWnd, WM_PAINT, 0, 0, 0, {0, 0}};
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    EXPECT_EQ(AfxProcessWndProcException(paint), 0);
    RECT update;
    EXPECT_FALSE(::GetUpdateRect(m_hWnd, &update, FALSE));
    MSG create = {m_hWnd, WM_CREATE, 0, 0, 0, {0, 0}};
    // -1 is the WM_CREATE answer that makes CreateWindowEx destroy the window and return null, so
    // a throw there counts as a failed creation.
    EXPECT_EQ(AfxProcessWndProcException(create), -1);
}
