#pragma once
// One publish job in memory: its sheets, its DWF precision presets, the
// target and options, and the sheet-list data the model does not read.
// The classes only hold data; sheet list files are read and written by the
// publish manager.
#include <printcore/engine/PlotObject.h>

#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#include <cstdint>

class PRINTCORE_API KvPlDSDEntry : public KvPlObject {
  KVPL_DECLARE_MEMBERS(KvPlDSDEntry);

 public:
  enum SetupType { kOriginal = 0, kNamedPageSetup = 1 };

  KvPlDSDEntry();
  KvPlDSDEntry(const KvPlDSDEntry& source);
  KvPlDSDEntry& operator=(const KvPlDSDEntry& source);

  OdString dwgName() const;
  void setDwgName(const OdString& name);
  OdString layout() const;
  void setLayout(const OdString& name);
  OdString title() const;
  void setTitle(const OdString& title);
  // The named page setup, and the drawing that holds it.
  OdString NPS() const;
  void setNPS(const OdString& name);
  OdString NPSSourceDWG() const;
  void setNPSSourceDWG(const OdString& name);
  bool has3dDwfSetup() const;
  void setHas3dDwfSetup(bool has);
  SetupType setupType() const;
  void setSetupType(SetupType type);
};

class PRINTCORE_API KvPlPrecisionEntry : public KvPlObject {
  KVPL_DECLARE_MEMBERS(KvPlPrecisionEntry);

 public:
  KvPlPrecisionEntry();
  KvPlPrecisionEntry(const KvPlPrecisionEntry& source);
  KvPlPrecisionEntry& operator=(const KvPlPrecisionEntry& source);

  OdString title() const;
  void setTitle(const OdString& title);
  OdString description() const;
  void setDescription(const OdString& description);
  OdString unitType() const;
  void setUnitType(const OdString& type);
  OdString unitScale() const;
  void setUnitScale(const OdString& scale);
  double desiredPrecision() const;
  void setDesiredPrecision(double precision);
  int32_t gradientResolution() const;
  void setGradientResolution(int32_t resolution);
  int32_t colorResolution() const;
  void setColorResolution(int32_t resolution);
  int32_t monoResolution() const;
  void setMonoResolution(int32_t resolution);
};

struct KvPl3dDwfOptions {
  bool publishWithMaterials = false;
  bool groupByXrefHierarchy = false;
};

class PRINTCORE_API KvPlDSDData : public KvPlObject {
  KVPL_DECLARE_MEMBERS(KvPlDSDData);

 public:
  enum SheetType {
    kSingleDWF = 0, kMultiDWF = 1, kOriginalDevice = 2, kSingleDWFx = 3, kMultiDWFx = 4, kSinglePDF = 5,
    kMultiPDF = 6
  };

  KvPlDSDData();
  KvPlDSDData(const KvPlDSDData& source);
  // Copies every field; the arrays share their buffers until either side
  // changes them.
  KvPlDSDData& operator=(const KvPlDSDData& source);

  OdString projectPath() const;
  void setProjectPath(const OdString& path);
  OdString destinationName() const;
  void setDestinationName(const OdString& name);
  OdString password() const;
  void setPassword(const OdString& password);
  OdString sheetSetName() const;
  void setSheetSetName(const OdString& name);
  OdString selectionSetName() const;
  void setSelectionSetName(const OdString& name);
  OdString categoryName() const;
  void setCategoryName(const OdString& name);
  OdString logFilePath() const;
  void setLogFilePath(const OdString& path);
  OdString currentPrecision() const;
  void setCurrentPrecision(const OdString& name);

  SheetType sheetType() const;
  void setSheetType(SheetType type);
  uint32_t majorVersion() const;
  void setMajorVersion(uint32_t version);
  uint32_t minorVersion() const;
  void setMinorVersion(uint32_t version);
  uint32_t noOfCopies() const;
  void setNoOfCopies(uint32_t copies);
  bool isSheetSet() const;
  void setIsSheetSet(bool sheetSet);
  bool isHomogeneous() const;
  void setIsHomogeneous(bool homogeneous);
  bool plotStampOn() const;
  void setPlotStampOn(bool on);
  bool viewFile() const;
  void setViewFile(bool view);
  bool includeLayerInfo() const;
  void setIncludeLayerInfo(bool include);
  bool lineMerge() const;
  void setLineMerge(bool merge);
  bool promptForDwfName() const;
  void setPromptForDwfName(bool prompt);
  bool pwdProtectPublishedDWF() const;
  void setPwdProtectPublishedDWF(bool protect);
  bool promptForPassword() const;
  void setPromptForPassword(bool prompt);

  const KvPl3dDwfOptions& get3dDwfOptions() const;
  void set3dDwfOptions(const KvPl3dDwfOptions& options);

  // The out array shares the stored one (and the stored one the given one)
  // until either side changes.
  void getDSDEntries(OdArray<KvPlDSDEntry>& sheets) const;
  void setDSDEntries(const OdArray<KvPlDSDEntry>& sheets);
  void getPrecisionEntries(OdArray<KvPlPrecisionEntry>& presets) const;
  void setPrecisionEntries(const OdArray<KvPlPrecisionEntry>& presets);
  int numberOfDSDEntries() const;
  // The sheet at the index, the stored array made its own first; an index
  // past the end throws the array's OdError_InvalidIndex.
  KvPlDSDEntry& DSDEntryAt(int index);

  // Every pair in key order (keys compare by their UTF-16 code units, so
  // "B" comes before "a"), appended: as copies the caller frees with
  // delete[], or as texts.
  void getUnrecognizedData(OdArray<wchar_t*>& keys, OdArray<wchar_t*>& values) const;
  void getUnrecognizedData(OdArray<OdString>& keys, OdArray<OdString>& values) const;
  // Replaces the pairs with those at the same index, up to the shorter
  // array's length; a key that comes again keeps its first value.
  void setUnrecognizedData(const OdArray<const wchar_t*>& keys, const OdArray<const wchar_t*>& values);
  void setUnrecognizedData(const OdArray<OdString>& keys, const OdArray<OdString>& values);
  // Sets one key's value.
  void setUnrecognizedData(const wchar_t* key, const wchar_t* value);

  // Sheet list files are the publish manager's: these do nothing.
  bool readDSD(const wchar_t* fileName, bool unused = false);
  bool writeDSD(const wchar_t* fileName, bool unused = false);
};
