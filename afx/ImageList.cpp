// afx/ImageList.cpp: ownership of an image list and the map from lists to their owners.
#include "afx/ImageList.h"
#include <map>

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
    if (hImageList != m_hImageList)
        DeleteImageList();
    m_hImageList = hImageList;
    OwnerMap()[hImageList] = this;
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
