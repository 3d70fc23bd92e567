/*
 * Draws the entities of a picture block through a transform and bounds how often a block may recur
 * inside itself. A caller asks mayDrawBlock first, then holds a BlockBeingDrawn while it walks the
 * entities. Both work on one stack per thread.
 */
#include "BlocksBeingDrawn.h"

#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/GiWorldDraw.h>

#include <algorithm>
#include <vector>

namespace oddb::gi {
namespace {

// Outermost first, and how many blocks already among them were drawn again
// since the outermost began: a block holding n references to itself would
// multiply its picture by n at every level.
struct BlocksBeingDrawn {
  std::vector<OdDbObjectId> blocks;
  int repeats = 0;
};
thread_local BlocksBeingDrawn t_blocksBeingDrawn;
constexpr int kMostRepeatedBlocks = 64;

}  // namespace

bool mayDrawBlock(const OdDbObjectId& blockId) {
  const std::vector<OdDbObjectId>& blocks = t_blocksBeingDrawn.blocks;
  if (std::find(blocks.begin(), blocks.end(), blockId) == blocks.end())
    return true;
  // Asking has a cost: each call for a block already on the stack uses up one repeat, the 64th
  // still passing and the 65th refused.
  return ++t_blocksBeingDrawn.repeats <= kMostRepeatedBlocks;
}

BlockBeingDrawn::BlockBeingDrawn(const OdDbObjectId& blockId) {
  t_blocksBeingDrawn.blocks.push_back(blockId);
}

BlockBeingDrawn::~BlockBeingDrawn() {
  t_blocksBeingDrawn.blocks.pop_back();
  // The count spans the whole outermost block, so it restarts only once the stack is empty.
  if (t_blocksBeingDrawn.blocks.empty())
    t_blocksBeingDrawn.repeats = 0;
}

void drawPictureBlock(const OdDbObjectId& blockId, const OdGeMatrix3d& xform, OdGiWorldDraw* worldDraw,
                      bool withAttributeDefinitions) {
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForRead).get());
  // Must come before the block is pushed below, or it would find itself and count as a repeat.
  if (block.isNull() || !mayDrawBlock(blockId))
    return;
  const BlockBeingDrawn drawing(blockId);
  OdGiGeometry& geometry = worldDraw->geometry();
  geometry.pushModelTransform(xform);
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true, true); !it->done() && !worldDraw->regenAbort();
       it->step()) {
    OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject(OdDb::kForRead).get());
    if (entity.isNull() || (!withAttributeDefinitions && entity->isKindOf(OdDbAttributeDefinition::desc())))
      continue;
    geometry.draw(entity.get());
  }
  geometry.popModelTransform();
}

}  // namespace oddb::gi
