// tools/host/ScriptSteps.cpp: the steps of the script language (tools/host/README.md has
// the reference): name, least and most words (-1: free text), flags, what the step acts on
// (found by the runner), and the procedure (tools/host/steps/).
#include "tools/host/Script.h"
#include "tools/host/steps/Steps.h"
#include "res/resource.h"

const ScriptStep SCRIPT_STEPS[] = {
    // the plug-in
    {"load", 0, 0, STEP_AT_REST, NO_TARGET, StepLoad},
    {"load-library", 0, 0, STEP_AT_REST, NO_TARGET, StepLoadLibrary},
    {"unload", 0, 0, STEP_AT_REST, NO_TARGET, StepUnload},
    {"plugname", 0, 0, STEP_AT_REST, NO_TARGET, StepPlugName},
    {"startup", 1, 1, STEP_AT_REST, NO_TARGET, StepStartUp},
    {"version", 0, 1, STEP_AT_REST, NO_TARGET, StepVersion},
    {"initmenu", 1, 2, STEP_AT_REST, NO_TARGET, StepInitMenu},
    {"command", 0, 1, STEP_AT_REST, NO_TARGET, StepCommand},
    {"result", 0, 0, STEP_AT_REST, NO_TARGET, StepResultOfCommand},
    {"open-dialog", 0, 0, 0, NO_TARGET, StepOpenDialog},
    // the composition window
    {"fields", 0, 0, STEP_AT_REST, NO_TARGET, StepFields},
    {"setfield", 1, -1, 0, NO_TARGET, StepSetField},
    {"setfield-bytes", 2, -1, 0, NO_TARGET, StepSetFieldBytes},
    {"field-is", 1, -1, 0, NO_TARGET, StepFieldIs},
    {"remove-field", 1, 1, 0, NO_TARGET, StepRemoveField},
    // windows
    {"wait-dialog", 0, 0, 0, NO_TARGET, StepWaitDialog},
    {"msgbox", 0, 0, 0, NO_TARGET, StepMsgBox},
    {"screenshot", 1, -1, 0, NO_TARGET, StepScreenshot},
    {"screenshot-screen", 1, -1, 0, NO_TARGET, StepScreenshot},
    {"sleep", 1, 1, 0, NO_TARGET, StepSleep},
    // the host process
    {"memory", 0, 0, 0, NO_TARGET, StepMemory},
    {"peak-below", 1, 1, 0, NO_TARGET, StepPeakBelow},
    {"objects", 0, 0, STEP_AT_REST, NO_TARGET, StepObjects},
    {"host-state", 0, 0, STEP_AT_REST, NO_TARGET, StepHostState},
    // allocations refused inside the plug-in
    {"refuse-allocations", 0, 1, 0, NO_TARGET, StepRefuseAllocations},
    {"allow-allocations", 0, 0, 0, NO_TARGET, StepAllowAllocations},
    // files and texts, byte for byte
    {"write-file", 1, -1, 0, NO_TARGET, StepWriteFile},
    {"write-random", 3, 4, 0, NO_TARGET, StepWriteRandom},
    {"make-folder", 1, 1, 0, NO_TARGET, StepMakeFolder},
    {"enter-folder", 1, 1, 0, NO_TARGET, StepEnterFolder},
    {"leave-folder", 0, 0, 0, NO_TARGET, StepLeaveFolder},
    {"lock-file", 1, 1, 0, NO_TARGET, StepLockFile},
    {"hold-file", 1, 1, 0, NO_TARGET, StepHoldFile},
    {"unlock-file", 0, 0, 0, NO_TARGET, StepUnlockFile},
    {"make-pipe", 1, 1, 0, NO_TARGET, StepMakePipe},
    {"delete-at-mailbox-call", 2, 2, 0, NO_TARGET, StepDeleteAtMailboxCall},
    {"set-mailbox", 1, -1, 0, NO_TARGET, StepSetMailbox},
    {"setbytes", 2, -1, 0, ControlAt(0), StepSetBytes},
    // reading the dialog
    {"tree", 0, 0, 0, FixedControl(IDC_GROUP_TREE), StepTree},
    {"tree-count", 0, 0, 0, FixedControl(IDC_GROUP_TREE), StepTreeCount},
    {"list", 1, 1, 0, ControlAt(0), StepList},
    {"selection", 1, 1, 0, ControlAt(0), StepSelection},
    {"images", 1, 1, 0, ControlAt(0), StepImages},
    {"columns", 1, 1, 0, ControlAt(0), StepColumns},
    {"tabs", 0, 0, 0, FixedControl(IDC_RECIPIENT_TAB), StepTabs},
    {"text", 1, 1, 0, ControlAt(0), StepText},
    {"check", 1, 1, 0, ControlAt(0), StepCheck},
    {"limit", 1, 1, 0, ControlAt(0), StepLimit},
    {"parent", 1, 1, 0, ControlAt(0), StepParent},
    {"rect", 1, 1, 0, ControlAt(0), StepRect},
    {"focused", 0, 0, 0, NO_TARGET, StepFocused},
    {"cell-into", 4, 5, 0, ControlAt(0), StepCellInto},
    {"find-row", 3, -1, 0, ControlAt(0), StepFindRow},
    // acting in the dialog
    {"click", 1, 1, 0, ControlAt(0), StepClick},
    {"ok", 0, 0, 0, FixedControl(IDOK), StepClick},
    {"cancel", 0, 0, 0, FixedControl(IDCANCEL), StepClick},
    {"close", 0, 0, 0, THE_DIALOG, StepClose},
    {"esc", 0, 0, 0, NO_TARGET, StepKey},
    {"key", 1, 1, 0, NO_TARGET, StepKey},
    {"type", 1, 1, 0, NO_TARGET, StepType},
    {"focus", 1, 1, 0, ControlAt(0), StepFocus},
    {"settext", 1, -1, 0, ControlAt(0), StepSetText},
    {"select-rows", 2, 2, 0, ControlAt(0), StepSelectRows},
    {"dblclick", 2, 2, 0, ControlAt(0), StepDblClick},
    {"select-tab", 1, 1, 0, FixedControl(IDC_RECIPIENT_TAB), StepSelectTab},
    {"select-tree", 1, -1, 0, FixedControl(IDC_GROUP_TREE), StepSelectTree},
    // the mouse
    {"press", 1, 2, 0, THE_DIALOG, StepPress},
    {"move", 1, 2, 0, THE_DIALOG, StepMove},
    {"release", 0, 0, 0, NO_TARGET, StepRelease},
    {"dialog-release", 1, 2, 0, THE_DIALOG, StepDialogRelease},
    {"cursor", 0, 0, 0, NO_TARGET, StepCursor},
    {"capture", 0, 0, 0, NO_TARGET, StepCapture},
    {"steal-capture", 0, 0, 0, NO_TARGET, StepStealCapture},
    {"drag-image", 0, 0, 0, NO_TARGET, StepDragImage},
    {"begin-drag", 2, 2, 0, ControlAt(0), StepBeginDrag},
    {"screen-picture", 0, 0, 0, NO_TARGET, StepScreenPicture},
};
// Derived from the array, so a new row needs no second edit. It has to be computed here, where the
// array's size is known: Script.h declares the array without a bound, and FindStep depends on this
// count to end its search. Both constants are visible to the runner only because Script.h,
// included above, declares them extern; a const at namespace scope would otherwise stay local to
// its source file. The runner keeps pointers to the rows from loading until the last step has run,
// so the table has to stay fixed in memory, as a static array does.
const std::size_t SCRIPT_STEP_COUNT = sizeof(SCRIPT_STEPS) / sizeof(SCRIPT_STEPS[0]);
