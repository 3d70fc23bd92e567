#pragma once
// The binding of the driver library ZarnPlotorDriver ("Drivers" beside the
// host executable): bound on first use by whoever needs it (a plot, a
// preview, a device's papers or properties, the driver lists), so that a
// session that plots nothing never loads it nor the libraries it links, and
// so that it also works when InitPlotInstance has not run; kept until
// ExitPlotInstance.
#include <printcore/PrintcoreApi.h>

#include <plot/ZarnPlotorDriver.h>
#include <win32/GlobalMemory.h>
#include <win32/Types.h>

// The entry points taken from the library by name; null while unbound, and
// each optional one null when the library lacks it.
struct ZarnPlotorDriverEntries {
  IT_CreateClassFunc createClass = nullptr;  // required
  DeleteZarnDCFunc deleteZarnDC = nullptr;
  DoZarnCustomPrinterDlgFunc customPrinterDialog = nullptr;
  DoZarnGetDriverManagementFunc getDriverManagement = nullptr;
  CreateUCSMatrixFunc createUcsMatrix = nullptr;
  CreateDriverWFunc createDriver = nullptr;
  CreateRgnFromDataFunc createRegionFromData = nullptr;
  GetClipRgnDataFunc getClipRegionData = nullptr;
  DeleteRgnFunc deleteRegion = nullptr;
  SetAppDataPathFunc setAppDataPath = nullptr;
};

// Binds the library once and answers the cached handle afterwards; null
// when it is missing or lacks IT_CreateClass (then the next call tries
// again).
PRINTCORE_API HMODULE loadZarnPlotorDriver();
// The entry points of the bound library (all null while unbound).
PRINTCORE_API const ZarnPlotorDriverEntries& zarnPlotorDriverEntries();
// A copy of a driver's DEVMODE handle (its public part and the driver's
// bytes) in new movable memory, never read past the handle's own block;
// null when it cannot be read.
PRINTCORE_API HGLOBAL copyDriverDevmode(HANDLE source);
// The start's PrinterDataDir folder, handed to the library's SetAppDataPath
// now when it is bound, else as it is bound.
void setZarnPlotorDriverDataFolder(const wchar_t* folder);
// Frees the library when it is bound and forgets it and the folder.
void freeZarnPlotorDriver();
