/*
 * Turns layer values into the words, sort keys and samples shown for them, and checks or parses
 * text that comes from the user. The functions are free and keep no state between calls, so they
 * can be called in any order. Lineweights are integers in hundredths of a millimetre, with -3 for
 * the default. Table records are opened for reading and closed again within the same call.
 */
#include "LayerTexts.h"

#include "../frame/StrataResources.h"

#include <host/Documents.h>
#include <host/WcMatch.h>
#include <kitbase/utils/SystemVariables.h>
#include <drawing/ResBuf.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLinetypeTable.h>
#include <win32/Gdi.h>

#include <algorithm>
#include <cwchar>

const wchar_t kForbiddenNameCharacters[] = L"<>/\\?*|,=`\":;";

bool isAllFilterName(const CString& name) {
  return name.CompareNoCase(strataText(192, L"All")) == 0 || name.CompareNoCase(L"All") == 0;
}

bool isAllUsedFilterName(const CString& name) {
  return name.CompareNoCase(strataText(178, L"All Used Layers")) == 0 || name.CompareNoCase(L"All Used Layers") == 0;
}

bool isValidSymbolName(const wchar_t* name) {
  for (const wchar_t* c = name ? name : L""; *c; ++c) {
    if (std::wcschr(kForbiddenNameCharacters, *c))
      return false;
  }
  return true;
}

CString lineweightSortKey(int lineweight) {
  if (lineweight == -3)
    return L"ByLineWeightDefault";
  CString number;
  number.Format(L"%d", lineweight);
  // The zeros make text order agree with number order: 5 gives LineWeight005 and 25 gives
  // LineWeight025, where unpadded text would sort 25 before 5.
  while (number.GetLength() < 3)
    number = L"0" + number;
  return L"LineWeight" + number;
}

CString lineweightText(int lineweight) {
  if (lineweight == -3)
    return strataText(193);
  // Starts at 0 so that a failed read falls into the inch branch. 2540 hundredths of a millimetre
  // are one inch: 25 shows as 0.25 with the unit word, or as 0.010 with the inch sign.
  short units = 0;
  CString text;
  if (jwutads::getVar(L"LWUNITS", units, true) == RTNORM && units != 0)
    text.Format(L"%.2f %s", lineweight / 100.0, strataText(196).GetString());
  else
    text.Format(L"%.3f \"", lineweight / 2540.0);
  return text;
}

bool drawLineweightSample(HDC dc, const RECT& rect, int lineweight, double scale, COLORREF colour) {
  const int height = rect.bottom - rect.top;
  if (height < 0)
    return false;
  int thickness = 0;
  if (lineweight <= 0 || (scale <= 0.2 && lineweight <= 90)) {
    thickness = 1;
  } else if (lineweight <= 25) {
    thickness = scale <= 1.0 ? 2 : 1;
  } else {
    // With height 16, scale 0.5 and lineweight 100 this is 2 * 16 * 0.6 * 100 / 211, cut to 9. The
    // clamp below raises the result to 2 and then caps it at the height, the cap winning in a
    // rectangle lower than 2.
    thickness = static_cast<int>(2.0 * height * (scale + 0.1) * lineweight / 211.0);
    thickness = std::min(std::max(thickness, 2), height);
  }
  // Centres the bar: height 16 and thickness 9 start it 4 below the top edge. A rectangle of
  // height 0 still gets a bar one pixel high.
  const int top = rect.top + static_cast<int>((height - thickness) * 0.5 + 0.5);
  RECT bar{rect.left, top, rect.right, std::max(top + thickness, top + 1)};
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &bar, brush);
  ::DeleteObject(brush);
  return true;
}

CString linetypeNameOf(const OdDbObjectId& linetypeId) {
  if (linetypeId.isNull() || !linetypeId.isValid())
    return CString();
  OdDbLinetypeTableRecord* linetype = nullptr;
  if (oddbOpenObject(linetype, linetypeId, OdDb::kForRead) != eOk)
    return CString();
  const CString name = linetype->getName().c_str();
  linetype->close();
  return name;
}

OdDbObjectId linetypeIdByName(const wchar_t* name) {
  OdDbDatabase* database = workingDatabase();
  if (!database)
    return OdDbObjectId();
  OdDbLinetypeTable* table = nullptr;
  if (database->getSymbolTable(table, OdDb::kForRead) != eOk)
    return OdDbObjectId();
  const OdDbObjectId id = table->getAt(name ? name : L"");
  table->close();
  return id;
}

int colorPlotStyleName(const OdCmColor& colour, CString& out) {
  out.Format(L"Color_%d", static_cast<int>(colour.colorIndex()));
  return 1;
}

CString colorPlotStyleName(const OdCmColor& colour) {
  CString name;
  colorPlotStyleName(colour, name);
  return name;
}

bool parseRgbText(const wchar_t* text, OdCmColor& colour) {
  const CString whole(text ? text : L"");
  const int first = whole.Find(L',');
  if (whole.GetLength() < 5 || first < 0 || first == whole.ReverseFind(L','))
    return false;
  const CString rest = whole.Mid(first + 1);
  // For "255,0,10" the first comma is at 3, the rest is "0,10" and its comma is at 1.
  const int second = rest.Find(L',');
  const long red = std::wcstol(whole.Left(first).GetString(), nullptr, 10);
  const long green = std::wcstol(rest.Left(second).GetString(), nullptr, 10);
  const long blue = std::wcstol(rest.Mid(second + 1).GetString(), nullptr, 10);
  // A component out of range would wrap into another colour.
  for (long component : {red, green, blue}) {
    if (component < 0 || component > 255)
      return false;
  }
  colour.setRGB(static_cast<OdUInt8>(red), static_cast<OdUInt8>(green), static_cast<OdUInt8>(blue));
  return true;
}

bool matchNamePattern(const wchar_t* name, const wchar_t* pattern) {
  if (!pattern || !*pattern)
    return true;
  return kvutWcMatchEx(name ? name : L"", pattern, true) == RTNORM;
}
