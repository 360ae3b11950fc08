// tools/host/ScriptSteps.cpp: the steps of the script language (tools/host/README.md has
// the reference). A step is a procedure and a row of SCRIPT_STEPS; one that reads prints
// one line per observation, one that acts prints nothing beyond the echo of its line.
#include "tools/host/CompositionWindow.h"
#include "tools/host/HostState.h"
#include "tools/host/Plugin.h"
#include "tools/host/Report.h"
#include "tools/host/Screenshot.h"
#include "tools/host/Script.h"
#include "tools/host/WindowFinder.h"
#include <commctrl.h>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

const std::size_t TEXT_BUFFER = 4096;
const DWORD LONGEST_SLEEP = 5000;

std::string Number(long long value)
{
    return std::to_string(value);
}

// ---- finding what a step acts on: reports and returns null when it is not there ----

HWND DialogFor(const StepCall& call)
{
    HWND dialog = FindPluginDialog();
    if (dialog == nullptr)
        Report(call.line.name + ": no dialog");
    return dialog;
}

HWND ControlFor(const StepCall& call, int id)
{
    HWND dialog = DialogFor(call);
    if (dialog == nullptr)
        return nullptr;
    HWND control = FindControl(dialog, id);
    if (control == nullptr)
        Report(call.line.name + " " + Number(id) + ": no control");
    return control;
}

bool PluginFor(const StepCall& call)
{
    if (!PluginLoaded())
        Report(call.line.name + ": no plug-in loaded");
    return PluginLoaded();
}

// ---- the plug-in's entry points ----

StepResult StepLoad(StepCall&)
{
    StartPlugin(PluginPath());
    return STEP_DONE;
}

StepResult StepLoadLibrary(StepCall&)
{
    DWORD error = 0;
    if (!LoadPlugin(PluginPath(), &error)) {
        Report("load: refused (error " + Number(error) + ")");
        return STEP_DONE;
    }
    std::string missing = MissingEntryPoints();
    Report(missing.empty() ? "load: loaded" : "load: loaded, missing " + missing);
    return STEP_DONE;
}

StepResult StepUnload(StepCall& call)
{
    if (!PluginFor(call))
        return STEP_DONE;
    UnloadPlugin();
    Report("unload: done");
    return STEP_DONE;
}

StepResult StepPlugName(StepCall& call)
{
    if (!PluginFor(call) || Plugin().getPlugName == nullptr)
        return STEP_DONE;
    const char* name;
    {
        PluginCall pluginCall;
        name = Plugin().getPlugName();
    }
    Report(name != nullptr ? "plugname: " + Quote(name) : std::string("plugname: null"));
    return STEP_DONE;
}

StepResult StepStartUp(StepCall& call)
{
    if (!PluginFor(call) || Plugin().startUp == nullptr)
        return STEP_DONE;
    DWORD value = DWORD(std::strtoul(call.Arg(0).c_str(), nullptr, 0));
    PluginCall pluginCall;
    int result = Plugin().startUp(value);
    Report("startup " + call.Arg(0) + " -> " + Number(result));
    return STEP_DONE;
}

// Blocks in the plug-in's box: the next lines (msgbox) run inside its loop.
StepResult StepVersion(StepCall& call)
{
    if (!PluginFor(call) || Plugin().versionInfo == nullptr)
        return STEP_DONE;
    HWND owner = call.Arg(0) == "null" ? nullptr : CompositionWindow();
    PluginCall pluginCall;
    int result = Plugin().versionInfo(owner);
    Report("version -> " + Number(result));
    return STEP_DONE;
}

