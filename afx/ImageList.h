// afx/ImageList.h: CImageList, the owner of one image list, and the image-list drag functions.
#pragma once
#include "afx/GdiObject.h"  // first: it brings <windows.h>, which <commctrl.h> needs
#include <commctrl.h>

// Owns m_hImageList: the destructor destroys it unless it was detached. A control given the
// list through SetImageList only shows it.
class CImageList : public CObject
{
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList() = default;
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;

    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    // The CImageList that owns hImageList, or nullptr if no CImageList does.
    static CImageList* FromHandlePermanent(HIMAGELIST hImageList);

    // A list held before is destroyed first.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // Takes ownership; a list held before is destroyed. FALSE for nullptr.
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    // Pixels of crMask colour become transparent. The list copies the bitmap; the caller
    // keeps pbmImage. Returns the new image's index, -1 on failure.
    int Add(CBitmap* pbmImage, COLORREF crMask)
        { return ImageList_AddMasked(m_hImageList, *pbmImage, crMask); }
    // pbmMask nullptr: no mask.
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
        { return ImageList_Replace(m_hImageList, nImage, *pbmImage, pbmMask ? HBITMAP(*pbmMask) : nullptr); }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }

    // One drag at a time per thread: the functions after BeginDrag act on the image it chose.
    // ptHotSpot is the point of the image that follows the mouse.
    BOOL BeginDrag(int nImage, CPoint ptHotSpot)
        { return ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y); }
    // Points are in pWndLock's window coordinates; pWndLock nullptr locks to the desktop,
    // whose coordinates are the screen's.
    static BOOL DragEnter(CWnd* pWndLock, CPoint point)
        { return ImageList_DragEnter(pWndLock ? pWndLock->m_hWnd : nullptr, point.x, point.y); }
    static BOOL DragMove(CPoint pt) { return ImageList_DragMove(pt.x, pt.y); }
    static BOOL DragShowNolock(BOOL bShow) { return ImageList_DragShowNolock(bShow); }
    static BOOL DragLeave(CWnd* pWndLock) { return ImageList_DragLeave(pWndLock ? pWndLock->m_hWnd : nullptr); }
    static void EndDrag() { ImageList_EndDrag(); }
};
