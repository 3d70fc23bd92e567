// A block reference draws its block's entities through its transform, then
// its visible attributes; an entity's attributes are its own properties.
#include <drawing/DbAttribute.h>
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/GiWorldDraw.h>

#include <algorithm>
#include <vector>

namespace {

// The blocks whose references are being drawn on this thread, outermost
// first, and how many references to a block already among them were drawn
// since the outermost began. A damaged drawing's block that holds
// references to itself so draws a picture that ends, however many
// references it holds (each would double the picture at every level).
struct BlocksBeingDrawn {
  std::vector<OdDbObjectId> blocks;
  int repeats = 0;
};
thread_local BlocksBeingDrawn t_blocksBeingDrawn;
constexpr int kMostRepeatedBlocks = 64;

class BlockBeingDrawn {
 public:
  explicit BlockBeingDrawn(const OdDbObjectId& blockId) { t_blocksBeingDrawn.blocks.push_back(blockId); }
  ~BlockBeingDrawn() {
    t_blocksBeingDrawn.blocks.pop_back();
    if (t_blocksBeingDrawn.blocks.empty())
      t_blocksBeingDrawn.repeats = 0;
  }
  BlockBeingDrawn(const BlockBeingDrawn&) = delete;
  BlockBeingDrawn& operator=(const BlockBeingDrawn&) = delete;
};

// Whether the block may be drawn once more inside the blocks being drawn.
bool mayDrawBlock(const OdDbObjectId& blockId) {
  const std::vector<OdDbObjectId>& blocks = t_blocksBeingDrawn.blocks;
  if (std::find(blocks.begin(), blocks.end(), blockId) == blocks.end())
    return true;
  return ++t_blocksBeingDrawn.repeats <= kMostRepeatedBlocks;
}

}  // namespace

bool OdDbBlockReference::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  if (!mayDrawBlock(blockTableRecord()))
    return true;
  const BlockBeingDrawn drawing(blockTableRecord());
  OdGiGeometry& geometry = worldDraw->geometry();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockTableRecord().openObject(OdDb::kForRead).get());
  // A multiple insert repeats the block in rows and columns along its
  // turned axes.
  int columns = 1, rows = 1;
  double columnSpacing = 0.0, rowSpacing = 0.0;
  if (isKindOf(OdDbMInsertBlock::desc())) {
    const auto& array = static_cast<const OdDbMInsertBlock&>(*this);
    columns = array.columns();
    rows = array.rows();
    columnSpacing = array.columnSpacing();
    rowSpacing = array.rowSpacing();
  }
  const OdGeMatrix3d axes =
      OdGeMatrix3d::planeToWorld(normal()) * OdGeMatrix3d::rotation(rotation(), OdGeVector3d::kZAxis);
  for (int row = 0; row < rows && !block.isNull(); ++row) {
    for (int column = 0; column < columns; ++column) {
      const OdGeVector3d offset = axes * OdGeVector3d(column * columnSpacing, row * rowSpacing, 0.0);
      geometry.pushModelTransform(OdGeMatrix3d::translation(offset) * blockTransform());
      // In the block's draw order.
      for (OdDbObjectIteratorPtr it = block->newIterator(true, true, true); !it->done() && !worldDraw->regenAbort();
           it->step()) {
        OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject(OdDb::kForRead).get());
        // The block's attribute definitions show as the references' attributes.
        if (entity.isNull() || entity->isKindOf(OdDbAttributeDefinition::desc()))
          continue;
        geometry.draw(entity.get());
      }
      geometry.popModelTransform();
    }
  }
  // Attributes lie in world coordinates already.
  for (OdDbObjectIteratorPtr it = attributeIterator(); !it->done() && !worldDraw->regenAbort(); it->step()) {
    OdDbAttributePtr attribute = OdDbAttribute::cast(it->objectId().openObject(OdDb::kForRead).get());
    if (!attribute.isNull() && !attribute->isInvisible())
      geometry.draw(attribute.get());
  }
  return true;
}

OdUInt32 OdDbEntity::subSetAttributes(OdGiDrawableTraits* traits) const {
  if (traits) {
    traits->setColor(color());
    traits->setLayer(layerId());
    traits->setLineType(linetypeId());
    traits->setLineTypeScale(linetypeScale());
    traits->setLineWeight(lineWeight());
    traits->setMaterial(materialId());
    OdDbObjectId placeholder;
    const OdDb::PlotStyleNameType type = getPlotStyleNameId(placeholder);
    traits->setPlotStyleName(type, placeholder);
  }
  return kDrawableIsAnEntity;
}
