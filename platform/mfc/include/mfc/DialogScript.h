#pragma once
// Who answers a modal dialog. CDialog::DoModal makes the dialog, runs its
// OnInitDialog, delivers what was posted, then hands the live dialog to a
// handler that acts as the user would (mfc/DialogDriver.h): set texts, click
// buttons, pick items, and end it. When the handler returns and the dialog is
// still up, it is closed as its close box would (WM_CLOSE, that is Cancel),
// and ended with IDCANCEL if it refuses. With no handler at all the dialog
// is closed that way at once; the record says it went unanswered.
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

struct ZarnModalRecord {
  UINT templateId;
  std::wstring caption;  // after OnInitDialog
  INT_PTR result;
  bool answered;  // a handler took the dialog
};
// The modal dialogs shown so far, in the order they ended.
std::vector<ZarnModalRecord> zarnModalRecords();
void zarnClearModalRecords();
