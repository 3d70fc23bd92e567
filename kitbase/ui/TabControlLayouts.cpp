/*
 * Keeps one layout record per control id and turns each move or stretch call into rule bits and
 * percentages. The public calls differ only in those bits and in which axis gets a percentage; the
 * other axis gets 0. They meet in setPercentLayout, which leaves the change to m_layouts to
 * kvSetPercentLayout.
 */
#include <kitbase/ui/TabControlLayouts.h>

void KvTabControlLayouts::setControlLayout(int controlId, int flags) {
  const HWND dialog = m_dialog.GetSafeHwnd();
  const HWND control = ::GetDlgItem(dialog, controlId);
  // An id already in the map keeps its rectangle and flags, so a second call with other flags
  // changes nothing. The control is tested before m_layouts[controlId], which would otherwise
  // insert an empty record for a missing one.
  if (!control || m_layouts.count(controlId)) return;
  TabControlLayout& layout = m_layouts[controlId];
  layout.controlId = controlId;
  layout.rect = kvControlRectInDialog(dialog, control);
  layout.flags = flags;
}

int KvTabControlLayouts::setPercentLayout(UINT controlId, int rules, long percentX, long percentY) {
  return kvSetPercentLayout(m_layouts, m_dialog.GetSafeHwnd(), static_cast<int>(controlId), rules,
                            static_cast<int>(percentX), static_cast<int>(percentY), m_rectOnUpdate);
}

int KvTabControlLayouts::MoveControlX(UINT controlId, long percent) {
  return setPercentLayout(controlId, kKvLayoutMoveX, percent, 0);
}

int KvTabControlLayouts::MoveControlY(UINT controlId, long percent) {
  return setPercentLayout(controlId, kKvLayoutMoveY, 0, percent);
}

int KvTabControlLayouts::MoveControlXY(UINT controlId, long percentX, long percentY) {
  return setPercentLayout(controlId, kKvLayoutMoveX | kKvLayoutMoveY, percentX, percentY);
}

int KvTabControlLayouts::StretchControlX(UINT controlId, long percent) {
  return setPercentLayout(controlId, kKvLayoutStretchX, percent, 0);
}

int KvTabControlLayouts::StretchControlY(UINT controlId, long percent) {
  return setPercentLayout(controlId, kKvLayoutStretchY, 0, percent);
}

int KvTabControlLayouts::StretchControlXY(UINT controlId, long percentX, long percentY) {
  return setPercentLayout(controlId, kKvLayoutStretchX | kKvLayoutStretchY, percentX, percentY);
}
