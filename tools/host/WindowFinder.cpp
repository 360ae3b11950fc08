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

// Shown: WM_SHOWWINDOW comes with ShowWindow, WM_WINDOWPOSCHANGED with SetWindowPos.
LRESULT CALLBACK WatchProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const CWPSTRUCT* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (message->message == WM_INITDIALOG && IsPluginDialog(message->hwnd)) {
            s_watchedDialog = message->hwnd;
            s_history.created = true;
        } else if (message->hwnd == s_watchedDialog && s_watchedDialog != nullptr) {
            if (message->message == WM_SHOWWINDOW && message->wParam)
                s_history.shown = true;
            if (message->message == WM_WINDOWPOSCHANGED
                && (reinterpret_cast<const WINDOWPOS*>(message->lParam)->flags & SWP_SHOWWINDOW))
                s_history.shown = true;
            if (message->message == WM_DESTROY) {
                s_history.destroyed = true;
                s_watchedDialog = nullptr;
            }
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
        s_watchHook = SetWindowsHookExA(WH_CALLWNDPROC, WatchProc, nullptr, GetCurrentThreadId());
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
