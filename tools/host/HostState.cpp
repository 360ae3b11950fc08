// tools/host/HostState.cpp: the host's records for the plug-in.
#include "tools/host/HostState.h"
#include "addressbook/ShiftJis.h"

namespace {

// Holds the state shared by the exported host functions, the window and the script side. A
// registration gets an id from its place in the list, and the window later finds the callback by
// that id. A nesting count and a pending flag together tell whether the plug-in is busy.
const UINT FIRST_COMMAND_ID = 40001;

std::string s_mailboxFolder;
std::vector<CommandRegistration> s_registrations;
// A count, not a flag, because calls nest: when an inner call ends, 2 drops to 1 and the outer one
// still counts.
int s_pluginCallDepth = 0;
bool s_commandPending = false;
bool s_registrationsReported = true;

// Whether the folder's last character is a separator, stepping over the folder by characters:
// the last byte of 十 (0x8F 0x5C) is a trail byte, not a backslash.
bool EndsWithSeparator(const std::string& folder)
{
    bool separator = false;
    for (std::size_t i = 0; i < folder.size(); ++i) {
        separator = folder[i] == '\\' || folder[i] == '/';
        if (IsShiftJisLeadByte(static_cast<unsigned char>(folder[i])))
            ++i;
    }
    return separator;
}

}  // namespace

void SetMailboxFolder(const std::string& folder)
{
    s_mailboxFolder = folder;
    if (!EndsWithSeparator(s_mailboxFolder))
        s_mailboxFolder += '\\';
}

const std::string& MailboxFolder()
{
    return s_mailboxFolder;
}

namespace {

int s_mailboxCalls = 0;
int s_deleteAtCall = 0;
std::string s_deletePath;

}  // namespace

void MailboxFolderAsked()
{
    // The count is at least 1 after the increment, so 0 in s_deleteAtCall means no deletion is
    // due.
    if (++s_mailboxCalls == s_deleteAtCall) {
        DeleteFileA(s_deletePath.c_str());
        s_deleteAtCall = 0;
    }
}

void DeleteAtMailboxCall(int call, const std::string& path)
{
    // Counted from now: after 5 calls, a value of 2 means the 7th.
    s_deleteAtCall = s_mailboxCalls + call;
    s_deletePath = path;
}

UINT RegisterCommand(PluginCommand callback, DWORD number)
{
    UINT id = FIRST_COMMAND_ID + UINT(s_registrations.size());
    s_registrations.push_back(CommandRegistration{callback, number, id});
    return id;
}

const std::vector<CommandRegistration>& Registrations()
{
    return s_registrations;
}

const CommandRegistration* FindRegistration(UINT id)
{
    // The pointer returned is valid only until the next registration, which may move the elements.
    for (const CommandRegistration& registration : s_registrations) {
        if (registration.id == id)
            return &registration;
    }
    return nullptr;
}

void SetRegistrationsReported(bool reported)
{
    s_registrationsReported = reported;
}

bool RegistrationsReported()
{
    return s_registrationsReported;
}

PluginCall::PluginCall() { ++s_pluginCallDepth; }
PluginCall::~PluginCall() { --s_pluginCallDepth; }

void SetCommandPending(bool pending)
{
    s_commandPending = pending;
}

bool PluginCallInProgress()
{
    return s_pluginCallDepth > 0 || s_commandPending;
}
