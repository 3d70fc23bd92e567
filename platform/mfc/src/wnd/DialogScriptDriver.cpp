// A modal dialog driven by script lines (mfc/DialogScript.h).
#include <mfc/DialogActions.h>
#include <mfc/DialogScript.h>
#include <mfc/Dialog.h>
#include <mfc/ScriptLines.h>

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
