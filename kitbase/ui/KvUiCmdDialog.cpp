/*
 * Stores and restores chosen controls through one registry key held open in m_registry, and moves
 * or stretches chosen controls as the dialog changes size. Loading and saving walk m_controlFlags
 * against that key, so the key and the ids have to be set first. The layout works from a snapshot:
 * setDialogLayout records the client size, setControlLayout each control's rectangle, and OnSize
 * hands the difference from the snapshot to kvApplyLayouts. Size and rectangles must be recorded
 * while the dialog has the same size, or the controls land displaced.
 */
#include <kitbase/ui/KvUiCmdDialog.h>

#include <kitbase/ui/LayoutPlacement.h>
#include <kitbase/ui/RememberedControls.h>

IMPLEMENT_DYNCREATE(CKvUiCmdDialog, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvUiCmdDialog, CKvUiDialog)
  ON_WM_SIZE()
  ON_WM_SIZING()
END_MESSAGE_MAP()

CKvUiCmdDialog::CKvUiCmdDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CKvUiDialog(templateId, parent, resources) {}

CKvUiCmdDialog::~CKvUiCmdDialog() {
  clearLayouts();
  m_registry.close();
}

int CKvUiCmdDialog::setRegKey(const wchar_t* name) {
  m_regKeyName = name ? name : L"";
  m_registry.close();
  return kvOpenDialogSettingsKey(name, m_registry) == ERROR_SUCCESS ? 1 : 0;
}

// emplace leaves an existing entry alone, unlike the assignment in the tabbed dialogs: after (5,
// 1) and (5, 2), id 5 still has flags 1.
void CKvUiCmdDialog::setControlid(int controlId, int flags) { m_controlFlags.emplace(controlId, flags); }

int CKvUiCmdDialog::LoadControlStatus() {
  if (!m_registry.isOpen()) return 1;
  for (const auto& [controlId, flags] : m_controlFlags) loadControlStatus(m_registry, controlId, flags);
  return 1;
}

int CKvUiCmdDialog::SaveControlStatus() {
  if (!m_registry.isOpen()) return 1;
  for (const auto& [controlId, flags] : m_controlFlags) saveControlStatus(m_registry, controlId, flags);
  return 1;
}

int CKvUiCmdDialog::loadControlStatus(CKvEdRegistry& key, int controlId, int flags) {
  if (HWND control = ::GetDlgItem(m_hWnd, controlId)) kvLoadControlState(key, control, controlId, flags);
  return 1;
}

int CKvUiCmdDialog::saveControlStatus(CKvEdRegistry& key, int controlId, int flags) {
  if (HWND control = ::GetDlgItem(m_hWnd, controlId))
    kvSaveControlState(key, control, controlId, flags, KvComboTextAtSave::kWrite);
  return 1;
}

int CKvUiCmdDialog::getChangeFlag(int& flags) { return kvLayoutFractionCode(flags); }

void CKvUiCmdDialog::setDialogLayout(int flags) {
  m_dialogLayoutFlags = flags;
  GetClientRect(&m_orgClientRect);
  m_lastWidth = m_orgClientRect.right - m_orgClientRect.left;
  m_lastHeight = m_orgClientRect.bottom - m_orgClientRect.top;
}

void CKvUiCmdDialog::setControlLayout(int controlId, int flags) {
  const HWND control = ::GetDlgItem(m_hWnd, controlId);
  if (!control) return;
  // The rectangle is taken just when the record is made. Taken again after a resize, it would pair
  // a moved position with the original client size and count the move twice.
  auto [found, made] = m_layouts.try_emplace(controlId);
  ControlLayout& layout = found->second;
  if (made) {
    layout.controlId = controlId;
    layout.rect = kvControlRectInDialog(m_hWnd, control);
  }
  // One call carries one fraction, shared by all its rule bits. Different fractions for two rules
  // take two calls for the same control; the OR below adds them up.
  const int code = getChangeFlag(flags);
  const struct {
    int rule;
    int ControlLayout::*fraction;
  } rules[] = {{kKvLayoutMoveX, &ControlLayout::moveXFraction},
               {kKvLayoutMoveY, &ControlLayout::moveYFraction},
               {kKvLayoutStretchX, &ControlLayout::stretchXFraction},
               {kKvLayoutStretchY, &ControlLayout::stretchYFraction}};
  for (const auto& r : rules) {
    if (!(flags & r.rule)) continue;
    layout.flags |= r.rule;
    layout.*r.fraction = code;
  }
}

void CKvUiCmdDialog::clearLayouts() { m_layouts.clear(); }

void CKvUiCmdDialog::OnSize(UINT type, int cx, int cy) {
  CKvUiDialog::OnSize(type, cx, cy);
  if (cx == m_lastWidth && cy == m_lastHeight) return;
  m_lastWidth = cx;
  m_lastHeight = cy;
  // Against the size the layout began with, so rounding never adds up.
  const int dx = cx - (m_orgClientRect.right - m_orgClientRect.left);
  const int dy = cy - (m_orgClientRect.bottom - m_orgClientRect.top);
  // With a layout begun at 400 x 300 and a client area now 500 x 350, dx is 100 and dy is 50,
  // whatever sizes came between.
  kvApplyLayouts(m_hWnd, m_layouts, dx, dy);
}

void CKvUiCmdDialog::OnSizing(UINT side, LPRECT rect) {
  CRect current;
  GetWindowRect(&current);
  // Both edges of a held axis go back to the window's current ones, so dragging the left border
  // neither widens nor shifts the dialog.
  if (!(m_dialogLayoutFlags & kKvResizeWidth)) {
    rect->left = current.left;
    rect->right = current.right;
  }
  if (!(m_dialogLayoutFlags & kKvResizeHeight)) {
    rect->top = current.top;
    rect->bottom = current.bottom;
  }
  CKvUiDialog::OnSizing(side, rect);
}
