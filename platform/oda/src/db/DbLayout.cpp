/*
 * Stores plot settings and, on top of them, a layout's name, tab order, limits and block. Filing
 * runs from base to derived: each method first lets its base class read or write, then handles its
 * own fields. In DXF a subclass marker opens each part, and the reader depends on it, because
 * group codes recur with other meanings: group 1 is the settings' name in one part and the
 * layout's name in the other.
 */
#include <oda/DbBlockTableRecord.h>
#include <oda/DbDictionary.h>
#include <oda/DbFiler.h>
#include <oda/DbLayout.h>
#include <oda/DbViewport.h>

#include "DbStub.h"
#include "ObjectAccess.h"

ODDB_DEFINE_MEMBERS(OdDbPlotSettings, OdDbObject, "PLOTSETTINGS")
ODDB_DEFINE_MEMBERS(OdDbLayout, OdDbPlotSettings, "LAYOUT")

// ---- plot settings ----

OdString OdDbPlotSettings::getPlotSettingsName() const {
  assertReadEnabled();
  return m_name;
}

// Returns an error code when the object is not open for write, where the plain setters throw from
// assertWriteEnabled().
OdResult OdDbPlotSettings::setPlotSettingsName(const OdString& name) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  assertWriteEnabled();
  m_name = name;
  return eOk;
}

bool OdDbPlotSettings::modelType() const {
  assertReadEnabled();
  return m_modelType;
}

void OdDbPlotSettings::setModelType(bool modelType) {
  assertWriteEnabled();
  m_modelType = modelType;
}

OdResult OdDbPlotSettings::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  m_name = filer->rdString();
  m_modelType = filer->rdBool();
  return filer->filerStatus();
}

void OdDbPlotSettings::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrString(m_name);
  filer->wrBool(m_modelType);
}

OdResult OdDbPlotSettings::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  // The base class stops at the first item it does not know and puts it back, so this marker has
  // to be next.
  if (!filer->atSubclassData(L"AcDbPlotSettings"))
    return eBadDxfSequence;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 1: m_name = filer->rdString(); break;
      // Only bit 1024 is kept: 1712 (1024 + 688) gives true, 688 gives false.
      case 70: m_modelType = (filer->rdInt16() & 1024) != 0; break;
      default: break;
    }
  }
  return filer->filerStatus();
}

void OdDbPlotSettings::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbPlotSettings");
  filer->wrString(1, m_name);
  filer->wrInt16(70, m_modelType ? 1024 : 0);
}

// ---- layouts ----

OdString OdDbLayout::getLayoutName() const {
  assertReadEnabled();
  return m_layoutName;
}

// The owning dictionary files the layout under its name, so the entry is renamed before the field.
// If the dictionary refuses, m_layoutName stays as it was and the two still agree. A layout
// without an owning dictionary just changes its field.
OdResult OdDbLayout::setLayoutName(const OdString& name) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  if (name.isEmpty())
    return eInvalidInput;
  if (OdDbDictionary* dictionary = OdDbDictionary::ownerOf(this)) {
    const OdResult renamed = dictionary->renameEntry(objectId(), name);
    if (renamed != eOk)
      return renamed;
  }
  assertWriteEnabled();
  m_layoutName = name;
  return eOk;
}

int OdDbLayout::getTabOrder() const {
  assertReadEnabled();
  return m_tabOrder;
}

void OdDbLayout::setTabOrder(int order) {
  assertWriteEnabled();
  m_tabOrder = order;
}

OdDbObjectId OdDbLayout::getBlockTableRecordId() const {
  assertReadEnabled();
  return m_blockId;
}

void OdDbLayout::setBlockTableRecordId(const OdDbObjectId& blockId) {
  assertWriteEnabled();
  m_blockId = blockId;
}

// Lists the viewports of the layout's block in the order of its entities, without the erased ones.
// A block id that does not lead to a loaded block table record gives an empty array.
OdDbObjectIdArray OdDbLayout::getViewportArray() const {
  assertReadEnabled();
  OdDbObjectIdArray viewports;
  const OdDbStub* block = m_blockId;
  if (!block || !block->object || !block->object->isKindOf(OdDbBlockTableRecord::desc()))
    return viewports;
  OdDbObjectIdArray entities;
  {
    // The ids are copied out within this scope, so the internal read on the block ends before the
    // entities are looked at.
    OdDbInternalRead reading(block->object);
    entities = static_cast<const OdDbBlockTableRecord*>(block->object)->entityIds();
  }
  for (const OdDbObjectId& id : entities) {
    const OdDbStub* stub = id;
    if (stub && stub->object && !stub->object->isErased() && stub->object->isKindOf(OdDbViewport::desc()))
      viewports.append(id);
  }
  return viewports;
}

OdGePoint2d OdDbLayout::getLimMin() const {
  assertReadEnabled();
  return m_limMin;
}

OdGePoint2d OdDbLayout::getLimMax() const {
  assertReadEnabled();
  return m_limMax;
}

void OdDbLayout::setLimits(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint) {
  assertWriteEnabled();
  m_limMin = minPoint;
  m_limMax = maxPoint;
}

OdResult OdDbLayout::dwgInFields(OdDbDwgFiler* filer) {
  OdDbPlotSettings::dwgInFields(filer);
  m_layoutName = filer->rdString();
  m_tabOrder = filer->rdInt32();
  m_blockId = filer->rdSoftPointerId();
  m_limMin = filer->rdPoint2d();
  m_limMax = filer->rdPoint2d();
  return filer->filerStatus();
}

void OdDbLayout::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbPlotSettings::dwgOutFields(filer);
  filer->wrString(m_layoutName);
  filer->wrInt32(m_tabOrder);
  filer->wrSoftPointerId(m_blockId);
  filer->wrPoint2d(m_limMin);
  filer->wrPoint2d(m_limMax);
}

OdResult OdDbLayout::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbPlotSettings::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbLayout"))
    return eBadDxfSequence;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 1: m_layoutName = filer->rdString(); break;
      case 71: m_tabOrder = filer->rdInt16(); break;
      case 10: filer->rdPoint2d(m_limMin); break;
      case 11: filer->rdPoint2d(m_limMax); break;
      // Inside this part 330 is the block; the owner's 330 was already taken by
      // OdDbObject::dxfInFields().
      case 330: m_blockId = filer->rdObjectId(); break;
      default: break;
    }
  }
  return filer->filerStatus();
}

void OdDbLayout::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbPlotSettings::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbLayout");
  filer->wrString(1, m_layoutName);
  filer->wrInt16(70, 1);
  filer->wrInt16(71, static_cast<OdInt16>(m_tabOrder));
  filer->wrPoint2d(10, m_limMin);
  filer->wrPoint2d(11, m_limMax);
  // The groups from here to 76, like group 70 above, go out with fixed values that dxfInFields()
  // passes over.
  filer->wrPoint3d(12, OdGePoint3d::kOrigin);
  // A minimum of 1e20 above a maximum of -1e20 is the usual way to write extents that hold nothing
  // yet.
  filer->wrPoint3d(14, OdGePoint3d(1e20, 1e20, 1e20));
  filer->wrPoint3d(15, OdGePoint3d(-1e20, -1e20, -1e20));
  filer->wrDouble(146, 0.0);
  filer->wrPoint3d(13, OdGePoint3d::kOrigin);
  filer->wrVector3d(16, OdGeVector3d::kXAxis);
  filer->wrVector3d(17, OdGeVector3d::kYAxis);
  filer->wrInt16(76, 0);
  filer->wrObjectId(330, m_blockId);
}
