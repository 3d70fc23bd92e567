#pragma once
// Placing a dialog's laid-out controls: their rectangles in the dialog, the
// tabbed dialogs' registration of moves and stretches, and one deferred
// batch per size change.
#include <kitbase/ui/ControlLayout.h>

#include <mfc/WinUser.h>

#include <map>

// The control's window rectangle in the dialog's client coordinates.
RECT kvControlRectInDialog(HWND dialog, HWND control);

// Places every laid-out control that still exists, in one deferred batch.
void kvApplyLayouts(HWND dialog, const std::map<int, ControlLayout>& layouts, int dx, int dy);
void kvApplyLayouts(HWND dialog, const std::map<int, TabControlLayout>& layouts, int dx, int dy);

// Whether registering a control again records its rectangle anew.
enum class KvLayoutRect { kKeepFirst, kRecordAgain };

// The tabbed dialogs' registration of a move or stretch: the rule bits of
// one kind (kKvLayoutMoveX and/or kKvLayoutMoveY, or kKvLayoutStretchX
// and/or kKvLayoutStretchY) with their percentages, added to the control's
// record (made with the control's rectangle when missing). 0 when the
// dialog has no such control, else 1.
int kvSetPercentLayout(std::map<int, TabControlLayout>& layouts, HWND dialog, int controlId, int rules, int percentX,
                       int percentY, KvLayoutRect rectOnUpdate);