// Items as "menu PATH id=N TEXT", drop-downs as "menu PATH popup TEXT" followed by
// their items; PATH is the position, "3/1" inside a drop-down. Anything of an item
// besides a plain string with an id is shown too (type, state, data, bitmaps).
void ReportMenu(HMENU menu, const std::string& path)
{
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[TEXT_BUFFER] = "";
        MENUITEMINFOA item = {};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU | MIIM_DATA
                   | MIIM_CHECKMARKS | MIIM_BITMAP;
        item.dwTypeData = text;
        item.cch = sizeof(text);
        GetMenuItemInfoA(menu, UINT(i), TRUE, &item);
        std::string where = "menu " + (path.empty() ? "" : path + "/") + Number(i);
        if (item.fType & MFT_SEPARATOR) {
            Report(where + " separator");
            continue;
        }
        std::string line = where + (item.hSubMenu != nullptr ? " popup" : " id=" + Number(item.wID));
        line += " " + Quote(text);
        if (item.fType != MFT_STRING)
            line += " type=" + Number(item.fType);
        if (item.fState != 0)
            line += " state=" + Number(item.fState);
        if (item.dwItemData != 0)
            line += " data=" + Number(static_cast<long long>(item.dwItemData));
        if (item.hbmpItem != nullptr || item.hbmpChecked != nullptr || item.hbmpUnchecked != nullptr)
            line += " bitmaps";
        Report(line);
        if (item.hSubMenu != nullptr)
            ReportMenu(item.hSubMenu, path.empty() ? Number(i) : path + "/" + Number(i));
    }
}

StepResult StepInitMenu(StepCall& call)
{
    if (!PluginFor(call) || Plugin().sendInitMenu == nullptr)
        return STEP_DONE;
    int kind = call.IntArg(0);
    if (!call.Arg(1).empty() && call.Arg(1) != "nodropdown") {
        Report("initmenu: unknown option " + call.Arg(1));
        return STEP_DONE;
    }
    HMENU menu = call.Arg(1) == "nodropdown" ? MenuWithoutDropDown() : HostMenu(kind);
    int result;
    {
        PluginCall pluginCall;
        result = Plugin().sendInitMenu(0, menu, kind);
    }
    Report("initmenu " + Number(kind) + " -> " + Number(result));
    ReportMenu(menu, "");
    return STEP_DONE;
}

// Posted, as the menu would: the callback runs from the host's own loop, and the lines
// after this one run inside the dialog's.
StepResult StepCommand(StepCall& call)
{
    std::size_t index = call.Arg(0).empty() ? 0 : std::size_t(call.IntArg(0));
    if (index >= Registrations().size()) {
        Report("command: nothing registered as " + Number(static_cast<long long>(index)));
        return STEP_DONE;
    }
    ResetDialogHistory();
    SetCommandPending(true);
    PostMessageA(CompositionWindow(), WM_COMMAND, MAKEWPARAM(Registrations()[index].id, 0), 0);
    return STEP_DONE;
}

StepResult StepResultOfCommand(StepCall&)
{
    DialogHistory history = DialogHistorySinceReset();
    if (!history.created)
        Report("result: no dialog");
    else
        Report(std::string("result: dialog ") + (history.shown ? "shown" : "never shown")
               + (history.destroyed ? ", ended" : ", not ended"));
    return STEP_DONE;
}

// ---- the composition window ----

int FieldId(const std::string& name)
{
    return name == "to" ? TO_FIELD_ID : name == "cc" ? CC_FIELD_ID : 0;
}

// "writes=T/C": how often each field was set since the last fields or setfield line.
StepResult StepFields(StepCall&)
{
    Report("fields: to=" + Quote(FieldText(TO_FIELD_ID)) + " cc=" + Quote(FieldText(CC_FIELD_ID))
           + " writes=" + Number(FieldWrites(TO_FIELD_ID)) + "/" + Number(FieldWrites(CC_FIELD_ID)));
    ResetFieldWrites();
    return STEP_DONE;
}

StepResult StepSetField(StepCall& call)
{
    int id = FieldId(call.Arg(0));
    if (id == 0)
        Report("setfield: no field " + call.Arg(0));
    else
        SetFieldText(id, ToShiftJis(call.Rest(1)));
    return STEP_DONE;
}

// ---- windows: waiting, message boxes, screenshots ----

// Waits until the dialog is shown and active. Under Xvfb without a window manager a focus
// change of an earlier window can reach Wine after the dialog is shown and take its
// activation away, and keys would then find no focus: the dialog is asked to the front again
// every few ticks, for a second at most.
StepResult StepWaitDialog(StepCall& call)
{
    const int ACTIVATION_TICKS = 100;
    HWND dialog = FindPluginDialog();
    if (dialog == nullptr || !IsWindowVisible(dialog))
        return STEP_WAIT;
    if (GetActiveWindow() != dialog && call.phase < ACTIVATION_TICKS) {
        if (call.phase++ % 10 == 0)
            SetForegroundWindow(dialog);
        return STEP_WAIT;
    }
    Report("dialog: " + Quote(WindowTextOf(dialog)));
    return STEP_DONE;
}

