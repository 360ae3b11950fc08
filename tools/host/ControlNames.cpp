// tools/host/ControlNames.cpp: the name table. Its rows come from the IDC_ macros of
// res/resource.h (CMakeLists.txt lists them in ControlNames.inc), so a control added there
// has its name here, and every number is the macro's own.
#include "tools/host/ControlNames.h"
#include "res/resource.h"
#include <windows.h>
#include <cstdlib>

namespace {

struct ControlName
{
    const char* name;
    int id;
};

#define CONTROL_NAME(name) {#name, name},
const ControlName CONTROL_NAMES[] = {
#include "ControlNames.inc"
    CONTROL_NAME(IDOK)
    CONTROL_NAME(IDCANCEL)
};
#undef CONTROL_NAME

}  // namespace

int ControlIdFromWord(const std::string& word)
{
    for (const ControlName& control : CONTROL_NAMES) {
        if (word == control.name)
            return control.id;
    }
    if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::atoi(word.c_str());
}
