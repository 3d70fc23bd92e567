// The window a record plots, by its plot type.
#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/Coordinates.h>
#include <host/PlotVectorizer.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayout.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>

#include <algorithm>
#include <cmath>

namespace PlotUtility {
namespace {

// A quotient the window may use: finite, and its divisor not zero.
bool usable(double divisor) { return divisor != 0.0 && std::isfinite(divisor); }

// The helpers write the corners only through here, as their last step before returning, so a false
// answer leaves the caller's points as they were.
void setCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight, double xmin, double ymin, double xmax,
                double ymax) {
  lowerLeft.set(xmin, ymin);
  upperRight.set(xmax, ymax);
}

// Model space takes the size straight from the active viewport record; a paper sheet takes it from
// the layout's overall viewport, whose width has to be worked out.
bool displayWindow(const PlotLayout& layout, OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) {
  // With no block there is nothing to look up: the answer is true and the corners keep the values
  // the caller gave them.
  if (layout.blockId.isNull()) return true;
  OdDbBlockTableRecordPtr block = layout.blockId.openObject(OdDb::kForRead);
  if (block.isNull()) return false;
  OdDbDatabase* database = block->database();
  if (database && layout.blockId == database->getModelSpaceId()) {
    OdDbViewportTableRecordPtr active = database->getActiveViewportId().openObject(OdDb::kForRead);
    if (active.isNull()) return false;
    const OdGePoint2d center = active->centerPoint();
    setCorners(lowerLeft, upperRight, center.x - active->width() / 2.0, center.y - active->height() / 2.0,
               center.x + active->width() / 2.0, center.y + active->height() / 2.0);
    return true;
  }
  OdDbLayoutPtr sheet = block->getLayoutId().openObject(OdDb::kForRead);
  if (sheet.isNull()) return false;
  OdDbViewportPtr viewport = sheet->overallVportId().openObject(OdDb::kForRead);
  // The height is a divisor two lines down, so a zero or non-finite one ends the lookup here.
  if (viewport.isNull() || !usable(viewport->height())) return false;
  const double halfHeight = viewport->viewHeight() / 2.0;
  // The view's height is known and its width follows from the viewport's proportions. A viewport
  // 400 wide and 200 high with a view height of 100 gives a half width of 400 * 100 / 200 / 2 =
  // 100 beside a half height of 50.
  const double halfWidth = viewport->width() * viewport->viewHeight() / viewport->height() / 2.0;
  const OdGePoint2d center = viewport->viewCenter();
  setCorners(lowerLeft, upperRight, center.x - halfWidth, center.y - halfHeight, center.x + halfWidth,
             center.y + halfHeight);
  return true;
}

// Model space's extents as its view shows them: the box of what it draws
// there, measured by the plot's vectorizer. The corners of its world box
// seen in a view turned away from plan reach past what is drawn (the
// box's empty corners), and objects that draw nothing count in that box.
bool drawnExtentsWindow(const PlotLayout& layout, double& xmin, double& ymin, double& xmax, double& ymax) {
  KvPlotVectorizer* vectorizer = kvPlotVectorizer();
  OdGePoint2d low, high;
  // The four results are assigned only after the measurement succeeds, so on false the caller's
  // zeros remain for the corner loop to replace.
  if (!vectorizer || !vectorizer->drawnExtents(layout.blockId, low, high)) return false;
  xmin = low.x;
  ymin = low.y;
  xmax = high.x;
  ymax = high.y;
  return true;
}

void extentsWindow(const PlotLayout& layout, OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) {
  OdGeMatrix3d toDisplay;
  // The matrix serves only the fallback below; the vectorizer's box is used as it comes, with no
  // transform.
  getLayoutWcsToDcsMatrix(layout.blockId, toDisplay);
  const OdGePoint3d& low = layout.extentsMin;
  const OdGePoint3d& high = layout.extentsMax;
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  if (!drawnExtentsWindow(layout, xmin, ymin, xmax, ymax)) {
    // An empty drawing's extents run from 1e20 down to -1e20: no window,
    // so that nothing fits or centres onto them.
    if (!(low.x <= high.x && low.y <= high.y && low.z <= high.z)) {
      // Returning here skips the widening at the end, which would turn this zero window into one
      // of 2 by 2 units around the origin. The negated test above also sends NaN extents this way.
      setCorners(lowerLeft, upperRight, 0.0, 0.0, 0.0, 0.0);
      return;
    }
    // The three low bits of the counter choose low or high for x, y and z: corner 5 (binary 101)
    // is high x, low y, high z. All eight are needed because a turned view can make any of them
    // the outermost.
    for (int corner = 0; corner < 8; ++corner) {
      const OdGePoint3d point = toDisplay * OdGePoint3d(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                                        corner & 4 ? high.z : low.z);
      // Corner 0 sets the limits and the others widen them; starting from the zeros above would
      // pull the origin into the box.
      xmin = corner ? std::min(xmin, point.x) : point.x;
      ymin = corner ? std::min(ymin, point.y) : point.y;
      xmax = corner ? std::max(xmax, point.x) : point.x;
      ymax = corner ? std::max(ymax, point.y) : point.y;
    }
  }
  // A box without width would give a window of no size, so it is widened by one unit on each side:
  // a vertical line at x = 5 gets 4 to 6. Height is treated the same way on its own.
  if (xmin == xmax) {
    xmin -= 1.0;
    xmax += 1.0;
  }
  if (ymin == ymax) {
    ymin -= 1.0;
    ymax += 1.0;
  }
  setCorners(lowerLeft, upperRight, xmin, ymin, xmax, ymax);
}

bool viewWindow(const PlotLayout& layout, OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) {
  // A named view wins when it can be found. An empty name, a missing block or table, or a name not
  // in the table falls through to the current screen view instead of failing.
  if (!layout.viewName.isEmpty()) {
    OdDbBlockTableRecordPtr block = layout.blockId.openObject(OdDb::kForRead);
    OdDbDatabase* database = block.isNull() ? nullptr : block->database();
    OdDbViewTablePtr views;
    if (database) views = database->getViewTableId().openObject(OdDb::kForRead);
    OdDbViewTableRecordPtr view;
    if (!views.isNull()) view = views->getAt(layout.viewName).openObject(OdDb::kForRead);
    if (!view.isNull()) {
      const OdGePoint2d center = view->centerPoint();
      setCorners(lowerLeft, upperRight, center.x - view->width() / 2.0, center.y - view->height() / 2.0,
                 center.x + view->width() / 2.0, center.y + view->height() / 2.0);
      return true;
    }
  }
  double viewSize = 0.0;
  OdGePoint2d screen;
  OdGePoint3d center;
  jwutads::getVar(L"VIEWSIZE", viewSize, true);
  jwutads::getVar(L"SCREENSIZE", screen, true);
  jwutads::getVar(L"VIEWCTR", center, true);
  // Only the screen height divides, so only it is checked.
  if (!usable(screen.y)) return false;
  double world[3] = {};
  const double ucs[3] = {center.x, center.y, center.z};
  // The half sizes are added to world coordinates, so the centre is converted from the user
  // coordinate system first.
  kvdbUcs2Wcs(ucs, world, false);
  const double halfHeight = viewSize / 2.0;
  // The width follows the screen's proportions: a VIEWSIZE of 100 on a screen of 1600 by 800 gives
  // 50 * 1600 / 800 = 100 to each side.
  const double halfWidth = halfHeight * screen.x / screen.y;
  setCorners(lowerLeft, upperRight, world[0] - halfWidth, world[1] - halfHeight, world[0] + halfWidth,
             world[1] + halfHeight);
  return true;
}

bool layoutWindow(const PlotLayout& layout, OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) {
  const double divisor = layout.paperUnits == 0 ? 25.4 : 1.0;
  // A zero denominator needs no test of its own: it makes the quotient infinite or NaN, and a zero
  // numerator makes it 0. The check below refuses all of these.
  double scale = layout.customScaleNumerator / layout.customScaleDenominator;
  if (layout.paperUnits == 0) scale *= 25.4;
  if (!usable(scale)) return false;
  // Margins come off before the swap, because left, right, top and bottom belong to the unrotated
  // sheet.
  double width = layout.paperWidth - layout.leftMargin - layout.rightMargin;
  double height = layout.paperHeight - layout.topMargin - layout.bottomMargin;
  // Rotations 1 and 3 are the quarter turns, which exchange the sides of the printable area.
  if (layout.plotRotation == 1 || layout.plotRotation == 3) std::swap(width, height);
  const double xmin = -layout.paperImageOriginX / divisor;
  const double ymin = -layout.paperImageOriginY / divisor;
  // With paperUnits 0 the scale carries the factor 25.4, so 254 mm of printable width at 1:1 is
  // 254 / 25.4 = 10 units, and at 1:2 it is 254 / 12.7 = 20.
  setCorners(lowerLeft, upperRight, xmin, ymin, xmin + width / scale, ymin + height / scale);
  return true;
}

}  // namespace

