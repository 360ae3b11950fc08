// afx/Dialog.cpp: the modal dialog: creation from the template, the dialog procedure and
// the modal loop.
#include "afx/Dialog.h"
#include "afx/WinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_BN_CLICKED(IDOK, &CDialog::OnOK)
    ON_BN_CLICKED(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd == nullptr)
        rControl.SubclassDlgItem(UINT(nIDC), pDX->m_pDlgWnd);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_hWndParent(pParentWnd ? pParentWnd->m_hWnd : nullptr)
{
}

INT_PTR CDialog::DoModal()
{
    LPCSTR lpszName = MAKEINTRESOURCEA(m_nIDTemplate);
    HINSTANCE hInst = AfxFindResourceHandle(lpszName, RT_DIALOG);
    HRSRC hResource = hInst ? ::FindResourceA(hInst, lpszName, RT_DIALOG) : nullptr;
    HGLOBAL hTemplate = hResource ? ::LoadResource(hInst, hResource) : nullptr;
    auto lpTemplate = static_cast<LPCDLGTEMPLATEA>(hTemplate ? ::LockResource(hTemplate) : nullptr);
    if (lpTemplate == nullptr)
        return -1;

    HWND hWndOwner = m_hWndParent;
    m_nModalResult = -1;
    m_bEndModal = FALSE;
    // A disabled owner stays disabled afterwards: it is enabled again only if this disabled it.
    BOOL bOwnerDisabled = FALSE;
    if (hWndOwner != nullptr && ::IsWindowEnabled(hWndOwner)) {
        ::EnableWindow(hWndOwner, FALSE);
        bOwnerDisabled = TRUE;
    }

    HWND hWnd = ::CreateDialogIndirectParamA(hInst, lpTemplate, hWndOwner, &AfxDlgProc,
                                             reinterpret_cast<LPARAM>(this));
    if (hWnd != nullptr) {
        if (!m_bEndModal)
            ::ShowWindow(hWnd, SW_SHOWNORMAL);
        while (!m_bEndModal) {
            MSG msg;
            if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
                CWnd::DeleteTempMap();
            BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
            if (got == -1)
                break;
            if (got == 0) {
                ::PostQuitMessage(int(msg.wParam));
                break;
            }
            // The window procedures catch their own; what the loop runs itself is caught
            // here, so the clean-up below always runs.
            BOOL translated;
            try {
                translated = PreTranslateMessage(&msg);
            } catch (...) {
                AfxProcessWndProcException(msg);
                translated = TRUE;
            }
            if (!translated) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
    }

    // The owner is enabled and activated while the dialog still exists: once the dialog is
    // destroyed the system would activate some other window, not necessarily the owner.
    if (bOwnerDisabled)
        ::EnableWindow(hWndOwner, TRUE);
    if (hWnd != nullptr) {
        if (hWndOwner != nullptr && ::GetActiveWindow() == hWnd)
            ::SetActiveWindow(hWndOwner);
        // Destroying the dialog destroys its controls, which detaches their wrappers.
        ::DestroyWindow(hWnd);
    }
    Detach();
    return m_nModalResult;
}

// The loop ends when the message being handled returns; the null message wakes it should
// it be waiting (EndDialog called from a message that some other loop dispatched).
void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEndModal = TRUE;
    if (m_hWnd != nullptr)
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

// The exchange cannot fail: DDX_Control is the only one there is.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_INITDIALOG) {
        *pResult = OnInitDialog();
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

LRESULT CDialog::DefWindowProc(UINT, WPARAM, LPARAM)
{
    m_bDefaultProcessing = TRUE;
    return 0;
}

// Messages before WM_INITDIALOG (WM_SETFONT) have no object yet and get default processing.
// WM_INITDIALOG's result is the focus decision itself; for every other message a handler's
// result goes to DWLP_MSGRESULT, which the dialog manager returns to the sender.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        CDialog* pDlg = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrA(hWnd, DWLP_USER, lParam);
        pDlg->Attach(hWnd);
    }
    CDialog* pDlg = reinterpret_cast<CDialog*>(::GetWindowLongPtrA(hWnd, DWLP_USER));
    if (pDlg == nullptr || pDlg->m_hWnd != hWnd)
        return FALSE;

    BOOL bPrevDefault = pDlg->m_bDefaultProcessing;
    pDlg->m_bDefaultProcessing = FALSE;
    LRESULT result;
    MSG msg{hWnd, message, wParam, lParam, 0, {0, 0}};
    // The dialog manager called us: an exception must end here, not unwind through its
    // frames into the host. The message then gets the dialog manager's default processing.
    try {
        CWnd::CurrentMessage current(msg);
        result = pDlg->WindowProc(message, wParam, lParam);
    } catch (...) {
        result = AfxProcessWndProcException(msg);
        pDlg->m_bDefaultProcessing = TRUE;
    }
    BOOL bDefault = pDlg->m_bDefaultProcessing;
    pDlg->m_bDefaultProcessing = bPrevDefault;

    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(hWnd, DWLP_USER, 0);
        pDlg->Detach();
    }
    if (bDefault)
        return FALSE;
    if (message == WM_INITDIALOG)
        return INT_PTR(result);
    ::SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}