std::string IconKind(HICON icon)
{
    struct { LPCSTR id; const char* name; } const KINDS[] = {
        {IDI_ERROR, "error"}, {IDI_INFORMATION, "information"},
        {IDI_WARNING, "warning"}, {IDI_QUESTION, "question"},
    };
    if (icon == nullptr)
        return "none";
    for (const auto& kind : KINDS) {
        if (icon == LoadIconA(nullptr, kind.id))
            return kind.name;
    }
    return "other";
}

struct BoxContents
{
    HICON icon;
    std::string text;
};

BOOL CALLBACK ReadBoxChild(HWND child, LPARAM context)
{
    BoxContents* contents = reinterpret_cast<BoxContents*>(context);
    if (ClassNameOf(child) != "Static")
        return TRUE;
    if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        contents->icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    else if (contents->text.empty())
        contents->text = WindowTextOf(child);
    return TRUE;
}

// Waits for a box, prints it and answers OK.
StepResult StepMsgBox(StepCall&)
{
    HWND box = FindActiveMessageBox();
    if (box == nullptr)
        return STEP_WAIT;
    BoxContents contents = {nullptr, std::string()};
    EnumChildWindows(box, ReadBoxChild, reinterpret_cast<LPARAM>(&contents));
    Report("msgbox: owner=" + DescribeOwner(box) + " icon=" + IconKind(contents.icon)
           + " caption=" + Quote(WindowTextOf(box)) + " text=" + Quote(contents.text));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return STEP_DONE;
}

// "screenshot FILE": the dialog when it is open, else the composition window;
// "screenshot-screen FILE": the whole screen.
StepResult StepScreenshot(StepCall& call)
{
    HWND window = call.line.name == "screenshot-screen" ? GetDesktopWindow() : FindPluginDialog();
    if (window == nullptr)
        window = CompositionWindow();
    Report(SaveWindowImage(window, ToShiftJis(call.Rest(0))) ? "screenshot: written" : "screenshot: failed");
    return STEP_DONE;
}

StepResult StepSleep(StepCall& call)
{
    DWORD wanted = DWORD(call.IntArg(0));
    return call.elapsed >= (wanted < LONGEST_SLEEP ? wanted : LONGEST_SLEEP) ? STEP_DONE : STEP_WAIT;
}

// ---- the dialog's controls: reading ----

std::string ListCell(HWND list, int row, int column)
{
    char text[TEXT_BUFFER] = "";
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = int(sizeof(text));
    SendMessageA(list, LVM_GETITEMTEXTA, WPARAM(row), LPARAM(&item));
    return text;
}

