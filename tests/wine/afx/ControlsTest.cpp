// tests/wine/afx/ControlsTest.cpp: the control wrappers on real controls in a real parent:
// whole Shift_JIS texts, the handle maps, the image lists the wrappers hand out, and where an
// owner-data list stands after it is refilled and scrolled.
#include "afx/Afx.h"
#include "AfxTestResource.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

const int ID_LIST = 10;
const int ID_TREE = 11;
const int ID_EDIT = 12;
const int ID_PLAIN_LIST = 13;
const int ID_ROWS = 14;

// For a WS_CHILD window the menu argument carries the control id, which is what GetDlgItem and
// GetDlgCtrlID go by later. The id passes through INT_PTR so that it has pointer width before the
// cast.
HWND MakeChild(HWND parent, LPCSTR className, DWORD style, int id)
{
    return ::CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 100, parent,
                             reinterpret_cast<HMENU>(INT_PTR(id)), ::GetModuleHandleA(nullptr), nullptr);
}

class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list view and tree view classes must be registered before MakeChild asks for them by
        // name; otherwise window creation fails.
        INITCOMMONCONTROLSEX init = {sizeof init, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
        ::InitCommonControlsEx(&init);
        m_parent = ::CreateWindowExA(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                     nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        // A failed ASSERT here ends SetUp and skips the test body, while TearDown still runs.
        ASSERT_NE(m_parent, nullptr);
        ASSERT_TRUE(m_list.SubclassWindow(MakeChild(m_parent, WC_LISTVIEWA, LVS_REPORT, ID_LIST)));
        ASSERT_TRUE(m_tree.SubclassWindow(MakeChild(m_parent, WC_TREEVIEWA, 0, ID_TREE)));
        ASSERT_TRUE(m_edit.SubclassWindow(MakeChild(m_parent, "EDIT", ES_AUTOHSCROLL, ID_EDIT)));
        // Stays without a wrapper on purpose: FromHandleFindsTheBoundWrapper needs a list view
        // that is missing from the permanent map.
        m_plainList = MakeChild(m_parent, WC_LISTVIEWA, LVS_REPORT, ID_PLAIN_LIST);
        m_list.InsertColumn(0, "name", LVCFMT_LEFT, 100);
        // Column 1 is the subitem that TextTest writes; column 0 holds the item's own text.
        m_list.InsertColumn(1, "address", LVCFMT_LEFT, 100);
    }

    // Destroying the parent destroys its children while the wrapper members are still alive, since
    // the fixture object goes after TearDown. The temporary wrappers are dropped next, so none is
    // left for a later test whose window might get the same handle value.
    void TearDown() override
    {
        ::DestroyWindow(m_parent);
        CWnd::DeleteTempMap();
    }

    HWND m_parent = nullptr;
    HWND m_plainList = nullptr;
    CListCtrl m_list;
    CTreeCtrl m_tree;
    CEdit m_edit;
};

// The raw readings, each into one 64 KB buffer: they do not go through the wrappers.
std::string CellText(HWND list, int row, int col)
{
    // Far above the longest text, 6000 bytes, so this reading cannot be the one that truncates.
    std::string buffer(65536, '\0');
    LVITEMA item = {};
    item.iSubItem = col;
    item.pszText = &buffer[0];
    item.cchTextMax = int(buffer.size());
    ::SendMessageA(list, LVM_GETITEMTEXTA, WPARAM(row), LPARAM(&item));
    // Going through c_str() ends the result at the first NUL; returning the buffer itself would
    // give 65536 bytes and match no case.
    return buffer.c_str();
}

std::string LabelText(HWND tree, HTREEITEM hItem)
{
    std::string buffer(65536, '\0');
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = &buffer[0];
    item.cchTextMax = int(buffer.size());
    ::SendMessageA(tree, TVM_GETITEMA, 0, LPARAM(&item));
    // Reads through item.pszText and not the buffer, because a tree view may answer TVM_GETITEM by
    // pointing pszText at text of its own.
    return item.pszText;
}

std::string WindowText(HWND window)
{
    std::string buffer(65536, '\0');
    ::GetWindowTextA(window, &buffer[0], int(buffer.size()));
    return buffer.c_str();
}

