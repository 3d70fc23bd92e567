#include "CalcResultText.h"

#include "CalcUnits.h"

#include <kitbase/utils/SystemVariables.h>

#include <host/NumberText.h>

#include <cmath>

namespace {

constexpr int kSignificantDigits = 9;
// No zeros after the last digit.
constexpr short kSuppressTrailingZeros = 8;

// DIMZIN set for the calculator's texts and put back afterwards; left
// alone when it cannot be read.
class TrailingZerosSuppressed {
 public:
  TrailingZerosSuppressed() : m_restore(jwutads::getVar(L"DIMZIN", m_previous, true) == RTNORM)
  {
    if (m_restore)
      jwutads::setVar(L"DIMZIN", kSuppressTrailingZeros, true);
  }
  ~TrailingZerosSuppressed()
  {
    if (m_restore)
      jwutads::setVar(L"DIMZIN", m_previous, true);
  }
  TrailingZerosSuppressed(const TrailingZerosSuppressed&) = delete;
  TrailingZerosSuppressed& operator=(const TrailingZerosSuppressed&) = delete;

 private:
  short m_previous = 0;
  bool m_restore;
};

CString toText(double value, int unitMode, int precision)
{
  wchar_t text[256] = L"";
  kvdbRToS(value, unitMode, precision, text);
  return CString(text);
}

// 1.500000000E+10 becomes 1.5e+010.
CString shortenScientific(CString text)
{
  int exponent = text.Find(L'E');
  if (exponent >= 0 && text.GetLength() - exponent - 1 == 3)
    text.Insert(exponent + 2, L'0');
  if (exponent >= 0 && text.Find(L'.') >= 0) {
    int end = exponent;
    while (end > 0 && text[end - 1] == L'0')
      --end;
    if (end > 0 && text[end - 1] == L'.')
      --end;
    text.Delete(end, exponent - end);
  }
  text.MakeLower();
  return text;
}

}  // namespace

CString formatCalcReal(double value, int unitMode)
{
  TrailingZerosSuppressed dimzin;
  const double magnitude = std::fabs(value);
  if (value != 0.0 && (magnitude >= 1e9 || magnitude < 0.0001))
    return shortenScientific(toText(value, kScientificUnits, kSignificantDigits));

  const int point = toText(value, kDecimalUnits, kSignificantDigits).Find(L'.');
  int precision = kSignificantDigits - point + (value < 0.0 ? 1 : 0);
  if (precision < 1)
    precision = 0;
  return toText(value, unitMode, precision);
}
