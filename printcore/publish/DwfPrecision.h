#pragma once
// DWF precision presets: how precisely published DWF files keep geometry
// and at which resolutions their images. Three built-in presets and the
// user's own, kept in "DwfPrecision.ini" in the application data folder,
// one profile section each.
#include <printcore/PrintcoreApi.h>

#include <kitbase/utils/ReleasePtrArray.h>

#include <drawing/OdString.h>

class PRINTCORE_API CKvDWFPrecision {
 public:
  enum PrecisionUnit { Unit_mm = 0, Unit_cm = 1, Unit_m = 2, Unit_inch = 3, Unit_foot = 4 };

  // 1 for millimetres, centimetres and metres.
  int isMetricUnitType() const { return unit < Unit_inch ? 1 : 0; }
  // Reads the section's values (the name and key name stay); 5100.
  int loadPrecision(const OdString& filePath, const OdString& section);
  // Writes the section's keys in their order: 5100, -5001 when the file
  // cannot be written.
  int savePrecision(const OdString& filePath, const OdString& section) const;

  OdString name;
  OdString keyName;  // the name the preset is stored under
  OdString description;
  PrecisionUnit unit = Unit_mm;
  double desiredPrecision = 1.0;  // in the unit
  int gradientResolution = 200;   // dots per inch
  int colorAndGrayscaleResolution = 200;
  int blackAndWhiteResolution = 200;
  int builtIn = 0;  // 1 for the three the manager makes

 private:
  // 5100 with the unit's text; -5003 for a unit outside 0 to 4 (text unchanged).
  static int precisionUnit2S(PrecisionUnit unit, OdString& text);
  // 5100 with the unit of the text (case ignored); -5003, unit unchanged.
  static int precisionUnit2Enum(const OdString& text, PrecisionUnit& unit);
};

class PRINTCORE_API CKvDwfPrecisionManager {
 public:
  CKvDwfPrecisionManager();
  // A copy has presets of the user of its own.
  CKvDwfPrecisionManager(const CKvDwfPrecisionManager& other);
  CKvDwfPrecisionManager& operator=(const CKvDwfPrecisionManager& other);
  ~CKvDwfPrecisionManager() = default;

  // The presets file: 5100; 5000 when it is missing or has no section
  // (nothing changes then).
  int loadPrecision();
  // Replaces the presets file in one step: 5100; -5001 when it cannot be
  // written (the file there before stays as it was).
  int savePrecision();

  const jwutads::ReleasePtrArray<CKvDWFPrecision>& UserDefinePrecisions() const { return m_userPrecisions; }
  // The first preset of the user with that name (case ignored), or null.
  CKvDWFPrecision* findUserDefinePrecision(const OdString& name) const;
  // The manager owns it from here on.
  void addPrecision(CKvDWFPrecision* precision);
  // Takes it out without deleting it: the caller owns it again.
  void removePrecision(CKvDWFPrecision* precision);

  CKvDWFPrecision manufacturing;
  CKvDWFPrecision architecture;
  CKvDWFPrecision civilEngineering;

 private:
  int loadPrecision(const OdString& filePath);
  int savePrecision(const OdString& filePath) const;
  void copyUserPrecisions(const CKvDwfPrecisionManager& other);

  jwutads::ReleasePtrArray<CKvDWFPrecision> m_userPrecisions;
};
