#include <kitbase/utils/AngleTexts.h>

#include <kitbase/utils/SystemVariables.h>
#include <kitbase/utils/TypedNumbers.h>

#include <host/NumberText.h>
#include <win32/Format.h>
#include <win32/Strings.h>

#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>
#include <drawing/GeAngle.h>

namespace jwutads {

namespace {

constexpr int kCurrent = -1;
constexpr int kSurveyorsUnits = 4;
// Degrees beyond this do not fit the whole-degree integer of the text.
constexpr double kMaxDegrees = 2147483647.0;
constexpr size_t kMaxNumberPart = 255;

// The current AUNITS or AUPREC when value is -1; false when unreadable.
bool resolveCurrent(int& value, const wchar_t* variable) {
  if (value != kCurrent) return true;
  short current = 0;
  if (getVar(variable, current, true) != RTNORM) return false;
  value = current;
  return true;
}

// Copies text into the caller's buffer when it fits.
int copyOut(const std::wstring& text, wchar_t* buffer, unsigned size) {
  if (!buffer || text.size() + 1 > size) return RTERROR;
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  return RTNORM;
}

// The value with as many decimals as precision, then the suffix, through a
// format built as the text's own ("%0.2fg").
std::wstring decimalText(double value, int precision, const wchar_t* suffix) {
  const std::wstring format = zarnFormat(L"%%0.%df%s", precision, suffix);
  return zarnFormat(format.c_str(), value);
}

// Degrees, minutes and seconds of a non-negative angle, rounded to the
// last unit the precision shows, with the carries made.
struct DmsParts {
  int degrees = 0;
  int minutes = 0;
  int seconds = 0;              // precisions 3 and 4
  std::wstring secondsText;     // precisions 5 to 8