int ListColumnCount(HWND list)
{
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    return header != nullptr ? int(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

StepResult StepList(StepCall& call)
{
    int id = call.IntArg(0);
    HWND list = ControlFor(call, id);
    if (list == nullptr)
        return STEP_DONE;
    std::string prefix = "list " + Number(id);
    int rows = int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    int columns = ListColumnCount(list);
    Report(prefix + ": rows=" + Number(rows) + " top=" + Number(SendMessageA(list, LVM_GETTOPINDEX, 0, 0)));
    for (int row = 0; row < rows; ++row) {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE | LVIF_STATE;
        item.iItem = row;
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(list, LVM_GETITEMA, 0, LPARAM(&item));
        std::string line = prefix + " " + Number(row) + ": image=" + Number(item.iImage);
        for (int column = 0; column < (columns > 0 ? columns : 1); ++column)
            line += " " + Quote(ListCell(list, row, column));
        if (item.state & LVIS_SELECTED)
            line += " selected";
        if (item.state & LVIS_FOCUSED)
            line += " focused";
        Report(line);
    }
    return STEP_DONE;
}

// The list's state without its texts, for lists too long to print row by row.
StepResult StepSelection(StepCall& call)
{
    int id = call.IntArg(0);
    HWND list = ControlFor(call, id);
    if (list == nullptr)
        return STEP_DONE;
    std::string selected;
    for (int row = int(SendMessageA(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); row != -1;
         row = int(SendMessageA(list, LVM_GETNEXTITEM, WPARAM(row), LVNI_SELECTED)))
        selected += (selected.empty() ? "" : ",") + Number(row);
    int focused = int(SendMessageA(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED));
    Report("selection " + Number(id) + ": rows=" + Number(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0))
           + " top=" + Number(SendMessageA(list, LVM_GETTOPINDEX, 0, 0))
           + " selected=" + (selected.empty() ? "none" : selected) + " focused=" + Number(focused));
    return STEP_DONE;
}

// The picture list a tree (its normal list) or a list view (its small list) shows: how many
// pictures, of what size; "none" without one.
StepResult StepImages(StepCall& call)
{
    int id = call.IntArg(0);
    HWND control = ControlFor(call, id);
    if (control == nullptr)
        return STEP_DONE;
    HIMAGELIST images = ClassNameOf(control) == WC_TREEVIEWA
        ? reinterpret_cast<HIMAGELIST>(SendMessageA(control, TVM_GETIMAGELIST, TVSIL_NORMAL, 0))
        : reinterpret_cast<HIMAGELIST>(SendMessageA(control, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    std::string prefix = "images " + Number(id) + ": ";
    int cx = 0, cy = 0;
    if (images == nullptr || !ImageList_GetIconSize(images, &cx, &cy))
        Report(prefix + "none");
    else
        Report(prefix + "count=" + Number(ImageList_GetImageCount(images)) + " size=" + Number(cx)
               + "x" + Number(cy));
    return STEP_DONE;
}

StepResult StepColumns(StepCall& call)
{
    int id = call.IntArg(0);
    HWND list = ControlFor(call, id);
    if (list == nullptr)
        return STEP_DONE;
    std::string prefix = "columns " + Number(id);
    int count = ListColumnCount(list);
    Report(prefix + ": count=" + Number(count));
    for (int column = 0; column < count; ++column) {
        char text[TEXT_BUFFER] = "";
        LVCOLUMNA info = {};
        info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        info.pszText = text;
        info.cchTextMax = int(sizeof(text));
        SendMessageA(list, LVM_GETCOLUMNA, WPARAM(column), LPARAM(&info));
        int align = info.fmt & LVCFMT_JUSTIFYMASK;
        Report(prefix + " " + Number(column) + ": " + Quote(text) + " width=" + Number(info.cx)
               + (align == LVCFMT_RIGHT ? " right" : align == LVCFMT_CENTER ? " center" : " left")
               + " subitem=" + Number(info.iSubItem));
    }
    return STEP_DONE;
}

struct TreeItem
{
    std::string text;
    int image;
    UINT state;
};

TreeItem ReadTreeItem(HWND tree, HTREEITEM handle)
{
    char text[TEXT_BUFFER] = "";
    TVITEMA item = {};
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_STATE | TVIF_HANDLE;
    item.hItem = handle;
    item.pszText = text;
    item.cchTextMax = int(sizeof(text));
    item.stateMask = TVIS_EXPANDED;
    SendMessageA(tree, TVM_GETITEMA, 0, LPARAM(&item));
    return TreeItem{text, item.iImage, item.state};
}

HTREEITEM TreeNext(HWND tree, HTREEITEM item, UINT code)
{
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, code, LPARAM(item)));
}

void ReportTree(HWND tree, HTREEITEM first, const std::string& path, HTREEITEM caret)
{
    int index = 0;
    for (HTREEITEM item = first; item != nullptr; item = TreeNext(tree, item, TVGN_NEXT), ++index) {
        std::string where = path.empty() ? Number(index) : path + "/" + Number(index);
        TreeItem read = ReadTreeItem(tree, item);
        Report("tree " + where + ": " + Quote(read.text) + " image=" + Number(read.image)
               + ((read.state & TVIS_EXPANDED) ? " expanded" : "") + (item == caret ? " selected" : ""));
        ReportTree(tree, TreeNext(tree, item, TVGN_CHILD), where, caret);
    }
}

StepResult StepTree(StepCall& call)
{
    int id = call.Arg(0).empty() ? 2000 : call.IntArg(0);
    HWND tree = ControlFor(call, id);
    if (tree == nullptr)
        return STEP_DONE;
    Report("tree: items=" + Number(SendMessageA(tree, TVM_GETCOUNT, 0, 0)));
    ReportTree(tree, TreeNext(tree, nullptr, TVGN_ROOT), "", TreeNext(tree, nullptr, TVGN_CARET));
    return STEP_DONE;
}

StepResult StepTabs(StepCall& call)
{
    int id = call.Arg(0).empty() ? 2004 : call.IntArg(0);
    HWND tabs = ControlFor(call, id);
    if (tabs == nullptr)
        return STEP_DONE;
    int count = int(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    Report("tabs: count=" + Number(count) + " current=" + Number(SendMessageA(tabs, TCM_GETCURSEL, 0, 0)));
    for (int i = 0; i < count; ++i) {
        char text[TEXT_BUFFER] = "";
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = int(sizeof(text));
        SendMessageA(tabs, TCM_GETITEMA, WPARAM(i), LPARAM(&item));
        Report("tab " + Number(i) + ": " + Quote(text));
    }
    return STEP_DONE;
}

StepResult StepText(StepCall& call)
{
    if (HWND control = ControlFor(call, call.IntArg(0)))
        Report("text " + call.Arg(0) + ": " + Quote(WindowTextOf(control)));
    return STEP_DONE;
}

StepResult StepCheck(StepCall& call)
{
    if (HWND control = ControlFor(call, call.IntArg(0)))
        Report("check " + call.Arg(0) + ": " + Number(SendMessageA(control, BM_GETCHECK, 0, 0)));
    return STEP_DONE;
}

StepResult StepLimit(StepCall& call)
{
    if (HWND control = ControlFor(call, call.IntArg(0)))
        Report("limit " + call.Arg(0) + ": " + Number(SendMessageA(control, EM_GETLIMITTEXT, 0, 0)));
    return STEP_DONE;
}

StepResult StepParent(StepCall& call)
{
    if (HWND control = ControlFor(call, call.IntArg(0)))
        Report("parent " + call.Arg(0) + ": " + DescribeWindow(GetParent(control)));
    return STEP_DONE;
}

// In the client coordinates of the control's parent.
StepResult StepRect(StepCall& call)
{
    HWND control = ControlFor(call, call.IntArg(0));
    if (control == nullptr)
        return STEP_DONE;
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    Report("rect " + call.Arg(0) + ": " + Number(rect.left) + "," + Number(rect.top) + " "
           + Number(rect.right - rect.left) + "x" + Number(rect.bottom - rect.top));
    return STEP_DONE;
}

StepResult StepFocused(StepCall&)
{
    Report("focused: " + DescribeWindow(GetFocus()));
    return STEP_DONE;
}

// ---- the dialog's controls: acting as the user would ----

// Sent, so the click has had its effect when the step returns; a box it opens runs
// its loop inside, and the next lines run there.
StepResult ClickButton(StepCall& call, int id)
{
    if (HWND button = ControlFor(call, id))
        SendMessageA(button, BM_CLICK, 0, 0);
    return STEP_DONE;
}

StepResult StepClick(StepCall& call) { return ClickButton(call, call.IntArg(0)); }
StepResult StepOk(StepCall& call) { return ClickButton(call, IDOK); }
StepResult StepCancel(StepCall& call) { return ClickButton(call, IDCANCEL); }

StepResult StepClose(StepCall& call)
{
    if (HWND dialog = DialogFor(call))
        PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return STEP_DONE;
}

// The focus moves as the dialog manager moves it (default button included).
StepResult StepFocus(StepCall& call)
{
    HWND control = ControlFor(call, call.IntArg(0));
    if (control != nullptr)
        SendMessageA(FindPluginDialog(), WM_NEXTDLGCTL, WPARAM(control), TRUE);
    return STEP_DONE;
}

StepResult StepSetText(StepCall& call)
{
    if (HWND control = ControlFor(call, call.IntArg(0)))
        SetWindowTextA(control, ToShiftJis(call.Rest(1)).c_str());
    return STEP_DONE;
}

// "0,2" or "none". The last row listed also gets the focus, as after ctrl+clicks.
StepResult StepSelectRows(StepCall& call)
{
    HWND list = ControlFor(call, call.IntArg(0));
    if (list == nullptr)
        return STEP_DONE;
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
        int row = std::atoi(rows.substr(pos, comma - pos).c_str());
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = comma == rows.size() ? LVIS_SELECTED | LVIS_FOCUSED : LVIS_SELECTED;
        SendMessageA(list, LVM_SETITEMSTATE, WPARAM(row), LPARAM(&item));
        pos = comma + 1;
    }
    return STEP_DONE;
}

// The first click selects the row alone; the double click lands on its label.
StepResult StepDblClick(StepCall& call)
{
    HWND list = ControlFor(call, call.IntArg(0));
    if (list == nullptr)
        return STEP_DONE;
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
    HWND tabs = ControlFor(call, call.Arg(1).empty() ? 2004 : call.IntArg(1));
    if (tabs == nullptr)
        return STEP_DONE;
    RECT rect = {};
    SendMessageA(tabs, TCM_GETITEMRECT, WPARAM(call.IntArg(0)), LPARAM(&rect));
    LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageA(tabs, WM_LBUTTONUP, 0, point);
    return STEP_DONE;
}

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
    HWND tree = ControlFor(call, 2000);
    if (tree == nullptr)
        return STEP_DONE;
    HTREEITEM item = FindTreeItem(tree, call.Rest(0));
    if (item == nullptr)
        Report(call.line.name + " " + call.Rest(0) + ": no item");
    else
        SendMessageA(tree, message, wParam, LPARAM(item));
    return STEP_DONE;
}

StepResult StepSelectTree(StepCall& call) { return SendToTreeItem(call, TVM_SELECTITEM, TVGN_CARET); }
StepResult StepExpand(StepCall& call) { return SendToTreeItem(call, TVM_EXPAND, TVE_EXPAND); }

// ---- keys ----

struct KeyName
{
    const char* name;
    UINT vk;
    bool extended;
};

const KeyName KEY_NAMES[] = {
    {"RETURN", VK_RETURN, false}, {"ESCAPE", VK_ESCAPE, false}, {"TAB", VK_TAB, false},
    {"SPACE", VK_SPACE, false},   {"BACK", VK_BACK, false},     {"DELETE", VK_DELETE, true},
    {"INSERT", VK_INSERT, true},  {"UP", VK_UP, true},          {"DOWN", VK_DOWN, true},
    {"LEFT", VK_LEFT, true},      {"RIGHT", VK_RIGHT, true},    {"HOME", VK_HOME, true},
    {"END", VK_END, true},        {"PRIOR", VK_PRIOR, true},    {"NEXT", VK_NEXT, true},
    {"F1", VK_F1, false},         {"F2", VK_F2, false},         {"F3", VK_F3, false},
    {"F4", VK_F4, false},         {"F5", VK_F5, false},         {"F10", VK_F10, false},
};

struct KeyStroke
{
    UINT vk;
    bool extended;
    bool ctrl;
    bool shift;
    bool alt;
};

bool ParseKey(std::string keyText, KeyStroke* key)
{
    *key = KeyStroke{0, false, false, false, false};
    for (char& c : keyText)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (;;) {
        if (keyText.compare(0, 5, "CTRL+") == 0) { key->ctrl = true; keyText.erase(0, 5); }
        else if (keyText.compare(0, 6, "SHIFT+") == 0) { key->shift = true; keyText.erase(0, 6); }
        else if (keyText.compare(0, 4, "ALT+") == 0) { key->alt = true; keyText.erase(0, 4); }
        else break;
    }
    if (keyText.compare(0, 3, "VK_") == 0)
        keyText.erase(0, 3);
    if (keyText.size() == 1 && std::isalnum(static_cast<unsigned char>(keyText[0]))) {
        key->vk = UINT(static_cast<unsigned char>(keyText[0]));
        return true;
    }
    for (const KeyName& name : KEY_NAMES) {
        if (keyText == name.name) {
            key->vk = name.vk;
            key->extended = name.extended;
            return true;
        }
    }
    return false;
}

BYTE s_savedKeyState[256];

// Posted to the focus window, so the message passes the modal loop's filtering
// (PreTranslateMessage, the dialog manager) as a typed key would. Alt makes it a
// system key; ctrl and shift are held in the thread's key state until the next tick,
// which comes only once the posted keys have been taken (timer messages come last).
StepResult StepKey(StepCall& call)
{
    if (call.phase == 1) {
        SetKeyboardState(s_savedKeyState);
        return STEP_DONE;
    }
    KeyStroke key;
    std::string keyText = call.line.name == "esc" ? std::string("ESCAPE") : call.Arg(0);
    if (!ParseKey(keyText, &key)) {
        Report("key: unknown key " + keyText);
        return STEP_DONE;
    }
    HWND focus = GetFocus();
    if (focus == nullptr) {
        Report("key: no focus");
        return STEP_DONE;
    }
    GetKeyboardState(s_savedKeyState);
    BYTE state[256];
    std::memcpy(state, s_savedKeyState, sizeof(state));
    if (key.ctrl) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
    if (key.shift) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
    if (key.alt) state[VK_MENU] = state[VK_LMENU] = 0x80;
    SetKeyboardState(state);

    LPARAM scan = LPARAM(MapVirtualKeyA(key.vk, MAPVK_VK_TO_VSC)) << 16;
    LPARAM flags = 1 | scan | (key.extended ? LPARAM(1) << 24 : 0) | (key.alt ? LPARAM(1) << 29 : 0);
    LPARAM up = flags | (LPARAM(1) << 30) | (LPARAM(1) << 31);
    PostMessageA(focus, key.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key.vk, flags);
    PostMessageA(focus, key.alt ? WM_SYSKEYUP : WM_KEYUP, key.vk, up);
    call.phase = 1;
    return STEP_WAIT;
}

}  // namespace

