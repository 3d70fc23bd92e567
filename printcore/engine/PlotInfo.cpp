/*
 * Holds what one plot is to print and builds, on demand, the records the engine reads.
 * KvPlPlotInfo stores the layout's id and copies the settings and configurations it is given into
 * its KvPlPlotInfoImp; plotLayoutRecord and plotSettingsRecord later turn the id and the override
 * settings into records and keep them. A raw-data plot skips that path by handing its own record
 * to KvPlPlotInfoImp::setOverrideSettings. Two bit masks tell which records are present and which
 * are the info's to delete.
 */
#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/PlotInfoImp.h>

#include <printcore/devices/PlotConfig.h>
#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotUtility.h>

#include <host/Documents.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbUndoHistory.h>

// The second argument has to be the class's direct base: queryX continues there when its own level
// has no answer, and rxInit registers that parent before the class itself.
KVPL_DEFINE_MEMBERS(KvPlPlotInfo, KvPlObject, L"KvPlPlotInfo")
KVPL_DEFINE_MEMBERS(KvPlPlotInfoImp, KvPlObjectImp, L"KvPlPlotInfoImp")
KVPL_DEFINE_MEMBERS(KvPlPlotInfoValidator, KvPlObject, L"KvPlPlotInfoValidator")
KVPL_DEFINE_MEMBERS(KvPlPlotInfoValidatorImp, KvPlObjectImp, L"KvPlPlotInfoValidatorImp")
KVPL_DEFINE_MEMBERS(KvPlPlotPageInfo, KvPlObject, L"KvPlPlotPageInfo")
KVPL_DEFINE_MEMBERS(KvPlPlotPageInfoImp, KvPlObjectImp, L"KvPlPlotPageInfoImp")

namespace {

// The engine's copies of settings live outside any drawing, yet writing
// their captions registers the captions' application in the current one.
// Registered here unrecorded, it is no change the user made: a drawing
// only plotted was reported as having changes to save.
void registerCaptionsAppQuietly() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  OdDbDatabase* database = document ? document->database() : nullptr;
  // With the application already registered nothing is touched, not even the undo state.
  if (!database || !database->regApp(L"ACAD_PSEXT").isNull()) return;
  // The earlier state is put back at the end, so a drawing whose undo recording was already off
  // stays that way.
  const bool disabled = database->undoHistory().isDisabled();
  database->disableUndoRecording(true);
  database->newRegApp(L"ACAD_PSEXT");
  database->disableUndoRecording(disabled);
}

}  // namespace

// ---- the implementation ----

KvPlPlotInfoImp::~KvPlPlotInfoImp() {
  delete deviceOverride;
  delete validatedConfig;
  // Only the records the info built are its to delete.
  if (recordOwnership & kLayoutRecord) delete layoutRecord;
  // After setOverrideSettings with a PlotLayout both pointers name one object, but both ownership
  // bits are clear then. When both bits are set the two records were built separately, so neither
  // is deleted twice.
  if (recordOwnership & kSettingsRecord) delete settingsRecord;
}

void KvPlPlotInfoImp::setOverrideSettings(PlotUtility::PlotLayout* record) {
  // Made before the null check, so validated settings exist even after a call with null.
  if (validatedSettings.isNull()) validatedSettings = OdDbPlotSettings::createObject();
  // Records the info built itself go; a caller's record stays the caller's.
  if (recordOwnership & kLayoutRecord) delete layoutRecord;
  if (recordOwnership & kSettingsRecord) delete settingsRecord;
  // Must follow the deletes: a bit left set would let the destructor delete a record the info does
  // not own. With both records owned the mask goes from 6 to 0.
  recordOwnership &= ~(kLayoutRecord | kSettingsRecord);
  if (!record) {
    layoutRecord = nullptr;
    settingsRecord = nullptr;
    recordMarks &= ~(kLayoutRecord | kSettingsRecord);
    return;
  }
  layoutRecord = record;
  settingsRecord = record;
  registerCaptionsAppQuietly();
  PlotUtility::copyPlotSettingObj(static_cast<const PlotUtility::PlotSettings&>(*record), validatedSettings.get());
  // The marks become 2 | 4 = 6 while the ownership stays 0: both records are present, and the
  // caller has to keep its object alive for as long as the info may read it.
  recordMarks = kLayoutRecord | kSettingsRecord;
}

PlotUtility::PlotLayout* KvPlPlotInfoImp::plotLayoutRecord() {
  if (layoutRecord) return layoutRecord;
  auto* record = new PlotUtility::PlotLayout;
  // On failure neither the pointer nor the bits are set, so the next call tries again.
  if (PlotUtility::copyLayoutObj(layoutId, *record, false) != eOk) {
    delete record;
    return nullptr;
  }
  layoutRecord = record;
  recordMarks |= kLayoutRecord;
  recordOwnership |= kLayoutRecord;
  return record;
}

