/*
 * Defines the field storage behind the public publish classes, with the defaults a new object
 * starts from. The job's half holds sheets and presets as public handle objects, each with its own
 * half, and the public classes copy these structures as a whole, so a field added here is copied
 * without further code.
 */
#pragma once
// The implementation halves of the publish job data.
#include <printcore/publish/DSDData.h>

#include <map>

class KvPlDSDEntryImp : public KvPlObjectImp {
  KVPL_DECLARE_MEMBERS(KvPlDSDEntryImp);

 public:
  OdString dwgName, layout, title, nps, npsSourceDwg;
  // Set by the users of the class before use.
  bool has3dDwfSetup = false;
  KvPlDSDEntry::SetupType setupType = KvPlDSDEntry::kOriginal;
};

class KvPlPrecisionEntryImp : public KvPlObjectImp {
  KVPL_DECLARE_MEMBERS(KvPlPrecisionEntryImp);

 public:
  OdString title, description, unitType, unitScale;
  double desiredPrecision = 0.0;
  int32_t gradientResolution = 0, colorResolution = 0, monoResolution = 0;
};

// Keys in the order of their UTF-16 code units.
struct KvPlUtf16Less {
  // Must stay a strict ordering, as std::map also decides by it which keys are equal.
  bool operator()(const OdString& a, const OdString& b) const;
};

class KvPlDSDDataImp : public KvPlObjectImp {
  KVPL_DECLARE_MEMBERS(KvPlDSDDataImp);

 public:
  OdString projectPath, destinationName, password, sheetSetName, selectionSetName, categoryName, logFilePath;
  OdArray<KvPlDSDEntry> sheets;
  OdArray<KvPlPrecisionEntry> presets;
  KvPl3dDwfOptions options3d;
  KvPlDSDData::SheetType sheetType = KvPlDSDData::kSingleDWF;
  uint32_t majorVersion = 1, minorVersion = 0, copies = 0;
  bool isSheetSet = false, isHomogeneous = false, plotStampOn = false, viewFile = false;
  OdString currentPrecision;
  bool includeLayerInfo = false, lineMerge = false, promptForDwfName = true, protectDwf = false,
       promptForPassword = false;
  // Keys differing only in case are separate entries.
  std::map<OdString, OdString, KvPlUtf16Less> unrecognized;
};
