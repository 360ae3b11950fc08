// tools/host/steps/KeySteps.cpp: typed keys, posted to the focus window.
#include "tools/host/steps/Steps.h"
#include "tools/host/Report.h"
#include <cctype>
#include <cstring>

namespace {

struct KeyName
{
    const char* name;
    UINT vk;
    bool extended;
};

const KeyName KEY_NAMES[] = {
    {"RETURN", VK_RETURN, false}, {"ESCAPE", VK_ESCAPE, false}, {"TAB", VK_TAB, false},
    {"SPACE", VK_SPACE, false},   {"BACK", VK_BACK, false},     {"DELETE", VK_DELETE, true},
    {"INSERT", VK_INSERT, true},  {"UP", VK_UP, true},          {"DOWN", VK_DOWN, true},
    {"LEFT", VK_LEFT, true},      {"RIGHT", VK_RIGHT, true},    {"HOME", VK_HOME, true},
    {"END", VK_END, true},        {"PRIOR", VK_PRIOR, true},    {"NEXT", VK_NEXT, true},
    {"F1", VK_F1, false},         {"F2", VK_F2, false},         {"F3", VK_F3, false},
    {"F4", VK_F4, false},         {"F5", VK_F5, false},         {"F10", VK_F10, false},
};

struct KeyStroke
{
    UINT vk;
    bool extended;
    bool ctrl;
    bool shift;
    bool alt;
};

bool ParseKey(std::string keyText, KeyStroke* key)
{
    *key = KeyStroke{0, false, false, false, false};
    for (char& c : keyText)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    for (;;) {
        if (keyText.compare(0, 5, "CTRL+") == 0) { key->ctrl = true; keyText.erase(0, 5); }
        else if (keyText.compare(0, 6, "SHIFT+") == 0) { key->shift = true; keyText.erase(0, 6); }
        else if (keyText.compare(0, 4, "ALT+") == 0) { key->alt = true; keyText.erase(0, 4); }
        else break;
    }
    if (keyText.compare(0, 3, "VK_") == 0)
        keyText.erase(0, 3);
    if (keyText.size() == 1 && std::isalnum(static_cast<unsigned char>(keyText[0]))) {
        key->vk = UINT(static_cast<unsigned char>(keyText[0]));
        return true;
    }
    for (const KeyName& name : KEY_NAMES) {
        if (keyText == name.name) {
            key->vk = name.vk;
            key->extended = name.extended;
            return true;
        }
    }
    return false;
}

BYTE s_savedKeyState[256];

}  // namespace

// Posted to the focus window, so the message passes the modal loop's filtering
// (PreTranslateMessage, the dialog manager) as a typed key would. Alt makes it a
// system key; ctrl and shift are held in the thread's key state until the next tick,
// which comes only once the posted keys have been taken (timer messages come last).
StepResult StepKey(StepCall& call)
{
    if (call.phase == 1) {
        SetKeyboardState(s_savedKeyState);
        return STEP_DONE;
    }
    KeyStroke key;
    std::string keyText = call.line.name == "esc" ? std::string("ESCAPE") : call.Arg(0);
    if (!ParseKey(keyText, &key)) {
        Report("key: unknown key " + keyText);
        return STEP_DONE;
    }
    HWND focus = GetFocus();
    if (focus == nullptr) {
        Report("key: no focus");
        return STEP_DONE;
    }
    GetKeyboardState(s_savedKeyState);
    BYTE state[256];
    std::memcpy(state, s_savedKeyState, sizeof(state));
    if (key.ctrl) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
    if (key.shift) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
    if (key.alt) state[VK_MENU] = state[VK_LMENU] = 0x80;
    SetKeyboardState(state);

    LPARAM scan = LPARAM(MapVirtualKeyA(key.vk, MAPVK_VK_TO_VSC)) << 16;
    LPARAM flags = 1 | scan | (key.extended ? LPARAM(1) << 24 : 0) | (key.alt ? LPARAM(1) << 29 : 0);
    LPARAM up = flags | (LPARAM(1) << 30) | (LPARAM(1) << 31);
    PostMessageA(focus, key.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key.vk, flags);
    PostMessageA(focus, key.alt ? WM_SYSKEYUP : WM_KEYUP, key.vk, up);
    call.phase = 1;
    return STEP_WAIT;
}

// The characters of TEXT posted to the focus window one after another, as typing gives them:
// an ASCII character as WM_CHAR (under Wine with the Japanese input method's keyboard layout a
// posted WM_KEYDOWN of a letter gives none), any other as the input method hands a converted
// text over, WM_IME_CHAR in UTF-16, which the window's default procedure turns into WM_CHAR.
StepResult StepType(StepCall& call)
{
    if (call.phase == 1)
        return STEP_DONE;
    HWND focus = GetFocus();
    if (focus == nullptr) {
        Report("type: no focus");
        return STEP_DONE;
    }
    const std::string& text = call.Arg(0);
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &wide[0], length);
    for (wchar_t c : wide)
        PostMessageW(focus, c < 0x80 ? WM_CHAR : WM_IME_CHAR, WPARAM(c), 1);
    call.phase = 1;
    return STEP_WAIT;
}
