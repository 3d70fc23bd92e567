// The page geometry step of begin page: the plot area by plot type, the
// scale (fitted or given), the centring, all in the output device's units.
#include <printcore/engine/PageGeometry.h>

#include <printcore/engine/PlanView.h>

#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <moduleframe/ResText.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbLayout.h>
#include <drawing/GeVector3d.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

using PlotUtility::PlotLayout;
using PlotUtility::PlotSettings;

constexpr int kDefaultDeviceDpi = 300;

// Dots rounded half up; margins no device could show (a damaged drawing's,
// at a device's resolution) stop at the ends of the int range instead of
// overflowing it, and not a number is 0.
int roundHalfUp(double value) {
  const double rounded = value + 0.5;
  if (std::isnan(rounded)) return 0;
  return static_cast<int>(std::clamp(rounded, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The layout plot type's area: the layout's printable paper at its own
// scale, read from the layout itself when it opens.
void layoutArea(const PlotSettings& settings, const PlotLayout* record, OdGePoint2d& low, OdGePoint2d& high) {
  double unit = settings.paperUnits == 0 ? -25.4 : -1.0;
  double width = settings.paperWidth - settings.leftMargin - settings.rightMargin;
  double height = settings.paperHeight - settings.topMargin - settings.bottomMargin;
  double scale = settings.customScaleNumerator / settings.customScaleDenominator;
  double originX = settings.paperImageOriginX, originY = settings.paperImageOriginY;
  int units = settings.paperUnits;
  int rotation = settings.plotRotation;
  OdDbLayoutPtr layout;
  if (record && !record->blockId.isNull()) {
    OdDbBlockTableRecordPtr block = record->blockId.openObject(OdDb::kForRead);
    if (!block.isNull()) layout = block->getLayoutId().openObject(OdDb::kForRead);
  }
  if (!layout.isNull()) {
    double numerator = 0.0, denominator = 0.0;
    layout->getCustomPrintScale(numerator, denominator);
    scale = numerator / denominator;
    units = layout->plotPaperUnits();
    rotation = layout->plotRotation();
    layout->getPaperImageOrigin(originX, originY);
    double paperWidth = 0.0, paperHeight = 0.0, left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
    layout->getPlotPaperSize(paperWidth, paperHeight);
    layout->getPlotPaperMargins(left, bottom, right, top);
    width = paperWidth - left - right;
    height = paperHeight - top - bottom;
    unit = units == 0 ? -25.4 : -1.0;
  }
  low.set(originX / unit, originY / unit);
  if (units == 0) scale *= 25.4;
  if (rotation == 1 || rotation == 3) std::swap(width, height);
  high.set(low.x + width / scale, low.y + height / scale);
}

// The area by plot type; false when an object it needs does not open.
bool plotArea(const PlotSettings& settings, const PlotLayout* record, OdGePoint2d& low, OdGePoint2d& high) {
  int plotType = settings.plotType;
  if (plotType == OdDbPlotSettings::kLimits && !kvplIsPlanViewOfUcs()) plotType = OdDbPlotSettings::kExtents;
  if (plotType > OdDbPlotSettings::kLayout || plotType < 0) return true;  // the area stays empty
  if (plotType == OdDbPlotSettings::kLayout) {
    layoutArea(settings, record, low, high);
    return true;
  }
  // The other types read the settings' choices over the layout's own data.
  PlotLayout query;
  if (record) query = *record;
  static_cast<PlotSettings&>(query) = settings;
  query.plotType = plotType;
  if (plotType == OdDbPlotSettings::kDisplay) {
    if (query.blockId.isNull()) return false;
    OdDbBlockTableRecordPtr block = query.blockId.openObject(OdDb::kForRead);
    if (block.isNull()) return false;
  }
  return PlotUtility::GetPlotWindows(query, low, high);
}

bool usableScale(double scale) { return std::isfinite(scale) && scale > 0.0; }

}  // namespace

bool isUnsetPlotOrigin(double x, double y) {
  const auto unset = [](double coordinate) { return !std::isfinite(coordinate) || std::fabs(coordinate) >= 1e19; };
  return unset(x) || unset(y);
}

bool computePageGeometry(const PageGeometryInput& input, PlotPageGeometry& geometry) {
  std::memset(&geometry, 0, sizeof geometry);
  if (!input.settings) return false;
  const PlotSettings& settings = *input.settings;
  const int rotation = settings.plotRotation;
  geometry.rotation = (rotation >= 0 && rotation <= 3) ? rotation * 90 : 0;

  OdGePoint2d low(0, 0), high(0, 0);
  if (!plotArea(settings, input.layout, low, high)) return false;
  geometry.areaMinX = low.x;
  geometry.areaMinY = low.y;
  geometry.areaMaxX = high.x;
  geometry.areaMaxY = high.y;

  const bool inches = settings.paperUnits == 0;
  const bool pixels = settings.paperUnits == 2;
  const int dpiX = input.device.present ? input.device.logPixelsX : kDefaultDeviceDpi;
  const int dpiY = input.device.present ? input.device.logPixelsY : kDefaultDeviceDpi;
  const double kx = pixels ? 1.0 : dpiX / 25.4;
  const double ky = pixels ? 1.0 : dpiY / 25.4;

  const double printableWidth = settings.paperWidth - settings.leftMargin - settings.rightMargin;
  const double printableHeight = settings.paperHeight - settings.topMargin - settings.bottomMargin;
  geometry.paperWidth = settings.paperWidth;
  geometry.paperHeight = settings.paperHeight;
  geometry.printableWidth = printableWidth * kx;
  geometry.printableHeight = printableHeight * ky;
  // An unset origin is the default one: the corner, or the centre when the
  // setup centres the plot.
  const bool unsetOrigin = isUnsetPlotOrigin(settings.plotOriginX, settings.plotOriginY);
  geometry.originX = unsetOrigin ? 0.0 : settings.plotOriginX * kx;
  geometry.originY = unsetOrigin ? 0.0 : settings.plotOriginY * ky;
  geometry.printableLeft = static_cast<double>(roundHalfUp(settings.leftMargin * kx)) - input.device.physicalOffsetX;
  geometry.printableTop = static_cast<double>(roundHalfUp(settings.topMargin * ky)) - input.device.physicalOffsetY;

  const bool quarterTurned = geometry.rotation == 90 || geometry.rotation == 270;
  double areaWidth = high.x - low.x;
  double areaHeight = high.y - low.y;
  if (quarterTurned) std::swap(areaWidth, areaHeight);

  // An empty area (equal window corners, an unknown plot type) has nothing
  // to fit or draw; fitting it would divide by zero.
  if (areaWidth == 0.0 && areaHeight == 0.0) {
    kvedPrompt(ResText(29522, L"\nNothing plotted on this page: the plot area is empty.\n").load());
    return false;
  }

  const bool fit = settings.useStandardScale && settings.stdScaleType == OdDbPlotSettings::kScaleToFit;
  // The printable area's pixel centres span one pixel less than its size.
  const double onePixel = pixels ? 1.0 : 25.4 / dpiY;
  double scale = 0.0;
  if (fit && settings.plotType != OdDbPlotSettings::kLayout) {
    // The fitted area spans the printable area from its first pixel centre
    // to its last, one device pixel less than its size; a printable area
    // below two pixels cannot be fitted into.
    const double twoPixels = 2.0 * onePixel;
    const double unitFactor = inches ? 25.4 : 1.0;
    if (printableWidth < twoPixels || printableHeight < twoPixels) {
      scale = settings.stdScale;
    } else {
      scale = 1.0 / (std::max(areaWidth / (printableWidth - onePixel), areaHeight / (printableHeight - onePixel)) *
                     unitFactor);
    }
  } else if (settings.useStandardScale) {
    scale = settings.stdScale;
  } else {
    scale = settings.customScaleNumerator / settings.customScaleDenominator;
  }
  const bool areaFinite = std::isfinite(low.x) && std::isfinite(low.y) && std::isfinite(high.x) &&
                          std::isfinite(high.y);
  if (!usableScale(scale) || !areaFinite) {
    kvedPrompt(ResText(29523, L"\nNothing plotted on this page: the plot scale is zero or not a number.\n").load());
    return false;
  }

  geometry.scale = pixels ? scale : inches ? scale * kx * 25.4 : scale * kx;
  geometry.areaWidth = (high.x - low.x) * geometry.scale;
  geometry.areaHeight = (high.y - low.y) * geometry.scale;
  if (kx != ky) geometry.areaHeight *= ky / kx;

  if (settings.plotCentered && (input.paperTurned || input.computePlotOffsets || unsetOrigin)) {
    const double toMillimetres = inches ? 25.4 : 1.0;
    double x = (printableWidth - onePixel - areaWidth * scale * toMillimetres) / 2.0;
    double y = (printableHeight - onePixel - areaHeight * scale * toMillimetres) / 2.0;
    if (fit) {
      // The fitted side touches the edges: no offset along it.
      if (std::fabs(x) < std::fabs(y)) x = 0.0;
      else y = 0.0;
    }
    if (std::fabs(x) < 1e-10) x = 0.0;
    else if (std::fabs(y) < 1e-10) y = 0.0;
    short plotOffset = 0;
    jwutads::getVar(L"PLOTOFFSET", plotOffset, true);
    if (plotOffset == 1) {
      x += settings.leftMargin;
      y += settings.topMargin;
    }
    geometry.originX = x * kx;
    geometry.originY = y * ky;
  }

  // An area placed wholly off the printable area (an origin far out, as a
  // damaged setup may hold) plots a blank page: said, not left silent.
  {
    const double placedWidth = quarterTurned ? geometry.areaHeight : geometry.areaWidth;
    const double placedHeight = quarterTurned ? geometry.areaWidth : geometry.areaHeight;
    const bool offX = geometry.originX >= geometry.printableWidth || geometry.originX + placedWidth <= 0.0;
    const bool offY = geometry.originY >= geometry.printableHeight || geometry.originY + placedHeight <= 0.0;
    if (offX || offY)
      kvedPrompt(ResText(29524, L"\nNothing plotted on this page: the plot area lies off the paper.\n").load());
  }

  // The proxy measures a flipped axis back from the printable size, which
  // lies one pixel past the last pixel centre: the area's far edge moves
  // onto that centre, so both edges of the area plot.
  const bool flipsX = geometry.rotation == 180 || geometry.rotation == 270;
  const bool flipsY = geometry.rotation == 0 || geometry.rotation == 270;
  if (flipsX) geometry.originX += 1.0;
  if (flipsY) geometry.originY += 1.0;

  geometry.otherDevice = input.otherDevice ? 1 : 0;
  geometry.calibrationScaleX = input.calibrationScaleX;
  geometry.calibrationScaleY = input.calibrationScaleY;
  return true;
}
