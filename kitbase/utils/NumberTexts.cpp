#include <kitbase/utils/NumberTexts.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/NumberText.h>
#include <win32/Format.h>

#include <cmath>
#include <string>

namespace jwutads {

namespace {

constexpr int kScientific = 1;
constexpr int kCurrentUnits = -1;
constexpr int kCurrentPrecision = -1;


short shortVar(const wchar_t* name, short fallback) {
  short value = fallback;
  return getVar(name, value, true) == RTNORM ? value : fallback;
}

int formatRealUnit(double value) {
  const double magnitude = std::fabs(value);
  if (std::fabs(magnitude - 1e16) < 1e-6) {
    // Feet and inches cannot show a value this large.
    short lunits = 0;
    if (getVar(L"LUNITS", lunits, true) != RTNORM || lunits == 3 || lunits == 4) return kScientific;
    return lunits;
  }
  return magnitude > 1e9 ? kScientific : kCurrentUnits;
}

// Where a decimal text of the precision would need more digits than a
// double holds.
bool beyondDecimalDigits(double magnitude, short precision) {
  switch (precision) {
    case 0: return magnitude > 9999999999999990.0;
    case 1: return magnitude >= 99999999999999.9;
    case 2: return magnitude > 9999999999999.99;
    case 3: return magnitude >= 999999999999.999;
    case 4: return magnitude >= 99999999999.9999;
    case 5: return magnitude > 9999999999.99999;
    case 6: return magnitude >= 999999999.999999;
    case 7: return magnitude >= 99999999.9999999;
    case 8: return magnitude > 9999999.99999999;
    default: return false;
  }
}

}  // namespace

DimzinForOneCall::DimzinForOneCall(short value) {
  m_read = getVar(L"DIMZIN", m_saved, true) == RTNORM;
  if (!m_read) return;
  m_inForce = m_saved == value || setVar(L"DIMZIN", value, true) == RTNORM;
  m_written = m_inForce && m_saved != value;
}

DimzinForOneCall::~DimzinForOneCall() { restore(); }

int DimzinForOneCall::restore() {
  if (!m_written) return RTNORM;
  m_written = false;
  return setVar(L"DIMZIN", m_saved, true);
}


wchar_t* FormatReal(double value, wchar_t* buffer, unsigned size) {
  const int unit = formatRealUnit(value);
  DimzinForOneCall dimzin(1);
  return kvdbRToS(value, unit, kCurrentPrecision, buffer, size) == RTNORM ? buffer : nullptr;
}

wchar_t* FormatAngle(double radians, wchar_t* buffer, unsigned size) {
  DimzinForOneCall dimzin(1);
  return kvdbAngToS(radians, kCurrentUnits, kCurrentPrecision, buffer, size) == RTNORM ? buffer : nullptr;
}

int kvxdbRToS(const double& value, const int& unit, int precision, wchar_t* buffer, unsigned size) {
  if (!buffer) return RTERROR;
  DimzinForOneCall dimzin(0);
  if (!dimzin.wasRead() || !dimzin.wasSet()) return RTERROR;
  const int formatted = kvdbRToS(value, unit, precision, buffer, size);
  const int restored = dimzin.restore();
  return formatted == RTNORM && restored == RTNORM ? RTNORM : RTERROR;
}

int formatRealOf3dsolid(double value, wchar_t* buffer, unsigned size, short dimzin) {
  const short lunits = shortVar(L"LUNITS", 0);
  const short luprec = shortVar(L"LUPREC", 0);
  const bool scientific = lunits == 2 && beyondDecimalDigits(std::fabs(value), luprec);
  DimzinForOneCall zeros(dimzin);
  return kvdbRToS(value, scientific ? kScientific : kCurrentUnits, kCurrentPrecision, buffer, size);
}

int findRealLowestBit(double value) {
  if (!std::isfinite(value)) return 0;
  const std::wstring text = zarnFormat(L"%0.100f", value);
  const size_t point = text.find(L'.');
  if (point == std::wstring::npos) return 0;
  constexpr size_t kRoundingRemnantPlace = 17;
  int lowest = 0;
  for (size_t place = 1; point + place < text.size(); ++place) {
    const wchar_t digit = text[point + place];
    if (digit == L'0' || (digit == L'1' && place == kRoundingRemnantPlace)) continue;
    lowest = static_cast<int>(place);
  }
  return -lowest;
}

bool IsEqual(const double& a, const double& b, const double& tolerance) {
  return tolerance > std::fabs(b - a);
}

}  // namespace jwutads
