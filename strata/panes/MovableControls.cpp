/*
 * Shifts a dialog's controls sideways by turning each one's screen rectangle into the dialog's
 * client coordinates, as MoveWindow needs for children.
 */
#include "MovableControls.h"

void shiftDialogControls(CWnd& dialog, const CDWordArray& ids, int dx) {
  for (INT_PTR index = 0; index < ids.GetSize(); ++index) {
    CWnd* control = dialog.GetDlgItem(static_cast<int>(ids[index]));
    if (!control) continue;
    CRect rect;
    control->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    rect.OffsetRect(dx, 0);
    control->MoveWindow(&rect);
  }
}
