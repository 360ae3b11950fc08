// tools/host/Plugin.h: the loaded plug-in and its four entry points.
#pragma once
#include <windows.h>
#include <string>

typedef const char*(__stdcall* PlgGetPlugName)();
typedef int(__stdcall* PlgVersionInfo)(HWND hWndOwner);
typedef int(__stdcall* PlgStartUp)(DWORD value);
typedef int(__stdcall* PlgSendInitMenu)(DWORD value, HMENU menu, int kind);

struct PluginEntryPoints
{
    PlgGetPlugName getPlugName;
    PlgVersionInfo versionInfo;
    PlgStartUp startUp;
    PlgSendInitMenu sendInitMenu;
};

// The file LoadPlugin is given by the host's start-up and the script steps.
void SetPluginPath(const std::string& path);
const std::string& PluginPath();

// LoadLibraryA, inside a PluginCall: the plug-in's start-up may show a box and run a
// modal loop. On failure returns false with GetLastError's code in *error.
bool LoadPlugin(const std::string& path, DWORD* error);
bool PluginLoaded();
// The loaded plug-in's module, null while none is loaded.
HMODULE PluginModule();
void UnloadPlugin();
// Null members for entry points the module does not export; all null while unloaded.
const PluginEntryPoints& Plugin();
// The names of the entry points the loaded module lacks, separated by blanks.
std::string MissingEntryPoints();

// What the host does on start: load, then PLGStartUp and PLGSendInitMenu for 300..303,
// each result reported.
void StartPlugin(const std::string& path);
// The same start with nothing reported but a refused load or missing entry points (the
// registrations neither). False when the load was refused.
bool StartPluginQuietly(const std::string& path);
// The Help menu's version command.
void ShowPluginVersion(HWND owner);
