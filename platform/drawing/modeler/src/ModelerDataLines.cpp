#include "ModelerDataLines.h"

#include <win32/Utf16.h>

namespace zmod {

namespace {

// Swaps '!' with '~', '"' with '}' and so on; a space and anything outside
// printable ASCII stay as they are.
wchar_t swapped(wchar_t ch) {
  return ch > L' ' && ch < 127 ? static_cast<wchar_t>(159 - ch) : ch;
}

}  // namespace

OdArray<OdString> encodeDataLines(const std::string& text) {
  OdArray<OdString> lines;
  std::wstring line;
  for (const wchar_t ch : zarnFromUtf8(text)) {
    if (ch == L'\n') {
      lines.append(OdString(line));
      line.clear();
    } else {
      line += swapped(ch);
    }
  }
  if (!line.empty())
    lines.append(OdString(line));
  return lines;
}

std::string decodeDataLines(const OdArray<OdString>& lines) {
  std::wstring text;
  for (const OdString& line : lines) {
    for (const wchar_t ch : line.str())
      text += swapped(ch);
    text += L'\n';
  }
  return zarnToUtf8(text);
}

}  // namespace zmod
