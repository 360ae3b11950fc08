// tools/host/steps/WindowSteps.cpp: the steps that wait for windows, answer message boxes
// and take screenshots.
#include "tools/host/steps/Steps.h"
#include "tools/host/CompositionWindow.h"
#include "tools/host/Report.h"
#include "tools/host/Screenshot.h"
#include "tools/host/WindowFinder.h"

namespace {

const DWORD LONGEST_SLEEP = 5000;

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

}  // namespace

// Under Xvfb without a window manager a focus change of an earlier window can reach Wine
// after the dialog is shown and take its activation away, and keys would then find no
// focus: the dialog is asked to the front again every few ticks, for a second at most.
bool DialogReady(int& ticks)
{
    const int ACTIVATION_TICKS = 100;
    HWND dialog = FindPluginDialog();
    if (dialog == nullptr || !IsWindowVisible(dialog))
        return false;
    if (GetActiveWindow() != dialog && ticks < ACTIVATION_TICKS) {
        if (ticks++ % 10 == 0)
            SetForegroundWindow(dialog);
        return false;
    }
    Report("dialog: " + Quote(WindowTextOf(dialog)));
    return true;
}

StepResult StepWaitDialog(StepCall& call)
{
    return DialogReady(call.phase) ? STEP_DONE : STEP_WAIT;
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
