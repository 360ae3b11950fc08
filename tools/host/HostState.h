// tools/host/HostState.h: what the host keeps for the plug-in: its mailbox folder, the
// registered commands, and whether a call into the plug-in is still running.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

typedef void(__stdcall* PluginCommand)(HWND hWnd, DWORD value);

struct CommandRegistration
{
    PluginCommand callback;
    DWORD number;   // the registration number the plug-in gave
    UINT id;        // the command identifier the host gave back
};

// The folder as given on the command line, with a trailing backslash added when missing.
void SetMailboxFolder(const std::string& folder);
const std::string& MailboxFolder();
// The plug-in asked for the mailbox folder: counts the calls, and at the call number set by
// DeleteAtMailboxCall deletes that file (a book that goes away while the dialog opens).
void MailboxFolderAsked();
void DeleteAtMailboxCall(int call, const std::string& path);

// Every registration gets a fresh identifier: 40001, 40002, ...
UINT RegisterCommand(PluginCommand callback, DWORD number);
const std::vector<CommandRegistration>& Registrations();
const CommandRegistration* FindRegistration(UINT id);
// Whether the host reports each registration as it happens (true until set otherwise).
void SetRegistrationsReported(bool reported);
bool RegistrationsReported();

// Held around every call into the plug-in (its load included), so that script steps
// that need the host at rest wait until the call has returned.
class PluginCall
{
public:
    PluginCall();
    ~PluginCall();
    PluginCall(const PluginCall&) = delete;
    PluginCall& operator=(const PluginCall&) = delete;
};

// A command posted to the composition window counts as a call from the moment it is
// posted; SetCommandPending(false) when the window receives it.
void SetCommandPending(bool pending);
bool PluginCallInProgress();
