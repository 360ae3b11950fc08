// afx/CmdTarget.cpp: the root of every message map and the search along the chain.
#include "afx/CmdTarget.h"

// Lookup starts at the table of the object's own class and climbs through base tables to the empty
// one defined here, which ends the chain.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The search tests nSig before comparing, so this lone end entry never matches, not even
    // message 0.
    static const AFX_MSGMAP_ENTRY s_messageEntries[] = {{0, 0, 0, 0, AfxSig_end, AfxMessageHandler()}};
    static const AFX_MSGMAP s_messageMap = {nullptr, s_messageEntries};
    return &s_messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    // GetMessageMap is virtual, so the walk begins at the most derived map.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->nSig != AfxSig_end; ++pEntry) {
            if (pEntry->nMessage == nMessage && pEntry->nCode == nCode
                && pEntry->nID <= nID && nID <= pEntry->nLastID)
                return pEntry;
        }
    }
    return nullptr;
}