const ScriptStep SCRIPT_STEPS[] = {
    // the plug-in
    {"load", 0, 0, STEP_AT_REST, StepLoad},
    {"load-library", 0, 0, STEP_AT_REST, StepLoadLibrary},
    {"unload", 0, 0, STEP_AT_REST, StepUnload},
    {"plugname", 0, 0, STEP_AT_REST, StepPlugName},
    {"startup", 1, 1, STEP_AT_REST, StepStartUp},
    {"version", 0, 1, STEP_AT_REST, StepVersion},
    {"initmenu", 1, 2, STEP_AT_REST, StepInitMenu},
    {"command", 0, 1, STEP_AT_REST, StepCommand},
    {"result", 0, 0, STEP_AT_REST, StepResultOfCommand},
    // the composition window
    {"fields", 0, 0, STEP_AT_REST, StepFields},
    {"setfield", 1, -1, 0, StepSetField},
    // windows
    {"wait-dialog", 0, 0, 0, StepWaitDialog},
    {"msgbox", 0, 0, 0, StepMsgBox},
    {"screenshot", 1, -1, 0, StepScreenshot},
    {"screenshot-screen", 1, -1, 0, StepScreenshot},
    {"sleep", 1, 1, 0, StepSleep},
    // reading the dialog
    {"tree", 0, 1, 0, StepTree},
    {"list", 1, 1, 0, StepList},
    {"selection", 1, 1, 0, StepSelection},
    {"images", 1, 1, 0, StepImages},
    {"columns", 1, 1, 0, StepColumns},
    {"tabs", 0, 1, 0, StepTabs},
    {"text", 1, 1, 0, StepText},
    {"check", 1, 1, 0, StepCheck},
    {"limit", 1, 1, 0, StepLimit},
    {"parent", 1, 1, 0, StepParent},
    {"rect", 1, 1, 0, StepRect},
    {"focused", 0, 0, 0, StepFocused},
    // acting in the dialog
    {"click", 1, 1, 0, StepClick},
    {"ok", 0, 0, 0, StepOk},
    {"cancel", 0, 0, 0, StepCancel},
    {"close", 0, 0, 0, StepClose},
    {"esc", 0, 0, 0, StepKey},
    {"key", 1, 1, 0, StepKey},
    {"focus", 1, 1, 0, StepFocus},
    {"settext", 1, -1, 0, StepSetText},
    {"select-rows", 2, 2, 0, StepSelectRows},
    {"dblclick", 2, 2, 0, StepDblClick},
    {"select-tab", 1, 2, 0, StepSelectTab},
    {"select-tree", 1, -1, 0, StepSelectTree},
    {"expand", 1, -1, 0, StepExpand},
};
const std::size_t SCRIPT_STEP_COUNT = sizeof(SCRIPT_STEPS) / sizeof(SCRIPT_STEPS[0]);
