// tools/host/Plugin.cpp: loading the plug-in and calling it as the host does.
#include "tools/host/Plugin.h"
#include "tools/host/CompositionWindow.h"
#include "tools/host/HostState.h"
#include "tools/host/Report.h"

namespace {

// Loads the plug-in DLL, looks up its four entry points and makes the start-up calls in the host's
// order: load, start-up, then one menu call for each kind. The module handle and the entry points
// are set by LoadPlugin and cleared together by UnloadPlugin. An entry point the DLL lacks is
// null, and its call is left out. Each call into the DLL is made under a PluginCall, so waiting
// script steps see it as running.
std::string s_pluginPath;
HMODULE s_plugin = nullptr;
PluginEntryPoints s_entryPoints = {};

template <class Function>
Function EntryPoint(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(s_plugin, name)));
}

}  // namespace

void SetPluginPath(const std::string& path)
{
    s_pluginPath = path;
}

const std::string& PluginPath()
{
    return s_pluginPath;
}

bool LoadPlugin(const std::string& path, DWORD* error)
{
    {
        // LoadLibraryA runs the DLL's own initialisation, so loading counts as a call; the block
        // ends it before the entry points are looked up.
        PluginCall call;
        // Clears a code left by some earlier call, which could otherwise be taken for this load's
        // result.
        SetLastError(0);
        s_plugin = LoadLibraryA(path.c_str());
        *error = GetLastError();
    }
    if (s_plugin == nullptr)
        return false;
    s_entryPoints.getPlugName = EntryPoint<PlgGetPlugName>("PLGGetPlugName");
    s_entryPoints.versionInfo = EntryPoint<PlgVersionInfo>("PLGVersionInfo");
    s_entryPoints.startUp = EntryPoint<PlgStartUp>("PLGStartUp");
    s_entryPoints.sendInitMenu = EntryPoint<PlgSendInitMenu>("PLGSendInitMenu");
    return true;
}

HMODULE PluginModule()
{
    return s_plugin;
}

bool PluginLoaded()
{
    return s_plugin != nullptr;
}

void UnloadPlugin()
{
    if (s_plugin == nullptr)
        return;
    PluginCall call;
    FreeLibrary(s_plugin);
    s_plugin = nullptr;
    // The addresses point into the module just freed, so they must not outlive it.
    s_entryPoints = PluginEntryPoints{};
}

const PluginEntryPoints& Plugin()
{
    return s_entryPoints;
}

std::string MissingEntryPoints()
{
    std::string missing;
    // Joins the names with single spaces; the result is empty when all four are there.
    auto check = [&missing](const void* entryPoint, const char* name) {
        if (entryPoint == nullptr)
            missing += missing.empty() ? name : std::string(" ") + name;
    };
    check(reinterpret_cast<const void*>(s_entryPoints.getPlugName), "PLGGetPlugName");
    check(reinterpret_cast<const void*>(s_entryPoints.versionInfo), "PLGVersionInfo");
    check(reinterpret_cast<const void*>(s_entryPoints.startUp), "PLGStartUp");
    check(reinterpret_cast<const void*>(s_entryPoints.sendInitMenu), "PLGSendInitMenu");
    return missing;
}

namespace {

// Reports the load when it is refused, lacks entry points, or always when `everything`,
// and then each result of the calls after it.
bool Start(const std::string& path, bool everything)
{
    DWORD error = 0;
    if (!LoadPlugin(path, &error)) {
        Report("load: refused (error " + std::to_string(error) + ")");
        return false;
    }
    std::string missing = MissingEntryPoints();
    if (!missing.empty())
        Report("load: loaded, missing " + missing);
    else if (everything)
        Report("load: loaded");
    // Missing entry points do not stop the start: what exists is still called, and the result is
    // true once the DLL has loaded.
    if (s_entryPoints.startUp != nullptr) {
        PluginCall call;
        int result = s_entryPoints.startUp(0);
        if (everything)
            Report("startup 0 -> " + std::to_string(result));
    }
    if (s_entryPoints.sendInitMenu != nullptr) {
        for (int kind = FIRST_MENU_KIND; kind <= LAST_MENU_KIND; ++kind) {
            PluginCall call;
            int result = s_entryPoints.sendInitMenu(0, HostMenu(kind), kind);
            if (everything)
                Report("initmenu " + std::to_string(kind) + " -> " + std::to_string(result));
        }
        // The window is already on screen, and Windows does not redraw a menu bar by itself when
        // its items change.
        DrawMenuBar(CompositionWindow());
    }
    return true;
}

}  // namespace

void StartPlugin(const std::string& path)
{
    Start(path, true);
}

bool StartPluginQuietly(const std::string& path)
{
    // Covers the whole start, because the plug-in may register commands during any of the calls in
    // it.
    SetRegistrationsReported(false);
    bool loaded = Start(path, false);
    SetRegistrationsReported(true);
    return loaded;
}

void ShowPluginVersion(HWND owner)
{
    if (s_entryPoints.versionInfo == nullptr)
        return;
    PluginCall call;
    s_entryPoints.versionInfo(owner);
}