// The count is in pieces, not bytes: the two-byte piece 127 times gives 254 bytes, and the
// three-byte mix 200 times gives 600.
std::string Repeat(const char* piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

struct TextCase
{
    const char* name;
    std::string text;
};
// GoogleTest finds this by argument lookup and prints the case with it, so a failure shows a name
// and a size instead of a dump of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name << " (" << c.text.size() << " bytes)"; }

// "\x82\xa0" is あ; "\xb1" is the half-width ｱ, one byte. The lengths sit around the
// wrappers' first 256-byte read, where a cut can fall between the two bytes of a character.
const TextCase TEXT_CASES[] = {
    {"empty", ""},
    {"ascii", "a@example.jp"},
    {"254 bytes", Repeat("\x82\xa0", 127)},
    {"255 bytes, odd start", "a" + Repeat("\x82\xa0", 127)},
    {"256 bytes", Repeat("\x82\xa0", 128)},
    {"300 bytes", Repeat("\x82\xa0", 150)},
    {"301 bytes, odd start", "a" + Repeat("\x82\xa0", 150)},
    {"half-width mix", Repeat("\xb1\x82\xa0", 200)},
    {"6000 bytes", Repeat("\x96\xbc\x91\x4f", 1500)},   // 名前
};

// Joins the fixture with the parameter, so each text starts on freshly created controls.
class TextTest : public ControlsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextTest, LongShiftJisTextComesBackWhole)
{
    const std::string& text = GetParam().text;

    ASSERT_EQ(m_list.InsertItem(0, "first"), 0);
    ASSERT_TRUE(m_list.SetItemText(0, 1, text.c_str()));
    // The raw reading comes before the wrapper's, which tells a text damaged on the way in from
    // one cut on the way out.
    EXPECT_EQ(CellText(m_list, 0, 1), text);
    EXPECT_EQ(m_list.GetItemText(0, 1), text);

