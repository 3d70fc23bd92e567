#include "PlotEngineCalls.h"

#include "../PrintdeskCommands.h"

namespace {

// printcore has no raw-data plot yet: say so and plot nothing.
int engineMissing(PlotUtility::PlotLayout*, long, bool, const CString&) {
  printNotAvailable(L"plot");
  return 0;
}

PrintWithRawDataFunction currentEngine = engineMissing;

}  // namespace

int printWithRawData(PlotUtility::PlotLayout* record, long copies, bool plotToFile, const CString& fileName) {
  return currentEngine(record, copies, plotToFile, fileName);
}

PrintWithRawDataFunction setPrintWithRawData(PrintWithRawDataFunction function) {
  const PrintWithRawDataFunction previous = currentEngine;
  currentEngine = function ? function : engineMissing;
  return previous;
}
