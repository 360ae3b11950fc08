// plugin/MenuCommand.h: the command the plug-in's menu item runs.
#pragma once
#include <windows.h>

// The host calls it with the composition window whose menu item was chosen; the
// second value is ignored. Runs the recipient dialog modally over that window.
void __stdcall SendMenuCallback(HWND hWnd, DWORD value);
