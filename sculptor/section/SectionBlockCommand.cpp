/*
 * Turns the selection made before the command into a starting point for the section dialog, then
 * runs it. The dialog's constructor decides whether that selection is a usable section object.
 */
#include <sculptor/section/SectionBlockCommand.h>

#include <sculptor/section/SectionBlockDialog.h>

#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <drawing/DbAdsName.h>

RX_DEFINE_COMMAND_DESC(CKvSectionPlaneToBlockCmd)

int CKvSectionPlaneToBlockCmd::execute() {
  OdDbObjectIdArray preselected;
  AdsName set = {0, 0};
  const bool implied = kvedSSGet(L"_I", nullptr, nullptr, nullptr, set) == RTNORM;
  if (implied) {
    long length = 0;
    kvedSSLength(set, &length);
    for (long i = 0; i < length; ++i) {
      AdsName name = {0, 0};
      OdDbObjectId id;
      if (kvedSSName(set, i, name) == RTNORM && oddbGetObjectId(id, name) == eOk)
        preselected.append(id);
    }
  }
  CKvSectionPlaneToBlockDlg dialog(preselected, resourceHandle());
  // The selection stays active only if it supplied the section; this must precede kvedSSFree,
  // which ends the set.
  if (implied && !dialog.sectionId.isNull())
    kvedSSSetFirst(set, nullptr);
  else
    kvedSSSetFirst(nullptr, nullptr);
  if (implied)
    kvedSSFree(set);
  dialog.DoModal();
  return RTNORM;
}
