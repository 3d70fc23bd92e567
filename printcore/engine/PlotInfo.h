#pragma once
// What one plot prints (the plot info: a layout, the settings that
// override the layout's own, a device override, and what validation
// produced), the page info handed to the reactors at each page, and the
// plot info validator, which checks nothing.
#include <printcore/engine/PlotObject.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdResult.h>

class OdDbPlotSettings;
class KvPlPlotConfig;
class KvPlPlotInfoImp;
class KvPlPlotInfoValidatorImp;

class PRINTCORE_API KvPlPlotInfo : public KvPlObject {
  KVPL_DECLARE_MEMBERS(KvPlPlotInfo);

 public:
  KvPlPlotInfo();

  // 3 for another class; otherwise 1: plot infos are not copied.
  OdResult copyFrom(const KvPlObject* source);
  void copyFrom(const OdRxObject* source) override;

  // Stores the layout and takes its page setup (or its own settings) as
  // the override settings; the same id again reads nothing.
  void setLayout(OdDbObjectId& layoutId);
  OdDbObjectId layout() const;
  // The info keeps copies of what it is given; null drops its copy.
  void setOverrideSettings(const OdDbPlotSettings* settings);
  const OdDbPlotSettings* overrideSettings() const;
  void setDeviceOverride(const KvPlPlotConfig* config);
  const KvPlPlotConfig* deviceOverride() const;
  OdResult setValidatedSettings(const OdDbPlotSettings* settings);
  const OdDbPlotSettings* validatedSettings() const;
  void setValidatedConfig(const KvPlPlotConfig* config);
  const KvPlPlotConfig* validatedConfig() const;
  // Whether the plot can be made from the settings record, else from the layout.
  bool isValidated() const;
  bool isCompatibleDocument(const KvPlPlotInfo* other) const;
  unsigned long mergeStatus() const;

  // printcore's own code reaches the records through the implementation.
  KvPlPlotInfoImp* implementation() const;
};

class PRINTCORE_API KvPlPlotInfoValidator : public KvPlObject {
  KVPL_DECLARE_MEMBERS(KvPlPlotInfoValidator);

 public:
  enum MatchingPolicy { kMatchDisabled = 1, kMatchEnabled = 2, kMatchEnabledCustom = 3, kMatchEnabledTmpCustom = 4 };

  KvPlPlotInfoValidator();

  virtual OdResult validate(KvPlPlotInfo& info);
  virtual unsigned long isCustomPossible(KvPlPlotInfo& info) const;

  void setMediaMatchingPolicy(MatchingPolicy policy);
  void setMediaMatchingThreshold(unsigned int threshold);
  void setMediaBoundsWeight(unsigned int weight);
  void setPrintableBoundsWeight(unsigned int weight);
  void setDimensionalWeight(unsigned int weight);
  void setMediaGroupWeight(unsigned int weight);
  void setSheetDimensionalWeight(unsigned int weight);
  void setSheetMediaGroupWeight(unsigned int weight);
  unsigned int mediaMatchingThreshold() const;
  MatchingPolicy matchingPolicy() const;
  unsigned int mediaBoundsWeight() const;
  unsigned int printableBoundsWeight() const;
  unsigned int dimensionalWeight() const;
  unsigned int mediaGroupWeight() const;
  unsigned int sheetDimensionalWeight() const;
  unsigned int sheetMediaGroupWeight() const;

 private:
  KvPlPlotInfoValidatorImp* validator() const;
};

class PRINTCORE_API KvPlPlotPageInfo : public KvPlObject {
  KVPL_DECLARE_MEMBERS(KvPlPlotPageInfo);

 public:
  KvPlPlotPageInfo();

  long entityCount() const { return 1; }
  long rasterCount() const { return 1; }
  long oleObjectCount() const { return 1; }
  long gradientCount() const { return 1; }
  long shadedViewportType() const { return 1; }
};
