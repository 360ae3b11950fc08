// tools/host/HostState.cpp: the host's records for the plug-in.
#include "tools/host/HostState.h"

namespace {

const UINT FIRST_COMMAND_ID = 40001;

std::string s_mailboxFolder;
std::vector<CommandRegistration> s_registrations;
int s_pluginCallDepth = 0;
bool s_commandPending = false;
bool s_registrationsReported = true;

}  // namespace

void SetMailboxFolder(const std::string& folder)
{
    s_mailboxFolder = folder;
    if (s_mailboxFolder.empty() || (s_mailboxFolder.back() != '\\' && s_mailboxFolder.back() != '/'))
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
    if (++s_mailboxCalls == s_deleteAtCall) {
        DeleteFileA(s_deletePath.c_str());
        s_deleteAtCall = 0;
    }
}

void DeleteAtMailboxCall(int call, const std::string& path)
{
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
