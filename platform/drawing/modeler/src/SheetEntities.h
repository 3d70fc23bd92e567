#pragma once
// What regions and surfaces do alike with the sheet each holds.
#include "Sheet.h"

#include <drawing/DbEntity.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>
#include <drawing/OdResult.h>

namespace zmod {

// A new Entity (a region or surface class) outside the database, holding
// the sheet, with the properties of `from`.
template <class Entity>
OdSmartPtr<Entity> newSheetEntity(const OdDbEntity* from, const Sheet& sheet) {
  OdSmartPtr<Entity> entity = Entity::createObject();
  entity->setPropertiesFrom(from);
  entity->setSheet(sheet);
  return entity;
}

// The owner's sheet moved by xform; the owner is opened for write only
// once the moved sheet is made, and keeps its sheet on failure.
OdResult transformSheet(OdDbEntity& owner, Sheet& sheet, const OdGeMatrix3d& xform);

// The plane the sheet lies on, as Sheet::plane finds it; plane is set
// only on success.
OdResult sheetPlane(const Sheet& sheet, OdGePlane& plane);

}  // namespace zmod
