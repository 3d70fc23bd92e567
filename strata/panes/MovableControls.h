#pragma once
// The controls of a layer dialog that follow its splitter's bar: both the
// palette and the modal manager move them sideways as the bar moves.
#include <mfc/ArrayClasses.h>
#include <mfc/Wnd.h>

#pragma GCC visibility push(hidden)

// Moves the dialog's controls of these ids by dx; missing ones are passed over.
void shiftDialogControls(CWnd& dialog, const CDWordArray& ids, int dx);

#pragma GCC visibility pop
