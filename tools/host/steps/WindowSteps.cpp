// tools/host/steps/WindowSteps.cpp: the steps that wait for windows, answer message boxes
// and take screenshots.
#include "tools/host/steps/Steps.h"
#include "tools/host/CompositionWindow.h"
#include "tools/host/Report.h"
#include "tools/host/Screenshot.h"
#include "tools/host/WindowFinder.h"
#include <utility>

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

// A screen rectangle in the picture of a window whose top left corner is at origin.
struct PictureLayout
{
    HWND window;
    POINT origin;

    std::string Place(const RECT& screen) const
    {
        return Number(screen.left - origin.x) + "," + Number(screen.top - origin.y) + " "
               + Number(screen.right - screen.left) + "x" + Number(screen.bottom - screen.top);
    }
};

BOOL CALLBACK ReportControlPlace(HWND control, LPARAM context)
{
    const PictureLayout* layout = reinterpret_cast<const PictureLayout*>(context);
    if (!IsWindowVisible(control))
        return TRUE;
    HWND parent = GetParent(control);
    RECT rect;
    GetWindowRect(control, &rect);
    Report("screenshot " + Number(GetDlgCtrlID(control)) + ": " + layout->Place(rect) + " in="
           + (parent == layout->window ? std::string("window") : Number(GetDlgCtrlID(parent))));
    return TRUE;
}

// Where the window's client area and each visible control below it (in z-order, a control's
// children after it) lie in the window's picture, and in which window each control lies.
void ReportPictureLayout(HWND window)
{
    RECT windowRect, client;
    GetWindowRect(window, &windowRect);
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    PictureLayout layout = {window, {windowRect.left, windowRect.top}};
    Report("screenshot client: " + layout.Place(client));
    EnumChildWindows(window, ReportControlPlace, reinterpret_cast<LPARAM>(&layout));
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
// Wine paints a top-level window into a copy of its pixels and hands the copy to the X server
// later, when the thread waits for messages, so the screen can lag behind what was painted.
// The step has everything repainted, then captures at each tick (the thread has waited in
// between) and writes the picture once two captures in a row are the same.
StepResult StepScreenshot(StepCall& call)
{
    const int FIRST_CAPTURE = 1;
    const DWORD LONGEST_SETTLING = 3000;
    static ScreenImage s_previous;

    bool wholeScreen = call.line.name == "screenshot-screen";
    HWND window = wholeScreen ? GetDesktopWindow() : FindPluginDialog();
    if (window == nullptr)
        window = CompositionWindow();
    if (call.phase == 0) {
        RepaintWholeWindow(window);
        call.phase = FIRST_CAPTURE;
        return STEP_WAIT;
    }
    ScreenImage image;
    if (!CaptureWindowImage(window, image)) {
        s_previous = ScreenImage();
        Report("screenshot: failed");
        return STEP_DONE;
    }
    bool settled = call.phase > FIRST_CAPTURE && image == s_previous;
    if (!settled && call.elapsed < LONGEST_SETTLING) {
        s_previous = std::move(image);
        ++call.phase;
        return STEP_WAIT;
    }
    s_previous = ScreenImage();
    if (!SaveBmp(image, ToShiftJis(call.Rest(0)))) {
        Report("screenshot: failed");
        return STEP_DONE;
    }
    Report("screenshot: written");
    if (!wholeScreen)
        ReportPictureLayout(window);
    return STEP_DONE;
}

StepResult StepSleep(StepCall& call)
{
    DWORD wanted = DWORD(call.IntArg(0));
    return call.elapsed >= (wanted < LONGEST_SLEEP ? wanted : LONGEST_SLEEP) ? STEP_DONE : STEP_WAIT;
}
