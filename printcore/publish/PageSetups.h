#pragma once
// Page setups and layouts of open drawings: finding them by name, listing
// them, making one current, renaming, removing and copying them, and the
// copies between drawing objects and the plain records (with the page
// setup's "ACAD_PSEXT" captions); views, visual styles and plot style names
// copied between drawings.
#include <printcore/PrintcoreApi.h>
#include <printcore/publish/PlotRecords.h>

#include <mfc/CString.h>
#include <drawing/DbLayout.h>
#include <drawing/OdArray.h>
#include <drawing/OdResult.h>

class OdDbDatabase;
class OdDbDictionary;

namespace PlotUtility {

// Which entries of a dictionary of layouts or page setups: model space,
// paper space, all (unopened), or the space TILEMODE names.
enum SpaceType { kModelSpace = 0, kPaperSpace = 1, kAllSpaces = 2, kCurrentSpace = 3 };

// ---- copies between objects and records ----

// Object to object, stopping at the first failure.
PRINTCORE_API OdResult copyPlotSettingObj(const OdDbPlotSettings* source, OdDbPlotSettings* target);
PRINTCORE_API OdResult copyLayoutObj(const OdDbLayout* source, OdDbLayout* target);
// Object (or the object of an id) to record; the id forms set the status
// (3 not opened, -1 not filled) and repair a paper that is not positive.
PRINTCORE_API OdResult copyPlotSettingObj(const OdDbPlotSettings* source, PlotSettings& target, bool rewriteScale);
PRINTCORE_API OdResult copyPlotSettingObj(const OdDbObjectId& sourceId, PlotSettings& target, bool rewriteScale);
PRINTCORE_API OdResult copyLayoutObj(const OdDbLayout* source, PlotLayout& target, bool rewriteScale);
PRINTCORE_API OdResult copyLayoutObj(const OdDbObjectId& sourceId, PlotLayout& target, bool rewriteScale);
// Record to object: every step runs; the first failure is answered. With
// `validate` false the settings go in as they are, unchecked against the
// devices, as the drawing library copies page setups between drawings.
PRINTCORE_API OdResult copyPlotSettingObj(const PlotSettings& source, OdDbPlotSettings* target, bool validate = true);
// Every field; the shade plot object and the last carried flag only when full.
PRINTCORE_API OdResult copyRawPlotSettingObj(const PlotSettings& source, PlotSettings& target, bool full);
// The drawing's object becomes device "none" on 210 x 297 mm, and the record too.
PRINTCORE_API OdResult repairPlotSettings(PlotSettings& settings, const OdDbObjectId& id);
// The four captions of "ACAD_PSEXT"; the defaults and false when the object
// holds none of that exact form.
PRINTCORE_API bool getPlotsettingsXdataOfPlot(const OdDbObject* object, CString& device, CString& paper,
                                              CString& notApplicable, CString& message);
// Writes them (the defaults for an empty first text); false in every case.
PRINTCORE_API bool setPlotsettingsXdataOfPlot(OdDbObject* object, const CString& device, const CString& paper,
                                              const CString& notApplicable, const CString& message);

// ---- lookup ----

PRINTCORE_API OdResult getLayoutByName(OdDbDatabase* database, const OdString& name, OdDbObjectId& id);
PRINTCORE_API OdResult getPlotSettingByName(OdDbDatabase* database, const OdString& name, OdDbObjectId& id);
PRINTCORE_API OdResult getPlotSettingsByKey(OdDbDatabase* database, const wchar_t* name, OdDbObjectId& id);
PRINTCORE_API OdResult getLayoutByName(OdDbDatabase* database, const OdString& name, PlotLayout& layout);
PRINTCORE_API OdResult getPlotSettingByName(OdDbDatabase* database, const OdString& name, PlotSettings& settings);
PRINTCORE_API OdResult getIsPlotSettings(const OdDbObjectId& id, bool& isPlotSettings);
PRINTCORE_API OdResult getIsLayout(const OdDbObjectId& id, bool& isLayout);
// None of \ < > / " : ; ? * | , = `
PRINTCORE_API bool isValidName(const CString& name);
PRINTCORE_API bool currentLayoutModeltype();
PRINTCORE_API OdResult getCurrentLayoutId(OdDbDatabase* database, OdDbObjectId& id);

// ---- lists ----

PRINTCORE_API OdResult getPlotSettingFromDict(const OdDbDictionary* dictionary, SpaceType space,
                                              OdDbObjectIdArray& ids);
PRINTCORE_API OdResult getPlotSettingsFrom(const OdDbDictionary* dictionary, SpaceType space, OdDbObjectIdArray& ids);
PRINTCORE_API OdResult getLayOutID(OdDbDatabase* database, SpaceType space, OdDbObjectIdArray& ids);
PRINTCORE_API OdResult getPlotSettingID(OdDbDatabase* database, SpaceType space, OdDbObjectIdArray& ids);
PRINTCORE_API OdResult getLayouts(OdDbDatabase* database, SpaceType space, OdDbObjectIdArray& ids);
PRINTCORE_API OdResult getLayOutIDfrommodeltype(OdDbDatabase* database, bool model, OdDbObjectIdArray& ids);
PRINTCORE_API OdResult getPlotSettingIDfrommpdeltype(OdDbDatabase* database, bool model, OdDbObjectIdArray& ids);
// Appends the layouts naming the page setup (any case); 22 when the output
// is empty afterwards.
PRINTCORE_API OdResult getLayoutsByPsName(OdDbDatabase* database, const wchar_t* name, OdDbObjectIdArray& ids);
PRINTCORE_API OdResult getPlotSettingName(const OdDbObjectIdArray& ids, OdArray<OdString>& names);
PRINTCORE_API OdResult getLayoutName(const OdDbObjectIdArray& ids, OdArray<OdString>& names);

// ---- maintenance ----

PRINTCORE_API OdResult copyPlotSettings(const OdDbObjectId& layoutId, const OdDbObjectId& pageSetupId);
PRINTCORE_API OdResult activePlotSettings(const OdDbObjectId& pageSetupId);
// Renamed in one transaction, with the layouts that name it when asked:
// all or nothing changes. 3 for a bad name, 23 for another's name.
PRINTCORE_API OdResult renamePlotSettings(const OdDbObjectId& id, const wchar_t* newName, bool renameInLayouts);
PRINTCORE_API OdResult removePlotSettings(const OdDbObjectId& id, bool clearInLayouts);
PRINTCORE_API OdResult copyView(const OdString& viewName, OdDbDatabase* source, OdDbDatabase* target);
PRINTCORE_API OdResult copyVisualstyle(const OdDbObjectId& styleId, OdDbDatabase* source, OdDbDatabase* target);
PRINTCORE_API OdDbObjectId getShadePlotId(const OdDbObjectId& shadePlotId, OdDbDatabase* source,
                                          OdDbDatabase* target);
PRINTCORE_API bool getUsePlotstyleName(OdDbDatabase* database, OdArray<OdString>& names);
PRINTCORE_API bool addUsePlotstyleName(OdDbDatabase* database, const OdString& name);

}  // namespace PlotUtility

// The page setup made current in its drawing, quietly.
PRINTCORE_API void setCurrentPagesetup(const OdDbObjectId& pageSetupId);
