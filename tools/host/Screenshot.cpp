// tools/host/Screenshot.cpp: BitBlt from the screen, GetDIBits, and a plain BMP file.
#include "tools/host/Screenshot.h"
#include <cstdio>

void RepaintWholeWindow(HWND window)
{
    // RDW_UPDATENOW delivers the paint messages before the call returns instead of leaving them to
    // the message loop. The null rectangle and region mean the whole client area.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool CaptureWindowImage(HWND window, ScreenImage& image)
{
    RECT rect;
    if (window == nullptr || !GetWindowRect(window, &rect))
        return false;
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return false;
    // Only what the screen shows can be copied from it: a window that reaches past the screen
    // would come out black beyond its edge (under Wine, black all over).
    int screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
    int screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    // right and bottom are exclusive, so a window that exactly fills the screen passes. The origin
    // may be negative when a monitor lies left of or above the primary one.
    if (rect.left < screenLeft || rect.top < screenTop
        || rect.right > screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN)
        || rect.bottom > screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN))
        return false;

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BOOL copied = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // GetDIBits needs a bitmap that is not selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, previous);

    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;     // bottom-up
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    // Rounds a row up to a multiple of 4 bytes: width 5 gives 15 + 3 = 18, masked to 16; width 4
    // stays at 12.
    DWORD stride = (DWORD(width) * 3 + 3) & ~DWORD(3);
    image.width = width;
    image.height = height;
    image.pixels.assign(std::size_t(stride) * std::size_t(height), 0);
    int lines = GetDIBits(memory, bitmap, 0, UINT(height), image.pixels.data(),
                          reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // The image already has its new size and buffer here even when the result is false, so only
    // the return value tells whether the pixels count.
    return copied && lines == height;
}

bool SaveBmp(const ScreenImage& image, const std::string& path)
{
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = image.width;
    info.biHeight = image.height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4d42;   // "BM"
    // The pixels follow the two headers directly: 14 + 40 = 54 bytes.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + DWORD(image.pixels.size());
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    bool written = std::fwrite(&file, sizeof(file), 1, out) == 1
                && std::fwrite(&info, sizeof(info), 1, out) == 1
                && std::fwrite(image.pixels.data(), 1, image.pixels.size(), out) == image.pixels.size();
    // fclose stands first so that the file is closed after a failed write too, and a failure to
    // flush the last bytes also returns false.
    return std::fclose(out) == 0 && written;
}
