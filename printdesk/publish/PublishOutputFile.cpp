/*
 * Asks the user for the path of a publish output file and returns it only once the lock check
 * passes. The publish type fixes the extension, which in turn gives the filter, the caption and
 * the starting name; one dialog object then serves each round of the loop until a usable path or
 * an empty string comes back.
 */
#include "PublishOutputFile.h"

#include <printcore/publish/PlotUtility.h>

#include <host/ui/KvUiMessageBox.h>
#include <host/ui/NavDialog.h>
#include <moduleframe/ResText.h>
#include <win32/ShellPath.h>

#include <mfc/Dialog.h>
#include <mfc/WinStyles.h>

CString askPublishOutputFile(int type, const CString& name, const CString& folder) {
  const CString extension = type == 5 ? L"pdf" : type == 3 ? L"dwfx" : L"dwf";
  // For type 3 and the name Plan this gives the pattern *.dwfx, DWFX in the caption and Plan.dwfx
  // as the starting name.
  CString description, pattern, caption, upper = extension;
  description.Format(L"%s %s ", extension.GetString(), ResText(20647, L"文件").load());
  pattern.Format(L"*.%s", extension.GetString());
  upper.MakeUpper();
  caption.Format(ResText(202613, L"指定 %s 文件").load(), upper.GetString());

  CNavDataArray chosen;
  CNavFilterArray filters;
  filters.AddFilter(pattern, description);
  CKvUiNavDialog dialog(chosen, filters);
  dialog.SetDialogCaption(caption);
  dialog.SetDefaultFileExtension(extension);
  dialog.SetMultiSelectAllowed(false);
  dialog.SetCreatingFile(true);
  dialog.SetConfirmReplace(true);
  dialog.SetReadOnlyCheckboxVisible(false);
  dialog.SetInitialFileName(name + L"." + extension);
  // An empty or relative folder is passed over, so the dialog then picks its own starting place.
  if (!folder.IsEmpty() && !PathIsRelativeW(folder)) dialog.SetInitialFolder(folder);
  for (;;) {
    // The count is tested before GetAt(0) below, which needs one entry.
    if (dialog.DoModal() != IDOK || chosen.GetCount() != 1) return CString();
    const CString path = chosen.GetAt(0)->GetText();
    if (!PlotUtility::isFileLocked(path)) return path;
    // A file another program holds open cannot be written over: the user
    // is told so and chooses again, or cancels.
    CString message;
    message.Format(ResText(202625, L"<%s> is currently open in another program.Please close the file and try again.")
                       .load(),
                   path.GetString());
    KvUiMessageBox(message, nullptr, MB_ICONEXCLAMATION);
  }
}
