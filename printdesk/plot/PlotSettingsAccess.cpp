/*
 * Opens, overwrites and adds plot settings objects so that a failure is reported by code or null
 * id. Writing keeps a clone to restore from, and adding parks the new object under a temporary key
 * until it is filled.
 */
#include "PlotSettingsAccess.h"

#include <printcore/publish/PageSetups.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/OdError.h>

OdResult openPlotSettings(OdDbPlotSettingsPtr& settings, const OdDbObjectId& id, OdDb::OpenMode mode) {
  // Released first, so a failure leaves the caller with a null pointer and not an earlier object.
  settings.release();
  if (id.isNull()) return eNullObjectId;
  try {
    OdDbObjectPtr object;
    const OdResult opened = id.openObject(object, mode, false);
    if (opened != eOk) return opened;
    settings = OdDbPlotSettings::cast(object.get());
    if (settings.isNull()) return eNotThatKindOfClass;
    return eOk;
  } catch (const OdError& error) {
    settings.release();
    return error.code();
  }
}

OdResult writePlotSettingsWhole(const PlotUtility::PlotSettings& record, OdDbPlotSettings* settings) {
  if (!settings) return eInvalidInput;
  // A copy of the object as it is, outside the drawing, to put back exactly.
  const OdRxObjectPtr kept = settings->clone();
  const OdResult written = PlotUtility::copyPlotSettingObj(record, settings);
  if (written != eOk && !kept.isNull()) {
    try {
      // A failure while restoring is swallowed, so the caller still gets the copy's own error.
      // Without a clone nothing is restored.
      settings->copyFrom(kept.get());
    } catch (const OdError&) {
    }
  }
  return written;
}

OdDbObjectId addPageSetupReplacing(OdDbDatabase* database, const OdString& name, OdDbPlotSettings* created,
                                   const std::function<bool(OdDbPlotSettings*)>& fill) {
  if (!database || !created) return OdDbObjectId();
  // For `A3` the key is `*new*A3`, so adding the object does not displace the existing `A3`.
  const OdString parking = OdString(L"*new*") + name;
  OdDbObjectId newId;
  {
    // The inner block drops the dictionary before `fill` and the lookup by name run; it is opened
    // again for the renaming.
    OdDbObjectPtr object;
    if (database->getPlotSettingsDictionaryId(true).openObject(object, OdDb::kForWrite) != eOk)
      return OdDbObjectId();
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
    if (dictionary.isNull()) return OdDbObjectId();
    newId = dictionary->setAt(parking, created);
  }
  if (newId.isNull()) return newId;
  bool whole = fill(created);
  OdDbObjectId old;
  // Finding no page setup of that name is no failure: `whole` then stays as `fill` left it.
  if (whole && PlotUtility::getPlotSettingByName(database, name, old) == eOk && !old.isNull())
    whole = PlotUtility::removePlotSettings(old, false) == eOk;
  OdDbObjectPtr object;
  database->getPlotSettingsDictionaryId().openObject(object, OdDb::kForWrite);
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
  if (whole && !dictionary.isNull()) {
    // The erased page setup gives up its key.
    if (!old.isNull() && dictionary->has(old)) dictionary->remove(old);
    // Must follow the removal above, as a dictionary holds one entry per key.
    if (dictionary->setName(parking, name)) return newId;
  }
  // Reached when filling, removing or renaming failed: the parked entry goes before its object is
  // erased.
  if (!dictionary.isNull()) dictionary->remove(parking);
  created->erase();
  return OdDbObjectId();
}
