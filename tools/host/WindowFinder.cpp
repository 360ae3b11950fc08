// tools/host/WindowFinder.cpp: window searches over the host thread's windows.
#include "tools/host/WindowFinder.h"
#include "tools/host/CompositionWindow.h"
#include <vector>

namespace {

const char DIALOG_CLASS[] = "#32770";

HHOOK s_watchHook = nullptr;
HWND s_watchedDialog = nullptr;
DialogHistory s_history = {};

BOOL CALLBACK CollectWindow(HWND window, LPARAM windows)
{
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

// Top-level windows, topmost first.
std::vector<HWND> ThreadWindows()
{
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

struct ControlSearch
{
    int id;
    HWND found;
};

BOOL CALLBACK MatchControl(HWND window, LPARAM context)
{
    ControlSearch* search = reinterpret_cast<ControlSearch*>(context);
    if (GetDlgCtrlID(window) != search->id)
        return TRUE;
    search->found = window;
    return FALSE;
}

bool IsDialog(HWND window)
{
    return ClassNameOf(window) == DIALOG_CLASS;
}

bool IsPluginDialog(HWND window)
{
    return IsDialog(window) && !IsMessageBox(window) && CompositionWindow() != nullptr
        && GetWindow(window, GW_OWNER) == CompositionWindow();
}

WNDPROC s_dialogProc = nullptr;

// The dialog's own procedure, put in front of the dialog manager's when the dialog is made.
// Shown: WM_SHOWWINDOW comes with ShowWindow, WM_WINDOWPOSCHANGED with SetWindowPos.
LRESULT CALLBACK WatchedDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC next = s_dialogProc;
    if (window == s_watchedDialog) {
        if ((message == WM_SHOWWINDOW && wParam)
            || (message == WM_WINDOWPOSCHANGED
                && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW)))
            s_history.shown = true;
        if (message == WM_DESTROY) {
            s_history.destroyed = true;
            s_watchedDialog = nullptr;
        }
    }
    return CallWindowProcA(next, window, message, wParam, lParam);
}

// A CBT hook, not a hook on every sent message: Wine asks its server about such a hook on
// each SendMessage, which made filling a list of 20,000 rows eighty times slower than it is
// in the plug-in's real host. The dialog is known at its creation: a dialog owned by the
// composition window and made by a module other than user32 (boxes are user32's).
LRESULT CALLBACK WatchProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        HWND window = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        HMODULE instance = reinterpret_cast<HMODULE>(create->hInstance);
        if (IsDialog(window) && CompositionWindow() != nullptr
            && create->hwndParent == CompositionWindow()
            && instance != nullptr && instance != GetModuleHandleA("user32.dll")) {
            s_watchedDialog = window;
            s_history.created = true;
            s_dialogProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
                window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchedDialogProc)));
        }
    }
    return CallNextHookEx(s_watchHook, code, wParam, lParam);
}

}  // namespace

std::string ClassNameOf(HWND window)
{
    char name[256] = "";
    GetClassNameA(window, name, sizeof(name));
    return name;
}

std::string WindowTextOf(HWND window)
{
    std::string text(std::size_t(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(std::size_t(GetWindowTextA(window, &text[0], int(text.size()))));
    return text;
}

// Windows gives a box user32's instance; Wine gives it none. The plug-in's dialog always
// has the plug-in's.
bool IsMessageBox(HWND window)
{
    if (!IsDialog(window))
        return false;
    HMODULE instance = reinterpret_cast<HMODULE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    return instance == nullptr || instance == GetModuleHandleA("user32.dll");
}

HWND FindPluginDialog()
{
    for (HWND window : ThreadWindows()) {
        if (IsPluginDialog(window))
            return window;
    }
    return nullptr;
}

HWND FindActiveMessageBox()
{
    for (HWND window : ThreadWindows()) {
        if (IsMessageBox(window) && IsWindowVisible(window) && IsWindowEnabled(window))
            return window;
    }
    return nullptr;
}

HWND FindControl(HWND parent, int id)
{
    ControlSearch search = {id, nullptr};
    EnumChildWindows(parent, MatchControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string DescribeOwner(HWND window)
{
    HWND owner = GetWindow(window, GW_OWNER);
    if (owner == nullptr)
        return "none";
    if (owner == CompositionWindow())
        return "composition";
    if (IsPluginDialog(owner))
        return "dialog";
    return ClassNameOf(owner);
}

std::string DescribeWindow(HWND window)
{
    if (window == nullptr)
        return "none";
    if (IsPluginDialog(window))
        return "dialog";
    return "id=" + std::to_string(GetDlgCtrlID(window)) + " class=" + ClassNameOf(window);
}

void StartDialogWatch()
{
    if (s_watchHook == nullptr)
        s_watchHook = SetWindowsHookExA(WH_CBT, WatchProc, nullptr, GetCurrentThreadId());
}

void ResetDialogHistory()
{
    s_history = DialogHistory{};
    s_watchedDialog = nullptr;
}

DialogHistory DialogHistorySinceReset()
{
    return s_history;
}
