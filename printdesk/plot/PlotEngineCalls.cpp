#include "PlotEngineCalls.h"

#include <printcore/engine/RawDataPlot.h>

#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>

#include <win32/Files.h>
#include <win32/ShellPath.h>

namespace {

PrintWithRawDataFunction currentEngine = ZarnPrintWithRawData;
PreviewWithRawDataFunction currentPreview = ZarnPreviewWithRawData;
PrintCalibrationFunction currentCalibration = ZarnPrintCalition;

}  // namespace

int printWithRawData(PlotUtility::PlotLayout* record, long copies, bool plotToFile, const CString& fileName) {
  const int plotted = currentEngine(record, copies, plotToFile, fileName);
  if (!plotToFile || fileName.IsEmpty()) return plotted;
  // The user learns where the plot went, by its full path.
  const std::wstring fullName = zarnFullNativePath(fileName.GetString());
  if (plotted == 1 && PathFileExistsW(fileName)) {
    ResText written(20990, L"\nPlot written to %s.");
    kvutPrintf(written.load(), fullName.c_str());
  } else {
    zarnNoteRunFailure(L"the plot could not be written to " + fullName);
  }
  return plotted;
}

PrintWithRawDataFunction setPrintWithRawData(PrintWithRawDataFunction function) {
  const PrintWithRawDataFunction previous = currentEngine;
  currentEngine = function ? function : ZarnPrintWithRawData;
  return previous;
}

int previewWithRawData(PlotUtility::PlotLayout* record, int mode) { return currentPreview(record, mode); }

PreviewWithRawDataFunction setPreviewWithRawData(PreviewWithRawDataFunction function) {
  const PreviewWithRawDataFunction previous = currentPreview;
  currentPreview = function ? function : ZarnPreviewWithRawData;
  return previous;
}

int printCalibration(PlotUtility::PlotLayout* record, void* configuration) {
  return currentCalibration(record, configuration);
}

PrintCalibrationFunction setPrintCalibration(PrintCalibrationFunction function) {
  const PrintCalibrationFunction previous = currentCalibration;
  currentCalibration = function ? function : ZarnPrintCalition;
  return previous;
}