PlotUtility::PlotSettings* KvPlPlotInfoImp::plotSettingsRecord() {
  if (settingsRecord) return settingsRecord;
  if (overrideSettings.isNull()) return nullptr;
  auto* record = new PlotUtility::PlotSettings;
  if (PlotUtility::copyPlotSettingObj(overrideSettings.get(), *record, false) != eOk) {
    delete record;
    return nullptr;
  }
  // The info's copy belongs to no drawing: the view comes from the layout.
  OdDbLayout* layout = nullptr;
  if (oddbOpenObject(layout, layoutId, OdDb::kForRead) == eOk) {
    // The view name is replaced even by an empty one, but the plot type follows only when a view
    // is named; otherwise the type copied from the override settings stands. If the layout cannot
    // be opened, both stay as copied.
    record->viewName = layout->getPlotViewName();
    if (!record->viewName.isEmpty()) record->plotType = layout->plotType();
    layout->close();
  }
  settingsRecord = record;
  recordMarks |= kSettingsRecord;
  recordOwnership |= kSettingsRecord;
  return record;
}

// ---- the plot info ----

namespace {

// An info's own copy of a configuration: dropped for null, kept when it is
// the own copy itself, else filled from the argument.
template <class Make>
void keepConfig(KvPlPlotConfig*& own, const KvPlPlotConfig* given, Make make) {
  if (!given) {
    delete own;
    own = nullptr;
    return;
  }
  // deviceOverride() and validatedConfig() hand out the own copy, so it can come back here as the
  // argument.
  if (given == own) return;
  // An existing copy is refilled in place, so pointers handed out earlier keep pointing at it
  // until a null drops it.
  if (!own) own = make();
  own->copyFrom(static_cast<const KvPlObject*>(given));
}

}  // namespace

KvPlPlotInfo::KvPlPlotInfo() : KvPlObject(new KvPlPlotInfoImp) {}

// The cast holds because the constructor puts a KvPlPlotInfoImp into m_pImpl.
KvPlPlotInfoImp* KvPlPlotInfo::implementation() const { return static_cast<KvPlPlotInfoImp*>(m_pImpl); }

// The cast answers null for a null source, for another class and while KvPlPlotInfo is not
// registered, which gives eInvalidInput. This info stays unchanged in every case.
OdResult KvPlPlotInfo::copyFrom(const KvPlObject* source) {
  return cast(source) ? eNotImplementedYet : eInvalidInput;
}

void KvPlPlotInfo::copyFrom(const OdRxObject* source) { copyFrom(dynamic_cast<const KvPlObject*>(source)); }

void KvPlPlotInfo::setLayout(OdDbObjectId& layoutId) {
  KvPlPlotInfoImp* info = implementation();
  if (layoutId == info->layoutId) return;
  info->layoutId = layoutId;
  OdDbLayout* layout = nullptr;
  // The new id is stored by now, so a layout that cannot be opened still becomes the info's
  // layout, and the earlier override settings stay.
  if (oddbOpenObject(layout, layoutId, OdDb::kForRead) != eOk) return;
  const OdString pageSetup = layout->getPlotSettingsName();
  if (pageSetup.isEmpty()) {
    // A layout is itself a plot settings object, so without a named page setup it serves as the
    // source directly.
    setOverrideSettings(layout);
  } else {
    OdDbObjectId pageSetupId;
    OdDbPlotSettings* settings = nullptr;
    if (PlotUtility::getPlotSettingByName(layout->database(), pageSetup, pageSetupId) == eOk &&
        oddbOpenObject(settings, pageSetupId, OdDb::kForRead) == eOk) {
      // The settings are copied while their object is open, so it can be closed right after and
      // the info keeps no pointer into the drawing.
      setOverrideSettings(settings);
      settings->close();
    }
  }
  layout->close();
}

OdDbObjectId KvPlPlotInfo::layout() const { return implementation()->layoutId; }

void KvPlPlotInfo::setOverrideSettings(const OdDbPlotSettings* settings) {
  OdDbPlotSettingsPtr& own = implementation()->overrideSettings;
  // This also covers null when there is no copy to drop.
  if (settings == own.get()) return;
  if (!settings) {
    own = nullptr;
    return;
  }
  // The copy is reused once it exists, so a later call changes the object that overrideSettings()
  // has already handed out.
  if (own.isNull()) own = OdDbPlotSettings::createObject();
  registerCaptionsAppQuietly();
  PlotUtility::copyPlotSettingObj(settings, own.get());
}

const OdDbPlotSettings* KvPlPlotInfo::overrideSettings() const { return implementation()->overrideSettings.get(); }

void KvPlPlotInfo::setDeviceOverride(const KvPlPlotConfig* config) {
  keepConfig(implementation()->deviceOverride, config, [] { return new KvPlPlotConfig; });
}

