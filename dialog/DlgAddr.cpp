// dialog/DlgAddr.cpp: CDlgAddr: set-up, the group tree it loads, the commands and the commit
// to the composition window: the handlers the message map names.
#include "dialog/DlgAddr.h"
#include "addressbook/win32/ProfileReaderWin32.h"
#include "dialog/logic/CommitText.h"
#include "dialog/logic/DialogTexts.h"
#include "res/resource.h"
#include <utility>

namespace {

const char NAME_COLUMN[] = "\x96\xbc\x91\x4f";                       // 名前
const char ADDRESS_COLUMN[] = "\x83\x41\x83\x68\x83\x8c\x83\x58";   // アドレス

const int SEARCH_TEXT_LIMIT = 512;

// Column 0 the name, column 1 the address, together as wide as the list with its border.
void InsertNameAddressColumns(CListCtrl& list)
{
    CRect outer;
    list.GetWindowRect(&outer);
    int width = outer.Width();
    list.InsertColumn(0, NAME_COLUMN, LVCFMT_LEFT, width / 3, 0);
    list.InsertColumn(1, ADDRESS_COLUMN, LVCFMT_LEFT, (2 * width) / 3, 1);
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgAddr, CDialog)
    ON_BN_CLICKED(IDC_ADD, &CDlgAddr::AddSelectedEntries)
    ON_BN_CLICKED(IDC_DELETE, &CDlgAddr::OnDelete)
    ON_NOTIFY(LVN_KEYDOWN, IDC_RECIPIENT_LIST, &CDlgAddr::OnRecipientListKeyDown)
    ON_NOTIFY(TCN_SELCHANGE, IDC_RECIPIENT_TAB, &CDlgAddr::OnTabSelChange)
    ON_NOTIFY(TVN_SELCHANGEDA, IDC_GROUP_TREE, &CDlgAddr::OnGroupSelChanged)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_DESTROY()
    ON_NOTIFY(LVN_BEGINDRAG, IDC_ENTRY_LIST, &CDlgAddr::OnBeginDragEntries)
    ON_NOTIFY(NM_DBLCLK, IDC_ENTRY_LIST, &CDlgAddr::OnEntryListDblClk)
    ON_NOTIFY(LVN_KEYDOWN, IDC_ENTRY_LIST, &CDlgAddr::OnEntryListKeyDown)
    ON_NOTIFY(LVN_GETDISPINFOA, IDC_ENTRY_LIST, &CDlgAddr::OnEntryRows)
    ON_NOTIFY(LVN_ODFINDITEMA, IDC_ENTRY_LIST, &CDlgAddr::OnEntryRows)
    ON_NOTIFY(LVN_ODFINDITEMW, IDC_ENTRY_LIST, &CDlgAddr::OnEntryRows)
    ON_NOTIFY(LVN_GETDISPINFOA, IDC_RECIPIENT_LIST, &CDlgAddr::OnRecipientRows)
    ON_NOTIFY(LVN_ODFINDITEMA, IDC_RECIPIENT_LIST, &CDlgAddr::OnRecipientRows)
    ON_NOTIFY(LVN_ODFINDITEMW, IDC_RECIPIENT_LIST, &CDlgAddr::OnRecipientRows)
    ON_BN_CLICKED(IDC_SEARCH, &CDlgAddr::OnSearch)
    ON_BN_CLICKED(IDC_NEXT, &CDlgAddr::OnNext)
END_MESSAGE_MAP()

CDlgAddr::CDlgAddr(CWnd* pParent, HWND hSendWnd, RecipientFieldsLookup findFields,
                   MailboxFolderQuery mailboxFolder, DialogMemory& memory)
    : CDialog(IDD_ADDRESS, pParent),
      m_hSendWnd(hSendWnd),
      m_findFields(findFields),
      m_toList(m_entries),
      m_ccList(m_entries),
      m_drag(*this, m_entryList, [this] { AddSelectedEntries(); }),
      m_mailboxFolder(std::move(mailboxFolder)),
      m_memory(memory),
      m_entryRows([this] {
          EntryStore::Run run = m_entries.GroupRun(m_shownGroup);
          return ShownRows{run.count,
                           [this, run](std::size_t row) { return m_entries[run.first + row]; }};
      }),
      m_recipientRows([this] {
          const RecipientList* recipients = CurrentRecipients();
          if (!recipients)
              return ShownRows{0, nullptr};
          return ShownRows{recipients->size(),
                           [recipients](std::size_t row) { return recipients->Record(row); }};
      })
{
}

CDlgAddr::~CDlgAddr() = default;

void CDlgAddr::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GROUP_TREE, m_groupTree);
    DDX_Control(pDX, IDC_RECIPIENT_LIST, m_recipientList);
    DDX_Control(pDX, IDC_ENTRY_LIST, m_entryList);
    DDX_Control(pDX, IDC_RECIPIENT_TAB, m_recipientTab);
    DDX_Control(pDX, IDC_SEARCH_EDIT, m_searchEdit);
    DDX_Control(pDX, IDC_SEARCH_BY_NAME, m_searchByName);
    DDX_Control(pDX, IDC_SEARCH_BY_ADDRESS, m_searchByAddress);
}