// False means no window could be found, and both corners are then untouched. True can leave them
// untouched too, for a null block in display mode or an unlisted plot type, so the caller must set
// them beforehand.
bool GetPlotWindows(const PlotLayout& layout, OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) {
  switch (layout.plotType) {
    case OdDbPlotSettings::kDisplay:
      return displayWindow(layout, lowerLeft, upperRight);
    case OdDbPlotSettings::kExtents:
      extentsWindow(layout, lowerLeft, upperRight);
      return true;
    case OdDbPlotSettings::kLimits:
      // The two limits may be stored in either order; sorting x and y separately makes the first
      // corner the lower left. The window case does the same.
      setCorners(lowerLeft, upperRight, std::min(layout.limitsMin.x, layout.limitsMax.x),
                 std::min(layout.limitsMin.y, layout.limitsMax.y), std::max(layout.limitsMin.x, layout.limitsMax.x),
                 std::max(layout.limitsMin.y, layout.limitsMax.y));
      return true;
    case OdDbPlotSettings::kView:
      return viewWindow(layout, lowerLeft, upperRight);
    case OdDbPlotSettings::kWindow:
      setCorners(lowerLeft, upperRight, std::min(layout.windowXmin, layout.windowXmax),
                 std::min(layout.windowYmin, layout.windowYmax), std::max(layout.windowXmin, layout.windowXmax),
                 std::max(layout.windowYmin, layout.windowYmax));
      return true;
    case OdDbPlotSettings::kLayout:
      return layoutWindow(layout, lowerLeft, upperRight);
    default:
      return true;
  }
}

}  // namespace PlotUtility
