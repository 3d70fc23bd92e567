#include "PlotSettingsAccess.h"

#include <drawing/OdError.h>

OdResult openPlotSettings(OdDbPlotSettingsPtr& settings, const OdDbObjectId& id, OdDb::OpenMode mode) {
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
