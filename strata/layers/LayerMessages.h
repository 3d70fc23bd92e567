#pragma once
// strata's layer messages: message boxes (the host's, with the product
// title unless another caption is given, icon 0x30) and notices in strata's
// message dialog (a title, an emphasised heading, a plain detail line and
// one "&Close" button).
#include <mfc/CString.h>

class CWnd;

#pragma GCC visibility push(hidden)

// The message dialog, modal: no icon, Cancel hidden, the heading as its
// emphasised first line and the detail, unless empty, as a plain second.
void showLayerMessage(const CString& title, const CString& heading, const CString& detail);

void msgCannotRenameLayer();
void msgLayerNameInUse();
void msgLayerNameEmpty();
void msgLayerNameInvalid();
void msgLayerNameTooLong();
// Nothing when the window is null or has no window handle.
void msgLayerCannotBeCurrent(CWnd* window);
// The current-to-be layer is off: asks whether it stays off or is turned
// on; true when the user turns it on.
bool askTurnCurrentLayerOn(CWnd* parent);
// The current layer is about to go off: true when the user answers Yes,
// keeping it on.
bool askKeepCurrentLayerOn();
void msgCannotPlotDefpoints();
void msgCannotFreezeCurrentLayer();
void msgFilterNameEmpty();
void msgFilterNameInvalid();
void msgFilterNameTooLong();
void msgFilterNameExists(const wchar_t* name);
void msgLayersNotDeleted(int notDeleted, int selected);
void msgLayerNotDeleted();
void msgLayersBusy();
void msgInvalidTransparency();
// Unless "ShowLayerFilterNoMatch" is set: the warning that a new layer does
// not match the current filter, whose ticked check box sets it.
void noticeNewLayerOutsideFilter();

#pragma GCC visibility pop
