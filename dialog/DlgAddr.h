// dialog/DlgAddr.h: CDlgAddr, the recipient selection dialog over a composition window, its
// code in files by job: DlgAddr.cpp (set-up, commands, commit), DlgAddrRows.cpp (the lists'
// rows), DlgAddrSearch.cpp (the search), DlgAddrKeys.cpp (the dialog's own keys).
#pragma once
#include "afx/Afx.h"
#include "addressbook/AddressBookTypes.h"
#include "addressbook/AddressSources.h"
#include "addressbook/EntryStore.h"
#include "addressbook/GroupTree.h"
#include "addressbook/MissingBookReport.h"
#include "dialog/logic/DialogMemory.h"
#include "dialog/logic/RecipientList.h"
#include "dialog/logic/Search.h"
#include "dialog/ListDrag.h"
#include "dialog/OwnerDataRows.h"
#include "dialog/RecipientFields.h"
#include <cstddef>
#include <string>
#include <vector>

// Every opening starts from nothing: the books are read again and both lists are empty.
// OK appends the chosen addresses to the composition window's To and Cc fields; Cancel
// changes nothing. DoModal returns -1 when a book cannot be opened: the dialog is never shown.
class CDlgAddr : public CDialog, private GroupTree, private MissingBookReport, private SearchView
{
public:
    // hSendWnd: the composition window, whose fields OK writes (null: none is written);
    // findFields finds them there when OK writes them.
    // mailboxFolder: asked once for Mailbox.ini and again for each "*" of its list.
    // memory: what outlives the dialog, the search's place and the Enter toggle (the creator
    // keeps it).
    CDlgAddr(CWnd* pParent, HWND hSendWnd, RecipientFieldsLookup findFields,
             MailboxFolderQuery mailboxFolder, DialogMemory& memory);
    ~CDlgAddr() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // DlgAddrKeys.cpp
    BOOL PreTranslateMessage(MSG* pMsg) override;

    DECLARE_MESSAGE_MAP()

private:
    // DlgAddr.cpp: set-up, the group tree, the lists' commands and the commit.
    void InitImageList();
    void InitTabs();
    void InitRecipientList();
    void InitEntryList();

    // The loader fills the group tree through these, and reports a missing book here.
    GroupItem InsertNode(GroupItem parent, const std::string& label) override;
    void ReportMissingBook(const std::string& path) override;
    void ReportBookTooLarge(const std::string& path) override;

    void AddSelectedEntries();
    void DeleteSelectedRecipients();
    // Rebuilds the recipient list from the current tab's list and shows it from its top.
    void RefreshRecipientList();

    void OnDelete();
    void OnRecipientListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    void OnGroupSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEntryListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEntryListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    // These forward to m_drag.
    void OnBeginDragEntries(NMHDR* pNMHDR, LRESULT* pResult);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    void OnDestroy();
    void OnSearch();
    void OnNext();

    // DlgAddrRows.cpp: the rows each list shows, and its owner-data notifications (to its
    // OwnerDataRows).
    // The recipients of the current tab; null while there are no tabs.
    RecipientList* CurrentRecipients();
    // The entry list refilled with group's entries, none selected, scrolled to the top.
    void ShowGroupEntries(GroupItem group);
    // The store indexes of the entry list's selected rows, top to bottom.
    std::vector<std::size_t> SelectedEntryIndexes() const;
    // Rebuilds the recipient list from the current tab's list with row topRow at the top.
    void ShowRecipients(int topRow);
    void OnEntryRows(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRecipientRows(NMHDR* pNMHDR, LRESULT* pResult);

    // DlgAddrSearch.cpp: a press of Search or Next, and the tree as the search moves it.
    void RunSearch(SearchKind kind);
    SearchPress ReadSearchPress(SearchKind kind) const;
    std::string GetSearchText() const;  // the search edit's whole text
    void SelectGroup(GroupItem group) override;
    void ExpandGroup(GroupItem group) override;
    GroupItem GetParentGroup(GroupItem group) override;
    bool IsGroupShown(GroupItem group) override;
    GroupItem GetSelectedGroup() override;

    EntryStore m_entries;               // every entry of every loaded book; read-only once open
    AddressFileList m_addressFiles;     // the books named by Mailbox.ini
    CImageList m_imageList;             // picture 0: the person every item and row shows
    CTreeCtrl m_groupTree;
    CListCtrl m_entryList;
    CListCtrl m_recipientList;
    CTabCtrl m_recipientTab;            // tab 0 is To, tab 1 is Cc
    CEdit m_searchEdit;
    CButton m_searchByAddress;
    CButton m_searchByName;
    HWND m_hSendWnd;                    // the composition window
    RecipientFieldsLookup m_findFields; // its To and Cc fields, when OK writes them
    RecipientList m_toList;
    RecipientList m_ccList;
    std::string m_searchText;           // the text of the search in progress
    ListDrag m_drag;                    // entry rows dragged to the recipient list

    MailboxFolderQuery m_mailboxFolder;
    DialogMemory& m_memory;
    // The group the entry list shows: row i is entry i of its run (EntryStore::GroupRun).
    GroupItem m_shownGroup = nullptr;
    OwnerDataRows m_entryRows;
    int m_entryListHeld = 0;            // RedrawSuspended guards of the entry list
    int m_recipientListHeld = 0;        // and of the recipient list
    OwnerDataRows m_recipientRows;      // the current tab's list
};
