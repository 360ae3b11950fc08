// tools/host/steps/ControlText.cpp: reading texts out of controls into growing buffers.
#include "tools/host/steps/ControlText.h"
#include <cstring>

// A cut text ends within two bytes of the capacity: a double-byte character may be dropped
// whole, and Wine fills a list view's buffer without a terminator. The last byte of the
// buffer is never offered, so a terminator is always there. Past 16 MB the text is taken
// as it is: no control here holds one that long.
std::string ReadWholeText(const std::function<void(char* buffer, int capacity)>& fill)
{
    const std::size_t LARGEST = std::size_t(1) << 24;
    for (std::size_t size = 256;; size *= 2) {
        std::string buffer(size, '\0');
        int capacity = int(size - 1);
        fill(&buffer[0], capacity);
        std::size_t length = std::strlen(buffer.c_str());
        if (int(length) + 2 < capacity || size >= LARGEST) {
            buffer.resize(length);
            return buffer;
        }
    }
}

// LVM_GETITEMTEXTA returns the bytes copied, not the text's length: the length is read off
// the buffer.
std::string ListCellText(HWND list, int row, int column)
{
    return ReadWholeText([list, row, column](char* buffer, int capacity) {
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = capacity;
        SendMessageA(list, LVM_GETITEMTEXTA, WPARAM(row), LPARAM(&item));
    });
}

TreeItem ReadTreeItem(HWND tree, HTREEITEM handle)
{
    TVITEMA item = {};
    item.mask = TVIF_IMAGE | TVIF_STATE | TVIF_HANDLE;
    item.hItem = handle;
    item.stateMask = TVIS_EXPANDED;
    SendMessageA(tree, TVM_GETITEMA, 0, LPARAM(&item));
    std::string text = ReadWholeText([tree, handle](char* buffer, int capacity) {
        TVITEMA textItem = {};
        textItem.mask = TVIF_TEXT | TVIF_HANDLE;
        textItem.hItem = handle;
        textItem.pszText = buffer;
        textItem.cchTextMax = capacity;
        SendMessageA(tree, TVM_GETITEMA, 0, LPARAM(&textItem));
    });
    return TreeItem{text, item.iImage, item.state & TVIS_EXPANDED};
}

HTREEITEM TreeNext(HWND tree, HTREEITEM item, UINT code)
{
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, code, LPARAM(item)));
}
