// tools/host/steps/PluginSteps.cpp: the steps that call the plug-in's entry points and
// choose its command.
#include "tools/host/steps/Steps.h"
#include "tools/host/CompositionWindow.h"
#include "tools/host/HostState.h"
#include "tools/host/Plugin.h"
#include "tools/host/Report.h"
#include "tools/host/WindowFinder.h"
#include "tools/host/steps/ControlText.h"
#include <cstdlib>

namespace {

bool PluginFor(const StepCall& call)
{
    if (!PluginLoaded())
        Report(call.line.name + ": no plug-in loaded");
    return PluginLoaded();
}

// Items as "menu PATH id=N TEXT", drop-downs as "menu PATH popup TEXT" followed by
// their items; PATH is the position, "3/1" inside a drop-down. Anything of an item
// besides a plain string with an id is shown too (type, state, data, bitmaps).
void ReportMenu(HMENU menu, const std::string& path)
{
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA item = {};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_DATA | MIIM_CHECKMARKS
                   | MIIM_BITMAP;
        GetMenuItemInfoA(menu, UINT(i), TRUE, &item);
        std::string where = "menu " + (path.empty() ? "" : path + "/") + Number(i);
        if (item.fType & MFT_SEPARATOR) {
            Report(where + " separator");
            continue;
        }
        std::string text = ReadWholeText([menu, i](char* buffer, int capacity) {
            MENUITEMINFOA string = {};
            string.cbSize = sizeof(string);
            string.fMask = MIIM_STRING;
            string.dwTypeData = buffer;
            string.cch = UINT(capacity);
            GetMenuItemInfoA(menu, UINT(i), TRUE, &string);
        });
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

// Posted, as the menu would: the callback runs from the host's own loop. False, with the
// reason reported, when nothing is registered under that index.
bool ChooseCommand(const StepCall& call, std::size_t index)
{
    if (index >= Registrations().size()) {
        Report(call.line.name + ": nothing registered as " + Number(static_cast<long long>(index)));
        return false;
    }
    ResetDialogHistory();
    SetCommandPending(true);
    PostMessageA(CompositionWindow(), WM_COMMAND, MAKEWPARAM(Registrations()[index].id, 0), 0);
    return true;
}

}  // namespace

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

// The lines after this one run inside the dialog's loop.
StepResult StepCommand(StepCall& call)
{
    ChooseCommand(call, call.Arg(0).empty() ? 0 : std::size_t(call.IntArg(0)));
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

// load (quietly), command and wait-dialog in one step. Phase 0 waits for the host to be at
// rest and chooses the command (the dialog then runs as a plug-in call, so the waiting
// phases cannot ask for rest). A box instead of the dialog (a book that cannot be opened
// stops the initialisation) ends the step silently, for the next msgbox line to read.
StepResult StepOpenDialog(StepCall& call)
{
    if (call.phase == 0) {
        if (PluginCallInProgress())
            return STEP_WAIT;
        // A refused load shows its box inside the load, where the next lines answer it.
        if (!PluginLoaded() && !StartPluginQuietly(PluginPath()))
            return STEP_DONE;
        if (!ChooseCommand(call, 0))
            return STEP_DONE;
        call.phase = 1;
        return STEP_WAIT;
    }
    if (FindActiveMessageBox() != nullptr)
        return STEP_DONE;
    int ticks = call.phase - 1;
    bool ready = DialogReady(ticks);
    call.phase = ticks + 1;
    return ready ? STEP_DONE : STEP_WAIT;
}
