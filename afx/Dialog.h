// afx/Dialog.h: CDialog, a modal dialog from a template resource with its own modal loop,
// and DDX_Control, which binds a control of the dialog to a wrapper member.
#pragma once
#include "afx/Wnd.h"    // first: it brings <windows.h>

class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;    // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;
};

// Subclasses control nIDC of the dialog through rControl, unless rControl is bound already
// (a second UpdateData leaves it as it is).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// The dialog procedure routes every message through WindowProc and the message map. A
// message that no handler takes, and a handler's Default(), mean default processing by the
// dialog manager. Handlers' results become the dialog's DWLP_MSGRESULT (for WM_NOTIFY, the
// *pResult a handler leaves).
class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    // The template is looked up when DoModal runs, in the module state then current.
    // pParentWnd's window owns the dialog. Only its handle is kept, taken here, so the wrapper
    // may be a temporary one (CWnd::FromHandle), which a modal loop's idle time deletes.
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Creates the dialog, disables the owner and runs the modal loop until EndDialog.
    // Returns the value given to EndDialog; -1 if the template is not found in the current
    // module state, the dialog cannot be created, or WM_QUIT ended the loop (it is posted
    // again for the loop outside). The dialog is shown only after OnInitDialog has returned
    // and only if EndDialog was not called by then.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    // Runs UpdateData(FALSE), so DoDataExchange binds the controls. TRUE lets the dialog
    // manager give the focus to the first tab stop.
    virtual BOOL OnInitDialog();
    // IDOK: UpdateData(TRUE), then EndDialog(IDOK).
    virtual void OnOK();
    // IDCANCEL (Cancel, Esc, the close box): EndDialog(IDCANCEL).
    virtual void OnCancel();

    // Key messages for the dialog or any window inside it go to the standard dialog keyboard
    // interface (IsDialogMessageA: Tab, mnemonics, Enter, Esc, arrows); non-zero if it took
    // them. Every other message is left to the loop.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Marks the message for the dialog manager's default processing.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDTemplate;
    HWND m_hWndParent;

    DECLARE_MESSAGE_MAP()

private:
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);

    int m_nModalResult = -1;
    BOOL m_bEndModal = FALSE;           // EndDialog was called; the loop ends
    BOOL m_bDefaultProcessing = FALSE;  // the message being handled wants default processing
};

// The dialog procedure of every CDialog: WM_INITDIALOG's lParam is the object.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
