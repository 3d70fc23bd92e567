/*
 * Runs the dialog on settings made from the working database, gathers the projectable objects and
 * hands their ids to the settings, which do the projecting.
 */
#include <sculptor/section/FlatShotCommand.h>

#include <sculptor/section/FlatShotDialog.h>
#include <sculptor/section/FlatShotSettings.h>

#include <host/Selection.h>
#include <host/StatusCodes.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbHostAppServices.h>

RX_DEFINE_COMMAND_DESC(CKvFlatShotCmd)

int CKvFlatShotCmd::execute() {
  OdDbDatabase* database = oddbHostApplicationServices() ? oddbHostApplicationServices()->workingDatabase() : nullptr;
  if (!database)
    return 0;
  FlatShotSettings settings(database);
  {
    // The dialog edits the settings by reference and is gone before the selection starts.
    CFlatShotDlg dialog(settings, resourceHandle());
    if (dialog.DoModal() != IDOK)
      return RTCAN;
  }
  // Everything in the current space, without asking.
  OdDbObjectIdArray ids;
  AdsName set = {0, 0};
  if (kvedSSGet(L"_X:C", nullptr, nullptr, nullptr, set) == RTNORM) {
    long length = 0;
    kvedSSLength(set, &length);
    for (long i = 0; i < length; ++i) {
      AdsName name = {0, 0};
      OdDbObjectId id;
      // An entry without a name or an object id is passed over; the rest still count.
      if (kvedSSName(set, i, name) == RTNORM && oddbGetObjectId(id, name) == eOk &&
          FlatShotCollector::isProjectable(id))
        ids.append(id);
    }
    kvedSSFree(set);
  }
  return settings.run(ids) ? 1 : 0;
}
