// tools/host/steps/ProcessSteps.cpp: the host process as a whole: its memory.
#include "tools/host/steps/Steps.h"
#include "tools/host/Report.h"
#include <psapi.h>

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
