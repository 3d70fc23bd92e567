#pragma once
// Opening an object id as plot settings (a layout is one).
#include <drawing/DbLayout.h>
#include <drawing/OdResult.h>

#pragma GCC visibility push(hidden)

// eNullObjectId (16) for a null id, eNotThatKindOfClass (46) for an object
// that is no plot settings, the open's failure otherwise; eOk with the
// object, which closes with its last reference.
OdResult openPlotSettings(OdDbPlotSettingsPtr& settings, const OdDbObjectId& id, OdDb::OpenMode mode);

#pragma GCC visibility pop
