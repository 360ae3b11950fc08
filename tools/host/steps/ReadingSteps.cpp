// tools/host/steps/ReadingSteps.cpp: the steps that read the dialog's controls. The runner
// hands each its control (StepCall::control); texts are read whole.
#include "tools/host/steps/Steps.h"
#include "tools/host/Report.h"
#include "tools/host/WindowFinder.h"
#include "tools/host/steps/ControlText.h"
#include <vector>

namespace {

int ListColumnCount(HWND list)
{
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    return header != nullptr ? int(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

std::string ListHead(HWND list)
{
    return "rows=" + Number(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0))
         + " top=" + Number(SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
}

void ReportTree(HWND tree, HTREEITEM first, const std::string& path, HTREEITEM caret)
{
    int index = 0;
    for (HTREEITEM item = first; item != nullptr; item = TreeNext(tree, item, TVGN_NEXT), ++index) {
        std::string where = path.empty() ? Number(index) : path + "/" + Number(index);
        TreeItem read = ReadTreeItem(tree, item);
        Report("tree " + where + ": " + Quote(read.text) + " image=" + Number(read.image)
               + ((read.state & TVIS_EXPANDED) ? " expanded" : "") + (item == caret ? " selected" : ""));
        ReportTree(tree, TreeNext(tree, item, TVGN_CHILD), where, caret);
    }
}

}  // namespace

StepResult StepList(StepCall& call)
{
    HWND list = call.control;
    std::string prefix = "list " + call.ControlNumber();
    int rows = int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    int columns = ListColumnCount(list);
    Report(prefix + ": " + ListHead(list));
    for (int row = 0; row < rows; ++row) {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE | LVIF_STATE;
        item.iItem = row;
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(list, LVM_GETITEMA, 0, LPARAM(&item));
        std::string line = prefix + " " + Number(row) + ": image=" + Number(item.iImage);
        for (int column = 0; column < (columns > 0 ? columns : 1); ++column)
            line += " " + Quote(ListCellText(list, row, column));
        if (item.state & LVIS_SELECTED)
            line += " selected";
        if (item.state & LVIS_FOCUSED)
            line += " focused";
        Report(line);
    }
    return STEP_DONE;
}

// The list's state without its texts, for lists too long to print row by row.
StepResult StepSelection(StepCall& call)
{
    HWND list = call.control;
    std::string selected;
    for (int row = int(SendMessageA(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); row != -1;
         row = int(SendMessageA(list, LVM_GETNEXTITEM, WPARAM(row), LVNI_SELECTED)))
        selected += (selected.empty() ? "" : ",") + Number(row);
    int focused = int(SendMessageA(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED));
    Report("selection " + call.ControlNumber() + ": " + ListHead(list)
           + " selected=" + (selected.empty() ? "none" : selected) + " focused=" + Number(focused));
    return STEP_DONE;
}

// The picture list a tree (its normal list) or a list view (its small list) shows: how many
// pictures, of what size; "none" without one.
StepResult StepImages(StepCall& call)
{
    HWND control = call.control;
    HIMAGELIST images = ClassNameOf(control) == WC_TREEVIEWA
        ? reinterpret_cast<HIMAGELIST>(SendMessageA(control, TVM_GETIMAGELIST, TVSIL_NORMAL, 0))
        : reinterpret_cast<HIMAGELIST>(SendMessageA(control, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    std::string prefix = "images " + call.ControlNumber() + ": ";
    int cx = 0, cy = 0;
    if (images == nullptr || !ImageList_GetIconSize(images, &cx, &cy))
        Report(prefix + "none");
    else
        Report(prefix + "count=" + Number(ImageList_GetImageCount(images)) + " size=" + Number(cx)
               + "x" + Number(cy));
    return STEP_DONE;
}

StepResult StepColumns(StepCall& call)
{
    HWND list = call.control;
    std::string prefix = "columns " + call.ControlNumber();
    int count = ListColumnCount(list);
    Report(prefix + ": count=" + Number(count));
    for (int column = 0; column < count; ++column) {
        LVCOLUMNA info = {};
        info.mask = LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        SendMessageA(list, LVM_GETCOLUMNA, WPARAM(column), LPARAM(&info));
        std::string title = ReadWholeText([list, column](char* buffer, int capacity) {
            LVCOLUMNA text = {};
            text.mask = LVCF_TEXT;
            text.pszText = buffer;
            text.cchTextMax = capacity;
            SendMessageA(list, LVM_GETCOLUMNA, WPARAM(column), LPARAM(&text));
        });
        int align = info.fmt & LVCFMT_JUSTIFYMASK;
        Report(prefix + " " + Number(column) + ": " + Quote(title) + " width=" + Number(info.cx)
               + (align == LVCFMT_RIGHT ? " right" : align == LVCFMT_CENTER ? " center" : " left")
               + " subitem=" + Number(info.iSubItem));
    }
    return STEP_DONE;
}

StepResult StepTree(StepCall& call)
{
    HWND tree = call.control;
    Report("tree: items=" + Number(SendMessageA(tree, TVM_GETCOUNT, 0, 0)));
    ReportTree(tree, TreeNext(tree, nullptr, TVGN_ROOT), "", TreeNext(tree, nullptr, TVGN_CARET));
    return STEP_DONE;
}

// The count alone, for trees too large to print.
StepResult StepTreeCount(StepCall& call)
{
    Report("tree: items=" + Number(SendMessageA(call.control, TVM_GETCOUNT, 0, 0)));
    return STEP_DONE;
}

StepResult StepTabs(StepCall& call)
{
    HWND tabs = call.control;
    int count = int(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    Report("tabs: count=" + Number(count) + " current=" + Number(SendMessageA(tabs, TCM_GETCURSEL, 0, 0)));
    for (int i = 0; i < count; ++i) {
        std::string text = ReadWholeText([tabs, i](char* buffer, int capacity) {
            TCITEMA item = {};
            item.mask = TCIF_TEXT;
            item.pszText = buffer;
            item.cchTextMax = capacity;
            SendMessageA(tabs, TCM_GETITEMA, WPARAM(i), LPARAM(&item));
        });
        Report("tab " + Number(i) + ": " + Quote(text));
    }
    return STEP_DONE;
}

StepResult StepText(StepCall& call)
{
    Report("text " + call.ControlNumber() + ": " + Quote(WindowTextOf(call.control)));
    return STEP_DONE;
}

StepResult StepCheck(StepCall& call)
{
    Report("check " + call.ControlNumber() + ": " + Number(SendMessageA(call.control, BM_GETCHECK, 0, 0)));
    return STEP_DONE;
}

StepResult StepLimit(StepCall& call)
{
    Report("limit " + call.ControlNumber() + ": "
           + Number(SendMessageA(call.control, EM_GETLIMITTEXT, 0, 0)));
    return STEP_DONE;
}

StepResult StepParent(StepCall& call)
{
    Report("parent " + call.ControlNumber() + ": " + DescribeWindow(GetParent(call.control)));
    return STEP_DONE;
}

// In the client coordinates of the control's parent.
StepResult StepRect(StepCall& call)
{
    RECT rect;
    GetWindowRect(call.control, &rect);
    MapWindowPoints(nullptr, GetParent(call.control), reinterpret_cast<POINT*>(&rect), 2);
    Report("rect " + call.ControlNumber() + ": " + Number(rect.left) + "," + Number(rect.top) + " "
           + Number(rect.right - rect.left) + "x" + Number(rect.bottom - rect.top));
    return STEP_DONE;
}

StepResult StepFocused(StepCall&)
{
    Report("focused: " + DescribeWindow(GetFocus()));
    return STEP_DONE;
}

namespace {

// Room left past the buffer a cell is read into, to see whether the list wrote beyond it.
const std::size_t CELL_SLACK = 4096;

// Elements from `size` on that are no longer `marker`: the list wrote past the buffer.
template <typename Char>
bool WrittenPast(const std::vector<Char>& buffer, std::size_t size, Char marker)
{
    for (std::size_t i = size; i + 1 < buffer.size(); ++i)
        if (buffer[i] != marker)
            return true;
    return false;
}

}  // namespace

// cell-into ID ROW COLUMN SIZE [wide]: one cell read as another program would, with
// LVM_GETITEMTEXTA (or LVM_GETITEMTEXTW with `wide`) into a buffer of SIZE bytes (or
// characters). Prints what the message returned, the text up to its terminator (a wide text
// converted to Shift_JIS), `unterminated` when the buffer holds none, and `overrun` when the
// list wrote past it.
StepResult StepCellInto(StepCall& call)
{
    HWND list = call.control;
    int row = call.IntArg(1);
    int column = call.IntArg(2);
    std::size_t size = std::size_t(call.IntArg(3) > 0 ? call.IntArg(3) : 1);
    bool wide = call.Arg(4) == "wide";
    std::string prefix = "cell-into " + call.ControlNumber() + " " + call.Arg(1) + " " + call.Arg(2) + " "
                         + call.Arg(3) + (wide ? " wide" : "");
    LRESULT returned;
    std::size_t length;
    std::string text;
    bool overrun;
    if (wide) {
        const wchar_t MARKER = 0xfffe;
        std::vector<wchar_t> buffer(size + CELL_SLACK, MARKER);
        buffer.back() = 0;
        LVITEMW item = {};
        item.iSubItem = column;
        item.pszText = buffer.data();
        item.cchTextMax = int(size);
        returned = SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&item));
        for (length = 0; length < size && buffer[length] != 0; ++length) {}
        if (length != 0) {
            int bytes = WideCharToMultiByte(932, 0, buffer.data(), int(length), nullptr, 0, nullptr, nullptr);
            text.assign(std::size_t(bytes), '\0');
            WideCharToMultiByte(932, 0, buffer.data(), int(length), &text[0], bytes, nullptr, nullptr);
        }
        overrun = WrittenPast(buffer, size, MARKER);
    } else {
        const char MARKER = '\x7f';
        std::vector<char> buffer(size + CELL_SLACK, MARKER);
        buffer.back() = 0;
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = buffer.data();
        item.cchTextMax = int(size);
        returned = SendMessageA(list, LVM_GETITEMTEXTA, WPARAM(row), LPARAM(&item));
        for (length = 0; length < size && buffer[length] != 0; ++length) {}
        text.assign(buffer.data(), length);
        overrun = WrittenPast(buffer, size, MARKER);
    }
    Report(prefix + ": returned=" + Number(returned) + " " + Quote(text) + (length < size ? "" : " unterminated")
           + (overrun ? " overrun" : ""));
    return STEP_DONE;
}

// find-row ID START [wrap] TEXT: LVM_FINDITEMA as another program sends it, with START as its
// start (-1: the top), for a row whose text begins with TEXT (LVFI_PARTIAL; with `wrap` also
// LVFI_WRAP, round to the top). Prints `find-row ID: ROW`, -1 for none.
StepResult StepFindRow(StepCall& call)
{
    bool wrap = call.Arg(2) == "wrap";
    std::string text = ToShiftJis(call.Rest(wrap ? 3 : 2));
    LVFINDINFOA find = {};
    find.flags = LVFI_PARTIAL | LVFI_STRING | (wrap ? LVFI_WRAP : 0);
    find.psz = text.c_str();
    LRESULT row = SendMessageA(call.control, LVM_FINDITEMA, WPARAM(call.IntArg(1)), LPARAM(&find));
    Report("find-row " + call.ControlNumber() + ": " + Number(row));
    return STEP_DONE;
}
