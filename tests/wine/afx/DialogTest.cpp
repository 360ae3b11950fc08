// tests/wine/afx/DialogTest.cpp: CDialog::DoModal on the test template, driven from inside its
// own modal loop by a thread timer that runs one step per tick.
#include "afx/Afx.h"
#include "AfxTestResource.h"
#include <gtest/gtest.h>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

const int WATCHDOG_RESULT = 999;

class CTestDlg : public CDialog
{
public:
    explicit CTestDlg(CWnd* pParent) : CDialog(IDD_TEST, pParent) {}

    CEdit m_edit;
    CListCtrl m_list;
    int m_endInInitDialog = 0;          // non-zero: OnInitDialog ends the dialog with it
    UINT m_swallowKey = 0;              // PreTranslateMessage takes this key's WM_KEYDOWN
    UINT m_throwOnKey = 0;              // PreTranslateMessage throws on this key's WM_KEYDOWN
    bool m_throwOnApply = false;        // the Apply button's handler throws
    std::vector<UINT> m_keysSeen;       // WM_KEYDOWN keys PreTranslateMessage saw
    std::vector<std::string> m_calls;
    bool m_shown = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_TEST_EDIT, m_edit);
        DDX_Control(pDX, IDC_TEST_LIST, m_list);
        m_calls.push_back(pDX->m_bSaveAndValidate ? "save" : "load");
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_calls.push_back(m_list.m_hWnd ? "init, list bound" : "init");
        if (m_endInInitDialog)
            EndDialog(m_endInInitDialog);
        return TRUE;
    }

    void OnOK() override
    {
        m_calls.push_back("ok");
        CDialog::OnOK();
    }

    void OnCancel() override
    {
        m_calls.push_back("cancel");
        CDialog::OnCancel();
    }

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN) {
            m_keysSeen.push_back(UINT(pMsg->wParam));
            if (m_throwOnKey != 0 && pMsg->wParam == m_throwOnKey)
                throw std::bad_alloc();
            if (pMsg->wParam == m_swallowKey)
                return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SHOWWINDOW && wParam)
            m_shown = true;
        return CDialog::WindowProc(message, wParam, lParam);
    }

    void OnApply()
    {
        m_calls.push_back("apply");
        if (m_throwOnApply)
            throw std::bad_alloc();
        EndDialog(42);
    }

    void OnListClick(NMHDR*, LRESULT* pResult)
    {
        m_calls.push_back("list click");
        *pResult = 7;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
    ON_BN_CLICKED(IDC_TEST_APPLY, &CTestDlg::OnApply)
    ON_NOTIFY(NM_CLICK, IDC_TEST_LIST, &CTestDlg::OnListClick)
END_MESSAGE_MAP()

typedef std::function<void(CTestDlg&)> Step;

// The steps of the running dialog; the timer runs the next one on each tick. Many ticks after
// the last step the watchdog ends the dialog, so a failure cannot hang the run.
struct Script
{
    CTestDlg* dlg = nullptr;
    std::vector<Step> steps;
    size_t next = 0;
    int ticks = 0;
};
Script* s_script = nullptr;

void CALLBACK RunNextStep(HWND, UINT, UINT_PTR, DWORD)
{
    Script& script = *s_script;
    if (script.dlg->m_hWnd == nullptr)
        return;
    // Wine activates the shown dialog, but a focus change of an earlier window may still come
    // in from the X server and take the activation away again: the steps start once the dialog
    // is the active window, and after a few ticks it is brought back to the front.
    if (script.next == 0 && ::GetActiveWindow() != script.dlg->m_hWnd) {
        if (++script.ticks % 10 == 0)
            ::SetForegroundWindow(script.dlg->m_hWnd);
        if (script.ticks < 100)
            return;
    }
    if (script.next < script.steps.size()) {
        script.ticks = 0;
        script.steps[script.next++](*script.dlg);
    } else if (++script.ticks > 200) {
        ADD_FAILURE() << "the dialog was still open after its last step";
        script.dlg->EndDialog(WATCHDOG_RESULT);
    }
}

// Under Xvfb, with no window manager, Wine waits two seconds whenever a shown top-level window
// is hidden or destroyed: the owner is made once and never destroyed, and only the tests that
// need a shown dialog run one.
HWND SharedOwner()
{
    static HWND s_owner = ::CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                            nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    return s_owner;
}

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX init = {sizeof init, ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&init);
        m_owner = SharedOwner();
        ASSERT_NE(m_owner, nullptr);
        ::SetActiveWindow(m_owner);
    }

    INT_PTR Run(CTestDlg& dlg, std::vector<Step> steps)
    {
        Script script;
        script.dlg = &dlg;
        script.steps = std::move(steps);
        s_script = &script;
        UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &RunNextStep);
        INT_PTR result = dlg.DoModal();
        ::KillTimer(nullptr, timer);
        s_script = nullptr;
        return result;
    }

    HWND m_owner = nullptr;
};

