#pragma once
// What tells penline and penraster apart in the code they share.
#include <win32/Types.h>

namespace drivers {

// The ids of the dialogs' messages in the module's own string table.
struct DialogTextIds {
  UINT propertiesTemplate;
  UINT resolutionRange;
  UINT memoryTooLarge;
  UINT memoryEmpty;
  UINT memoryBad;
  UINT paperWriteFailed;
  UINT paperMissing;
  UINT marginRange;
  UINT nameTooLong;
  UINT nameEmpty;
  UINT sizeRange;
  UINT customPrefix;
};

struct DriverTraits {
  int blockBytes;              // the settings block: 1244 or 1768
  WORD driverVersion;          // dmDriverVersion of the defaults
  int defaultDpi;              // when dmPrintQuality is not positive
  const wchar_t* blockName;    // the driver name inside the block
  const wchar_t* defaultName;  // "Name" when a device section has none
  const wchar_t* fileName;     // GetFileName
  const wchar_t* listFile;     // beside zarn
  const wchar_t* hintSection;  // where the output prompt keeps its hint
  const wchar_t* hintKey;
  // Offsets of the private fields that both blocks have, at other places.
  int marginsOffset;
  int colourOffset;
  int processingOffset;
  int memoryOffset;
  bool raster;  // penraster: its private fields, "ALLSETTING", the whole block exchanged
  DialogTextIds dialogTexts;
};

extern const DriverTraits kPenlineTraits;
extern const DriverTraits kPenrasterTraits;

}  // namespace drivers
