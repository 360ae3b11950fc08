// plugin/HostBinding.h: the host's plug-in functions, bound once from the running Tamsel.exe.
#pragma once
#include <windows.h>
#include <string>

// The command callback the host calls when the plug-in's menu item is chosen:
// the composition window and a value the plug-in ignores.
typedef void(__stdcall* HostCommandCallback)(HWND hWnd, DWORD value);

// Binds every host function of HOST_FUNCTION_NAMES, or none. Nonzero when bound;
// once bound, a repeated call returns at once and the host module is never released.
BOOL BindHostFunctions();

// _HSTRegistCallback@8: hands the host the callback under a registration number and
// returns the command identifier the host chose for it (0 while unbound).
UINT HostRegistCallback(HostCommandCallback callback, int number);

// _HSTGetMailbox@0, copied at once: the mailbox folder, ending with a backslash.
// Empty when the host gives none or nothing is bound.
std::string HostMailboxFolder();