HWND Control(CTestDlg& dlg, int nID)
{
    return ::GetDlgItem(dlg.m_hWnd, nID);
}

void PostKey(HWND window, UINT key)
{
    ::PostMessageA(window, WM_KEYDOWN, key, 1);
    ::PostMessageA(window, WM_KEYUP, key, LPARAM(0xC0000001));
}

struct EndCase
{
    const char* name;
    std::function<void(CTestDlg&)> action;
    INT_PTR result;
    std::vector<std::string> calls;     // after "load" and "init, list bound"
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// Esc is the last key of PreTranslateMessageSeesKeysFirst.
const EndCase END_CASES[] = {
    {"apply button", [](CTestDlg& dlg) { ::SendMessageA(Control(dlg, IDC_TEST_APPLY), BM_CLICK, 0, 0); },
     42, {"apply"}},
    {"Enter on the default button", [](CTestDlg& dlg) { PostKey(Control(dlg, IDC_TEST_EDIT), VK_RETURN); },
     IDOK, {"ok", "save"}},
    {"close box", [](CTestDlg& dlg) { ::PostMessageA(dlg.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); },
     IDCANCEL, {"cancel"}},
};

class EndDialogTest : public DialogTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndDialogTest, DoModalReturnsWhatEndedIt)
{
    const EndCase& c = GetParam();
    CTestDlg dlg(CWnd::FromHandle(m_owner));
    HWND dialog = nullptr;
    INT_PTR result = Run(dlg, {
        [&](CTestDlg& d) {
            dialog = d.m_hWnd;
            EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
            EXPECT_FALSE(::IsWindowEnabled(m_owner));
            EXPECT_EQ(::GetWindow(d.m_hWnd, GW_OWNER), m_owner);
            EXPECT_EQ(::GetFocus(), Control(d, IDC_TEST_EDIT));     // the first tab stop
            EXPECT_EQ(CWnd::FromHandle(Control(d, IDC_TEST_LIST)), &d.m_list);
            EXPECT_EQ(CWnd::FromHandle(d.m_hWnd), &d);
            EXPECT_EQ(d.m_edit.GetParent(), &d);
        },
        c.action,
    });
    EXPECT_EQ(result, c.result);
    std::vector<std::string> calls = {"load", "init, list bound"};
    calls.insert(calls.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(dlg.m_calls, calls);

    // The owner is back; the dialog and the bindings of its controls are gone.
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_TRUE(::IsWindowEnabled(m_owner));
    EXPECT_EQ(::GetActiveWindow(), m_owner);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_edit.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_list.m_hWnd, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ends, EndDialogTest, ::testing::ValuesIn(END_CASES));

TEST_F(DialogTest, EndDialogInOnInitDialogReturnsItsValueUnshown)
{
    CTestDlg dlg(CWnd::FromHandle(m_owner));
    dlg.m_endInInitDialog = -1;
    EXPECT_EQ(Run(dlg, {}), -1);
    EXPECT_FALSE(dlg.m_shown);
    EXPECT_EQ(dlg.m_calls, (std::vector<std::string>{"load", "init, list bound"}));
    EXPECT_TRUE(::IsWindowEnabled(m_owner));
}

TEST_F(DialogTest, PreTranslateMessageSeesKeysFirst)
{
    CTestDlg dlg(CWnd::FromHandle(m_owner));
    dlg.m_swallowKey = VK_ESCAPE;
    INT_PTR result = Run(dlg, {
        [](CTestDlg& d) { PostKey(Control(d, IDC_TEST_EDIT), VK_ESCAPE); },
        [](CTestDlg& d) {
            // Swallowed: it never reached the dialog keyboard interface, so no Cancel.
            EXPECT_EQ(d.m_keysSeen, std::vector<UINT>{VK_ESCAPE});
            EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
            d.m_swallowKey = 0;
            PostKey(Control(d, IDC_TEST_EDIT), 'A');
        },
        [](CTestDlg& d) {
            // Let through: the edit got the key and its character.
            EXPECT_EQ(d.m_keysSeen, (std::vector<UINT>{VK_ESCAPE, 'A'}));
            std::string text;
            d.m_edit.GetWindowText(text);
            EXPECT_EQ(text, "a");
            PostKey(Control(d, IDC_TEST_EDIT), VK_ESCAPE);
        },
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.m_keysSeen, (std::vector<UINT>{VK_ESCAPE, 'A', VK_ESCAPE}));
    EXPECT_EQ(dlg.m_calls, (std::vector<std::string>{"load", "init, list bound", "cancel"}));
}

TEST_F(DialogTest, NotifyResultReachesTheSender)
{
    CTestDlg dlg(CWnd::FromHandle(m_owner));
    INT_PTR result = Run(dlg, {
        [](CTestDlg& d) {
            NMHDR header = {Control(d, IDC_TEST_LIST), IDC_TEST_LIST, UINT(NM_CLICK)};
            EXPECT_EQ(::SendMessageA(d.m_hWnd, WM_NOTIFY, IDC_TEST_LIST, LPARAM(&header)), 7);
            header.code = UINT(NM_RCLICK);      // no handler: the dialog manager answers 0
            EXPECT_EQ(::SendMessageA(d.m_hWnd, WM_NOTIFY, IDC_TEST_LIST, LPARAM(&header)), 0);
            d.EndDialog(5);
        },
    });
    EXPECT_EQ(result, 5);
    EXPECT_EQ(dlg.m_calls, (std::vector<std::string>{"load", "init, list bound", "list click"}));
}

// The parent is a temporary wrapper, which the first loop's idle time deletes.
TEST_F(DialogTest, SecondDoModalBindsTheControlsAgain)
{
    CTestDlg dlg(CWnd::FromHandle(m_owner));
    for (int round = 0; round < 2; ++round) {
        INT_PTR result = Run(dlg, {
            [round](CTestDlg& d) {
                EXPECT_EQ(d.m_list.InsertItem(0, "row"), 0);
                EXPECT_EQ(d.m_list.GetItemCount(), 1);
                EXPECT_TRUE(CWnd::FromHandle(Control(d, IDC_TEST_LIST))->IsKindOf(RUNTIME_CLASS(CListCtrl)));
                d.EndDialog(round);
            },
        });
        EXPECT_EQ(result, round);
    }
}

TEST_F(DialogTest, QuitMessageEndsTheLoopAndStaysQueued)
{
    CTestDlg dlg(CWnd::FromHandle(m_owner));
    INT_PTR result = Run(dlg, {[](CTestDlg&) { ::PostQuitMessage(3); }});
    EXPECT_EQ(result, -1);
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, WPARAM(3));
}

TEST_F(DialogTest, TemplateMissingFromTheCurrentStateGivesMinusOne)
{
    HINSTANCE kernel = ::GetModuleHandleA("kernel32.dll");
    AFX_MODULE_STATE foreign = {kernel, kernel, nullptr};
    AFX_MANAGE_STATE(&foreign);
    CTestDlg dlg(CWnd::FromHandle(m_owner));
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_TRUE(dlg.m_calls.empty());
    EXPECT_TRUE(::IsWindowEnabled(m_owner));
}

}  // namespace

// Without an application to decide otherwise, a throw in a handler or in PreTranslateMessage
// is the message's default and the dialog goes on; nothing unwinds out of DoModal.
TEST_F(DialogTest, ThrowsStopAtTheDialogProcedureAndTheLoop)
{
    CTestDlg dlg(CWnd::FromHandle(m_owner));
    dlg.m_throwOnApply = true;
    dlg.m_throwOnKey = 'Q';
    INT_PTR result = Run(dlg, {
        [](CTestDlg& d) {
            EXPECT_EQ(::SendMessageA(Control(d, IDC_TEST_APPLY), BM_CLICK, 0, 0), 0);
            PostKey(Control(d, IDC_TEST_EDIT), 'Q');
        },
        [](CTestDlg& d) {
            EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
            d.m_throwOnApply = false;
            ::SendMessageA(Control(d, IDC_TEST_APPLY), BM_CLICK, 0, 0);
        },
    });
    EXPECT_EQ(result, 42);
    EXPECT_EQ(dlg.m_keysSeen, std::vector<UINT>{'Q'});
    EXPECT_EQ(dlg.m_calls, (std::vector<std::string>{"load", "init, list bound", "apply", "apply"}));
    EXPECT_TRUE(::IsWindowEnabled(m_owner));
}
