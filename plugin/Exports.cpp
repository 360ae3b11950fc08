// plugin/Exports.cpp: the four entry points the host calls (names and ordinals in Tolvar.def).
#include "plugin/HostBinding.h"
#include "plugin/MenuCommand.h"
#include "plugin/PluginTexts.h"
#include <windows.h>

// The host passes the record size it was built with; ours must be the same 48 bytes.
static_assert(sizeof(MENUITEMINFOA) == 48, "MENUITEMINFOA must be the 48-byte record");

namespace {

// The host called us: nothing thrown may unwind into it, as its frames know nothing of C++
// exceptions. A call that failed gives the entry point's failure value.
template <typename Result, typename Body>
Result HostEntry(Result failure, Body body) noexcept
{
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

int InsertMenuCommand(HMENU hMenu, int kind);

}  // namespace

extern "C" {

const char* __stdcall PLGGetPlugName()
{
    return HostEntry(PLUGIN_NAME, [] { return PLUGIN_NAME; });
}

// The two lines are joined by a lone LF: the host's box shows it as a line break.
int __stdcall PLGVersionInfo(HWND hWndOwner)
{
    return HostEntry(0, [hWndOwner] {
        return MessageBoxA(hWndOwner, PLUGIN_VERSION_LINE "\n" PLUGIN_DESCRIPTION_LINE,
                           PLUGIN_VERSION_CAPTION, MB_OK);
    });
}

int __stdcall PLGStartUp(DWORD)
{
    return HostEntry(0, [] { return 1; });
}

// A call that failed inserted nothing: 0, as a failed insertion gives.
int __stdcall PLGSendInitMenu(DWORD, HMENU hMenu, int kind)
{
    return HostEntry(0, [hMenu, kind] { return InsertMenuCommand(hMenu, kind); });
}

}  // extern "C"

namespace {

// Kinds 300 to 303 are the menus the host lets us extend; for 301 the item goes into
// the drop-down at position 3. Every call registers afresh and appends one more item.
// Without that drop-down the command is still registered, and the failed insertion's
// 0 is the result. Any other kind is handed back unchanged and nothing is touched.
int InsertMenuCommand(HMENU hMenu, int kind)
{
    MENUITEMINFOA item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_ID | MIIM_TYPE;
    item.fType = MFT_STRING;
    item.dwTypeData = const_cast<char*>(PLUGIN_MENU_TEXT);

    HMENU target = nullptr;
    int number = 0;
    switch (kind) {
    case 300: target = hMenu; number = 0; break;
    case 301: target = GetSubMenu(hMenu, 3); number = 1; break;
    case 302: target = hMenu; number = 2; break;
    case 303: target = hMenu; number = 3; break;
    default: return kind;
    }
    item.wID = HostRegistCallback(SendMenuCallback, number);
    return InsertMenuItemA(target, UINT(GetMenuItemCount(target)), TRUE, &item);
}

}  // namespace
