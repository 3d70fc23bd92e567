#include <kitbase/utils/TypedNumbers.h>

#include <host/NumberText.h>

#include <algorithm>
#include <string>
#include <vector>

namespace jwutads {

namespace {

constexpr int kDrawingLunits = -1;

// ASCII digits only, whatever the locale says.
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The pieces between commas; empty ones are left out.
std::vector<std::wstring> nonEmptyPieces(const std::wstring& text) {
  std::vector<std::wstring> pieces;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(L',', start);
    const size_t end = comma == std::wstring::npos ? text.size() : comma;
    if (end > start) pieces.push_back(text.substr(start, end - start));
    if (comma == std::wstring::npos) return pieces;
    start = comma + 1;
  }
}

}  // namespace

bool isNumber(const wchar_t* text) {
  if (!text || !*text) return false;
  if (!isDigit(text[0]) && text[0] != L'-' && text[0] != L'.') return false;
  bool sawPoint = text[0] == L'.';
  for (const wchar_t* c = text + 1; *c; ++c) {
    if (isDigit(*c)) continue;
    if (*c != L'.' || sawPoint) return false;
    sawPoint = true;
  }
  return true;
}

bool ParsePointFromString(const wchar_t* text, OdGePoint3d& point, int& count) {
  count = -1;
  if (!text) return false;
  const std::wstring typed(text);
  const auto commas = std::count(typed.begin(), typed.end(), L',');
  if (commas > 2) return false;
  const std::vector<std::wstring> pieces = nonEmptyPieces(typed);
  if (static_cast<long>(pieces.size()) != commas + 1) return false;

  double* coordinates[] = {&point.x, &point.y, &point.z};
  for (size_t i = 0; i < pieces.size(); ++i)
    if (kvdbDisToF(pieces[i].c_str(), kDrawingLunits, coordinates[i]) != RTNORM) return false;
  count = static_cast<int>(pieces.size());
  return true;
}

}  // namespace jwutads
