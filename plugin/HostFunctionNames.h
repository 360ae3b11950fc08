// plugin/HostFunctionNames.h: the host's plug-in functions, by decorated stdcall name.
#pragma once
#include <cstddef>

// One index per line of plugin/HostFunctions.inc, in its order. All of them must be found
// for the plug-in to start; only HOST_REGIST_CALLBACK and HOST_GET_MAILBOX are called:
//   HOST_REGIST_CALLBACK  DWORD (stdcall)(callback, registration number) -> command id
//   HOST_GET_MAILBOX      const char* (stdcall)() -> mailbox folder, ending with a backslash
enum HostFunctionIndex
{
#define HOST_FUNCTION(id, name) HOST_##id,
#include "plugin/HostFunctions.inc"
#undef HOST_FUNCTION
    HOST_FUNCTION_COUNT
};

// The names, by index.
inline constexpr const char* HOST_FUNCTION_NAMES[HOST_FUNCTION_COUNT] = {
#define HOST_FUNCTION(id, name) name,
#include "plugin/HostFunctions.inc"
#undef HOST_FUNCTION
};
