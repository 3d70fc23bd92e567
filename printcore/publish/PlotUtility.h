#pragma once
// printcore's plot utilities: the last plot settings in the registry, the
// plot and publish log, plot scales and windows, paper and unit helpers,
// the plot folders of the host environment and the application folders.
#include <printcore/PrintcoreApi.h>
#include <printcore/publish/PlotRecords.h>

#include <kitbase/utils/KvEdRegistry.h>

#include <mfc/CString.h>
#include <drawing/DbLayout.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/OdArray.h>
#include <drawing/ResBuf.h>

namespace PlotUtility {

// One entry of a scale list.
struct SCALETYPE {
  int32_t scaleType;  // the standard scale type, 0 when it has none
  CString name;
  double paperUnits;
  double drawingUnits;
};

// ---- the last plot settings (registry, below the current profile) ----

// "Previous plot settings\Model" (model true) or "...\layout", opened into
// key; false (after a message box) when it cannot be opened, silently
// without a current profile.
PRINTCORE_API bool getPrePlotsettingsSubReg(CKvEdRegistry& key, bool model);
// "Dialogs\Plot" the same way.
PRINTCORE_API bool getPlotDialogSubReg(CKvEdRegistry& key);
// Writes the record's 43 values under the key of its model type.
PRINTCORE_API bool saveLastPrint2Reg(PlotLayout layout);
// Reads them back; false, the record unchanged, without a stored paper.
PRINTCORE_API bool getLastPrintFromReg(PlotLayout& layout);
PRINTCORE_API bool getLastPrintSettingReg(bool& background, bool& stamp, bool& saveLayout);
PRINTCORE_API bool setLastPrintSettingReg(bool background, bool stamp, bool saveLayout);

// ---- the plot and publish log ----

// Appends the text as it is to the log the profile asks for; 1 when it was
// written, 0 otherwise.
PRINTCORE_API int savePlotPublishLog(const wchar_t* text);

// ---- scales ----

// The current drawing's scale list, with the standard scale type of each.
PRINTCORE_API void initScaleList(OdArray<SCALETYPE>& list);
// Appends the scale of groups 300 (name), 140 and 141 (paper and drawing units).
PRINTCORE_API void getScaleListInfo(OdArray<SCALETYPE>& list, const resbuf* data);
// The first standard scale with exactly these units: its index, and its
// type into type; 0 and type 0 when there is none.
PRINTCORE_API int setDouble2ScaleType(double paperUnits, double drawingUnits, int& type);
PRINTCORE_API int setDouble2ScaleType(double paperUnits, double drawingUnits, const OdArray<SCALETYPE>& list,
                                      int& type);
PRINTCORE_API void stdScaleType2Double(double& paperUnits, double& drawingUnits, int index,
                                       const OdArray<SCALETYPE>& list);

// ---- plot windows, papers, units ----

// The window the record's plot type plots, in display coordinates; false
// when an object it needs cannot be opened or a size it divides by is zero
// (the corners are then left as they were).
PRINTCORE_API bool GetPlotWindows(const PlotLayout& layout, OdGePoint2d& lowerLeft, OdGePoint2d& upperRight);
PRINTCORE_API bool IsCanPlot(const PlotSettings& settings);
PRINTCORE_API bool CheckPlotValid(const PlotSettings& settings);
PRINTCORE_API OdResult CheckPlotSettingCanPreview(const PlotSettings& settings);
// "210.00 x 297.00 毫米 (纵向)": size, unit word and orientation word;
// empty for unknown units or rotations and negative sizes.
PRINTCORE_API CString formatPaperSize(double width, double height, int paperUnits, int rotation);
PRINTCORE_API double getPaperUnitDivisor(OdDbPlotSettings::PlotPaperUnits units);
PRINTCORE_API double getPaperUnitDivisor(int units);
PRINTCORE_API OdGePoint2d calPaperImageOrigin(int targetUnits, int sourceUnits, const OdGePoint2d& point);
// The paper space limits of a sheet after its paper changed.
PRINTCORE_API bool updataPLMinAndMax(OdDbPlotSettings* settings);

// ---- folders ----

// The folders of a host environment value (each ending in a backslash),
// appended; PrinterStyleSheetDir adds the working drawing's folder. The
// host's answer (5100 when the value exists).
PRINTCORE_API int getenv(const wchar_t* name, OdArray<OdString>& folders);
// A host environment value whole, however long (folder lists and paths
// outgrow any fixed buffer): 5100 with the value, else the host's answer
// with the value emptied.
PRINTCORE_API int getEnvText(const wchar_t* name, CString& value);
// The running executable's folder, with its separator.
PRINTCORE_API CString GetAppPath();
// The host's application data folder, else GetAppPath.
PRINTCORE_API CString GetAppDataPath(int flag);
// 1 when the file exists and cannot be opened for reading and writing
// while others may read it; else 0.
PRINTCORE_API int isFileLocked(const wchar_t* path);
// Whether the configuration (a PC3 file, or a printer by name) can be read
// and bound to its device; the out flag (when given) says whether it is the
// default system printer's.
PRINTCORE_API bool isValidPC3File(const wchar_t* fileName, bool isFile, bool* defaultSystemPrinter);

}  // namespace PlotUtility

// The world-to-display matrix of a layout block: model space through its
// layout's active viewport, a sheet through its overall viewport. Nothing
// for a null id.
PRINTCORE_API void getLayoutWcsToDcsMatrix(const OdDbObjectId& blockId, OdGeMatrix3d& matrix);
