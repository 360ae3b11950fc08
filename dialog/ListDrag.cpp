// dialog/ListDrag.cpp: ListDrag: the picture, the capture and the cursor of a drag of rows.
#include "dialog/ListDrag.h"
#include "res/resource.h"
#include <utility>

namespace {

// The list control under a point of the screen. Only the dialog's own lists have a CListCtrl,
// a permanent wrapper, so the temporary one a window nobody bound would get is never made:
// finding the window allocates nothing.
CListCtrl* ListControlAt(CPoint screen)
{
    CWnd* pUnder = CWnd::FromHandlePermanent(::WindowFromPoint(screen));
    return pUnder && pUnder->IsKindOf(RUNTIME_CLASS(CListCtrl)) ? static_cast<CListCtrl*>(pUnder) : nullptr;
}

} // namespace

ListDrag::ListDrag(CWnd& owner, CListCtrl& source, std::function<void()> drop)
    : m_owner(owner), m_source(source), m_drop(std::move(drop))
{
}

// The drag picture: the row's drag image with its picture replaced by bitmap 2005, or 2006
// when several rows go. Without an image or a bitmap the drag goes on without a picture.
void ListDrag::Begin(const NMLISTVIEW& notify)
{
    // One drag at a time: the capture taken again would tell the owner it has lost it
    // (WM_CAPTURECHANGED, under Wine), which ends the drag, and the release would drop nothing.
    if (m_dragging)
        return;
    m_dragItem = notify.iItem;
    CPoint imageTopLeft;    // where the row's image lies; the picture follows the mouse instead
    // Whatever can fail (std::bad_alloc) comes before BeginDrag and leaves nothing behind;
    // from BeginDrag on nothing allocates, so a drag the system shows is always one that
    // End will end.
    std::unique_ptr<CImageList> image = m_source.CreateDragImage(m_dragItem, &imageTopLeft);
    CBitmap picture;
    UINT pictureId = m_source.GetSelectedCount() > 1 ? IDB_DRAG_MANY : IDB_DRAG_ONE;
    if (image && picture.LoadBitmap(pictureId) && image->Replace(0, &picture, &picture)
        && image->BeginDrag(0, CPoint(-5, -9))) {
        CPoint start = notify.ptAction;
        m_source.ClientToScreen(&start);
        CImageList::DragEnter(::GetDesktopWindow(), start);
        m_dragImage = std::move(image);
    }
    m_dragging = TRUE;
    ::SetCapture(m_owner.m_hWnd);
}

// The arrow over a list view (either list: a drop on the source is refused at the release),
// the slashed circle over anything else.
void ListDrag::Move(CPoint point)
{
    if (!m_dragging)
        return;
    CPoint screen = point;
    m_owner.ClientToScreen(&screen);
    if (m_dragImage) {
        CImageList::DragMove(screen);
        CImageList::DragShowNolock(FALSE);
    }
    ::SetCursor(::LoadCursor(nullptr, ListControlAt(screen) ? IDC_ARROW : IDC_NO));
    if (m_dragImage)
        CImageList::DragShowNolock(TRUE);
}

void ListDrag::Drop(CPoint point)
{
    if (!End())
        return;
    CPoint screen = point;
    m_owner.ClientToScreen(&screen);
    CListCtrl* pUnder = ListControlAt(screen);
    if (pUnder && pUnder != &m_source)
        m_drop();
}

// The capture released, the picture removed and its image freed. The drag counts as ended
// before the capture goes, so the WM_CAPTURECHANGED that ReleaseCapture sends finds nothing
// left to end. Nothing here allocates (windows go by handle, never through a temporary
// wrapper), so it cannot fail halfway: a picture left on the screen would stay there for every
// later drag in the host.
BOOL ListDrag::End()
{
    if (!m_dragging)
        return FALSE;
    m_dragging = FALSE;
    if (::GetCapture() == m_owner.m_hWnd)
        ::ReleaseCapture();
    if (m_dragImage) {
        CImageList::DragLeave(::GetDesktopWindow());
        CImageList::EndDrag();
        m_dragImage.reset();
    }
    return TRUE;
}
