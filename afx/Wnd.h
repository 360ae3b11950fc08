// afx/Wnd.h: CWnd, the wrapper of one window handle, and the maps from handles to wrappers.
#pragma once
#include <windows.h>    // first: <commctrl.h> and every other afx header need it
#include "afx/CmdTarget.h"
#include "afx/ModuleState.h"
#include "afx/Point.h"
#include <string>

// A CWnd never owns its window: destroying the object leaves the window alone (it is
// unsubclassed or detached first), and destroying the window detaches the object.
//
// Handles reach wrappers in two ways:
// - permanent: Attach or SubclassWindow binds this object to the handle; FromHandle returns
//   this object for that handle until Detach, UnsubclassWindow or the window's destruction.
// - temporary: FromHandle on a handle nobody bound makes a plain CWnd for it. The framework
//   owns and deletes it the next time a modal loop of this thread goes idle (no message
//   queued): use it at once, never keep the pointer across a modal loop.
// Both maps belong to the thread that runs the user interface; no other thread may use them.
//
// Messages of a subclassed window go to WindowProc, which looks up the message map
// (OnWndMsg) and gives what it does not handle to DefWindowProc: the window's own
// procedure from before the subclassing.
class CWnd : public CCmdTarget
{
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The permanent wrapper of hWnd, else a temporary one (see above); nullptr for nullptr.
    static CWnd* FromHandle(HWND hWnd);
    // The permanent wrapper of hWnd, or nullptr.
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Temporary wrappers are deleted here; the modal loop calls it when it goes idle.
    static void DeleteTempMap();

    // FALSE if hWndNew is null, already has a permanent wrapper, or this object has a window.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Attach, then route the window's messages through WindowProc.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Gives the window its own procedure back and detaches; returns the handle.
    HWND UnsubclassWindow();

    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* SetParent(CWnd* pWndNewParent)
        { return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr)); }

    // The texts are bytes of the system code page (Shift_JIS), never converted here.
    int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const
        { return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount); }
    // The whole text, however long.
    void GetWindowText(std::string& rString) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    void SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }

    // x, y are in the parent's client coordinates (the screen's for a top-level window).
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE)
        { ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint); }
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE)
        { MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint); }
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

    // Both return the window that had the focus before / has it now, as FromHandle does.
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    // The window that held the capture before, as FromHandle does.
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    // The window of this thread that holds the capture, as FromHandle does; nullptr for none.
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    // Its coordinates are the screen's.
    static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
    static CWnd* WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }

    // This window owns the box. lpszCaption nullptr: the system's default caption.
    int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK)
        { return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType); }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
        { return ::SendMessageA(m_hWnd, message, wParam, lParam); }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
        { return ::PostMessageA(m_hWnd, message, wParam, lParam); }

    // FALSE stops repainting until TRUE; the window is not repainted by itself afterwards.
    void SetRedraw(BOOL bRedraw = TRUE) { SendMessage(WM_SETREDRAW, WPARAM(bRedraw)); }
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    virtual BOOL DestroyWindow();

    // Called by the modal loop with every queued message before it is dispatched:
    // non-zero means handled (the message is not dispatched). This one handles nothing.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default processing of the message WindowProc is handling now.
    LRESULT Default();

    // What a message map entry names when the window does nothing of its own but Default().
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnCaptureChanged(CWnd* pWnd);
    void OnDestroy();

protected:
    // Calls the message map's handler of the message: TRUE with *pResult set if there is one.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Processing of a message no handler took: the window's procedure from before the
    // subclassing, or DefWindowProcA for a window that was only attached.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Every message WindowProc and Default() see passes through here (per thread, nested).
    struct CurrentMessage
    {
        explicit CurrentMessage(const MSG& msg);
        ~CurrentMessage();
        MSG m_prevMsg;
    };
    static const MSG& GetCurrentMessage();

    WNDPROC m_pfnSuper = nullptr;   // the procedure from before SubclassWindow

private:
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};

// The window procedure of every subclassed window.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
