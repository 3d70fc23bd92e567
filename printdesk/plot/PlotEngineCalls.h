#pragma once
// The one door from printdesk's commands to printcore's plot engine
// (its raw-data entry point): -PLOT, zarnxout and PREVIEW's plot go
// through it. Tests put a recorder in its place to see the record a
// command hands over.
#include <printcore/publish/PlotRecords.h>

#include <mfc/CString.h>

#pragma GCC visibility push(hidden)

using PrintWithRawDataFunction = int (*)(PlotUtility::PlotLayout* record, long copies, bool plotToFile,
                                         const CString& fileName);

// The engine's answer: 0 when no plot engine could be made, else 1. A
// plot to a file keeps the name as given, the device's extension added
// only to a name without one (a driver's or a plotter configuration's,
// not a Windows printer's), and says where it went or that it failed.
int printWithRawData(PlotUtility::PlotLayout* record, long copies, bool plotToFile, const CString& fileName);

// Replaces the engine (null puts it back); answers the one replaced.
PrintWithRawDataFunction setPrintWithRawData(PrintWithRawDataFunction function);

using PreviewWithRawDataFunction = int (*)(PlotUtility::PlotLayout* record, int mode);

// The command that ended the preview (58116 plot, 58112 closed), 0 when
// none was shown.
int previewWithRawData(PlotUtility::PlotLayout* record, int mode);
PreviewWithRawDataFunction setPreviewWithRawData(PreviewWithRawDataFunction function);

using PrintCalibrationFunction = int (*)(PlotUtility::PlotLayout* record, void* configuration);

// The calibration plot of a configuration (the custom paper wizard's test
// print): 0 when no plot engine could be made, else 1.
int printCalibration(PlotUtility::PlotLayout* record, void* configuration);
PrintCalibrationFunction setPrintCalibration(PrintCalibrationFunction function);

#pragma GCC visibility pop
