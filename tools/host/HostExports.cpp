// tools/host/HostExports.cpp: the host's plug-in functions, exported under the decorated
// names of plugin/HostFunctions.inc (CMakeLists.txt makes the table). Two do what the plug-in
// relies on; the others accept their arguments and do nothing.
#include "tools/host/HostState.h"
#include "tools/host/Report.h"

extern "C" {

// Reported, so that a script sees each registration as it happens; a quiet load leaves
// them out.
DWORD __stdcall HSTRegistCallback(PluginCommand callback, DWORD number)
{
    UINT id = RegisterCommand(callback, number);
    if (RegistrationsReported())
        Report("regist " + std::to_string(number) + " -> " + std::to_string(id));
    return id;
}

// Valid until the host ends; the plug-in copies it.
const char* __stdcall HSTGetMailbox()
{
    MailboxFolderAsked();
    return MailboxFolder().c_str();
}

DWORD __stdcall HSTSetTimer(DWORD, DWORD, DWORD) { return 0; }
DWORD __stdcall HSTKillTimer(DWORD) { return 0; }
DWORD __stdcall HSTIsBusy() { return 0; }
DWORD __stdcall HSTExecTamsel(DWORD) { return 0; }
DWORD __stdcall HSTGetAccount(DWORD) { return 0; }
DWORD __stdcall HSTGetFolderName(DWORD) { return 0; }
DWORD __stdcall HSTImportFile(DWORD, DWORD, DWORD) { return 0; }
DWORD __stdcall HSTSaveMail(DWORD, DWORD, DWORD, DWORD) { return 0; }
DWORD __stdcall HSTMoveMail(DWORD, DWORD) { return 0; }
DWORD __stdcall HSTMarkMail(DWORD, DWORD, DWORD) { return 0; }
DWORD __stdcall HSTDeleteMail(DWORD) { return 0; }
DWORD __stdcall HSTFolderGetCurrentFolder(DWORD) { return 0; }
DWORD __stdcall HSTFolderGetCurrentEntry(DWORD) { return 0; }
DWORD __stdcall HSTFolderGetSelectEntry(DWORD, DWORD) { return 0; }
DWORD __stdcall HSTFolderChangePassword(DWORD, DWORD) { return 0; }
DWORD __stdcall HSTFolderMailTo(DWORD, DWORD) { return 0; }
DWORD __stdcall HSTFolderReply(DWORD, DWORD) { return 0; }
DWORD __stdcall HSTFolderForward(DWORD, DWORD) { return 0; }
DWORD __stdcall HSTFolderOpenMail(DWORD, DWORD, DWORD) { return 0; }
DWORD __stdcall HSTSendGetText(DWORD, DWORD) { return 0; }
DWORD __stdcall HSTSendGetHeader(DWORD) { return 0; }
DWORD __stdcall HSTSendSetText(DWORD, DWORD) { return 0; }
DWORD __stdcall HSTSendSetHeader(DWORD, DWORD) { return 0; }
DWORD __stdcall HSTSendGetEditor(DWORD) { return 0; }
DWORD __stdcall HSTViewGetText(DWORD) { return 0; }
DWORD __stdcall HSTViewGetHeader(DWORD) { return 0; }
DWORD __stdcall HSTViewSetText(DWORD, DWORD) { return 0; }
DWORD __stdcall HSTViewGetPath(DWORD) { return 0; }
DWORD __stdcall HSTViewGetEditor(DWORD) { return 0; }
DWORD __stdcall HSTViewChangeMail(DWORD, DWORD) { return 0; }
DWORD __stdcall HSTSjisToJis(DWORD, DWORD, DWORD) { return 0; }
DWORD __stdcall HSTJisToSjis(DWORD, DWORD, DWORD) { return 0; }

}  // extern "C"
