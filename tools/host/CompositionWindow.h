// tools/host/CompositionWindow.h: the host's message composition window and its menus.
#pragma once
#include <windows.h>
#include <string>

// The layout the plug-in relies on: a child 59396 holding the To field 1001 and the Cc
// field 1002. Choosing a registered command calls its callback with this window.
const int HEADER_ID = 59396;
const int TO_FIELD_ID = 1001;
const int CC_FIELD_ID = 1002;

const int FIRST_MENU_KIND = 300;
const int LAST_MENU_KIND = 303;

// Shown; its destruction posts WM_QUIT with the exit code set by SetExitCode.
HWND CreateCompositionWindow(HINSTANCE instance);
HWND CompositionWindow();
void SetExitCode(int code);

// The menu the host hands in for a kind 300..303: 300 the Edit drop-down, 301 the menu
// bar (whose position 3 is the Tools drop-down), 302 the body's context menu, 303 the
// header's. Any other kind gets the Edit drop-down too, which it must leave alone.
HMENU HostMenu(int kind);
// A bar-like menu whose position 3 is a plain item, not a drop-down.
HMENU MenuWithoutDropDown();

// A field is missing once it, or the child 59396 holding it, has been removed.
bool FieldExists(int id);
std::string FieldText(int id);
// Sets the text as the user would type it; the field's write count starts again at 0.
void SetFieldText(int id, const std::string& text);
// How often the field's text was set (WM_SETTEXT) since the last reset.
int FieldWrites(int id);
void ResetFieldWrites();
// Destroys the child 59396 (HEADER_ID) or one of its fields, so that the plug-in meets a
// window without it. False when it is not there.
bool RemoveHeaderChild(int id);
