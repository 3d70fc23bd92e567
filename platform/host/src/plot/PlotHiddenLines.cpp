// A hidden plot: the solids, surfaces, regions and unsmoothed meshes of a
// view are projected together through the modeler's hidden-line removal,
// and each then plots as the lines of it that stay seen.
#include "PlotDrawContext.h"

#include <host/CommandLine.h>
#include <host/HostText.h>

#include <drawing/DbFlatShot.h>
#include <drawing/GiVisualStyle.h>

namespace zarn::host::plot {

namespace {

// The plot goes on with every edge drawn, which the user would otherwise
// take for a hidden-line plot.
void tellHiddenLinesKept() {
  kvutPrintf(ZarnHostText{48245, L"\nHidden lines could not be removed from a view: it is plotted with all its edges."});
}

}  // namespace

bool plotHidesLines(int shadePlot, const OdDbObjectId& styleShown, const OdDbObjectId& shadePlotStyle) {
  if (shadePlot == kShadeHidden)
    return true;
  if (shadePlot != kShadeAsDisplayed && shadePlot != kShadeVisualStyle)
    return false;
  OdGiVisualStyle::Type type = OdGiVisualStyle::k2DWireframe;
  return visualStyleType(shadePlot == kShadeAsDisplayed ? styleShown : shadePlotStyle, type) &&
         type == OdGiVisualStyle::kHidden;
}

void PlotDrawContext::hideLinesAmong(const std::vector<OdDbObjectId>& ids) {
  m_seenLines.clear();
  std::vector<OdDbObjectId> taking;
  OdArray<OdDbEntityPtr> entities;
  for (const OdDbObjectId& id : ids) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForRead).get());
    if (!entity.isNull() && kvdbTakesPartInSeenLines(entity.get()) && plots(*entity)) {
      taking.push_back(id);
      entities.append(entity);
    }
  }
  if (entities.isEmpty())
    return;
  // The view's frame in the world: drawing X to the right, Z towards the
  // viewer.
  OdGeMatrix3d toWorld;
  if (!m_transforms.front().inverse(toWorld, 1e-12)) {
    tellHiddenLinesKept();
    return;
  }
  const OdGeVector3d right = toWorld * OdGeVector3d::kXAxis, towardsViewer = toWorld * OdGeVector3d::kZAxis;
  std::vector<OdArray<OdDbEntityPtr>> seen;
  const OdResult projected = kvdbSeenLines(entities, toWorld * OdGePoint3d::kOrigin, right, towardsViewer, seen);
  entities.clear();  // closes them
  // A projection that fails leaves every entity its own drawing.
  if (projected != eOk) {
    tellHiddenLinesKept();
    return;
  }
  for (size_t i = 0; i < taking.size(); ++i)
    m_seenLines[taking[i]] = std::move(seen[i]);
}

}  // namespace zarn::host::plot
