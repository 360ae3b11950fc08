// tools/host/steps/ActingSteps.cpp: the steps that use the dialog's controls as the user
// would. The runner hands each its dialog and control (StepCall::dialog, ::control).
#include "tools/host/steps/Steps.h"
#include "tools/host/Report.h"
#include "tools/host/steps/ControlText.h"
#include <cstdlib>

namespace {

// By index ("0/1") or by label ("Friends/School", UTF-8 in the script), one
// component per level.
HTREEITEM FindTreeItem(HWND tree, const std::string& path)
{
    HTREEITEM item = TreeNext(tree, nullptr, TVGN_ROOT);
    HTREEITEM found = nullptr;
    for (std::size_t pos = 0; pos <= path.size();) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string::npos)
            slash = path.size();
        std::string component = path.substr(pos, slash - pos);
        bool byIndex = !component.empty() && component.find_first_not_of("0123456789") == std::string::npos;
        std::string label = ToShiftJis(component);
        int index = byIndex ? std::atoi(component.c_str()) : -1;
        found = nullptr;
        for (int i = 0; item != nullptr; item = TreeNext(tree, item, TVGN_NEXT), ++i) {
            if (byIndex ? i == index : ReadTreeItem(tree, item).text == label) {
                found = item;
                break;
            }
        }
        if (found == nullptr)
            return nullptr;
        item = TreeNext(tree, found, TVGN_CHILD);
        pos = slash + 1;
    }
    return found;
}

// Sends message with wParam and the tree item the step's path names.
StepResult SendToTreeItem(StepCall& call, UINT message, WPARAM wParam)
{
    HTREEITEM item = FindTreeItem(call.control, call.Rest(0));
    if (item == nullptr)
        Report(call.line.name + " " + call.Rest(0) + ": no item");
    else
        SendMessageA(call.control, message, wParam, LPARAM(item));
    return STEP_DONE;
}

}  // namespace

// Sent, so the click has had its effect when the step returns; a box it opens runs
// its loop inside, and the next lines run there. Also ok and cancel.
StepResult StepClick(StepCall& call)
{
    SendMessageA(call.control, BM_CLICK, 0, 0);
    return STEP_DONE;
}

StepResult StepClose(StepCall& call)
{
    PostMessageA(call.dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return STEP_DONE;
}

// The focus moves as the dialog manager moves it (default button included).
StepResult StepFocus(StepCall& call)
{
    SendMessageA(call.dialog, WM_NEXTDLGCTL, WPARAM(call.control), TRUE);
    return STEP_DONE;
}

StepResult StepSetText(StepCall& call)
{
    SetWindowTextA(call.control, ToShiftJis(call.Rest(1)).c_str());
    return STEP_DONE;
}

// "0,2", "0-999,1200", "none" or "all". The last row listed also gets the focus, as after
// ctrl+clicks; rows the list does not have are passed over.
StepResult StepSelectRows(StepCall& call)
{
    HWND list = call.control;
    LVITEMA clear = {};
    clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&clear));
    if (call.Arg(1) == "none")
        return STEP_DONE;
    if (call.Arg(1) == "all") {
        LVITEMA every = {};
        every.stateMask = LVIS_SELECTED;
        every.state = LVIS_SELECTED;
        SendMessageA(list, LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&every));
        return STEP_DONE;
    }
    std::string rows = call.Arg(1);
    for (std::size_t pos = 0; pos < rows.size();) {
        std::size_t comma = rows.find(',', pos);
        if (comma == std::string::npos)
            comma = rows.size();
        std::string part = rows.substr(pos, comma - pos);
        std::size_t dash = part.find('-');
        int first = std::atoi(part.c_str());
        int last = dash == std::string::npos ? first : std::atoi(part.c_str() + dash + 1);
        for (int row = first; row <= last; ++row) {
            LVITEMA item = {};
            item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            item.state = comma == rows.size() && row == last ? LVIS_SELECTED | LVIS_FOCUSED : LVIS_SELECTED;
            SendMessageA(list, LVM_SETITEMSTATE, WPARAM(row), LPARAM(&item));
        }
        pos = comma + 1;
    }
    return STEP_DONE;
}

// The first click selects the row alone; the double click lands on its label.
StepResult StepDblClick(StepCall& call)
{
    HWND list = call.control;
    int row = call.IntArg(1);
    LVITEMA state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&state));
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, WPARAM(row), LPARAM(&state));
    RECT rect = {};
    rect.left = LVIR_LABEL;
    SendMessageA(list, LVM_GETITEMRECT, WPARAM(row), LPARAM(&rect));
    LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    SendMessageA(list, WM_LBUTTONUP, 0, point);
    return STEP_DONE;
}

// A click on the tab's header, which makes the control notify its parent.
StepResult StepSelectTab(StepCall& call)
{
    RECT rect = {};
    SendMessageA(call.control, TCM_GETITEMRECT, WPARAM(call.IntArg(0)), LPARAM(&rect));
    LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageA(call.control, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(call.control, WM_LBUTTONUP, 0, point);
    return STEP_DONE;
}

StepResult StepSelectTree(StepCall& call) { return SendToTreeItem(call, TVM_SELECTITEM, TVGN_CARET); }
