#include <host/ui/PxUiDialog.h>

#include <host/ui/MainFrame.h>

#include <mfc/ExtensionModule.h>

namespace {
// Posted at the end of OnInitDialog; its handler runs OnInitDialogFinish.
const UINT kFinishInit = WM_USER + 0x7E1;
}  // namespace

IMPLEMENT_DYNAMIC(CPxUiBaseDialog, CDialog)
IMPLEMENT_DYNAMIC(CPxUiDialog, CPxUiBaseDialog)
IMPLEMENT_DYNAMIC(CKvUiDialog, CPxUiDialog)

BEGIN_MESSAGE_MAP(CPxUiBaseDialog, CDialog)
    ON_MESSAGE(kFinishInit, &CPxUiBaseDialog::OnFinishInit)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPxUiDialog, CPxUiBaseDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKvUiDialog, CPxUiDialog)
END_MESSAGE_MAP()

CPxUiBaseDialog::CPxUiBaseDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CDialog(templateId, parent)
{
    m_hResourceModule = resources;
}

INT_PTR CPxUiBaseDialog::DoModal()
{
    m_initFinished = false;
    return CDialog::DoModal();
}

BOOL CPxUiBaseDialog::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    PostMessage(kFinishInit);
    return result;
}

LRESULT CPxUiBaseDialog::OnFinishInit(WPARAM, LPARAM)
{
    OnInitDialogFinish();
    return 0;
}

void CPxUiBaseDialog::OnInitDialogFinish()
{
    m_initFinished = true;
}

BOOL CPxUiBaseDialog::PreTranslateMessage(MSG* msg)
{
    return CDialog::PreTranslateMessage(msg);
}

void CPxUiBaseDialog::BeginEditorCommand()
{
    m_inEditorCommand = true;
    CWnd* main = kvedGetZarnFrame();
    ShowWindow(SW_HIDE);
    if (main && main->m_hWnd) {
        main->EnableWindow(TRUE);
        main->SetFocus();
    }
}

void CPxUiBaseDialog::CompleteEditorCommand(BOOL restoreDialogs)
{
    m_inEditorCommand = false;
    if (!restoreDialogs)
        return;
    CWnd* main = kvedGetZarnFrame();
    if (IsModal() && main && main->m_hWnd)
        main->EnableWindow(FALSE);
    ShowWindow(SW_SHOW);
    SetFocus();
}

void CPxUiBaseDialog::CancelEditorCommand()
{
    CompleteEditorCommand(TRUE);
}

CPxUiDialog::CPxUiDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CPxUiBaseDialog(templateId, parent, resources)
{
}

void CPxUiDialog::OnSize(UINT type, int cx, int cy)
{
    CPxUiBaseDialog::OnSize(type, cx, cy);
}

CKvUiDialog::CKvUiDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CPxUiDialog(templateId, parent, resources)
{
}
