// afx/Wnd.cpp: the handle maps, subclassing and the routing of messages through the message map.
#include "afx/Wnd.h"
#include "afx/WinApp.h"
#include "base/GrowingRead.h"
#include <map>
#include <memory>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

std::map<HWND, CWnd*>& PermanentMap()
{
    static std::map<HWND, CWnd*> s_map;
    return s_map;
}

std::map<HWND, std::unique_ptr<CWnd>>& TemporaryMap()
{
    static std::map<HWND, std::unique_ptr<CWnd>> s_map;
    return s_map;
}

thread_local MSG s_currentMsg = {};

}  // namespace

CWnd::~CWnd()
{
    if (m_pfnSuper != nullptr)
        UnsubclassWindow();
    else if (m_hWnd != nullptr)
        Detach();
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    std::unique_ptr<CWnd>& pTemp = TemporaryMap()[hWnd];
    if (!pTemp) {
        pTemp.reset(new CWnd);
        pTemp->m_hWnd = hWnd;
    }
    return pTemp.get();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    auto found = PermanentMap().find(hWnd);
    return found != PermanentMap().end() ? found->second : nullptr;
}

void CWnd::DeleteTempMap()
{
    // Each temporary's m_hWnd is cleared first so its destructor leaves the permanent map alone.
    for (auto& temp : TemporaryMap())
        temp.second->m_hWnd = nullptr;
    TemporaryMap().clear();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr)
        return FALSE;
    PermanentMap()[hWndNew] = this;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr) {
        auto found = PermanentMap().find(hWnd);
        if (found != PermanentMap().end() && found->second == this)
            PermanentMap().erase(found);
    }
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, int(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

// Only the procedure SubclassWindow replaced is put back; a window subclassed again by
// someone else after us would lose that later procedure, which nothing here does.
HWND CWnd::UnsubclassWindow()
{
    if (m_pfnSuper != nullptr && m_hWnd != nullptr)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// GetWindowTextLengthA may count more bytes than the text has, never fewer, and the text may
// grow before it is read. A cut text ends within two bytes of the buffer's end (its
// terminator, and a double-byte character dropped whole), so it is read again with more room.
void CWnd::GetWindowText(std::string& rString) const
{
    rString = GrowingRead(size_t(GetWindowTextLength()) + 3, 2, [this](char* buffer, size_t size) {
        return size_t(::GetWindowTextA(m_hWnd, buffer, int(size)));
    });
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd != nullptr && ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::Default()
{
    const MSG& msg = GetCurrentMessage();
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnCaptureChanged(CWnd*)
{
    Default();
}

void CWnd::OnDestroy()
{
    Default();
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT nCode = 0;
    UINT nID = 0;
    if (message == WM_COMMAND) {
        nCode = HIWORD(wParam);
        nID = LOWORD(wParam);
    } else if (message == WM_NOTIFY) {
        const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        nCode = pNMHDR->code;
        nID = UINT(pNMHDR->idFrom);
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(message, nCode, nID);
    if (pEntry == nullptr)
        return FALSE;

    CCmdTarget* pTarget = this;
    switch (pEntry->nSig) {
    case AfxSig_vv:
        (pTarget->*pEntry->pfn.pfn)();
        *pResult = 0;
        break;
    case AfxSig_vNMHDRpl: {
        LRESULT result = 0;
        (pTarget->*pEntry->pfn.pfnNotify)(reinterpret_cast<NMHDR*>(lParam), &result);
        *pResult = result;
        break;
    }
    case AfxSig_vwp: {
        // The coordinates are signed: left of or above the client area while the mouse is captured.
        CPoint point(short(LOWORD(lParam)), short(HIWORD(lParam)));
        (pTarget->*pEntry->pfn.pfnMouse)(UINT(wParam), point);
        *pResult = 0;
        break;
    }
    case AfxSig_vwww:
        (pTarget->*pEntry->pfn.pfnKey)(UINT(wParam), LOWORD(lParam), HIWORD(lParam));
        *pResult = 0;
        break;
    case AfxSig_vW:
        (pTarget->*pEntry->pfn.pfnWnd)(FromHandle(reinterpret_cast<HWND>(lParam)));
        *pResult = 0;
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

CWnd::CurrentMessage::CurrentMessage(const MSG& msg) : m_prevMsg(s_currentMsg)
{
    s_currentMsg = msg;
}

CWnd::CurrentMessage::~CurrentMessage()
{
    s_currentMsg = m_prevMsg;
}

const MSG& CWnd::GetCurrentMessage()
{
    return s_currentMsg;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    LRESULT result;
    MSG msg{hWnd, message, wParam, lParam, 0, {0, 0}};
    // The system called us: an exception must end here, not unwind through its frames.
    try {
        CWnd::CurrentMessage current(msg);
        result = pWnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        result = AfxProcessWndProcException(msg);
    }
    // The window is gone: its own procedure has seen the last message, so the wrapper lets go.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        pWnd->m_pfnSuper = nullptr;
        pWnd->Detach();
    }
    return result;
}
