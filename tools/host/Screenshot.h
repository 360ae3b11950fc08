// tools/host/Screenshot.h: a window's picture on the screen, saved as a 24-bit BMP.
#pragma once
#include <windows.h>
#include <string>

// Copies the window's screen rectangle as it is shown now (owned windows over it
// included); false when nothing could be written.
bool SaveWindowImage(HWND window, const std::string& path);
