#pragma once
// The implementation halves of the plot info, its validator and page info.
#include <printcore/engine/PlotInfo.h>
#include <printcore/publish/PlotRecords.h>

#include <drawing/DbLayout.h>

class PRINTCORE_API KvPlPlotInfoImp : public KvPlObjectImp {
  KVPL_DECLARE_MEMBERS(KvPlPlotInfoImp);

 public:
  // Bits of the record marks and of the record ownership.
  enum RecordBits : int32_t { kLayoutRecord = 2, kSettingsRecord = 4 };

  KvPlPlotInfoImp() = default;
  ~KvPlPlotInfoImp() override;
  KvPlPlotInfoImp(const KvPlPlotInfoImp&) = delete;
  KvPlPlotInfoImp& operator=(const KvPlPlotInfoImp&) = delete;

  // A raw-data plot's record (its settings part first) becomes both
  // records, not owned, and its settings the validated settings; null
  // drops both records.
  void setOverrideSettings(PlotUtility::PlotLayout* record);
  // The records the engine reads: the present one, else one built now and
  // kept (null when it cannot be filled).
  PlotUtility::PlotLayout* plotLayoutRecord();
  PlotUtility::PlotSettings* plotSettingsRecord();

  OdDbObjectId layoutId;
  OdDbPlotSettingsPtr overrideSettings;
  KvPlPlotConfig* deviceOverride = nullptr;
  OdDbPlotSettingsPtr validatedSettings;
  KvPlPlotConfig* validatedConfig = nullptr;
  int32_t recordMarks = 0;
  int32_t recordOwnership = 0;
  PlotUtility::PlotLayout* layoutRecord = nullptr;
  PlotUtility::PlotSettings* settingsRecord = nullptr;
};

class KvPlPlotInfoValidatorImp : public KvPlObjectImp {
  KVPL_DECLARE_MEMBERS(KvPlPlotInfoValidatorImp);

 public:
  // No operation gives these a value; they answer 0.
  uint32_t mediaBoundsWeight = 0;
  uint32_t dimensionalWeight = 0;
  uint32_t mediaGroupWeight = 0;
  uint32_t printableBoundsWeight = 0;
  uint32_t sheetDimensionalWeight = 0;
  uint32_t unreadA = 0;
  uint32_t unreadB = 0;
  uint32_t matchingPolicy = 0;
};

class KvPlPlotPageInfoImp : public KvPlObjectImp {
  KVPL_DECLARE_MEMBERS(KvPlPlotPageInfoImp);
};
