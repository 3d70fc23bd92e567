// A block reference draws its block's entities through its transform, then
// its visible attributes; an entity's attributes are its own properties.
#include <drawing/DbAttribute.h>
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/GiWorldDraw.h>

#include "BlocksBeingDrawn.h"

bool OdDbBlockReference::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  if (!oddb::gi::mayDrawBlock(blockTableRecord()))
    return true;
  const oddb::gi::BlockBeingDrawn drawing(blockTableRecord());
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
    OdDbAttributePtr attribute = OdDbAttribute::cast(it->entity());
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
