/*
 * Turns reals, integers, handles, strings and bytes into the text of a DXF line and back. The
 * number, handle and hexadecimal parsers drop spaces and tabs at both ends, must use up everything
 * that is left, and report failure by returning false. Their output may have been overwritten by
 * then, so a caller may rely on it only after true. The functions keep no state between calls.
 */
#include "DxfValueText.h"

#include <win32/Utf16.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace oddb::dxf {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

// The result for anything but a digit is -1, since 0 is a digit's value. Lower case is read too,
// though formatHex writes upper case.
int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9')
    return ch - '0';
  if (ch >= 'A' && ch <= 'F')
    return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f')
    return ch - 'a' + 10;
  return -1;
}

}  // namespace

// Two characters are held back from to_chars for the ".0" that a bare integer needs: 3 gives "3"
// and becomes "3.0", while "1e+20", "inf" and "nan" stay as they are. No terminating null is
// written, so the caller must go by the returned end.
char* formatReal(double value, char* out) {
  // The shortest form takes at most 24 characters ("-2.2250738585072014e-308").
  char* end = std::to_chars(out, out + kRealTextMost - 2, value).ptr;
  for (const char* ch = out; ch != end; ++ch) {
    if (*ch == '.' || *ch == 'e' || *ch == 'n' || *ch == 'i')
      return end;
  }
  *end++ = '.';
  *end++ = '0';
  return end;
}

std::string formatReal(double value) {
  char buffer[kRealTextMost];
  return std::string(buffer, formatReal(value, buffer));
}

bool parseReal(std::string_view text, double& value) {
  text = trimmed(text);
  // from_chars takes a minus sign but no plus, so the plus has to go first.
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  if (text.empty())
    return false;
  const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseInteger(std::string_view text, OdInt64& value) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  if (text.empty())
    return false;
  const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool parseWholeNumber(std::string_view text, OdInt64& value) {
  if (parseInteger(text, value))
    return true;
  // "1e1" stops the integer parser at the "e" and is read again here as 10. "1.5" and NaN fail the
  // comparison with trunc; infinity passes it and is caught by the range. Integers go first
  // because a double cannot hold every one beyond 2^53.
  double real = 0.0;
  // 2^63 is the first real beyond the range.
  if (!parseReal(text, real) || real != std::trunc(real) || real < -9223372036854775808.0 ||
      real >= 9223372036854775808.0)
    return false;
  value = static_cast<OdInt64>(real);
  return true;
}

bool parseHandle(std::string_view text, OdUInt64& value) {
  text = trimmed(text);
  // Sixteen digits fill 64 bits exactly, so the shifts below push nothing out: "1F" gives 1, then
  // 1 * 16 + 15 = 31.
  if (text.empty() || text.size() > 16)
    return false;
  value = 0;
  for (char ch : text) {
    const int digit = hexDigit(ch);
    if (digit < 0)
      return false;
    value = value << 4 | static_cast<OdUInt64>(digit);
  }
  return value <= kLargestHandle;
}

std::string escapeText(const OdString& text) {
  // Most texts (names, markers, numbers as text) are plain ASCII.
  const std::wstring& wide = text.str();
  if (std::all_of(wide.begin(), wide.end(), [](wchar_t ch) { return ch >= 0x20 && ch < 0x7F && ch != L'^'; }))
    return std::string(wide.begin(), wide.end());
  std::wstring escaped;
  escaped.reserve(static_cast<size_t>(text.getLength()));
  for (size_t i = 0; i < wide.size(); ++i) {
    const wchar_t ch = wide[i];
    if (ch == L'^') {
      // A caret that ends the text stands alone: nothing after it could
      // make it a control character, and readers that do not undo carets
      // (ezdxf) would read "^ " with its space.
      escaped += i + 1 < wide.size() ? L"^ " : L"^";
    } else if (ch >= 0 && ch < 0x20) {
      escaped += L'^';
      // A tab, 0x09, becomes "^I", whose letter is 0x49.
      escaped += static_cast<wchar_t>(ch + 0x40);
    } else {
      escaped += ch;
    }
  }
  return zarnToUtf8(escaped);
}

OdString unescapeText(std::string_view line, const DxfTextEncoding& encoding) {
  // A backslash also leaves the short path, so that the encoding's decode sees it.
  if (std::all_of(line.begin(), line.end(), [](char ch) { return ch >= 0x20 && ch < 0x7F && ch != '^' && ch != '\\'; }))
    return OdString(std::wstring(line.begin(), line.end()));
  const std::wstring text = encoding.decode(line);
  std::wstring plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The 0 past the end matches neither pair below, so a caret that ends the text stays, as
    // escapeText wrote it.
    const wchar_t next = i + 1 < text.size() ? text[i + 1] : 0;
    if (text[i] == L'^' && next == L' ') {
      plain += L'^';
      ++i;
    } else if (text[i] == L'^' && next >= L'@' && next <= L'_') {
      plain += static_cast<wchar_t>(next - 0x40);
      ++i;
    } else {
      plain += text[i];
    }
  }
  return OdString(plain);
}

std::string formatHex(std::string_view bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // Where char is signed, a byte such as 0xAB would be negative and index before kDigits;
    // unsigned, it gives 10 and 11, "AB".
    const auto byte = static_cast<unsigned char>(c);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::string formatHex(const OdBinaryData& bytes) {
  return formatHex(std::string_view(reinterpret_cast<const char*>(bytes.getPtr()), bytes.length()));
}

bool parseHex(std::string_view text, OdBinaryData& bytes) {
  text = trimmed(text);
  // Empty text succeeds with no bytes. A bad digit further on leaves the pairs read before it in
  // bytes.
  bytes.clear();
  if (text.size() % 2 != 0)
    return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = hexDigit(text[i]);
    const int low = hexDigit(text[i + 1]);
    if (high < 0 || low < 0)
      return false;
    bytes.append(static_cast<OdUInt8>(high << 4 | low));
  }
  return true;
}

}  // namespace oddb::dxf
