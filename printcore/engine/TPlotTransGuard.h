#pragma once
// Holds TPLOTTRANS for the length of one plot: the value current when the
// guard is made comes back when it ends, on every path.
#include <printcore/PrintcoreApi.h>

class PRINTCORE_API TPlotTransGuard {
 public:
  // Saves TPLOTTRANS (0 when it cannot be read), then sets it to value.
  explicit TPlotTransGuard(short value);
  ~TPlotTransGuard();
  TPlotTransGuard(const TPlotTransGuard&) = delete;
  TPlotTransGuard& operator=(const TPlotTransGuard&) = delete;

 private:
  short m_saved;
};
