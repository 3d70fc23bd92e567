#pragma once
// Opening an object id as plot settings (a layout is one), writing a
// record into one, and adding a named page setup.
#include <printcore/publish/PlotRecords.h>

#include <drawing/DbLayout.h>
#include <drawing/OdResult.h>

#include <functional>

#pragma GCC visibility push(hidden)

// eNullObjectId (16) for a null id, eNotThatKindOfClass (46) for an object
// that is no plot settings, the open's failure otherwise; eOk with the
// object, which closes with its last reference.
OdResult openPlotSettings(OdDbPlotSettingsPtr& settings, const OdDbObjectId& id, OdDb::OpenMode mode);

// Writes the record into the open settings object, all or nothing: a copy
// that stops half way (a plot style table this machine lacks) puts back
// what the object held. eOk, or the failure of the copy.
OdResult writePlotSettingsWhole(const PlotUtility::PlotSettings& record, OdDbPlotSettings* settings);

// Adds `created` to the database's page setups as `name`; `fill` gives it
// its settings while it waits under a key of its own. A page setup of that
// name is replaced only once the new one is whole, so a failure keeps it.
// The new id, or null when nothing was added (`created`, once in the
// dictionary, is erased again).
OdDbObjectId addPageSetupReplacing(OdDbDatabase* database, const OdString& name, OdDbPlotSettings* created,
                                   const std::function<bool(OdDbPlotSettings*)>& fill);

#pragma GCC visibility pop
