// tools/host/steps/ProcessSteps.cpp: the host process as a whole: its memory.
#include "tools/host/steps/Steps.h"
#include "tools/host/Report.h"
#include <psapi.h>
#include <clocale>

// Bytes, as the system counts them for this process.
StepResult StepMemory(StepCall&)
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof(counters))) {
        Report("memory: unknown");
        return STEP_DONE;
    }
    Report("memory: working=" + Number(counters.WorkingSetSize) + " peak=" + Number(counters.PeakWorkingSetSize)
           + " private=" + Number(counters.PrivateUsage) + " pagefile=" + Number(counters.PagefileUsage));
    return STEP_DONE;
}

// peak-below MB: whether the host's peak working set so far stays under MB megabytes.
StepResult StepPeakBelow(StepCall& call)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    std::size_t limit = std::size_t(call.IntArg(0)) << 20;
    Report(counters.PeakWorkingSetSize < limit
               ? "peak-below " + call.Arg(0) + ": yes"
               : "peak-below " + call.Arg(0) + ": no, " + Number(counters.PeakWorkingSetSize >> 20) + " MB");
    return STEP_DONE;
}

namespace {

BOOL CALLBACK CountWindow(HWND window, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, &CountWindow, count);
    return TRUE;
}

// The GDI objects the process holds. GetGuiResources answers 0 under Wine, whose handle table
// is walked instead: a handle whose upper word is 0 names the table's entry of that index
// whatever its generation, so GetObjectType tells whether each entry is in use.
DWORD GdiObjects()
{
    DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (count != 0)
        return count;
    for (UINT_PTR index = 1; index <= 0xffff; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0)
            ++count;
    return count;
}

}  // namespace

// The process's GDI objects and the thread's windows (top-level and child, the host's own
// included): after a dialog has closed, both must be back where they were.
StepResult StepObjects(StepCall&)
{
    int windows = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountWindow, LPARAM(&windows));
    Report("objects: gdi=" + Number(GdiObjects()) + " windows=" + Number(windows));
    return STEP_DONE;
}

// What the host's thread has that the plug-in must leave as it found it: the thread's locale,
// the C run-time's locale, the current directory, the focus and the mouse capture.
StepResult StepHostState(StepCall&)
{
    char folder[MAX_PATH * 4] = "";
    GetCurrentDirectoryA(sizeof(folder), folder);
    const char* crtLocale = setlocale(LC_ALL, nullptr);
    Report("host-state: locale=" + Number(GetThreadLocale()) + " crt=" + Quote(crtLocale ? crtLocale : "")
           + " folder=" + Quote(folder) + " focus=" + WindowName(GetFocus()) + " capture=" + WindowName(GetCapture()));
    return STEP_DONE;
}
