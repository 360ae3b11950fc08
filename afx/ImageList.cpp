// afx/ImageList.cpp: ownership of an image list and the map from lists to their owners.
#include "afx/ImageList.h"
#include <map>
#include <memory>

IMPLEMENT_DYNAMIC(CImageList, CObject)

namespace {

std::map<HIMAGELIST, CImageList*>& OwnerMap()
{
    static std::map<HIMAGELIST, CImageList*> s_map;
    return s_map;
}

}  // namespace

CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList* CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    auto found = OwnerMap().find(hImageList);
    return found != OwnerMap().end() ? found->second : nullptr;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (hImageList == nullptr)
        return FALSE;
    // The handle is held here until its owner is recorded, the one step that can fail
    // (std::bad_alloc); until then nothing of this object has changed.
    std::unique_ptr<_IMAGELIST, BOOL(WINAPI*)(HIMAGELIST)> held(hImageList, &ImageList_Destroy);
    OwnerMap()[hImageList] = this;
    held.release();
    if (hImageList != m_hImageList) {
        DeleteImageList();
        m_hImageList = hImageList;
    }
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST hImageList = m_hImageList;
    if (hImageList != nullptr)
        OwnerMap().erase(hImageList);
    m_hImageList = nullptr;
    return hImageList;
}

BOOL CImageList::DeleteImageList()
{
    HIMAGELIST hImageList = Detach();
    return hImageList != nullptr && ImageList_Destroy(hImageList);
}