// Without an address file list the dialog opens as it is: no pictures, no books, no tabs,
// no columns, and neither search button checked. The focus goes to the first tab stop, the
// group tree.
BOOL CDlgAddr::OnInitDialog()
{
    CDialog::OnInitDialog();
    Win32ProfileReader reader;
    if (!LoadMailboxBooks(m_mailboxFolder, reader, m_addressFiles, *this, m_entries, *this,
                          [this] { InitImageList(); }))
        return TRUE;
    InitTabs();
    InitRecipientList();
    InitEntryList();
    m_searchEdit.LimitText(SEARCH_TEXT_LIMIT);
    m_searchByName.SetCheck(BST_CHECKED);
    return TRUE;
}

// Results are not checked: without the picture the tree and lists still work. The image list
// keeps a copy of the bitmap, which goes when the function returns.
void CDlgAddr::InitImageList()
{
    m_imageList.Create(16, 16, ILC_MASK, 1, 0);
    CBitmap person;
    person.LoadBitmap(IDB_PERSON);
    m_imageList.Add(&person, RGB(255, 255, 255));
}

void CDlgAddr::InitTabs()
{
    m_recipientTab.InsertItem(0, "To(&T)");
    m_recipientTab.InsertItem(1, "Cc(&C)");
}

// The list is moved into the tab control's display area, inset a little; it keeps sending
// its notifications to the dialog, the parent it was created with.
void CDlgAddr::InitRecipientList()
{
    CRect area;
    m_recipientTab.GetClientRect(&area);
    m_recipientTab.AdjustRect(FALSE, &area);
    area.left += 5;
    area.top += 10;
    area.right -= 5;
    area.bottom -= 5;
    m_recipientList.SetParent(&m_recipientTab);
    m_recipientList.MoveWindow(area.left, area.top, area.Width(), area.Height(), TRUE);
    InsertNameAddressColumns(m_recipientList);
    m_recipientList.SetImageList(&m_imageList, LVSIL_SMALL);
}

void CDlgAddr::InitEntryList()
{
    InsertNameAddressColumns(m_entryList);
    m_entryList.SetImageList(&m_imageList, LVSIL_SMALL);
}

GroupItem CDlgAddr::InsertNode(GroupItem parent, const std::string& label)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent ? reinterpret_cast<HTREEITEM>(parent) : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<char*>(label.c_str());
    insert.item.iImage = 0;
    insert.item.iSelectedImage = 0;
    GroupItem item = reinterpret_cast<GroupItem>(m_groupTree.InsertItem(&insert));
    // Each book that opens gives the tree its pictures again, right after its root node.
    if (!parent)
        m_groupTree.SetImageList(&m_imageList, TVSIL_NORMAL);
    return item;
}

// The dialog ends with -1 once initialisation is over; it is never shown.
void CDlgAddr::ReportMissingBook(const std::string& path)
{
    MessageBox(MissingBookText(path).c_str(), PLUGIN_ERROR_CAPTION, MB_ICONERROR);
    EndDialog(-1);
}

// Told and ended as a missing book is.
void CDlgAddr::ReportBookTooLarge(const std::string& path)
{
    MessageBox(TooLargeBookText(path).c_str(), PLUGIN_ERROR_CAPTION, MB_ICONERROR);
    EndDialog(-1);
}

