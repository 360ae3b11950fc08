// afx/GdiObject.h: CGdiObject, the owner of one GDI object, and CBitmap.
#pragma once
#include "afx/Wnd.h"    // first: it brings <windows.h>

// Owns m_hObject: the destructor deletes it unless it was detached.
class CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Takes ownership of hObject; an object held before is deleted. FALSE for nullptr.
    BOOL Attach(HGDIOBJ hObject);
    // Gives up ownership without deleting.
    HGDIOBJ Detach();
    // Deletes the object held, if any; FALSE if there was none or deleting failed.
    BOOL DeleteObject();
};

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    // Bitmap nIDResource of the current module state's resources (AfxFindResourceHandle);
    // FALSE if it is not there. Nothing is looked up elsewhere, not even the system's bitmaps.
    BOOL LoadBitmap(UINT nIDResource);

    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};
