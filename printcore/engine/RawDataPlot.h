#pragma once
// Plotting one layout from a plot layout record (the raw settings the plot
// dialogs edit) without building the plot objects: each call makes an
// engine, shows the progress dialog, plots the current layout with the
// record's settings and ends and destroys the engine. The caller's record
// and TPLOTTRANS are as they were afterwards. The four plain-named exports
// serve callers outside the system.
#include <printcore/PrintcoreApi.h>
#include <printcore/publish/PlotRecords.h>

#include <mfc/CString.h>
#include <drawing/DbObjectId.h>

// Plots the current layout with the record's settings: 0 when no engine
// could be made (or there is no record), else 1 whatever happened in the
// plot; a plot that gave no output says why on the command line.
PRINTCORE_API int ZarnPrintWithRawData(PlotUtility::PlotLayout* layout, long copies, bool plotToFile,
                                       const CString& fileName);
// Previews the record's layout (mode bit 0: the preview offers Plot): 0
// when no preview engine could be made, else the command that ended the
// preview (58116 plot, 58112 closed, 0 when none was shown).
PRINTCORE_API int ZarnPreviewWithRawData(PlotUtility::PlotLayout* layout, int mode);
// The calibration wizard's plot of the configuration (a PC3File) under
// calibration: 0 when no engine could be made, else 1.
PRINTCORE_API int ZarnPrintCalition(PlotUtility::PlotLayout* layout, void* configuration);

extern "C" {
// The named layout of the current drawing; a non-null file name plots to
// that file (an empty one to a file the device names). Whether it plotted.
PRINTCORE_API bool PrintLayout(const wchar_t* layoutName, long copies, const wchar_t* fileName);
// Previews the named layout of the current drawing with the last plot
// settings' options; whether a preview ended with a command.
PRINTCORE_API bool PrintPreview(const wchar_t* layoutName);
// The layout of that id with the last plot settings' options, to the file
// named (a name ending in a separator is a folder: the file is named after
// the drawing and the layout), to the drawing's folder for a device that
// plots to files, else to the device.
PRINTCORE_API bool PrintLayoutEx(OdDbObjectId* layoutId, long copies, const wchar_t* fileName);
// Adds a custom paper (height before width; margins; unit 0 inches, 1
// millimetres, 2 pixels) to a plotter configuration file and its PMP file:
// 0 added; -1 bad arguments, no configuration folder, or a configuration
// that is invalid or the default system printer's; -2 the configuration,
// its driver or the PMP file it names could not be loaded (that file is
// left as it is); -3 no PMP folder or no free paper id; -4 the files could
// not be written (both are as they were).
PRINTCORE_API int AddCustomPaper(const wchar_t* configFile, const wchar_t* paperName, double height, double width,
                                 double left, double top, double right, double bottom, unsigned unit);
}
