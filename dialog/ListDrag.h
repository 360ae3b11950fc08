// dialog/ListDrag.h: ListDrag, rows dragged out of one list view and dropped on another.
#pragma once
#include "afx/Afx.h"
#include <functional>
#include <memory>

// A drag runs from the source list's begin-drag to the release, the loss of the capture or the
// owner's end. While it runs the owner holds the capture, the cursor says whether a release
// there would drop, and the picture, when there is one, follows the mouse. A release over a
// list view other than the source calls drop, after the drag has ended.
class ListDrag
{
public:
    // owner: the window that takes the capture and gets the mouse messages; source: the list
    // the rows come from. Both outlive the drag.
    ListDrag(CWnd& owner, CListCtrl& source, std::function<void()> drop);

    // The source's LVN_BEGINDRAG. One drag at a time: a drag in progress is kept.
    void Begin(const NMLISTVIEW& notify);
    // The owner's WM_MOUSEMOVE and WM_LBUTTONUP, point in the owner's client coordinates.
    void Move(CPoint point);
    void Drop(CPoint point);
    // Ends a drag in progress without dropping; FALSE when none was in progress.
    BOOL End();

private:
    CWnd& m_owner;
    CListCtrl& m_source;
    std::function<void()> m_drop;
    // The drag in progress. m_dragImage is null when the drag has no picture.
    BOOL m_dragging = FALSE;
    int m_dragItem = -1;                // the source row the drag began on
    std::unique_ptr<CImageList> m_dragImage;
};
