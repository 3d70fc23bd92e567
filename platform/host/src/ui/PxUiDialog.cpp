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

void CPxUiDialog::addRule(UINT id, int stretch, int move)
{
    CWnd* control = GetDlgItem(id);
    if (!control)
        return;
    SizeRule rule{id, stretch, move, {}, {}};
    control->GetWindowRect(&rule.original);
    ScreenToClient(&rule.original);
    RECT client{};
    GetClientRect(&client);
    rule.base = SIZE{client.right - client.left, client.bottom - client.top};
    m_sizeRules.push_back(rule);
}

void CPxUiDialog::StretchWithDialogX(UINT id, int percent) { addRule(id, percent, 0); }

void CPxUiDialog::MoveWithDialogX(UINT id, int percent) { addRule(id, 0, percent); }

void CPxUiDialog::LockDialogHeight(bool lock)
{
    m_heightLocked = lock;
    RECT window{};
    GetWindowRect(&window);
    m_lockedHeight = window.bottom - window.top;
}

void CPxUiDialog::OnSize(UINT type, int cx, int cy)
{
    CPxUiBaseDialog::OnSize(type, cx, cy);
    if (m_inSize || !GetSafeHwnd())
        return;
    m_inSize = true;
    if (m_heightLocked) {
        RECT window{};
        GetWindowRect(&window);
        if (window.bottom - window.top != m_lockedHeight)
            SetWindowPos(nullptr, 0, 0, window.right - window.left, m_lockedHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (const SizeRule& rule : m_sizeRules) {
        CWnd* control = GetDlgItem(rule.id);
        if (!control)
            continue;
        const int grown = cx - rule.base.cx;
        RECT placed = rule.original;
        placed.left += grown * rule.move / 100;
        placed.right += grown * rule.move / 100 + grown * rule.stretch / 100;
        if (placed.right < placed.left)
            placed.right = placed.left;
        control->MoveWindow(&placed, FALSE);
    }
    m_inSize = false;
    if (!m_sizeRules.empty())
        Invalidate();
}

CKvUiDialog::CKvUiDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CPxUiDialog(templateId, parent, resources)
{
}
