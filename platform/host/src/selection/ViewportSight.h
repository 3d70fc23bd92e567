#pragma once
// What a floating viewport of a layout shows: model space through the
// viewport's view, on the viewport's area of paper. A pick in paper space
// inside that area reaches the model-space entities seen there.
#include <drawing/DbObjectId.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#include <optional>

class OdDbViewport;

namespace zarn::host {

struct ViewportSight {
    OdDbObjectId viewport;
    // Paper space (WCS) to model space (WCS): the paper's plane onto the
    // plane of the view through its target.
    OdGeMatrix3d paperToModel;
    // The view's direction, towards the viewer.
    OdGeVector3d direction;
    // Model-space units per paper-space unit.
    double modelPerPaper = 1.0;
};

// Paper to model space through the viewport, the layout's overall viewport
// giving the paper's own view: the point in the paper's display
// coordinates, moved from the viewport's centre to its view's centre and
// scaled by the view height over the viewport's height, then taken back to
// the world by the view.
OdGeMatrix3d paperToModelThrough(const OdDbViewport& overall, const OdDbViewport& viewport);

// The floating viewport of the layout whose block is paperBlock that shows
// the paper point (WCS): on, with a height and a view height, on a layer
// shown, and holding the point inside its rectangle or its clipping
// curve; the topmost of those. Nothing for the overall viewport.
std::optional<ViewportSight> viewportSightAt(const OdDbObjectId& paperBlock, const OdGePoint3d& paperPoint);

}  // namespace zarn::host
