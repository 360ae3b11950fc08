// plugin/HostBinding.cpp: binding the host's functions by decorated name, all or nothing.
#include "plugin/HostBinding.h"
#include "plugin/HostFunctionNames.h"
#include <algorithm>

namespace {

// Null until every function is bound; the addresses are meaningful only then.
HMODULE s_hostModule = nullptr;
FARPROC s_hostFunctions[HOST_FUNCTION_COUNT] = {};

template <class Function>
Function HostFunction(HostFunctionIndex index)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(s_hostFunctions[index]));
}

}  // namespace

// The host is the process's own exe. GetModuleHandleExA finds it among the loaded
// modules and takes a reference as a load would; loading "Tamsel.exe" by file name
// would search the path and could map a planted file of that name into the host.
BOOL BindHostFunctions()
{
    if (s_hostModule != nullptr)
        return TRUE;
    HMODULE host = nullptr;
    if (!GetModuleHandleExA(0, "Tamsel.exe", &host) || host == nullptr)
        return FALSE;
    for (std::size_t i = 0; i < HOST_FUNCTION_COUNT; ++i) {
        s_hostFunctions[i] = GetProcAddress(host, HOST_FUNCTION_NAMES[i]);
        if (s_hostFunctions[i] == nullptr) {
            std::fill(s_hostFunctions, s_hostFunctions + HOST_FUNCTION_COUNT, nullptr);
            FreeLibrary(host);
            return FALSE;
        }
    }
    s_hostModule = host;
    return TRUE;
}

UINT HostRegistCallback(HostCommandCallback callback, int number)
{
    typedef DWORD(__stdcall * RegistCallback)(HostCommandCallback, DWORD);
    if (s_hostModule == nullptr)
        return 0;
    return UINT(HostFunction<RegistCallback>(HOST_REGIST_CALLBACK)(callback, DWORD(number)));
}

std::string HostMailboxFolder()
{
    typedef const char*(__stdcall * GetMailbox)();
    if (s_hostModule == nullptr)
        return std::string();
    const char* folder = HostFunction<GetMailbox>(HOST_GET_MAILBOX)();
    return folder != nullptr ? std::string(folder) : std::string();
}
