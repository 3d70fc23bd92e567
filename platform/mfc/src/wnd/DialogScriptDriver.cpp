// A modal dialog driven by script lines (mfc/DialogScript.h).
#include <mfc/DialogActions.h>
#include <mfc/DialogScript.h>
#include <mfc/Dialog.h>
#include <mfc/ScriptLines.h>
#include <mfc/Headless.h>

void zarnDriveDialogFromScript(CDialog& dialog) {
  while (dialog.ContinueModal() && ::IsWindow(dialog.m_hWnd)) {
    const std::optional<std::wstring> line = zarnTakeScriptLine();
    if (!line) return;
    ZarnDialogAction action;
    std::wstring why;
    if (!zarnParseDialogAction(*line, action, &why)) {
      zarnReportScriptLine(L"Dialog line \"" + *line + L"\" skipped: " + why + L".");
      continue;
    }
    if (zarnPerformDialogAction(dialog.m_hWnd, action, &why) != ZarnActionResult::kDone)
      zarnReportScriptLine(L"Dialog line \"" + *line + L"\" skipped: " + why + L".");
  }
}

int CWnd::RunModalLoop(DWORD) {
  m_nModalResult = -1;
  m_bContinueModal = TRUE;
  zarnPumpMessages();
  while (ContinueModal() && ::IsWindow(m_hWnd)) {
    const std::optional<std::wstring> line = zarnTakeScriptLine();
    if (!line) break;
    ZarnDialogAction action;
    std::wstring why;
    if (!zarnParseDialogAction(*line, action, &why)) {
      zarnReportScriptLine(L"Dialog line \"" + *line + L"\" skipped: " + why + L".");
      continue;
    }
    if (zarnPerformDialogAction(m_hWnd, action, &why) != ZarnActionResult::kDone)
      zarnReportScriptLine(L"Dialog line \"" + *line + L"\" skipped: " + why + L".");
    zarnPumpMessages();
  }
  if (ContinueModal()) {
    OnModalLinesEnded();
    zarnPumpMessages();
  }
  if (ContinueModal()) EndModalLoop(IDCANCEL);
  return m_nModalResult;
}
