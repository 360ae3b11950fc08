// plugin/HostFunctionNames.h: the host's plug-in functions, by decorated stdcall name.
#pragma once
#include <cstddef>

// All of them must be found for the plug-in to start, in this order; only
// HOST_REGIST_CALLBACK and HOST_GET_MAILBOX are called.
const std::size_t HOST_FUNCTION_COUNT = 34;
extern const char* const HOST_FUNCTION_NAMES[HOST_FUNCTION_COUNT];

enum HostFunctionIndex
{
    HOST_REGIST_CALLBACK = 0,   // void* (stdcall)(callback, registration number) -> command id
    HOST_GET_MAILBOX = 5,       // const char* (stdcall)() -> mailbox folder, ending with a backslash
};
