/*
 * Finds the floating viewport of a layout under a paper point and builds the transform from paper
 * to the model space it shows. viewportSightAt goes from the paper block to its layout and
 * viewport list, filters the viewports with layerShown and holds, and gets the matrix for a match
 * from paperToModelThrough. holds prefers the clipping curve, sampled by clipPolygon, and falls
 * back to the rectangle when the curve gives no usable polygon.
 */
#include "ViewportSight.h"

#include "SelectionGeometry.h"

#include <host/ViewportMatrix.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCurve.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLayout.h>
#include <drawing/DbViewport.h>

#include <cmath>

namespace zarn::host {

namespace {

bool layerShown(const OdDbEntity& entity)
{
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(entity.layerId().openObject().get());
    return layer.isNull() || (!layer->isOff() && !layer->isFrozen());
}

// The clipping curve as a polygon of paper points (x and y), traced finely
// enough for a pick: 64 steps per unit of parameter, at least 256.
ScreenPolygon clipPolygon(const OdDbCurve& curve)
{
    ScreenPolygon polygon;
    double from = 0.0, to = 0.0;
    // The negated comparison also rejects NaN; the empty polygon then makes holds use the
    // rectangle.
    if (curve.getStartParam(from) != eOk || curve.getEndParam(to) != eOk || !(to > from))
        return polygon;
    // A parameter range of 0 to 10 gives 640 steps; 0 to 2 would give 128 and is raised to 256.
    const int steps = std::max(256, static_cast<int>(std::ceil((to - from) * 64)));
    // The end parameter is left out: on a closed curve it would repeat the first point.
    for (int i = 0; i < steps; ++i) {
        OdGePoint3d point;
        if (curve.getPointAtParam(from + (to - from) * i / steps, point) == eOk)
            polygon.emplace_back(point.x, point.y);
    }
    return polygon;
}

bool holds(const OdDbViewport& viewport, const OdGePoint3d& paperPoint)
{
    const OdGePoint2d point(paperPoint.x, paperPoint.y);
    if (viewport.isNonRectClipOn()) {
        OdDbCurvePtr curve = OdDbCurve::cast(viewport.nonRectClipEntityId().openObject(OdDb::kForRead).get());
        if (!curve.isNull()) {
            const ScreenPolygon polygon = clipPolygon(*curve);
            // Fewer than three points enclose no area, so the rectangle decides instead.
            if (polygon.size() >= 3) {
                Outline dot;
                dot.chains.push_back(OutlineChain{{point}, 0});
                return isInside(dot, polygon);
            }
        }
    }
    const OdGePoint3d centre = viewport.centerPoint();
    return std::fabs(point.x - centre.x) <= viewport.width() / 2.0 &&
           std::fabs(point.y - centre.y) <= viewport.height() / 2.0;
}

}  // namespace

OdGeMatrix3d paperToModelThrough(const OdDbViewport& overall, const OdDbViewport& viewport)
{
    const OdGeMatrix3d paperToDisplay = jwtfWcs2DcsUseVp(overall.objectId());
    const OdGePoint3d centre = paperToDisplay * viewport.centerPoint();
    const OdGePoint2d viewCentre = viewport.viewCenter();
    // With a viewport 10 high and a view 500 high this is 50, so a point 2 units right of the
    // viewport's centre lands 100 units right of the view's centre. The height must not be zero,
    // which viewportSightAt checks before calling.
    const double modelPerPaper = viewport.viewHeight() / viewport.height();
    const OdGeMatrix3d toView = OdGeMatrix3d::translation(OdGeVector3d(viewCentre.x, viewCentre.y, 0.0)) *
                                OdGeMatrix3d::scaling(modelPerPaper) *
                                OdGeMatrix3d::translation(OdGePoint3d::kOrigin - centre);
    // The product applies from right to left, so the order of the factors must be kept.
    return jwtfWcs2DcsUseVp(viewport.objectId()).inverse() * toView * paperToDisplay;
}

std::optional<ViewportSight> viewportSightAt(const OdDbObjectId& paperBlock, const OdGePoint3d& paperPoint)
{
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(paperBlock.openObject(OdDb::kForRead).get());
    if (block.isNull())
        return std::nullopt;
    OdDbLayoutPtr layout = OdDbLayout::cast(block->getLayoutId().openObject(OdDb::kForRead).get());
    block.release();
    if (layout.isNull())
        return std::nullopt;
    const OdDbObjectIdArray viewports = layout->getViewportArray();
    layout.release();
    // Entry 0 is taken as the overall viewport, so a layout needs at least two entries to have a
    // floating one.
    if (viewports.length() < 2)
        return std::nullopt;
    OdDbViewportPtr overall = OdDbViewport::cast(viewports[0].openObject(OdDb::kForRead).get());
    if (overall.isNull())
        return std::nullopt;
    std::optional<ViewportSight> found;
    for (unsigned i = 1; i < viewports.length(); ++i) {
        OdDbViewportPtr viewport = OdDbViewport::cast(viewports[i].openObject(OdDb::kForRead).get());
        // holds comes last because it may open and trace a clipping curve; the height tests must
        // come before the divisions by height below.
        if (viewport.isNull() || !viewport->isOn() || !(viewport->height() > 0.0) ||
            !(viewport->viewHeight() > 0.0) || !layerShown(*viewport) || !holds(*viewport, paperPoint))
            continue;
        // Later viewports lie on top of earlier ones.
        found = ViewportSight{viewports[i], paperToModelThrough(*overall, *viewport),
                              viewport->viewDirection().normal(), viewport->viewHeight() / viewport->height()};
    }
    return found;
}

}  // namespace zarn::host
