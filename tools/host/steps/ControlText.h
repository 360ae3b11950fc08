// tools/host/steps/ControlText.h: texts read back from the dialog's controls, whole
// whatever their length, and the tree's items.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <string>

// The text a message copies into the caller's buffer. fill(buffer, capacity) asks for at
// most capacity bytes, terminator included; the buffer grows until the text fits.
std::string ReadWholeText(const std::function<void(char* buffer, int capacity)>& fill);

std::string ListCellText(HWND list, int row, int column);

struct TreeItem
{
    std::string text;
    int image;
    UINT state;     // TVIS_EXPANDED only
};
TreeItem ReadTreeItem(HWND tree, HTREEITEM handle);
// TVM_GETNEXTITEM: code TVGN_ROOT, TVGN_CHILD, TVGN_NEXT, TVGN_CARET; null for none.
HTREEITEM TreeNext(HWND tree, HTREEITEM item, UINT code);