    // The mask names the text alone, so the zeros for images, state and data are not used.
    HTREEITEM hItem = m_tree.InsertItem(TVIF_TEXT, text.c_str(), 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
    ASSERT_NE(hItem, nullptr);
    EXPECT_EQ(LabelText(m_tree, hItem), text);
    EXPECT_EQ(m_tree.GetItemText(hItem), text);

    m_edit.SetWindowText(text.c_str());
    EXPECT_EQ(WindowText(m_edit), text);
    // The old content must be replaced even by the empty text; with an empty start value, a call
    // that wrote nothing would pass that case.
    std::string read = "stale";
    m_edit.GetWindowText(read);
    EXPECT_EQ(read, text);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextTest, ::testing::ValuesIn(TEXT_CASES));

TEST_F(ControlsTest, FromHandleFindsTheBoundWrapper)
{
    CWnd* bound = CWnd::FromHandle(m_list);
    EXPECT_EQ(bound, &m_list);
    EXPECT_TRUE(bound->IsKindOf(RUNTIME_CLASS(CListCtrl)));
    EXPECT_TRUE(bound->IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(CWnd::FromHandle(m_tree)->IsKindOf(RUNTIME_CLASS(CListCtrl)));
    EXPECT_TRUE(CWnd::FromHandle(m_tree)->IsKindOf(RUNTIME_CLASS(CTreeCtrl)));

    // A list view nobody bound is a list view, but its wrapper is a plain temporary CWnd.
    CWnd* temp = CWnd::FromHandle(m_plainList);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->m_hWnd, m_plainList);
    EXPECT_FALSE(temp->IsKindOf(RUNTIME_CLASS(CListCtrl)));
    EXPECT_EQ(CWnd::FromHandlePermanent(m_plainList), nullptr);
    // A second lookup gives the same temporary object, so temporaries are kept per handle until
    // DeleteTempMap, while the permanent lookup above ignores them.
    EXPECT_EQ(CWnd::FromHandle(m_plainList), temp);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    // The walk from a point on the screen, as a drop target is found.
    CRect rect;
    m_list.GetWindowRect(&rect);
    ::ShowWindow(m_parent, SW_SHOWNORMAL);
    ::SetWindowPos(m_plainList, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The children all cover the same 200 by 100 area, so (50, 50) lies in each of them. The
    // parent had to be shown because hidden windows are not found, and the plain list was sent to
    // the bottom because its temporary wrapper would fail the class check.
    CWnd* under = CWnd::WindowFromPoint(CPoint(rect.left + 50, rect.top + 50));
    ASSERT_NE(under, nullptr);
    EXPECT_TRUE(under->IsKindOf(RUNTIME_CLASS(CListCtrl)));
    EXPECT_EQ(m_list.GetParent()->m_hWnd, m_parent);
    EXPECT_EQ(CWnd::FromHandle(m_parent)->GetDlgItem(ID_LIST), &m_list);
    EXPECT_EQ(m_list.GetDlgCtrlID(), ID_LIST);
}

TEST_F(ControlsTest, UnbindingLeavesTheWindowWorking)
{
    // The handle is copied first, since unbinding clears the one in the wrapper.
    HWND list = m_list;
    EXPECT_EQ(m_list.UnsubclassWindow(), list);
    EXPECT_EQ(m_list.m_hWnd, nullptr);
    EXPECT_FALSE(CWnd::FromHandle(list)->IsKindOf(RUNTIME_CLASS(CListCtrl)));
    EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);

    // A wrapper that goes out of scope lets go of its window too.
    {
        CListCtrl scoped;
        ASSERT_TRUE(scoped.SubclassWindow(list));
        EXPECT_FALSE(CWnd().SubclassWindow(list));      // one permanent wrapper per window
        // The refused second binding must leave the first intact, so the insert goes through the
        // wrapper that still holds the window.
        EXPECT_EQ(scoped.InsertItem(0, "row"), 0);
    }
    EXPECT_EQ(CWnd::FromHandlePermanent(list), nullptr);
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    // Row 0 was inserted through the scoped wrapper and outlives it, so this one lands at index 1.
    item.iItem = 1;
    item.pszText = const_cast<LPSTR>("second");
    EXPECT_EQ(::SendMessageA(list, LVM_INSERTITEMA, 0, LPARAM(&item)), 1);
    EXPECT_EQ(CellText(list, 1, 0), "second");
}

TEST_F(ControlsTest, DestroyingTheWindowDetachesItsWrapper)
{
    HWND tree = m_tree;
    ::DestroyWindow(tree);
    EXPECT_EQ(m_tree.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(tree), nullptr);
    // The wrapper can be bound again.
    EXPECT_TRUE(m_tree.SubclassWindow(MakeChild(m_parent, WC_TREEVIEWA, 0, ID_TREE)));
    EXPECT_EQ(m_tree.GetCount(), 0u);
}

TEST_F(ControlsTest, TreeNavigationAndSelection)
{
    // Builds a root with two children; GetCount takes in nested items, hence 3.
    HTREEITEM root = m_tree.InsertItem(TVIF_TEXT, "root", 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
    HTREEITEM first = m_tree.InsertItem(TVIF_TEXT, "first", 0, 0, 0, 0, 0, root, TVI_LAST);
    HTREEITEM second = m_tree.InsertItem(TVIF_TEXT, "second", 0, 0, 0, 0, 0, root, TVI_LAST);
    EXPECT_EQ(m_tree.GetCount(), 3u);
    EXPECT_EQ(m_tree.GetRootItem(), root);
    EXPECT_EQ(m_tree.GetChildItem(root), first);
    EXPECT_EQ(m_tree.GetNextSiblingItem(first), second);
    EXPECT_EQ(m_tree.GetNextSiblingItem(second), nullptr);
    EXPECT_EQ(m_tree.GetParentItem(second), root);
    EXPECT_TRUE(m_tree.Expand(root, TVE_EXPAND));
    EXPECT_TRUE(m_tree.SelectItem(second));
    EXPECT_EQ(m_tree.GetSelectedItem(), second);
    EXPECT_EQ(m_tree.GetItemState(second, TVIS_SELECTED), UINT(TVIS_SELECTED));
    EXPECT_EQ(m_tree.GetItemState(first, TVIS_SELECTED), 0u);
}

TEST_F(ControlsTest, ListSelectionWalk)
{
    for (int row = 0; row < 4; ++row)
        ASSERT_EQ(m_list.InsertItem(row, "row"), row);
    EXPECT_TRUE(m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_TRUE(m_list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(m_list.GetSelectedCount(), 2u);
    // The search starts after the given index, and -1 starts before row 0. With rows 1 and 3
    // selected the walk gives 1, then 3, then -1 for no more.
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(m_list.GetNextItem(1, LVNI_SELECTED), 3);
    EXPECT_EQ(m_list.GetNextItem(3, LVNI_SELECTED), -1);
    EXPECT_TRUE(m_list.SetItemState(-1, 0, LVIS_SELECTED));    // -1: every row
    EXPECT_EQ(m_list.GetSelectedCount(), 0u);
    EXPECT_TRUE(m_list.DeleteItem(0));
    EXPECT_EQ(m_list.GetItemCount(), 3);
    EXPECT_TRUE(m_list.DeleteAllItems());
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

TEST_F(ControlsTest, ImageListsKeepTheirOwners)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(IDB_TEST_SQUARE));
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_MASK, 1, 0));
    EXPECT_EQ(images.Add(&bitmap, RGB(255, 255, 255)), 0);
    EXPECT_EQ(images.GetImageCount(), 1);

    EXPECT_EQ(m_list.SetImageList(&images, LVSIL_SMALL), nullptr);
    EXPECT_EQ(::SendMessageA(m_list, LVM_GETIMAGELIST, LVSIL_SMALL, 0), LRESULT(images.m_hImageList));
    // The previous list comes back as the same object, not as a new wrapper. Taking it back also
    // matters for ownership: a list view without LVS_SHAREIMAGELISTS destroys the image lists it
    // still holds when it is destroyed.
    EXPECT_EQ(m_list.SetImageList(nullptr, LVSIL_SMALL), &images);
    EXPECT_EQ(m_tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(m_tree.SetImageList(nullptr, TVSIL_NORMAL), &images);

    ASSERT_EQ(m_list.InsertItem(0, "row"), 0);
    CPoint origin(-1, -1);
    // The caller owns the returned image list, so the unique_ptr deletes it.
    std::unique_ptr<CImageList> drag(m_list.CreateDragImage(0, &origin));
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->GetImageCount(), 1);
    EXPECT_TRUE(drag->Replace(0, &bitmap, &bitmap));
    // The drag list is in the permanent map, so a lookup by its handle returns this very object,
    // not a temporary.
    EXPECT_EQ(CImageList::FromHandlePermanent(*drag), drag.get());
}

// An owner-data report list tall enough for several rows a page; its parent answers no
// LVN_GETDISPINFO, so every cell is empty, which changes nothing of where the list stands.
class OwnerDataListTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        HWND rows = ::CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA,
                                      0, 0, 200, 250, m_parent, reinterpret_cast<HMENU>(INT_PTR(ID_ROWS)),
                                      ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(m_rows.SubclassWindow(rows));
        m_rows.InsertColumn(0, "name", LVCFMT_LEFT, 100);
        ASSERT_TRUE(m_rows.SetItemCountEx(ROWS, LVSICF_NOSCROLL));
        m_perPage = int(::SendMessageA(m_rows, LVM_GETCOUNTPERPAGE, 0, 0));
        ASSERT_GT(m_perPage, 2);
        ASSERT_LT(m_perPage, ROWS / 2);
    }

    // The raw readings: they do not go through CListCtrl.
    int TopRow() const { return int(::SendMessageA(m_rows, LVM_GETTOPINDEX, 0, 0)); }
    int RowCount() const { return int(::SendMessageA(m_rows, LVM_GETITEMCOUNT, 0, 0)); }
    int NextRow(UINT flags) const { return int(::SendMessageA(m_rows, LVM_GETNEXTITEM, WPARAM(-1), flags)); }

    static const int ROWS = 100;
    CListCtrl m_rows;
    int m_perPage = 0;
};