const KvPlPlotConfig* KvPlPlotInfo::deviceOverride() const { return implementation()->deviceOverride; }

OdResult KvPlPlotInfo::setValidatedSettings(const OdDbPlotSettings* settings) {
  OdDbPlotSettingsPtr& own = implementation()->validatedSettings;
  if (!settings) {
    own = nullptr;
    return eOk;
  }
  if (settings == own.get()) return eOk;
  registerCaptionsAppQuietly();
  if (!own.isNull()) return PlotUtility::copyPlotSettingObj(settings, own.get());
  own = OdDbPlotSettings::createObject();
  PlotUtility::copyPlotSettingObj(settings, own.get());
  return eOk;
}

const OdDbPlotSettings* KvPlPlotInfo::validatedSettings() const { return implementation()->validatedSettings.get(); }

void KvPlPlotInfo::setValidatedConfig(const KvPlPlotConfig* config) {
  keepConfig(implementation()->validatedConfig, config, [] { return new KvPlPlotConfig; });
}

const KvPlPlotConfig* KvPlPlotInfo::validatedConfig() const { return implementation()->validatedConfig; }

// Works the answer out anew at each call and does not look at the validated settings or
// configuration. A settings record that is present decides; otherwise the layout is read into a
// local record, which is not kept, so asking leaves the info as it was. A layout that cannot be
// read counts as not validated.
bool KvPlPlotInfo::isValidated() const {
  const KvPlPlotInfoImp* info = implementation();
  if ((info->recordMarks & KvPlPlotInfoImp::kSettingsRecord) && info->settingsRecord)
    return PlotUtility::IsCanPlot(*info->settingsRecord);
  PlotUtility::PlotLayout record;
  if (PlotUtility::copyLayoutObj(info->layoutId, record, false) != eOk) return false;
  return PlotUtility::IsCanPlot(record);
}

bool KvPlPlotInfo::isCompatibleDocument(const KvPlPlotInfo*) const { return true; }

unsigned long KvPlPlotInfo::mergeStatus() const { return 1; }

// ---- the validator ----

KvPlPlotInfoValidator::KvPlPlotInfoValidator() : KvPlObject(new KvPlPlotInfoValidatorImp) {}

KvPlPlotInfoValidatorImp* KvPlPlotInfoValidator::validator() const {
  return static_cast<KvPlPlotInfoValidatorImp*>(m_pImpl);
}

// The info is neither read nor changed, so eOk here says nothing about whether it can be plotted;
// KvPlPlotInfo::isValidated answers that.
OdResult KvPlPlotInfoValidator::validate(KvPlPlotInfo&) { return eOk; }
unsigned long KvPlPlotInfoValidator::isCustomPossible(KvPlPlotInfo&) const { return 1; }
// This setter and those after it drop their argument, so the getters answer the same before and
// after a call.
void KvPlPlotInfoValidator::setMediaMatchingPolicy(MatchingPolicy) {}
void KvPlPlotInfoValidator::setMediaMatchingThreshold(unsigned int) {}
void KvPlPlotInfoValidator::setMediaBoundsWeight(unsigned int) {}
void KvPlPlotInfoValidator::setPrintableBoundsWeight(unsigned int) {}
void KvPlPlotInfoValidator::setDimensionalWeight(unsigned int) {}
void KvPlPlotInfoValidator::setMediaGroupWeight(unsigned int) {}
void KvPlPlotInfoValidator::setSheetDimensionalWeight(unsigned int) {}
void KvPlPlotInfoValidator::setSheetMediaGroupWeight(unsigned int) {}
unsigned int KvPlPlotInfoValidator::mediaMatchingThreshold() const { return 1; }
KvPlPlotInfoValidator::MatchingPolicy KvPlPlotInfoValidator::matchingPolicy() const {
  return static_cast<MatchingPolicy>(validator()->matchingPolicy);
}
unsigned int KvPlPlotInfoValidator::mediaBoundsWeight() const { return validator()->mediaBoundsWeight; }
unsigned int KvPlPlotInfoValidator::printableBoundsWeight() const { return validator()->printableBoundsWeight; }
unsigned int KvPlPlotInfoValidator::dimensionalWeight() const { return validator()->dimensionalWeight; }
unsigned int KvPlPlotInfoValidator::mediaGroupWeight() const { return validator()->mediaGroupWeight; }
unsigned int KvPlPlotInfoValidator::sheetDimensionalWeight() const { return validator()->sheetDimensionalWeight; }
unsigned int KvPlPlotInfoValidator::sheetMediaGroupWeight() const { return validator()->sheetDimensionalWeight; }

// The page info's counts are constants in its class, so its implementation object adds no data of
// its own.
KvPlPlotPageInfo::KvPlPlotPageInfo() : KvPlObject(new KvPlPlotPageInfoImp) {}
