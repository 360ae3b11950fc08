// tools/host/steps/MouseSteps.cpp: the mouse as the user moves it, and a drag's state as the
// system shows it. The input is the system's own (SendInput), so it passes the list view's
// drag detection, the capture and the choice of the window under the cursor exactly as a
// hand on the mouse would.
#include "tools/host/steps/Steps.h"
#include "tools/host/CompositionWindow.h"
#include "tools/host/ControlNames.h"
#include "tools/host/Plugin.h"
#include "tools/host/Report.h"
#include "tools/host/WindowFinder.h"
#include "res/resource.h"
#include <commctrl.h>
#include <map>
#include <vector>

namespace {

// A move is spread over this many ticks, one move each: the queue merges the moves it holds
// into one, and the list view's drag detection swallows the first that leaves its drag
// rectangle, so only moves sent one by one reach the window holding the capture.
const int MOVE_TICKS = 4;
// How far "outside" lies from the dialog's frame.
const int OUTSIDE_MARGIN = 40;

POINT CentreOf(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A point of the dialog's client area that no visible control covers, in screen coordinates:
// the first such point on the way in from the bottom right corner.
bool DialogBackgroundPoint(HWND dialog, POINT* screen)
{
    RECT client;
    GetClientRect(dialog, &client);
    for (int inset = 2; inset < client.right && inset < client.bottom; inset += 2) {
        POINT pt{client.right - inset, client.bottom - inset};
        if (ChildWindowFromPointEx(dialog, pt, CWP_SKIPINVISIBLE) == dialog) {
            ClientToScreen(dialog, &pt);
            *screen = pt;
            return true;
        }
    }
    return false;
}

// A point of the bare desktop, with bare desktop for a drag picture to its bottom right
// (DESKTOP_ROOM): the first such point on the way in from the screen's bottom right corner.
const SIZE DESKTOP_ROOM = {400, 40};

bool BareDesktopPoint(POINT* screen)
{
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    HWND desktop = GetDesktopWindow();
    for (int inset = 8; inset + DESKTOP_ROOM.cx < width && inset + DESKTOP_ROOM.cy < height; inset += 8) {
        POINT pt{width - DESKTOP_ROOM.cx - inset, height - DESKTOP_ROOM.cy - inset};
        POINT corner{pt.x + DESKTOP_ROOM.cx, pt.y + DESKTOP_ROOM.cy};
        if (WindowFromPoint(pt) == desktop && WindowFromPoint(corner) == desktop) {
            *screen = pt;
            return true;
        }
    }
    return false;
}

// Where the words from `first` on name, in screen coordinates:
//   ID [ROW]   a control; with ROW the centre of a list row's label or of a tab's header,
//              else the centre of the control
//   dialog     the dialog's background
//   outside    beside the dialog's frame, on whatever window or desktop lies there
//   desktop    a point of the bare desktop, which no window covers, with room beside it
bool FindPlace(const StepCall& call, std::size_t first, POINT* screen)
{
    const std::string& word = call.Arg(first);
    HWND dialog = FindPluginDialog();
    if (dialog == nullptr) {
        Report(call.line.name + ": no dialog");
        return false;
    }
    if (word == "dialog") {
        if (DialogBackgroundPoint(dialog, screen))
            return true;
        Report(call.line.name + ": no background left in the dialog");
        return false;
    }
    if (word == "desktop") {
        if (BareDesktopPoint(screen))
            return true;
        Report(call.line.name + ": no bare desktop on the screen");
        return false;
    }
    if (word == "outside") {
        RECT frame;
        GetWindowRect(dialog, &frame);
        int right = frame.right + OUTSIDE_MARGIN;
        screen->x = right < GetSystemMetrics(SM_CXSCREEN) ? right : frame.left - OUTSIDE_MARGIN;
        screen->y = (frame.top + frame.bottom) / 2;
        return true;
    }
    int id = ControlIdFromWord(word);
    HWND control = id != 0 ? FindControl(dialog, id) : nullptr;
    if (control == nullptr) {
        Report(call.line.name + " " + word + ": no control");
        return false;
    }
    RECT rect = {};
    if (call.Arg(first + 1).empty()) {
        GetWindowRect(control, &rect);
        *screen = CentreOf(rect);
        return true;
    }
    int row = call.IntArg(first + 1);
    bool found;
    if (ClassNameOf(control) == WC_TABCONTROLA) {
        found = SendMessageA(control, TCM_GETITEMRECT, WPARAM(row), LPARAM(&rect)) != 0;
    } else {
        rect.left = LVIR_LABEL;
        found = SendMessageA(control, LVM_GETITEMRECT, WPARAM(row), LPARAM(&rect)) != 0;
    }
    if (!found) {
        Report(call.line.name + " " + word + " " + call.Arg(first + 1) + ": no such row");
        return false;
    }
    *screen = CentreOf(rect);
    ClientToScreen(control, screen);
    return true;
}

void SendMouse(DWORD flags, POINT screen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        // Normalised to 0..65535 across the screen; rounded up, so that the system's
        // truncation lands on the pixel itself.
        LONG width = GetSystemMetrics(SM_CXSCREEN);
        LONG height = GetSystemMetrics(SM_CYSCREEN);
        input.mi.dx = (screen.x * 65536 + width - 1) / width;
        input.mi.dy = (screen.y * 65536 + height - 1) / height;
    }
    SendInput(1, &input, sizeof(input));
}

void MoveMouse(POINT screen)
{
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
}

POINT s_moveFrom;
POINT s_moveTo;

// What draw(dc) paints on a width x height picture of 32-bit pixels, top row first, dc
// compatible with `like` (null: the screen); empty when the picture cannot be made.
template <typename Draw>
std::vector<DWORD> PaintedPixels(HDC like, int width, int height, Draw draw)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(like);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<DWORD> pixels;
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        draw(dc);
        GdiFlush();
        const DWORD* first = static_cast<const DWORD*>(bits);
        pixels.assign(first, first + std::size_t(width) * std::size_t(height));
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    return pixels;
}

