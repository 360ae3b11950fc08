// plugin/HostFunctionNames.cpp: the table of host function names.
#include "plugin/HostFunctionNames.h"

static_assert(HOST_FUNCTION_COUNT == 34, "the host offers 34 plug-in functions");

const char* const HOST_FUNCTION_NAMES[HOST_FUNCTION_COUNT] = {
#define HOST_FUNCTION(id, name) name,
#include "plugin/HostFunctions.inc"
#undef HOST_FUNCTION
};
