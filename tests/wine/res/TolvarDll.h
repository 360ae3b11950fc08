// tests/wine/res/TolvarDll.h: the plug-in DLL the tests read back: the one TOLVAR_DLL names in
// the environment when it is set (the test kit's runner names the shipped DLL it carries),
// else the one the build made (the macro TOLVAR_DLL).
#pragma once
#include <cstdlib>

inline const char* TolvarDllPath()
{
    const char* path = std::getenv("TOLVAR_DLL");
    return path != nullptr && *path != '\0' ? path : TOLVAR_DLL;
}