// The picture at index 0 of imageList, drawn on white: what the user sees of it on a white
// background, pixel by pixel.
std::vector<DWORD> DrawnPixels(HIMAGELIST imageList, int width, int height)
{
    return PaintedPixels(nullptr, width, height, [&](HDC dc) {
        RECT all = {0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ImageList_Draw(imageList, 0, dc, 0, 0, ILD_NORMAL);
    });
}

// True when the drag picture is what replacing its image with the plug-in's bitmap `id`
// gives: the same replacement is made on a copy of the drag's list and both are compared.
bool DragPictureIs(HIMAGELIST drag, int width, int height, int id)
{
    HBITMAP bitmap = LoadBitmapA(PluginModule(), MAKEINTRESOURCEA(id));
    if (bitmap == nullptr)
        return false;
    HIMAGELIST copy = ImageList_Duplicate(drag);
    bool same = copy != nullptr && ImageList_Replace(copy, 0, bitmap, bitmap)
                && DrawnPixels(copy, width, height) == DrawnPixels(drag, width, height);
    if (copy != nullptr)
        ImageList_Destroy(copy);
    DeleteObject(bitmap);
    return same;
}

// The screen's pixels in a rectangle of width x height from (left, top); parts off the
// screen read as black.
std::vector<DWORD> ScreenPixels(int left, int top, int width, int height)
{
    HDC screen = GetDC(nullptr);
    std::vector<DWORD> pixels = PaintedPixels(screen, width, height, [&](HDC dc) {
        BitBlt(dc, 0, 0, width, height, screen, left, top, SRCCOPY);
    });
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The drag picture as screen-picture last saw it: its pixels drawn on white, and where on
// the screen they belong.
struct SeenPicture
{
    std::vector<DWORD> pixels;
    int width = 0;
    int height = 0;
    POINT place = {0, 0};
};
SeenPicture s_seenPicture;

// Whether the screen shows the picture at its place, read over a background of one colour
// (the bare desktop): the system draws a drag picture blended with what lies below it, so
// its colours are not the picture's own, but every colour of the picture becomes one colour
// of its own on the screen. Where the picture is not, the screen shows the background alone.
bool PictureOnScreen(const SeenPicture& picture)
{
    const DWORD RGB_BITS = 0xffffff;
    std::vector<DWORD> screen = ScreenPixels(picture.place.x, picture.place.y, picture.width, picture.height);
    if (screen.size() != picture.pixels.size() || screen.empty())
        return false;
    std::map<DWORD, DWORD> onScreen;    // a colour of the picture -> the screen's colour for it
    std::map<DWORD, DWORD> ofPicture;   // and back
    for (std::size_t i = 0; i < screen.size(); ++i) {
        DWORD drawn = picture.pixels[i] & RGB_BITS;
        DWORD shown = screen[i] & RGB_BITS;
        auto there = onScreen.emplace(drawn, shown).first;
        auto back = ofPicture.emplace(shown, drawn).first;
        if (there->second != shown || back->second != drawn)
            return false;
    }
    return onScreen.size() > 1;
}

std::string CursorName(HCURSOR cursor)
{
    if (cursor == nullptr)
        return "none";
    if (cursor == LoadCursorA(nullptr, IDC_ARROW))
        return "arrow";
    if (cursor == LoadCursorA(nullptr, IDC_NO))
        return "no";
    return "other";
}

}  // namespace

// What the report calls a window: the dialog and its controls as DescribeWindow does, the
// composition window by name, anything else by its class.
std::string WindowName(HWND window)
{
    if (window != nullptr && window == CompositionWindow())
        return "composition";
    HWND dialog = FindPluginDialog();
    if (window == nullptr || window == dialog || (dialog != nullptr && IsChild(dialog, window)))
        return DescribeWindow(window);
    return "class=" + ClassNameOf(window);
}

StepResult StepPress(StepCall& call)
{
    if (call.phase == 1)
        return STEP_DONE;
    POINT screen;
    if (!FindPlace(call, 0, &screen))
        return STEP_DONE;
    MoveMouse(screen);
    SendMouse(MOUSEEVENTF_LEFTDOWN, screen);
    call.phase = 1;
    return STEP_WAIT;
}

// One move a tick along the line to the place; a cursor that ends elsewhere is reported.
StepResult StepMove(StepCall& call)
{
    if (call.phase == 0) {
        if (!FindPlace(call, 0, &s_moveTo))
            return STEP_DONE;
        GetCursorPos(&s_moveFrom);
    }
    if (call.phase == MOVE_TICKS) {
        POINT at;
        GetCursorPos(&at);
        if (at.x != s_moveTo.x || at.y != s_moveTo.y)
            Report("move: the cursor is at " + Number(at.x) + "," + Number(at.y) + ", not at "
                   + Number(s_moveTo.x) + "," + Number(s_moveTo.y));
        return STEP_DONE;
    }
    ++call.phase;
    POINT step{s_moveFrom.x + (s_moveTo.x - s_moveFrom.x) * call.phase / MOVE_TICKS,
               s_moveFrom.y + (s_moveTo.y - s_moveFrom.y) * call.phase / MOVE_TICKS};
    MoveMouse(step);
    return STEP_WAIT;
}

StepResult StepRelease(StepCall& call)
{
    if (call.phase == 1)
        return STEP_DONE;
    POINT at;
    GetCursorPos(&at);
    SendMouse(MOUSEEVENTF_LEFTUP, at);
    call.phase = 1;
    return STEP_WAIT;
}

// A release that reaches the dialog itself, as one does while the dialog holds the capture,
// at a place in its client coordinates; sent, so it has been handled when the step ends.
StepResult StepDialogRelease(StepCall& call)
{
    POINT point;
    if (!FindPlace(call, 0, &point))
        return STEP_DONE;
    ScreenToClient(call.dialog, &point);
    SendMessageA(call.dialog, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    return STEP_DONE;
}

StepResult StepCursor(StepCall&)
{
    POINT at;
    GetCursorPos(&at);
    Report("cursor: " + CursorName(GetCursor()) + " over " + WindowName(WindowFromPoint(at)));
    return STEP_DONE;
}

StepResult StepCapture(StepCall&)
{
    Report("capture: " + WindowName(GetCapture()));
    return STEP_DONE;
}

// Another window of the host takes the capture and lets it go, as a window that starts a
// drag of its own or a box that pops up would.
StepResult StepStealCapture(StepCall&)
{
    SetCapture(CompositionWindow());
    ReleaseCapture();
    return STEP_DONE;
}

StepResult StepDragImage(StepCall&)
{
    POINT position;
    POINT hotspot;
    HIMAGELIST drag = ImageList_GetDragImage(&position, &hotspot);
    if (drag == nullptr) {
        Report("drag-image: none");
        return STEP_DONE;
    }
    int width = 0;
    int height = 0;
    ImageList_GetIconSize(drag, &width, &height);
    std::string picture = "other";
    if (DragPictureIs(drag, width, height, IDB_DRAG_ONE))
        picture = Number(IDB_DRAG_ONE);
    else if (DragPictureIs(drag, width, height, IDB_DRAG_MANY))
        picture = Number(IDB_DRAG_MANY);
    Report("drag-image: " + Number(width) + "x" + Number(height) + " hotspot=" + Number(hotspot.x) + ","
           + Number(hotspot.y) + " picture=" + picture);
    return STEP_DONE;
}

// The list's begin-drag notification for a row, sent to its parent as the list sends it, with
// the cursor's position as where the drag began: with a row the list has no drag image of,
// the drag must go on without one.
StepResult StepBeginDrag(StepCall& call)
{
    NMLISTVIEW drag = {};
    drag.hdr.hwndFrom = call.control;
    drag.hdr.idFrom = UINT_PTR(GetDlgCtrlID(call.control));
    drag.hdr.code = LVN_BEGINDRAG;
    drag.iItem = call.IntArg(1);
    GetCursorPos(&drag.ptAction);
    ScreenToClient(call.control, &drag.ptAction);
    SendMessageA(GetParent(call.control), WM_NOTIFY, drag.hdr.idFrom, LPARAM(&drag));
    return STEP_DONE;
}

// The drag picture as the user sees it, read on the screen itself. While a drag runs, the
// picture (the drag's image) belongs where its hotspot puts it from the cursor:
// `screen-picture: at the cursor` when the screen shows it there, else `not at the cursor`.
// With no drag, the place where the last reading looked is read again: `gone` when the
// picture is no longer there, `left on the screen` when it is; `none seen` before any
// reading. The screen is read as PictureOnScreen says: with the cursor over the bare desktop.
StepResult StepScreenPicture(StepCall&)
{
    POINT hotspot;
    POINT position;
    HIMAGELIST drag = ImageList_GetDragImage(&position, &hotspot);
    if (drag != nullptr) {
        POINT at;
        GetCursorPos(&at);
        SeenPicture picture;
        ImageList_GetIconSize(drag, &picture.width, &picture.height);
        picture.pixels = DrawnPixels(drag, picture.width, picture.height);
        picture.place = POINT{at.x - hotspot.x, at.y - hotspot.y};
        s_seenPicture = picture;
        Report(std::string("screen-picture: ") + (PictureOnScreen(picture) ? "at the cursor" : "not at the cursor"));
        return STEP_DONE;
    }
    if (s_seenPicture.pixels.empty()) {
        Report("screen-picture: none seen");
        return STEP_DONE;
    }
    Report(std::string("screen-picture: ") + (PictureOnScreen(s_seenPicture) ? "left on the screen" : "gone"));
    return STEP_DONE;
}