// Adds the selected rows whose names are not listed yet to the current tab's list. Each row
// is its record, so the list shows exactly what OK writes.
void CDlgAddr::AddSelectedEntries()
{
    RecipientList* recipients = CurrentRecipients();
    if (!recipients)
        return;
    // The new rows come at the end, so the list keeps its scroll position.
    if (recipients->Add(SelectedEntryIndexes()) != 0)
        m_recipientList.SetItemCountEx(int(recipients->size()), LVSICF_NOSCROLL);
}

// The recipient list's rows are the current list's rows, so row i is recipient i, whatever
// bytes its name holds.
void CDlgAddr::DeleteSelectedRecipients()
{
    RecipientList* recipients = CurrentRecipients();
    if (!recipients)
        return;
    std::vector<std::size_t> rows = m_recipientList.SelectedRows();
    if (rows.empty())
        return;
    recipients->RemoveRows(rows);
    // The user's place is kept: the row that was at the top stays there.
    ShowRecipients(m_recipientList.GetTopIndex());
}

// A change of tab shows the other list from its top, as a refilled entry list starts at its
// top row.
void CDlgAddr::RefreshRecipientList()
{
    ShowRecipients(0);
}

void CDlgAddr::OnDelete()
{
    DeleteSelectedRecipients();
}

void CDlgAddr::OnRecipientListKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (reinterpret_cast<NMLVKEYDOWN*>(pNMHDR)->wVKey == VK_DELETE)
        DeleteSelectedRecipients();
    *pResult = 0;
}

void CDlgAddr::OnTabSelChange(NMHDR*, LRESULT* pResult)
{
    RefreshRecipientList();
    *pResult = 0;
}

void CDlgAddr::OnGroupSelChanged(NMHDR*, LRESULT* pResult)
{
    ShowGroupEntries(reinterpret_cast<GroupItem>(m_groupTree.GetNextItem(nullptr, TVGN_CARET)));
    *pResult = 0;
}

void CDlgAddr::OnEntryListDblClk(NMHDR*, LRESULT* pResult)
{
    AddSelectedEntries();
    *pResult = 0;
}

void CDlgAddr::OnEntryListKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (reinterpret_cast<NMLVKEYDOWN*>(pNMHDR)->wVKey == VK_SPACE)
        AddSelectedEntries();
    *pResult = 0;
}

void CDlgAddr::OnBeginDragEntries(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    m_drag.Begin(*reinterpret_cast<NMLISTVIEW*>(pNMHDR));
}

void CDlgAddr::OnMouseMove(UINT nFlags, CPoint point)
{
    m_drag.Move(point);
    CDialog::OnMouseMove(nFlags, point);
}

// A release over the recipient list adds the selected rows, as Add does.
void CDlgAddr::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_drag.Drop(point);
    CDialog::OnLButtonUp(nFlags, point);
}

// Whoever took the capture ended the drag: a later release adds nothing.
void CDlgAddr::OnCaptureChanged(CWnd* pWnd)
{
    m_drag.End();
    CDialog::OnCaptureChanged(pWnd);
}

// Esc, the close box or the host may end the dialog in the middle of a drag.
void CDlgAddr::OnDestroy()
{
    m_drag.End();
    CDialog::OnDestroy();
}

void CDlgAddr::OnSearch()
{
    RunSearch(SEARCH_FRESH);
}

void CDlgAddr::OnNext()
{
    RunSearch(SEARCH_NEXT);
}

// Each field gets its own text, then the chosen addresses, joined by single commas. Both are
// read whole and always written back; a field that cannot be found is left alone.
void CDlgAddr::OnOK()
{
    RecipientFields fields = m_findFields(m_hSendWnd);
    // Both texts are made before either is written: should making one fail, neither
    // field has changed.
    std::string toText, ccText;
    if (fields.pTo) {
        fields.pTo->GetWindowText(toText);
        toText = AppendAddresses(toText, m_toList);
    }
    if (fields.pCc) {
        fields.pCc->GetWindowText(ccText);
        ccText = AppendAddresses(ccText, m_ccList);
    }
    if (fields.pTo)
        fields.pTo->SetWindowText(toText.c_str());
    if (fields.pCc)
        fields.pCc->SetWindowText(ccText.c_str());
    CDialog::OnOK();
}
