#include "PlotEngineCalls.h"

#include <printcore/engine/RawDataPlot.h>

namespace {

PrintWithRawDataFunction currentEngine = ZarnPrintWithRawData;

}  // namespace

int printWithRawData(PlotUtility::PlotLayout* record, long copies, bool plotToFile, const CString& fileName) {
  return currentEngine(record, copies, plotToFile, fileName);
}

PrintWithRawDataFunction setPrintWithRawData(PrintWithRawDataFunction function) {
  const PrintWithRawDataFunction previous = currentEngine;
  currentEngine = function ? function : ZarnPrintWithRawData;
  return previous;
}
