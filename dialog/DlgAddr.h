// dialog/DlgAddr.h: CDlgAddr, the recipient selection dialog over a composition window.
#pragma once
#include "afx/Afx.h"
#include "addressbook/AddressBook.h"
#include "addressbook/EntryStore.h"
#include "addressbook/GroupTree.h"
#include "dialog/logic/RecipientList.h"
#include "dialog/logic/Search.h"
#include <cstddef>
#include <string>
#include <vector>

class CDlgAddr : public CDialog, private GroupTree, private MissingBookReport, private SearchView
{
public:
    explicit CDlgAddr(CWnd* pParent = nullptr);
    ~CDlgAddr() override;

    EntryStore m_entries;               // every entry of every loaded book; read-only once open
    AddressFileList m_addressFiles;     // the books named by Mailbox.ini
    CBitmap m_bitmap;                   // bitmap 2004 while it is copied into m_imageList
    CImageList m_imageList;             // picture 0: the person every item and row shows
    CTreeCtrl m_groupTree;
    CListCtrl m_entryList;
    CListCtrl m_recipientList;
    CTabCtrl m_recipientTab;            // tab 0 is To, tab 1 is Cc
    CEdit m_searchEdit;
    CButton m_searchButton;
    CButton m_searchByAddress;
    CButton m_searchByName;
    HWND m_hSendWnd;                    // the composition window; set by the creator
    RecipientList m_toList;
    RecipientList m_ccList;
    std::string m_searchText;
    CImageList* m_dragImage;
    BOOL m_dragging;
    int m_dragItem;
    CListCtrl* m_dragSource;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    bool ReadAddressFileList();
    void InitImageList();
    void InitTabs();
    void InitRecipientList();
    void InitEntryList();

    void AppendListRow(CListCtrl& list, const std::string& name, const std::string& address);
    void ShowGroupEntries(GroupItem group) override;
    void AddSelectedEntries();
    void DeleteSelectedRecipients();
    void RefreshRecipientList();

    void OnDelete();
    void OnRecipientListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    void OnGroupSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnBeginDragEntries(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEntryListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEntryListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSearch();
    void OnNext();
    void RunSearch(SearchKind kind);

    DECLARE_MESSAGE_MAP()

private:
    // The recipients of the current tab; null while there are no tabs.
    RecipientList* CurrentRecipients();

    // The loader fills the group tree through these, and reports a missing book here.
    GroupItem InsertNode(GroupItem parent, const std::string& label) override;
    void AttachImageList() override;
    void ReportMissingBook(const std::string& path, const BookMessage& message) override;

    // The search reads and moves the controls through these.
    std::string GetSearchText() override;
    bool IsSearchByName() override;
    bool IsSearchByAddress() override;
    void SelectGroup(GroupItem group) override;
    void ExpandGroup(GroupItem group) override;
    GroupItem GetParentGroup(GroupItem group) override;
    GroupItem GetSelectedGroup() override;
    void SelectEntryRow(int row) override;
    void ScrollEntryList(int lines) override;
    void ShowMessage(const BookMessage& message) override;

    // Row i of the entry list shows m_entries[m_shownEntries[i]]: rows are matched to their
    // records by position, so a text the control cannot hold whole (a NUL, any length) still
    // reaches the recipients exactly.
    std::vector<std::size_t> m_shownEntries;
};
