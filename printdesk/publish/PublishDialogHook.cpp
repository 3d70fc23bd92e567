/*
 * Connects the publish dialog to the host's hook registry and supplies the prompt for a sheet
 * name. The registered service runs the dialog modally, so its caller waits until it closes.
 */
#include "PublishDialogHook.h"

#include "InputDrawingNameDlg.h"
#include "PublishDlg.h"
#include "../PrintdeskResources.h"

#include <host/System.h>
#include <host/ui/MainFrame.h>

// The context is cast unchecked and must be a CKvPublishDlg pointer; null counts as a refusal.
int confirmSheetName(OdString& name, void* context) {
  auto* dialog = static_cast<CKvPublishDlg*>(context);
  if (!dialog) return 0;
  CKvInputDrawingNameDlg prompt(dialog, printdesk::getPrintdeskresHandle(), &dialog->sheetList(), name);
  if (prompt.DoModal() != IDOK) return 0;
  name = prompt.sheetName;
  return 1;
}

void publishDialogService(const OdArray<OdString>& layoutNames) {
  // Declared before the dialog so that it outlives it.
  printdesk::ResourceHandleGuard resources;
  CKvPublishDlg dialog(kvedGetZarnFrame(), printdesk::getPrintdeskresHandle());
  // Shares the caller's buffer; the dialog's own empty list goes.
  dialog.m_layoutNames = layoutNames;
  dialog.DoModal();
}

void installPublishDialogHook() {
  CJwSystem::instance()->hookRegistry().addHook(kPublishDialogHookKey, &publishDialogService);
}

void removePublishDialogHook() { CJwSystem::instance()->hookRegistry().removeHook(kPublishDialogHookKey); }