  void carrySeconds() {
    ++minutes;
    carryMinutes();
  }
  void carryMinutes() {
    if (minutes < 60) return;
    minutes -= 60;
    ++degrees;
  }
};

DmsParts dmsParts(double degrees, int precision) {
  DmsParts parts;
  parts.degrees = static_cast<int>(degrees);
  const double minutes = (degrees - parts.degrees) * 60.0;
  if (precision <= 2) {
    parts.minutes = static_cast<int>(minutes + 0.5);
    parts.carryMinutes();
  } else if (precision <= 4) {
    parts.minutes = static_cast<int>(minutes);
    parts.seconds = static_cast<int>((minutes - parts.minutes) * 60.0 + 0.5);
    if (parts.seconds >= 60) {
      parts.seconds -= 60;
      parts.carrySeconds();
    }
    parts.carryMinutes();
  } else {
    parts.minutes = static_cast<int>(minutes);
    parts.secondsText = decimalText((minutes - parts.minutes) * 60.0, precision - 4, L"");
    // The rounded text decides the carry, as the reader sees it.
    const double shown = _wtof(parts.secondsText.c_str());
    if (shown >= 60.0) {
      parts.secondsText = decimalText(shown - 60.0, precision - 4, L"");
      parts.carrySeconds();
    }
    parts.carryMinutes();
  }
  return parts;
}

bool isZero(const DmsParts& parts) {
  return parts.degrees == 0 && parts.minutes == 0 && parts.seconds == 0 &&
         (parts.secondsText.empty() || _wtof(parts.secondsText.c_str()) == 0.0);
}

std::wstring dmsText(double degrees, int precision) {
  if (precision == 0) return zarnFormat(L"%0.0fd", degrees);
  // The sign stands before the degrees; worked out on the magnitude, an
  // angle of less than a degree keeps it too ("-0d30'").
  const DmsParts parts = dmsParts(std::fabs(degrees), precision);
  const wchar_t* sign = degrees < 0.0 && !isZero(parts) ? L"-" : L"";
  if (precision <= 2) return zarnFormat(L"%s%dd%d'", sign, parts.degrees, parts.minutes);
  if (precision <= 4) return zarnFormat(L"%s%dd%d'%d\"", sign, parts.degrees, parts.minutes, parts.seconds);
  return zarnFormat(L"%s%dd%d'%s\"", sign, parts.degrees, parts.minutes, parts.secondsText.c_str());
}

double degreesToRadians(double degrees) { return degrees / 180.0 * kPi; }

std::wstring trimmedLower(const wchar_t* text) {
  std::wstring value(text);
  const size_t first = value.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return {};
  value = value.substr(first, value.find_last_not_of(L" \t\r\n") - first + 1);
  for (wchar_t& c : value) c = static_cast<wchar_t>(std::towlower(c));
  return value;
}

// A number followed by the unit's letter ("100g"): RTNORM, RTNONE for the
// letter alone, RTERROR for anything else before it.
int numberWithSuffix(const std::wstring& text, double perUnit, double* radians) {
  const std::wstring number = text.substr(0, text.size() - 1);
  if (number.empty()) return RTNONE;
  if (!isNumber(number.c_str())) return RTERROR;
  *radians = _wtof(number.c_str()) * perUnit;
  return RTNORM;
}

}  // namespace

int angleF2S(double radians, int unit, int precision, wchar_t* buffer, unsigned size) {
  if (!resolveCurrent(unit, L"AUNITS") || !resolveCurrent(precision, L"AUPREC")) return RTERROR;
  if (unit < 0 || unit > kSurveyorsUnits) return RTREJ;
  if (precision < 0 || !std::isfinite(radians)) return RTERROR;
  switch (unit) {
    case 0: return copyOut(decimalText(radians / kPi * 180.0, precision, L""), buffer, size);
    case 1: return dmsAngleF2S(radians, precision, buffer, size);
    case 2: return copyOut(decimalText(radians / kPi * 200.0, precision, L"g"), buffer, size);
    case 3: return copyOut(decimalText(radians, precision, L"r"), buffer, size);
    default: return kvdbAngToS(radians, kSurveyorsUnits, precision, buffer, size);
  }
}

int dmsAngleF2S(double radians, int precision, wchar_t* buffer, unsigned size) {
  if (!resolveCurrent(precision, L"AUPREC")) return RTERROR;
  if (precision < 0 || precision > 8) return RTERROR;
  const double degrees = radians / kPi * 180.0;
  if (!std::isfinite(degrees) || std::fabs(degrees) >= kMaxDegrees) return RTERROR;
  return copyOut(dmsText(degrees, precision), buffer, size);
}

int dmsAngleF2S(double radians, int precision, wchar_t* buffer) {
  return dmsAngleF2S(radians, precision, buffer, kDmsTextCapacity);
}

int angleS2F(const wchar_t* text, int unit, double* radians) {
  if (!text || !radians) return RTERROR;
  if (!resolveCurrent(unit, L"AUNITS")) return RTERROR;

  if (isNumber(text)) {
    const double value = _wtof(text);
    switch (unit) {
      case 0:
      case 1:
      case kSurveyorsUnits: *radians = degreesToRadians(value); return RTNORM;
      case 2: *radians = value / 200.0 * kPi; return RTNORM;
      case 3: *radians = value; return RTNORM;
      default: return RTREJ;
    }
  }

  const std::wstring typed = trimmedLower(text);
  if (typed.empty()) return RTNONE;
  if (typed.back() == L'g') return numberWithSuffix(typed, kPi / 200.0, radians);
  if (typed.back() == L'r') return numberWithSuffix(typed, 1.0, radians);

  if (dmsAngleS2F(text, radians) == RTNORM) return RTNORM;
  return kvdbAngToF(text, unit, radians);
}

int dmsAngleS2F(const wchar_t* text, double* radians) {
  if (!text || !*text || !radians) return RTERROR;
  enum Part { kNone, kDegrees, kMinutes, kSeconds };
  const bool negative = text[0] == L'-';
  Part last = kNone;
  double sum = 0.0;
  std::wstring number;
  for (const wchar_t* c = text; *c; ++c) {
    if (last == kSeconds) return RTERROR;  // nothing may follow the seconds
    Part part = kNone;
    double perDegree = 1.0;
    switch (*c) {
      case L'd':
      case L'D': part = kDegrees; break;
      case L'\'': part = kMinutes; perDegree = 60.0; break;
      case L'"': part = kSeconds; perDegree = 3600.0; break;
      default:
        if (number.size() == kMaxNumberPart) return RTERROR;
        number += *c;
        continue;
    }
    if (number.empty()) return RTNONE;
    if (!isNumber(number.c_str())) return RTERROR;
    // Each mark follows the larger ones only.
    if (part <= last) return RTERROR;
    double value = _wtof(number.c_str());
    if (negative && last != kNone) value = -value;
    sum += value / perDegree;
    last = part;
    number.clear();
  }
  if (!number.empty()) return RTERROR;
  *radians = degreesToRadians(sum);
  return RTNORM;
}

}  // namespace jwutads
