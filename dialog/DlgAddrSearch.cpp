// dialog/DlgAddrSearch.cpp: CDlgAddr's search: the press read from the controls, the group tree
// moved for the search (its SearchView), and what the search decided shown in the entry list.
#include "dialog/DlgAddr.h"
#include "dialog/logic/DialogTexts.h"
#include "dialog/RedrawSuspended.h"

// The entry list is held while the search runs: refilled, its hit selected, it paints once
// what it ends up showing, never the group's top rows on the way to the hit, nor a repaint of
// its scroll bars at each step (under Wine's theme a few milliseconds each). What must wait
// for it to paint again comes after: the not-found box, under which the list must paint, and
// the scroll to the hit, which Wine's list view does not make while it is held.
void CDlgAddr::RunSearch(SearchKind kind)
{
    SearchOutcome outcome;
    {
        RedrawSuspended held(m_entryList, m_entryListHeld);
        outcome = RunSearchPress(m_memory.search, m_entries, m_searchText, ReadSearchPress(kind), *this);
        if (outcome.listsGroup)
            ShowGroupEntries(outcome.shownGroup);
        if (outcome.row != -1) {
            m_entryList.SetFocus();
            m_entryList.SelectAndFocus(outcome.row);
        }
    }
    if (outcome.notFound)
        MessageBox(NotFoundText(m_searchText).c_str(), SEARCH_CAPTION, MB_ICONINFORMATION);
    m_entryList.ScrollFromTop(outcome.topRow);
}

// The "by name" radio wins should both be checked.
SearchPress CDlgAddr::ReadSearchPress(SearchKind kind) const
{
    SearchPress press{kind, GetSearchText(), SEARCH_BY_NONE};
    if (m_searchByName.GetCheck() != BST_UNCHECKED)
        press.field = SEARCH_BY_NAME;
    else if (m_searchByAddress.GetCheck() != BST_UNCHECKED)
        press.field = SEARCH_BY_ADDRESS;
    return press;
}

std::string CDlgAddr::GetSearchText() const
{
    std::string text;
    m_searchEdit.GetWindowText(text);
    return text;
}

void CDlgAddr::SelectGroup(GroupItem group)
{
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
