/*
 * Restores and saves a tab page's controls under a key name, and lays the controls out as the page
 * is resized. OnRecordOrgRect has to store the starting client size first; from then on OnSize
 * passes the total change from that size to ChangeControlPos, which places the controls and then
 * may call updatePreview.
 */
#include <kitbase/ui/KvUiCmdTabChildDialog.h>

#include <kitbase/ui/LayoutPlacement.h>
#include <kitbase/ui/RememberedControls.h>

IMPLEMENT_DYNCREATE(CKvUiCmdTabChildDialog, CKvUiTabChildDialog)

BEGIN_MESSAGE_MAP(CKvUiCmdTabChildDialog, CKvUiTabChildDialog)
  ON_WM_SIZE()
  ON_MESSAGE(kKvRecordOrgRectMessage, &CKvUiCmdTabChildDialog::OnRecordOrgRect)
END_MESSAGE_MAP()

CKvUiCmdTabChildDialog::CKvUiCmdTabChildDialog(CWnd* parent, HINSTANCE resources)
    : CKvUiTabChildDialog(parent, resources), KvTabControlLayouts(*this, KvLayoutRect::kRecordAgain) {}

CKvUiCmdTabChildDialog::~CKvUiCmdTabChildDialog() = default;

void CKvUiCmdTabChildDialog::setRegKey(const wchar_t* name) { m_regKeyName = name ? name : L""; }

void CKvUiCmdTabChildDialog::setControlid(int controlId, int flags) { m_controlFlags[controlId] = flags; }

int CKvUiCmdTabChildDialog::LoadControlStatus() {
  return kvLoadDialogControls(m_regKeyName.c_str(), m_hWnd, m_controlFlags);
}

int CKvUiCmdTabChildDialog::SaveControlStatus() {
  return kvSaveDialogControls(m_regKeyName.c_str(), m_hWnd, m_controlFlags, KvComboTextAtSave::kSkip);
}

void CKvUiCmdTabChildDialog::updatePreview(int) {}

long CKvUiCmdTabChildDialog::OnRecordOrgRect(UINT, long) {
  GetClientRect(&m_orgClientRect);
  return 0;
}

void CKvUiCmdTabChildDialog::OnSize(UINT type, int cx, int cy) {
  CKvUiTabChildDialog::OnSize(type, cx, cy);
  if (cx == m_lastWidth && cy == m_lastHeight) return;
  // Until the main dialog first fits the pages, there is no size to follow from.
  if (CRect(m_orgClientRect).IsRectNull()) return;
  // Stored after the check above, so a size that arrives before the recording does not count as
  // handled.
  m_lastWidth = cx;
  m_lastHeight = cy;
  ChangeControlPos(cx - (m_orgClientRect.right - m_orgClientRect.left),
                   cy - (m_orgClientRect.bottom - m_orgClientRect.top));
}

void CKvUiCmdTabChildDialog::ChangeControlPos(int dx, int dy) {
  if (m_layouts.empty()) {
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return;
  }
  kvApplyLayouts(m_hWnd, m_layouts, dx, dy);
  const CPxUiTab* tab = GetTab();
  // IsWindowVisible is false while a parent window is hidden, so the active tab's page is also
  // recognised by its index and gets its preview updated.
  const bool current = tab && tab->m_hWnd && GetTabIndex() == tab->GetActiveTab();
  if (IsWindowVisible() || current) updatePreview(0);
}
