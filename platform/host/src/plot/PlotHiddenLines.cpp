// A hidden plot: the solids, surfaces, regions, meshes and 3D faces of a
// view, those inside the blocks it references included (where each
// reference puts them), are projected together through the modeler's
// hidden-line removal, and each then plots as the lines of it that stay
// seen.
#include "PlotDrawContext.h"

#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <host/CommandLine.h>
#include <host/HostText.h>
#include <drawing/DbFlatShot.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/GiVisualStyle.h>

#include <algorithm>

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

void PlotDrawContext::gatherSeenLineEntities(const OdDbEntityPtr& entity, const OdGeMatrix3d& placement,
                                             std::vector<OdDbObjectId>& walking, std::vector<EntityPath>& paths,
                                             OdArray<OdDbEntityPtr>& entities,
                                             std::vector<OdGeMatrix3d>& placements) {
  PlotEntityTraits traits;
  if (!resolve(*entity, traits))
    return;
  m_path.push_back(entity->objectId());
  if (const OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get()) {
    // The block's entities as its reference draws them: cell by cell, under
    // the reference's traits; a block inside itself is walked once.
    const OdDbObjectId blockId = reference->blockTableRecord();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForRead).get());
    if (!block.isNull() && m_traits.size() < kMaxNesting &&
        std::find(walking.begin(), walking.end(), blockId) == walking.end()) {
      // What may take part: a block of curves and text is not walked again
      // for each cell.
      std::vector<OdDbObjectId> inside;
      for (OdDbObjectIteratorPtr it = block->newIterator(true, true, true); !it->done(); it->step()) {
        OdDbEntityPtr part = OdDbEntity::cast(it->objectId().openObject(OdDb::kForRead).get());
        if (!part.isNull() && (part->isKindOf(OdDbBlockReference::desc()) || kvdbTakesPartInSeenLines(part.get())))
          inside.push_back(it->objectId());
      }
      block.release();
      walking.push_back(blockId);
      m_traits.push_back(traits);
      int rows = 1, columns = 1;
      oddbBlockCells(*reference, rows, columns);
      if (inside.empty())
        rows = 0;
      for (int row = 0; row < rows && !checkCancelled(); ++row) {
        for (int column = 0; column < columns; ++column) {
          const OdGeMatrix3d cell = placement * oddbBlockCellTransform(*reference, row, column);
          for (const OdDbObjectId& id : inside) {
            OdDbEntityPtr part = OdDbEntity::cast(id.openObject(OdDb::kForRead).get());
            if (!part.isNull())
              gatherSeenLineEntities(part, cell, walking, paths, entities, placements);
          }
        }
      }
      m_traits.pop_back();
      walking.pop_back();
    }
  } else if (kvdbTakesPartInSeenLines(entity.get())) {
    paths.push_back(m_path);
    entities.append(entity);
    placements.push_back(placement);
  }
  m_path.pop_back();
}

void PlotDrawContext::hideLinesAmong(const std::vector<OdDbObjectId>& ids) {
  m_seenLines.clear();
  m_seenDrawn.clear();
  std::vector<EntityPath> paths;
  OdArray<OdDbEntityPtr> entities;
  std::vector<OdGeMatrix3d> placements;
  std::vector<OdDbObjectId> walking;
  for (const OdDbObjectId& id : ids) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForRead).get());
    m_path.clear();
    if (!entity.isNull())
      gatherSeenLineEntities(entity, OdGeMatrix3d::kIdentity, walking, paths, entities, placements);
  }
  m_path.clear();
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
  std::vector<bool> projected;
  // A plot cancelled meanwhile ends the removal too.
  const OdResult status = kvdbSeenLines(entities, placements, toWorld * OdGePoint3d::kOrigin, right, towardsViewer,
                                        seen, projected, [this] { return checkCancelled(); });
  entities.clear();  // closes them
  if (status == eUserBreak)
    return;
  // A projection that fails leaves every entity its own drawing.
  if (status != eOk) {
    tellHiddenLinesKept();
    return;
  }
  for (size_t i = 0; i < paths.size(); ++i)
    m_seenLines[paths[i]].push_back(SeenLines{projected[i], std::move(seen[i])});
}

const OdArray<OdDbEntityPtr>* PlotDrawContext::seenLinesHere() {
  if (m_seenLines.empty())
    return nullptr;
  const auto found = m_seenLines.find(m_path);
  if (found == m_seenLines.end())
    return nullptr;
  size_t& drawn = m_seenDrawn[m_path];
  if (drawn >= found->second.size())
    return nullptr;
  const SeenLines& lines = found->second[drawn++];
  return lines.taken ? &lines.lines : nullptr;
}

}  // namespace zarn::host::plot
