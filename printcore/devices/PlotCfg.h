#pragma once
// A plot configuration of another format (".pcp"), from which printdesk
// takes a plot's placement: device, DEVMODE overrides, paper, serial port
// and PMP names. Fields without a default of their own start at zero.
#include <printcore/PrintcoreApi.h>

#include <mfc/CString.h>
#include <win32/DevMode.h>
#include <win32/GlobalMemory.h>

#include <cstdint>

class PRINTCORE_API PlotCfg {
 public:
  // An override of this value leaves the DEVMODE's own.
  static constexpr int32_t kUnsetOverride = -100000;

  PlotCfg();
  ~PlotCfg();
  // Copies have a DEVMODE handle of their own.
  PlotCfg(const PlotCfg& other);
  PlotCfg& operator=(const PlotCfg& other);

  // Reads nothing and changes nothing: 5100 for a file that can be read;
  // a missing or unreadable one is named on the command line and answers
  // -5001, so that nothing is applied from it.
  int ImportEPCP(const wchar_t* path);
  // The sheet names, origin and scale of a text PMP description: 1 read,
  // -5001 for an empty text, 0 when the file cannot be read.
  int ImportPMP(const wchar_t* path);
  // The DEVMODE handle built from this record: the driver library's
  // driver's (driver description "... | name") or the Windows printer's,
  // with the record's paper, orientation, overrides and driver-private
  // bytes; none when the driver or printer cannot be had.
  void BuildData();

  HGLOBAL devmode = nullptr;  // movable; this record's own
  double carriedValue1 = 0.0;
  double scaleNumerator = 0.0;  // paper units per drawing units; 0 and 0: no scale
  double scaleDenominator = 0.0;
  int32_t units = 0;      // 0 inches, 1 millimetres, 2 pixels
  int32_t shadeMode = 0;  // 0 as displayed, 1 hidden, 2 rendered
  int32_t carriedValue2 = 0;
  double originX = 0.0;
  double originY = 0.0;
  double carriedValue3 = 0.0;
  int32_t rotation = 0;  // degrees: 0, 90, 180, 270
  CString carriedName1;
  CString carriedName2;
  wchar_t deviceName[260] = {};
  wchar_t secondName[260] = {};
  int32_t optionFlags = 0;  // bit 0: the rotation turns the orientation
  int32_t carriedValue4 = 0;
  int32_t devmodeSpecVersion = 0;  // the versions the driver's bytes were recorded for
  int32_t devmodeDriverVersion = 0;
  int32_t carriedValues5[3] = {0, 1, 1};
  CString carriedText1;
  CString driverPrivateData;  // two hex digits per byte, the high nibble first
  CString driverDescription;  // "... | driver" for the driver library; empty or "system.sys" for Windows
  CString carriedText2;
  CString pmpFileName;
  CString pmpSheet;
  double pmpOriginX = 0.0;
  double pmpOriginY = 0.0;
  double pmpScaleX = 1.0;
  double pmpScaleY = 1.0;
  CString pmpSheetCustom;
  CString pmpSheetModify;
  CString pmpSheetFilter;
  int32_t carriedValues6[3] = {3, 3, 50};
  int32_t carriedValues7[9] = {};
  // DEVMODE overrides.
  int32_t printQuality = kUnsetOverride;
  int32_t scale = kUnsetOverride;
  int32_t defaultSource = kUnsetOverride;
  int32_t color = kUnsetOverride;
  int32_t logPixels = kUnsetOverride;
  int32_t ttOption = kUnsetOverride;
  int32_t ditherType = kUnsetOverride;
  int32_t mediaType = kUnsetOverride;
  int32_t yResolution = kUnsetOverride;
  CString carriedText3;
  // DEVMODE paper values; -1 takes the device's.
  int32_t paperSize = -1;
  int32_t orientation = 1;
  int32_t paperLength = -1;
  int32_t paperWidth = -1;
  CString printerName;
  CString port;  // "LPT1:" when empty
  int32_t baudRate = 9600;
  CString protocol{L"7E1"};
  CString flowControl{L"Xon/Xoff"};
  int32_t inputTimeout = 5000;
  int32_t outputTimeout = 30000;

 private:
  // Whether the file can be opened for reading.
  static bool FileExists(const wchar_t* path);
  void copyFields(const PlotCfg& other);
  void buildForDriver();
  void buildForPrinter();
  // The orientation rule of option bit 0 and the nine overrides.
  void applyOrientationAndOverrides(DEVMODEW& block);
};
