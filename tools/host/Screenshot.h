// tools/host/Screenshot.h: a window's picture on the screen, and the 24-bit BMP file of it.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// Pixels of a rectangle of the screen, bottom row first, rows padded to 4 bytes (BGR), as a
// BMP file stores them.
struct ScreenImage
{
    int width = 0;
    int height = 0;
    std::vector<BYTE> pixels;

    bool operator==(const ScreenImage& other) const
        { return width == other.width && height == other.height && pixels == other.pixels; }
};

// Asks the window and every window below it to paint itself now: the invalid parts and the
// rest, frame included.
void RepaintWholeWindow(HWND window);
// Copies the window's screen rectangle as the screen shows it now (owned windows over it
// included); false when the window has no rectangle, reaches past the screen, or the copy
// failed.
bool CaptureWindowImage(HWND window, ScreenImage& image);
bool SaveBmp(const ScreenImage& image, const std::string& path);
