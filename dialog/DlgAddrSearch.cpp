// dialog/DlgAddrSearch.cpp: CDlgAddr as the search sees it: the search text and kind read
// from the controls, the hit shown in the group tree and the entry list.
#include "dialog/DlgAddr.h"
#include "dialog/logic/DialogTexts.h"

// From the hit's selection on, the entry list is refilled and its hit selected and scrolled
// to before it paints once: it never shows the group's top rows on the way to the hit, nor
// spends a repaint of its scroll bars on each step (under Wine's theme a few milliseconds a
// time). The hold starts there, not before: the not-found box comes first, and the list must
// paint while that box is up. It ends before the list scrolls to the hit (ScrollEntryList).
void CDlgAddr::RunSearch(SearchKind kind)
{
    struct HoldEnds
    {
        std::optional<RedrawSuspended>& hold;
        ~HoldEnds() { hold.reset(); }
    } holdEnds{m_searchHold};
    ::RunSearch(m_memory.search, m_entries, m_searchText, *this, kind);
}

std::string CDlgAddr::GetSearchText()
{
    std::string text;
    m_searchEdit.GetWindowText(text);
    return text;
}

bool CDlgAddr::IsSearchByName()
{
    return m_searchByName.GetCheck() != BST_UNCHECKED;
}

bool CDlgAddr::IsSearchByAddress()
{
    return m_searchByAddress.GetCheck() != BST_UNCHECKED;
}

void CDlgAddr::SelectGroup(GroupItem group)
{
    if (!m_searchHold)
        m_searchHold.emplace(m_entryList, m_entryListHeld);
    m_groupTree.SelectItem(reinterpret_cast<HTREEITEM>(group));
}

// An expanded item, and one without subgroups (which no expanding changes), is left alone:
// each search expands the hit's group and every ancestor, and the tree spends a repaint and
// more on each, expanded already or not (seconds for a group thousands of levels deep).
void CDlgAddr::ExpandGroup(GroupItem group)
{
    HTREEITEM item = reinterpret_cast<HTREEITEM>(group);
    if (!(m_groupTree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) && m_groupTree.GetChildItem(item))
        m_groupTree.Expand(item, TVE_EXPAND);
}

GroupItem CDlgAddr::GetParentGroup(GroupItem group)
{
    return reinterpret_cast<GroupItem>(m_groupTree.GetParentItem(reinterpret_cast<HTREEITEM>(group)));
}

// The tree gives a rectangle for an item whose ancestors are all expanded, scrolled into view
// or not (a tree that gave none for an item out of view would only have the search walk up
// the ancestors, expanding none of them).
bool CDlgAddr::IsGroupShown(GroupItem group)
{
    CRect rect;
    return m_groupTree.GetItemRect(reinterpret_cast<HTREEITEM>(group), &rect, FALSE) != FALSE;
}

GroupItem CDlgAddr::GetSelectedGroup()
{
    return reinterpret_cast<GroupItem>(m_groupTree.GetNextItem(nullptr, TVGN_CARET));
}

void CDlgAddr::SelectEntryRow(int row)
{
    m_entryList.SetFocus();
    m_entryList.SelectAndFocus(row);
}

// The list was just filled and stands at its top. It paints again first: Wine's list view
// does not scroll while it is held.
void CDlgAddr::ScrollEntryList(int lines)
{
    m_searchHold.reset();
    ShowFromRow(m_entryList, lines);
}

void CDlgAddr::ShowNotFound(const std::string& text)
{
    MessageBox(NotFoundText(text).c_str(), SEARCH_CAPTION, MB_ICONINFORMATION);
}
