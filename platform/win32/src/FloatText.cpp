/*
 * Turns a double into text from 17 decimal digits, which are then rounded and laid out here
 * instead of by the host's printf. seventeenDigits produces a Decimal, roundTo shortens it, and
 * fixedText, exponentText or generalText writes it out. Infinities and NaNs go to specialText, and
 * the hexadecimal conversions are left to snprintf.
 */
#include "FloatText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zwin32 {
namespace {

constexpr int kSignificantDigits = 17;

// A finite non-negative value as decimal digits d0 d1 d2 ... meaning
// d0.d1d2... x 10^exponent; no digits at all means zero.
struct Decimal {
  std::string digits;
  int exponent = 0;

  // Positions outside the stored digits read as '0'. For 123.45 the digits begin "12345" with
  // exponent 2, so power 0 is index 2, the '3', and power 5 is a leading zero.
  char digitAtPower(int power) const {
    int index = exponent - power;
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
  }
};

Decimal seventeenDigits(double magnitude) {
  Decimal d;
  if (magnitude == 0.0) return d;
  char text[64];
  // One digit before the point and 16 after it make 17.
  std::snprintf(text, sizeof text, "%.*e", kSignificantDigits - 1, magnitude);
  for (const char* p = text; *p && *p != 'e'; ++p)
    if (*p != '.') d.digits += *p;
  d.exponent = std::atoi(std::strchr(text, 'e') + 1);
  return d;
}

// Keeps `keep` significant digits, rounding half away from zero on the
// digits at hand, as the run time rounds its 17-digit string.
void roundTo(Decimal& d, int keep) {
  // Zero has no digits, and a keep that covers all the digits leaves nothing to round.
  if (d.digits.empty()) return;
  if (keep >= static_cast<int>(d.digits.size())) return;
  // The value lies below half of the last place wanted: 0.05 with no decimals has exponent -2, so
  // keep is -1 and the result is zero.
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (!up) {
    if (d.digits.find_first_not_of('0') == std::string::npos) d.digits.clear();
    return;
  }
  // The carry runs left through the nines. If it runs off the front, a 1 is added and the exponent
  // grows: 9.995 cut to "999" and rounded up becomes "1000" with exponent 1. With keep 0, as for
  // 0.5 without decimals, the text is just that 1.
  int i = keep - 1;
  for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    ++d.exponent;
  }
}

std::string fixedText(Decimal d, int precision, bool alternate) {
  // The digits up to the units number exponent + 1, and the decimals follow. 0.125 with two
  // decimals has exponent -1, keeps 2 digits and gives "0.13".
  roundTo(d, d.exponent + 1 + precision);
  std::string text;
  for (int power = std::max(d.exponent, 0); power >= 0; --power) text += d.digitAtPower(power);
  if (precision > 0 || alternate) text += '.';
  for (int power = -1; power >= -precision; --power) text += d.digitAtPower(power);
  return text;
}

