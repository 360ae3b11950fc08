// tools/host/steps/FaultSteps.cpp: allocations refused inside the plug-in. The plug-in's
// standard library allocates through the C run-time's malloc, calloc and realloc, which it
// imports from msvcrt.dll; the step points those imports of the loaded plug-in at functions
// that refuse, so operator new throws std::bad_alloc where the plug-in's code allocates.
#include "tools/host/Plugin.h"
#include "tools/host/Report.h"
#include "tools/host/steps/Steps.h"
#include <cstdlib>
#include <cstring>

namespace {

typedef void*(__cdecl* MallocFunction)(std::size_t);
typedef void*(__cdecl* CallocFunction)(std::size_t, std::size_t);
typedef void*(__cdecl* ReallocFunction)(void*, std::size_t);

// Allocations of this many bytes or more are refused, and how many were.
std::size_t s_refusedFrom = 0;
long s_refused = 0;

bool Allow(std::size_t size)
{
    if (size < s_refusedFrom)
        return true;
    ++s_refused;
    return false;
}

void* __cdecl RefusingMalloc(std::size_t size)
{
    return Allow(size) ? std::malloc(size) : nullptr;
}

void* __cdecl RefusingCalloc(std::size_t count, std::size_t size)
{
    return count == 0 || Allow(count * size) ? std::calloc(count, size) : nullptr;
}

// A shrink or a free (size 0) is let through: it needs no memory.
void* __cdecl RefusingRealloc(void* block, std::size_t size)
{
    return size == 0 || Allow(size) ? std::realloc(block, size) : nullptr;
}

struct Import
{
    const char* name;
    void* refusing;
    void** slot;       // the plug-in's import address, while patched
    void* original;
};

Import s_imports[] = {
    {"malloc", reinterpret_cast<void*>(&RefusingMalloc), nullptr, nullptr},
    {"calloc", reinterpret_cast<void*>(&RefusingCalloc), nullptr, nullptr},
    {"realloc", reinterpret_cast<void*>(&RefusingRealloc), nullptr, nullptr},
};

void WriteSlot(void** slot, void* value)
{
    DWORD protection;
    VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection);
    *slot = value;
    VirtualProtect(slot, sizeof(*slot), protection, &protection);
}

// The import address slots of module's imports from msvcrt.dll, by name.
int FindSlots(HMODULE module)
{
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    int found = 0;
    if (directory.VirtualAddress == 0)
        return found;
    for (auto* descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         descriptor->Name != 0; ++descriptor) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + descriptor->Name), "msvcrt.dll") != 0)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + descriptor->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            for (Import& import : s_imports) {
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), import.name) == 0) {
                    import.slot = reinterpret_cast<void**>(&slots->u1.Function);
                    ++found;
                }
            }
        }
    }
    return found;
}

void Restore()
{
    for (Import& import : s_imports) {
        if (import.slot != nullptr)
            WriteSlot(import.slot, import.original);
        import.slot = nullptr;
    }
}

}  // namespace

// refuse-allocations [BYTES]: from now on the plug-in's allocations of BYTES or more fail
// (default 64). Smaller ones go on: the run-time's own small allocations (the thread
// library's lazily made locks, which the unwinder takes) must not fail, or the throw itself
// never completes; a large allocation failing is the case that matters, a big refill.
StepResult StepRefuseAllocations(StepCall& call)
{
    HMODULE plugin = PluginModule();
    if (plugin == nullptr) {
        Report("refuse-allocations: no plug-in loaded");
        return STEP_DONE;
    }
    Restore();
    if (FindSlots(plugin) != int(sizeof(s_imports) / sizeof(s_imports[0]))) {
        Report("refuse-allocations: the plug-in does not import malloc, calloc and realloc from msvcrt.dll");
        for (Import& import : s_imports)
            import.slot = nullptr;
        return STEP_DONE;
    }
    s_refusedFrom = call.Arg(0).empty() ? 64 : std::size_t(call.IntArg(0));
    s_refused = 0;
    for (Import& import : s_imports) {
        import.original = *import.slot;
        WriteSlot(import.slot, import.refusing);
    }
    return STEP_DONE;
}

// allow-allocations: the imports as they were; prints whether any allocation was refused.
StepResult StepAllowAllocations(StepCall&)
{
    Restore();
    Report(std::string("allow-allocations: ") + (s_refused > 0 ? "some were refused" : "none was refused"));
    s_refused = 0;
    return STEP_DONE;
}
