#include "PlotEngineCalls.h"

#include <printcore/engine/RawDataPlot.h>
#include <printcore/publish/DeviceExtension.h>

#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>

#include <win32/Files.h>
#include <win32/Format.h>

#include <algorithm>

namespace {

PrintWithRawDataFunction currentEngine = ZarnPrintWithRawData;
PreviewWithRawDataFunction currentPreview = ZarnPreviewWithRawData;
PrintCalibrationFunction currentCalibration = ZarnPrintCalition;

// What a plot file is before and after a plot: a file of this size and
// write time, or nothing (a folder counts as nothing).
struct FileState {
  bool file = false;
  ULONGLONG size = 0;
  ULONGLONG written = 0;

  bool operator==(const FileState& other) const {
    return file == other.file && size == other.size && written == other.written;
  }
};

FileState fileStateOf(const CString& path) {
  FileState state;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(path.GetString(), &found);
  if (search == INVALID_HANDLE_VALUE) return state;
  FindClose(search);
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return state;
  state.file = true;
  state.size = (static_cast<ULONGLONG>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  state.written = (static_cast<ULONGLONG>(found.ftLastWriteTime.dwHighDateTime) << 32) |
                  found.ftLastWriteTime.dwLowDateTime;
  return state;
}

bool hasExtension(const CString& path) {
  const int separator = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return path.ReverseFind(L'.') > separator;
}

// One rule for the file of every driver: the name as given, the device's
// extension added only to a name without one. A Windows printer's files
// are the spooler's to name.
CString plotFileNameFor(const PlotUtility::PlotLayout* record, const CString& given) {
  if (!record || given.IsEmpty() || hasExtension(given)) return given;
  const CString device = record->deviceName.c_str();
  const bool driver = device.Left(2) == L"$:";
  const bool configuration = device.GetLength() > 4 && device.Right(4).CompareNoCase(L".pc3") == 0;
  if (!driver && !configuration) return given;
  wchar_t extension[256] = L"";
  getPlotDeviceExtension(record->deviceName.c_str(), extension, 256);
  return extension[0] ? given + L"." + extension : given;
}

}  // namespace

int printWithRawData(PlotUtility::PlotLayout* record, long copies, bool plotToFile, const CString& given) {
  const CString fileName = plotToFile ? plotFileNameFor(record, given) : given;
  const bool toNamedFile = plotToFile && !fileName.IsEmpty();
  // The engine answers 1 whatever became of the plot: only a file that the
  // plot made or replaced was written; an old one left in place, or a
  // folder of that name, was not.
  const FileState before = toNamedFile ? fileStateOf(fileName) : FileState();
  // A document the engine told failed has failed the run already.
  const size_t failuresBefore = zarnRunFailures().size();
  const int plotted = currentEngine(record, copies, plotToFile, fileName);
  if (!toNamedFile) return plotted;
  const FileState after = fileStateOf(fileName);
  // The user learns where the plot went, by its full path.
  const std::wstring fullName = zarnFullNativePath(fileName.GetString());
  if (plotted == 1 && after.file && !(after == before)) {
    ResText written(20990, L"\nPlot written to %s.");
    kvutPrintf(written.load(), fullName.c_str());
  } else if (zarnRunFailures().size() == failuresBefore) {
    ResText notWritten(20994, L"the plot could not be written to %s");
    zarnNoteRunFailure(zarnFormat(notWritten.load(), fullName.c_str()));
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
