// tools/host/steps/Steps.h: the procedures of the script steps, by what they do; the table
// that names them is tools/host/ScriptSteps.cpp. A step that reads prints one line per
// observation, one that acts prints nothing beyond the echo of its line.
#pragma once
#include "tools/host/Script.h"
#include <string>

inline std::string Number(long long value)
{
    return std::to_string(value);
}

// PluginSteps.cpp: the plug-in's entry points and its command.
StepResult StepLoad(StepCall& call);
StepResult StepLoadLibrary(StepCall& call);
StepResult StepUnload(StepCall& call);
StepResult StepPlugName(StepCall& call);
StepResult StepStartUp(StepCall& call);
StepResult StepVersion(StepCall& call);
StepResult StepInitMenu(StepCall& call);
StepResult StepCommand(StepCall& call);
StepResult StepResultOfCommand(StepCall& call);
StepResult StepOpenDialog(StepCall& call);

// CompositionSteps.cpp: the composition window's fields.
StepResult StepFields(StepCall& call);
StepResult StepSetField(StepCall& call);
StepResult StepSetFieldBytes(StepCall& call);
StepResult StepFieldIs(StepCall& call);
StepResult StepRemoveField(StepCall& call);

// WindowSteps.cpp: waiting for windows, message boxes, screenshots.
StepResult StepWaitDialog(StepCall& call);
StepResult StepMsgBox(StepCall& call);
StepResult StepScreenshot(StepCall& call);
StepResult StepSleep(StepCall& call);
// One tick of waiting for the dialog to be shown and active; true once it is, with its
// `dialog:` line reported. `ticks` counts the ticks spent asking it to the front.
bool DialogReady(int& ticks);

// ReadingSteps.cpp: the dialog's controls as they are.
StepResult StepTree(StepCall& call);
StepResult StepList(StepCall& call);
StepResult StepSelection(StepCall& call);
StepResult StepImages(StepCall& call);
StepResult StepColumns(StepCall& call);
StepResult StepTabs(StepCall& call);
StepResult StepTreeCount(StepCall& call);
StepResult StepText(StepCall& call);
StepResult StepCheck(StepCall& call);
StepResult StepLimit(StepCall& call);
StepResult StepParent(StepCall& call);
StepResult StepRect(StepCall& call);
StepResult StepFocused(StepCall& call);
StepResult StepCellInto(StepCall& call);
StepResult StepFindRow(StepCall& call);

// ActingSteps.cpp: the dialog's controls used as the user would.
StepResult StepClick(StepCall& call);
StepResult StepClose(StepCall& call);
StepResult StepFocus(StepCall& call);
StepResult StepSetText(StepCall& call);
StepResult StepSelectRows(StepCall& call);
StepResult StepDblClick(StepCall& call);
StepResult StepSelectTab(StepCall& call);
StepResult StepSelectTree(StepCall& call);

// MouseSteps.cpp: the mouse, and a drag's state.
StepResult StepPress(StepCall& call);
StepResult StepMove(StepCall& call);
StepResult StepRelease(StepCall& call);
StepResult StepDialogRelease(StepCall& call);
StepResult StepCursor(StepCall& call);
StepResult StepCapture(StepCall& call);
StepResult StepStealCapture(StepCall& call);
StepResult StepDragImage(StepCall& call);
StepResult StepBeginDrag(StepCall& call);
StepResult StepScreenPicture(StepCall& call);
// A window as the report names it ("composition", the dialog's controls, else its class).
std::string WindowName(HWND window);

// ProcessSteps.cpp: the host process.
StepResult StepMemory(StepCall& call);
StepResult StepPeakBelow(StepCall& call);
StepResult StepObjects(StepCall& call);
StepResult StepHostState(StepCall& call);

// FileSteps.cpp: files and texts byte for byte. ScriptBytes: the pieces from word `first`
// on, joined (a piece: Shift_JIS text with escapes, *COUNT repeats it; tools/host/README.md).
std::string ScriptBytes(const StepCall& call, std::size_t first);
// The folder (a path in its long form, "\\?\...") and everything below it; false when
// anything of it is left.
bool RemoveTree(const std::wstring& folder);
StepResult StepWriteFile(StepCall& call);
StepResult StepWriteRandom(StepCall& call);
StepResult StepMakeFolder(StepCall& call);
StepResult StepEnterFolder(StepCall& call);
StepResult StepLeaveFolder(StepCall& call);
StepResult StepLockFile(StepCall& call);
StepResult StepHoldFile(StepCall& call);
StepResult StepUnlockFile(StepCall& call);
StepResult StepMakePipe(StepCall& call);
StepResult StepDeleteAtMailboxCall(StepCall& call);
StepResult StepSetMailbox(StepCall& call);
StepResult StepSetBytes(StepCall& call);

// FaultSteps.cpp: allocations refused inside the plug-in.
StepResult StepRefuseAllocations(StepCall& call);
StepResult StepAllowAllocations(StepCall& call);

// KeySteps.cpp: typed keys.
StepResult StepKey(StepCall& call);
StepResult StepType(StepCall& call);
