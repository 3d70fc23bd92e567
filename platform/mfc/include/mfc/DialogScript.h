#pragma once
// Who answers a modal dialog. CDialog::DoModal makes the dialog, runs its
// OnInitDialog, delivers what was posted, then hands the live dialog to a
// handler that acts as the user would (mfc/DialogDriver.h): set texts, click
// buttons, pick items, and end it. When the handler returns and the dialog is
// still up, it is closed as its close box would (WM_CLOSE, that is Cancel),
// and ended with IDCANCEL if it refuses. With no handler, script lines
// (mfc/ScriptLines.h) drive the dialog while one waits; with neither the
// dialog is closed that way at once, and the record says it went unanswered.
#include <functional>
#include <string>
#include <vector>

#include <mfc/WinUser.h>

class CDialog;

using ZarnModalHandler = std::function<void(CDialog& dialog)>;

// Answers the next modal dialog only; queued handlers go first, in order.
void zarnQueueModalHandler(ZarnModalHandler handler);
// Answers every modal dialog that no queued handler takes; an empty one removes it.
void zarnSetModalHandler(ZarnModalHandler handler);
void zarnClearModalHandlers();
size_t zarnQueuedModalHandlers();

// Each script line one action on the dialog (mfc/DialogActions.h), until
// one ends it or the lines run out; a line that is no action, or that the
// dialog cannot take (no such control, one hidden or disabled, no such
// item), is reported (zarnReportScriptLine) and skipped. A dialog, menu,
// message box or picker that an action opens takes the lines that follow
// until it ends; then this dialog goes on.
void zarnDriveDialogFromScript(CDialog& dialog);

struct ZarnModalRecord {
  UINT templateId;
  std::wstring caption;  // after OnInitDialog
  INT_PTR result;
  bool answered;  // a handler took the dialog
};
// The modal dialogs shown so far, in the order they ended.
std::vector<ZarnModalRecord> zarnModalRecords();
void zarnClearModalRecords();
