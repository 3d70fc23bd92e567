// Paper sizes as text, paper units, and the checks of a record.
#include <printcore/publish/PlotUtility.h>

#include <moduleframe/ResText.h>

#include <host/Documents.h>
#include <host/System.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbLayout.h>
#include <win32/Format.h>
#include <win32/Strings.h>

#include <algorithm>

namespace PlotUtility {

// Answers small questions about a plot record and its paper: whether it can be printed, how its
// size reads as text, and how lengths convert between paper units. Unit code 0 means inches and 1
// millimetres throughout, and other codes pass through unconverted. One function also writes to a
// drawing, taking a layout's border into the paper space limits.
bool IsCanPlot(const PlotSettings& settings) {
  if (settings.deviceName.isEmpty() || _wcsicmp(settings.deviceName.c_str(), L"none") == 0) return false;
  return settings.paperHeight > 0.0 && settings.paperWidth > 0.0;
}

bool CheckPlotValid(const PlotSettings&) { return false; }

OdResult CheckPlotSettingCanPreview(const PlotSettings&) { return eOk; }

// Takes the size in millimetres. With units 1, 297 x 210 at rotation 0 reads 297.00 x 210.00 and
// landscape; at rotation 1 the numbers stay and the word turns to portrait. An unknown unit or
// rotation, or a negative side, gives an empty text.
CString formatPaperSize(double width, double height, int paperUnits, int rotation) {
  CString unit;
  switch (paperUnits) {
    case 0:
      width /= 25.4;
      height /= 25.4;
      unit = ResText(20636, L"英寸").load();
      break;
    case 1: unit = ResText(20637, L"毫米").load(); break;
    case 2: unit = ResText(20638, L"像素").load(); break;
    default: break;
  }
  CString orientation;
  const bool wide = width > height;
  if (rotation == 0 || rotation == 2)
    orientation = wide ? ResText(20632, L"横向").load() : ResText(20633, L"纵向").load();
  else if (rotation == 1 || rotation == 3)
    orientation = wide ? ResText(20633, L"纵向").load() : ResText(20632, L"横向").load();
  if (unit.IsEmpty() || orientation.IsEmpty() || width < 0.0 || height < 0.0) return CString();
  CString text;
  text.Format(L"%.2f x %.2f %s (%s)", width, height, unit.GetString(), orientation.GetString());
  return text;
}

double getPaperUnitDivisor(OdDbPlotSettings::PlotPaperUnits units) { return getPaperUnitDivisor(static_cast<int>(units)); }

double getPaperUnitDivisor(int units) { return units == 0 || units == 1 ? 10.0 : 1.0; }

OdGePoint2d calPaperImageOrigin(int targetUnits, int sourceUnits, const OdGePoint2d& point) {
  const bool known = (targetUnits == 0 || targetUnits == 1) && (sourceUnits == 0 || sourceUnits == 1);
  if (!known || targetUnits == sourceUnits) return point;
  // Inches to millimetres multiplies, so (1, 2) becomes (25.4, 50.8); the other way divides.
  const double factor = targetUnits == 1 ? 25.4 : 1.0 / 25.4;
  return OdGePoint2d(point.x * factor, point.y * factor);
}

bool updataPLMinAndMax(OdDbPlotSettings* settings) {
  // False means no layout was given; a layout with nothing to update still answers true.
  if (!settings) return false;
  OdDbLayout* layout = OdDbLayout::cast(settings).get();
  if (!layout) return false;
  const CJwSettingsService& service = CJwSystem::instance()->settingsService();
  if (service.isLayoutPaperShown() != 1 && service.isLayoutPrintableAreaShown() != 1) return true;
  OdDbDatabase* database = layout->database();
  if (!database || database->getTILEMODE()) return true;
  OdGePoint3dArray bound;
  if (layout->getLayoutBorderMarginRotatedBound(bound) != eOk || bound.isEmpty()) return true;
  // The corners come rotated, in no assumed order, so the smallest and largest coordinates are
  // gathered from all of them.
  OdGePoint2d low(bound[0].x, bound[0].y), high = low;
  for (const OdGePoint3d& corner : bound) {
    low.set(std::min(low.x, corner.x), std::min(low.y, corner.y));
    high.set(std::max(high.x, corner.x), std::max(high.y, corner.y));
  }
  database->setPLIMMIN(low);
  database->setPLIMMAX(high);
  return true;
}

}  // namespace PlotUtility
