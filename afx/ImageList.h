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
    // Takes ownership; a list held before is destroyed. FALSE for nullptr. Should recording
    // the owner fail (std::bad_alloc), hImageList is destroyed before the exception leaves:
    // a handle given to Attach is never left without an owner.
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
    // The picture is drawn on hWndLock, and points are in its window coordinates: the
    // desktop's (::GetDesktopWindow()) are the screen's. The lock window goes by handle, not
    // as a CWnd, so that showing and removing the picture never makes a temporary wrapper:
    // none of these allocates, and a drag once begun can always be ended.
    static BOOL DragEnter(HWND hWndLock, CPoint point) { return ImageList_DragEnter(hWndLock, point.x, point.y); }
    static BOOL DragMove(CPoint pt) { return ImageList_DragMove(pt.x, pt.y); }
    static BOOL DragShowNolock(BOOL bShow) { return ImageList_DragShowNolock(bShow); }
    static BOOL DragLeave(HWND hWndLock) { return ImageList_DragLeave(hWndLock); }
    static void EndDrag() { ImageList_EndDrag(); }
};