// 12345.678 with precision 2 keeps 3 digits and gives "1.23e+004"; the exponent has at least three
// digits.
std::string exponentText(Decimal d, int precision, bool alternate, char letter) {
  roundTo(d, precision + 1);
  std::string text(1, d.digitAtPower(d.exponent));
  if (precision > 0 || alternate) text += '.';
  for (int i = 1; i <= precision; ++i) text += d.digitAtPower(d.exponent - i);
  int exponent = d.digits.empty() ? 0 : d.exponent;
  char tail[16];
  std::snprintf(tail, sizeof tail, "%c%c%03d", letter, exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + tail;
}

// Only zeros of the fraction go, and the point too if nothing follows it: "1.50000e+006" becomes
// "1.5e+006", while "100" has no point and stays.
void dropTrailingZeros(std::string& text) {
  size_t point = text.find('.');
  if (point == std::string::npos) return;
  size_t end = text.find_first_of("eE", point);
  size_t fractionEnd = end == std::string::npos ? text.size() : end;
  size_t last = fractionEnd;
  while (last > point + 1 && text[last - 1] == '0') --last;
  if (last == point + 1) last = point;
  text.erase(last, fractionEnd - last);
}

std::string generalText(const Decimal& d, int precision, bool alternate, char letter) {
  if (precision == 0) precision = 1;
  Decimal rounded = d;
  // The layout is chosen by the exponent after rounding. 999999.5 with precision 6 rounds up to
  // 1000000, whose exponent 6 reaches the precision, so it prints as "1e+006".
  roundTo(rounded, precision);
  int exponent = rounded.digits.empty() ? 0 : rounded.exponent;
  std::string text = exponent < -4 || exponent >= precision
                         ? exponentText(d, precision - 1, alternate, letter)
                         : fixedText(d, precision - 1 - exponent, alternate);
  if (!alternate) dropTrailingZeros(text);
  return text;
}

// "1.#INF", "1.#QNAN", "1.#SNAN" or "1.#IND": the run time treats the part
// after the point like fraction digits: zeros pad it, a shorter precision
// cuts it and bumps the last character kept when the next is '5' or above.
std::string specialText(double value, int precision, bool alternate, char conversion) {
  std::string fraction;
  if (std::isinf(value)) {
    fraction = "#INF";
  } else {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bool quiet = bits & (uint64_t{1} << 51);
    // The indefinite value is the quiet NaN with its sign set and the other fraction bits zero.
    bool indefinite = std::signbit(value) && quiet && (bits & ((uint64_t{1} << 51) - 1)) == 0;
    fraction = indefinite ? "#IND" : quiet ? "#QNAN" : "#SNAN";
  }
  char lower = static_cast<char>(conversion | 0x20);
  bool general = lower == 'g';
  // For g the precision counts significant digits, and the leading "1" is one of them.
  if (general) precision = precision == 0 ? 0 : precision - 1;
  if (static_cast<int>(fraction.size()) > precision) {
    // Infinity with precision 2 keeps "#I"; the next character 'N' is above '5', so the 'I' is
    // bumped and the text is "1.#J".
    bool bump = fraction[precision] >= '5';
    fraction.resize(precision);
    if (bump && precision > 0) ++fraction.back();
  } else if (!general) {
    // With precision 6, infinity becomes "1.#INF00"; g skips this padding and gives "1.#INF".
    fraction.resize(precision, '0');
  }
  std::string text = "1";
  if (!fraction.empty() || alternate) text += '.' + fraction;
  if (lower == 'e') text += conversion == 'E' ? "E+000" : "e+000";
  return text;
}

std::string hexText(double magnitude, char conversion, int precision) {
  char format[16];
  // 13 hexadecimal digits hold all 52 fraction bits of a double, so the default loses nothing.
  std::snprintf(format, sizeof format, "%%.%d%c", precision < 0 ? 13 : precision, conversion);
  char text[64];
  std::snprintf(text, sizeof text, format, magnitude);
  return text;
}

}  // namespace

std::string floatText(double value, char conversion, int precision, bool alternate) {
  double magnitude = std::fabs(value);
  bool hex = conversion == 'a' || conversion == 'A';
  if (!hex && precision < 0) precision = 6;
  // Hexadecimal conversions print infinities and NaNs as f does with precision 6.
  if (!std::isfinite(value)) return specialText(value, hex ? 6 : precision, alternate, hex ? 'f' : conversion);
  switch (conversion) {
    case 'f':
    case 'F':
      return fixedText(seventeenDigits(magnitude), precision, alternate);
    case 'e':
    case 'E':
      return exponentText(seventeenDigits(magnitude), precision, alternate, conversion);
    case 'g':
    case 'G':
      return generalText(seventeenDigits(magnitude), precision, alternate, conversion == 'g' ? 'e' : 'E');
    default:
      return hexText(magnitude, conversion, precision);
  }
}

}  // namespace zwin32
