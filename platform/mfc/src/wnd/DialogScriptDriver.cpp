// A modal dialog driven by script lines (mfc/DialogScript.h).
#include <mfc/DialogActions.h>
#include <mfc/DialogScript.h>
#include <mfc/Dialog.h>
#include <mfc/ScriptLines.h>
#include <mfc/Headless.h>

void zarnDriveDialogFromScript(CDialog& dialog) {
  ZarnSkippedDialogLines skipped;
  // Asked before a line is taken, so once a line closes the dialog the later lines stay in the
  // script.
  while (dialog.ContinueModal() && ::IsWindow(dialog.m_hWnd)) {
    const std::optional<std::wstring> line = zarnTakeScriptLine();
    if (!line) {
      skipped.ranOut();
      return;
    }
    ZarnDialogAction action;
    std::wstring why;
    if (!zarnParseDialogAction(*line, action, &why)) {
      // A line that cannot be parsed is used up all the same, and the dialog stays open for the
      // next one.
      skipped.skip(*line, why);
      continue;
    }
    if (zarnPerformDialogAction(dialog.m_hWnd, action, &why) != ZarnActionResult::kDone)
      skipped.skip(*line, why);
    else
      skipped.taken();
  }
  skipped.taken();
}

int CWnd::RunModalLoop(DWORD) {
  m_nModalResult = -1;
  m_bContinueModal = TRUE;
  zarnPumpMessages();
  // The pump above may already have ended the loop or the window, and then no opening is told.
  if (ContinueModal() && ::IsWindow(m_hWnd)) zarnTellWindowOpened(zarnDialogOpenedNotice(m_hWnd, 0));
  ZarnSkippedDialogLines skipped;
  while (ContinueModal() && ::IsWindow(m_hWnd)) {
    const std::optional<std::wstring> line = zarnTakeScriptLine();
    if (!line) {
      skipped.ranOut();
      break;
    }
    ZarnDialogAction action;
    std::wstring why;
    if (!zarnParseDialogAction(*line, action, &why)) {
      skipped.skip(*line, why);
      continue;
    }
    if (zarnPerformDialogAction(m_hWnd, action, &why) != ZarnActionResult::kDone)
      skipped.skip(*line, why);
    else
      skipped.taken();
    zarnPumpMessages();
  }
  skipped.taken();
  // Still modal here means the lines ran out or the window went. OnModalLinesEnded may end the
  // loop with its own result; if it does not, the result is IDCANCEL.
  if (ContinueModal()) {
    OnModalLinesEnded();
    zarnPumpMessages();
  }
  if (ContinueModal()) EndModalLoop(IDCANCEL);
  return m_nModalResult;
}
