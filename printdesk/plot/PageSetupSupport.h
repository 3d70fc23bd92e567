#pragma once
// What the page setup dialog's files share: texts, system variables and
// the tests on a record that several handlers make.
#include <printcore/publish/PlotRecords.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/StatusCodes.h>
#include <moduleframe/ResText.h>

#include <mfc/CString.h>

#include <cmath>
#include <cstdint>

#pragma GCC visibility push(hidden)

namespace pagesetup {

inline CString loadText(unsigned id, const wchar_t* fallback) {
  ResText text(id, fallback);
  return CString(text.load());
}

inline short pageSetupVariable(const wchar_t* name, short fallback) {
  short value = fallback;
  jwutads::getVar(name, value, true);
  return value;
}

// PAPERUPDATE counts as set when it cannot be read.
inline bool paperUpdate() {
  short value = 1;
  return jwutads::getVar(L"PAPERUPDATE", value, true) != RTNORM || value != 0;
}

inline bool sameNoCase(const OdString& a, const OdString& b) { return CString(a.c_str()).CompareNoCase(b.c_str()) == 0; }

inline bool fitsToPaper(const PlotUtility::PlotSettings& record) {
  return record.useStandardScale && record.stdScaleType == 0;
}

// A paper size that a damaged record may hold: finite and within what the
// formatted name and the rounded integers can carry.
inline double boundedSize(double value) {
  if (!std::isfinite(value)) return 0.0;
  return std::fmax(-1e7, std::fmin(1e7, value));
}

inline int32_t roundedTenths(double value, double divisor) {
  return static_cast<int32_t>(boundedSize(value) * divisor + 0.5);
}

}  // namespace pagesetup

#pragma GCC visibility pop
