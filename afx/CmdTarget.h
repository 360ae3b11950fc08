// afx/CmdTarget.h: CCmdTarget and the message map, the table that routes a window's
// messages to member functions of its wrapper.
#pragma once
#include "afx/Object.h"     // first: it brings <windows.h>
#include "afx/Point.h"
#include <commctrl.h>

class CCmdTarget;
class CWnd;

// A handler of the kind AfxSig_vv, the one the dialog's command entries use.
typedef void (CCmdTarget::*AFX_PMSG)();

enum AfxSig : UINT
{
    AfxSig_end = 0,     // ends a table
    AfxSig_vv,          // void ()                                   WM_COMMAND
    AfxSig_vNMHDRpl,    // void (NMHDR* pNMHDR, LRESULT* pResult)    WM_NOTIFY
    AfxSig_vwp,         // void (UINT nFlags, CPoint point)          mouse messages
    AfxSig_vwww,        // void (UINT nChar, UINT nRepCnt, UINT nFlags)  key messages
    AfxSig_vW,          // void (CWnd* pWnd)                         WM_CAPTURECHANGED
};

// The handler of one entry, as a member of CCmdTarget: the member its entry's AfxSig names
// is the one set, and the one the dispatch reads.
union AfxMessageHandler
{
    AfxMessageHandler() : pfn(nullptr) {}
    AfxMessageHandler(void (CCmdTarget::*p)()) : pfn(p) {}
    AfxMessageHandler(void (CCmdTarget::*p)(NMHDR*, LRESULT*)) : pfnNotify(p) {}
    AfxMessageHandler(void (CCmdTarget::*p)(UINT, CPoint)) : pfnMouse(p) {}
    AfxMessageHandler(void (CCmdTarget::*p)(UINT, UINT, UINT)) : pfnKey(p) {}
    AfxMessageHandler(void (CCmdTarget::*p)(CWnd*)) : pfnWnd(p) {}

    AFX_PMSG pfn;
    void (CCmdTarget::*pfnNotify)(NMHDR*, LRESULT*);
    void (CCmdTarget::*pfnMouse)(UINT, CPoint);
    void (CCmdTarget::*pfnKey)(UINT, UINT, UINT);
    void (CCmdTarget::*pfnWnd)(CWnd*);
};

// An entry matches a message whose code is nMessage, whose notification code is nCode and
// whose control id lies in nID..nLastID. For messages that carry neither, both are 0.
struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    AfxSig nSig;
    AfxMessageHandler pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();   // nullptr ends the chain (CCmdTarget's map)
    const AFX_MSGMAP_ENTRY* lpEntries;      // ends with an AfxSig_end entry
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry for the message in this class's map, then in its bases' maps in turn;
    // nullptr when none matches. A derived class's entry so hides its base's.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
};

// A handler as the table holds it. T is the class whose map is being built, so a handler must
// be a member of it or of a base, with the signature the macro names: anything else does not
// compile.
template <class T>
AfxMessageHandler AfxCommandHandler(void (T::*pfn)())
{
    return static_cast<void (CCmdTarget::*)()>(pfn);
}

template <class T>
AfxMessageHandler AfxNotifyHandler(void (T::*pfn)(NMHDR*, LRESULT*))
{
    return static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn);
}

template <class T>
AfxMessageHandler AfxMouseHandler(void (T::*pfn)(UINT, CPoint))
{
    return static_cast<void (CCmdTarget::*)(UINT, CPoint)>(pfn);
}

template <class T>
AfxMessageHandler AfxKeyHandler(void (T::*pfn)(UINT, UINT, UINT))
{
    return static_cast<void (CCmdTarget::*)(UINT, UINT, UINT)>(pfn);
}

template <class T>
AfxMessageHandler AfxWndHandler(void (T::*pfn)(CWnd*))
{
    return static_cast<void (CCmdTarget::*)(CWnd*)>(pfn);
}

// In the class declaration. Leaves the access at protected.
#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

// In one .cpp file: BEGIN_MESSAGE_MAP, the entries, END_MESSAGE_MAP. The table is built on
// first use; the map of baseClass is searched after this one.
#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        [[maybe_unused]] typedef theClass ThisClass;  /* unused by an empty map */ \
        typedef baseClass TheBaseClass; \
        static const AFX_MSGMAP_ENTRY s_messageEntries[] = {

#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, AfxSig_end, AfxMessageHandler()} \
        }; \
        static const AFX_MSGMAP s_messageMap = {&TheBaseClass::GetThisMessageMap, s_messageEntries}; \
        return &s_messageMap; \
    }

// void memberFxn(): a button's BN_CLICKED, also what the dialog manager sends for Enter (IDOK),
// Esc and the close box (IDCANCEL).
#define ON_BN_CLICKED(id, memberFxn) \
    {WM_COMMAND, BN_CLICKED, UINT(id), UINT(id), AfxSig_vv, AfxCommandHandler<ThisClass>(memberFxn)},

// void memberFxn(NMHDR* pNMHDR, LRESULT* pResult): a control's WM_NOTIFY by code and idFrom.
// *pResult starts at 0 and becomes the message's result.
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, UINT(wNotifyCode), UINT(id), UINT(id), AfxSig_vNMHDRpl, AfxNotifyHandler<ThisClass>(memberFxn)},

// void OnMouseMove(UINT nFlags, CPoint point), point in client coordinates.
#define ON_WM_MOUSEMOVE() \
    {WM_MOUSEMOVE, 0, 0, 0, AfxSig_vwp, AfxMouseHandler<ThisClass>(&ThisClass::OnMouseMove)},

// void OnLButtonUp(UINT nFlags, CPoint point), point in client coordinates.
#define ON_WM_LBUTTONUP() \
    {WM_LBUTTONUP, 0, 0, 0, AfxSig_vwp, AfxMouseHandler<ThisClass>(&ThisClass::OnLButtonUp)},

// void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags): nChar the virtual-key code,
// nRepCnt and nFlags the low and high words of lParam.
#define ON_WM_KEYDOWN() \
    {WM_KEYDOWN, 0, 0, 0, AfxSig_vwww, AfxKeyHandler<ThisClass>(&ThisClass::OnKeyDown)},

// void OnCaptureChanged(CWnd* pWnd): this window lost the mouse capture to pWnd (as
// CWnd::FromHandle gives it; nullptr when nobody took it).
#define ON_WM_CAPTURECHANGED() \
    {WM_CAPTURECHANGED, 0, 0, 0, AfxSig_vW, AfxWndHandler<ThisClass>(&ThisClass::OnCaptureChanged)},

// void OnDestroy(): the window is being destroyed; its children still exist.
#define ON_WM_DESTROY() \
    {WM_DESTROY, 0, 0, 0, AfxSig_vv, AfxCommandHandler<ThisClass>(&ThisClass::OnDestroy)},