// Refilled from far down, with a row selected and focused there: the new rows stand at their
// top, none selected or focused, whether there are fewer, more or none, and whether the list's
// repainting is held off meanwhile (the dialog refills its lists held) or not.
TEST_F(OwnerDataListTest, ResetItemCountComesBackToTheTopWithNothingSelected)
{
    for (bool held : {false, true}) {
        for (int rows : {40, ROWS * 2, 0}) {
            SCOPED_TRACE(testing::Message() << rows << " rows" << (held ? ", held" : ""));
            ::SendMessageA(m_rows, LVM_ENSUREVISIBLE, WPARAM(ROWS - 1), FALSE);
            LVITEMA state = {};
            state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            ::SendMessageA(m_rows, LVM_SETITEMSTATE, WPARAM(ROWS - 2), LPARAM(&state));
            ASSERT_GT(TopRow(), 0);
            ASSERT_EQ(NextRow(LVNI_SELECTED), ROWS - 2);

            ::SendMessageA(m_rows, WM_SETREDRAW, !held, 0);
            m_rows.ResetItemCount(rows);
            ::SendMessageA(m_rows, WM_SETREDRAW, TRUE, 0);
            EXPECT_EQ(RowCount(), rows);
            EXPECT_EQ(TopRow(), 0);
            EXPECT_EQ(NextRow(LVNI_SELECTED), -1);
            EXPECT_EQ(NextRow(LVNI_FOCUSED), -1);
            m_rows.ResetItemCount(ROWS);
        }
    }
}

// From the top, the row asked for becomes the top one; near the end the list goes as far down
// as it can, its last row at the bottom; 0 or less leaves it at its top.
TEST_F(OwnerDataListTest, ScrollFromTopMakesTheTopRow)
{
    const int lastTop = ROWS - m_perPage;
    const struct { int topIndex; int top; } CASES[] = {
        {0, 0}, {-1, 0}, {1, 1}, {8, 8}, {lastTop - 1, lastTop - 1}, {lastTop, lastTop},
        {lastTop + 1, lastTop}, {ROWS - 1, lastTop}, {ROWS + 50, lastTop},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(testing::Message() << "top index " << c.topIndex);
        m_rows.ResetItemCount(ROWS);
        m_rows.ScrollFromTop(c.topIndex);
        EXPECT_EQ(TopRow(), c.top);
    }
    m_rows.ResetItemCount(0);
    m_rows.ScrollFromTop(5);
    EXPECT_EQ(TopRow(), 0);
}

}  // namespace
