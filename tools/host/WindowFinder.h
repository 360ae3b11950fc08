// tools/host/WindowFinder.h: finding the plug-in's dialog, message boxes and controls
// among the host thread's windows, and watching the dialog's life.
#pragma once
#include <windows.h>
#include <string>

std::string ClassNameOf(HWND window);
std::string WindowTextOf(HWND window);

// A message box is a dialog that user32 made from its own template.
bool IsMessageBox(HWND window);
// The plug-in's dialog: a dialog owned by the composition window that is no message box.
HWND FindPluginDialog();
// The message box the user would answer now: visible and enabled (one below another
// one is disabled). Null when there is none.
HWND FindActiveMessageBox();
// Any descendant of the parent with that control id (the dialog moves some of its
// controls into others), the first in z-order.
HWND FindControl(HWND parent, int id);

// "composition", "dialog", "none", or the owner's class.
std::string DescribeOwner(HWND window);
// "id=N class=NAME", or "dialog" for the plug-in's dialog itself, "none" for null.
std::string DescribeWindow(HWND window);

// What became of the plug-in's dialog since the last reset.
struct DialogHistory
{
    bool created;
    bool shown;
    bool destroyed;
};
// Hooks the thread's window procedures; in effect for the life of the host.
void StartDialogWatch();
void ResetDialogHistory();
DialogHistory DialogHistorySinceReset();
