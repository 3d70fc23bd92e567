// A block reference draws its block's entities through its transform, then
// its visible attributes; an entity's attributes are its own properties.
// A constant attribute has no attribute on the reference: its definition
// holds the only value, which every reference shows.
#include <drawing/DbAttribute.h>
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/GiWorldDraw.h>

#include "BlocksBeingDrawn.h"

#include <set>

bool OdDbBlockReference::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  if (!worldDraw->drawsPrimitives())
    return OdDbEntity::subWorldDraw(worldDraw);
  if (!oddb::gi::mayDrawBlock(blockTableRecord()))
    return true;
  const oddb::gi::BlockBeingDrawn drawing(blockTableRecord());
  OdGiGeometry& geometry = worldDraw->geometry();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockTableRecord().openObject(OdDb::kForRead).get());
  // A writer that gave the reference an attribute for a constant tag all the
  // same: the reference's own value shows, once.
  std::set<OdString> ownTags;
  for (OdDbObjectIteratorPtr it = attributeIterator(); !it->done(); it->step()) {
    OdDbAttributePtr attribute = OdDbAttribute::cast(it->entity());
    if (!attribute.isNull())
      ownTags.insert(attribute->tag().makeUpper());
  }
  // A multiple insert repeats the block in rows and columns.
  int rows = 1, columns = 1;
  oddbBlockCells(*this, rows, columns);
  for (int row = 0; row < rows && !block.isNull(); ++row) {
    for (int column = 0; column < columns; ++column) {
      geometry.pushModelTransform(oddbBlockCellTransform(*this, row, column));
      // In the block's draw order.
      for (OdDbObjectIteratorPtr it = block->newIterator(true, true, true); !it->done() && !worldDraw->regenAbort();
           it->step()) {
        OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject(OdDb::kForRead).get());
        if (entity.isNull())
          continue;
        // The block's attribute definitions show as the references' attributes,
        // but for a constant one's value.
        if (const OdDbAttributeDefinition* definition = OdDbAttributeDefinition::cast(entity.get()).get()) {
          if (definition->isConstant() && !definition->isInvisible() &&
              ownTags.count(definition->tag().makeUpper()) == 0) {
            OdDbAttributePtr shown = OdDbAttribute::createObject();
            shown->setAttributeFromBlock(definition, OdGeMatrix3d::kIdentity);
            geometry.draw(shown.get());
          }
          continue;
        }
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

void oddbBlockCells(const OdDbBlockReference& reference, int& rows, int& columns) {
  rows = columns = 1;
  if (reference.isKindOf(OdDbMInsertBlock::desc())) {
    const auto& array = static_cast<const OdDbMInsertBlock&>(reference);
    rows = array.rows();
    columns = array.columns();
  }
}

OdGeMatrix3d oddbBlockCellTransform(const OdDbBlockReference& reference, int row, int column) {
  if ((row == 0 && column == 0) || !reference.isKindOf(OdDbMInsertBlock::desc()))
    return reference.blockTransform();
  const auto& array = static_cast<const OdDbMInsertBlock&>(reference);
  const OdGeMatrix3d axes =
      OdGeMatrix3d::planeToWorld(reference.normal()) * OdGeMatrix3d::rotation(reference.rotation(), OdGeVector3d::kZAxis);
  const OdGeVector3d offset = axes * OdGeVector3d(column * array.columnSpacing(), row * array.rowSpacing(), 0.0);
  return OdGeMatrix3d::translation(offset) * reference.blockTransform();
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
