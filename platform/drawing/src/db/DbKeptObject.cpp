#include <drawing/DbKeptObject.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbFiler.h>

#include "DatabaseImpl.h"
#include "DbStub.h"
#include "EntitySequence.h"
#include "dxf/KeptItems.h"

// No DXF name of their own: files name each by the type it came as, and
// the reader makes one for every type no class has.
ODDB_DEFINE_MEMBERS(OdDbKeptEntity, OdDbEntity, "")
ODDB_DEFINE_MEMBERS(OdDbKeptObject, OdDbObject, "")

// ---- entities ----

OdDbKeptEntity::OdDbKeptEntity()
    : m_items(std::make_unique<oddb::KeptItems>()), m_sequence(std::make_unique<oddb::EntitySequence>(this)) {}

OdDbKeptEntity::~OdDbKeptEntity() = default;

OdString OdDbKeptEntity::originalDxfName() const {
  assertReadEnabled();
  return m_items->dxfName();
}

const oddb::KeptItemList& OdDbKeptEntity::classData() const {
  assertReadEnabled();
  return m_items->data();
}

void OdDbKeptEntity::addedToDatabase() {
  m_sequence->ownerAdded();
}

OdResult OdDbKeptEntity::subErase(bool erasing) {
  const OdResult status = OdDbEntity::subErase(erasing);
  if (status == eOk)
    m_sequence->ownerErased(erasing);
  return status;
}

void OdDbKeptEntity::copyFrom(const OdRxObject* source) {
  const auto* other = OdDbKeptEntity::cast(source).get();
  if (!other) {
    OdDbEntity::copyFrom(source);  // refuses another class
    return;
  }
  m_sequence->copyOwner(*other->m_sequence, [&] { OdDbEntity::copyFrom(source); });
}

OdResult OdDbKeptEntity::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_items->dwgIn(filer);
  m_sequence->dwgIn(filer);
  return filer->filerStatus();
}

void OdDbKeptEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  m_items->dwgOut(filer);
  m_sequence->dwgOut(filer);
}

OdResult OdDbKeptEntity::dxfInFields(OdDbDxfFiler* filer) {
  if (!m_items->read(filer))
    return eNotApplicable;  // only a drawing file gives one its data
  // The base classes read what ties the entity to the drawing from the same
  // items: owner, reactors, extension dictionary, and the properties of
  // the entity part (wherever the writer put its marker).
  const OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  // And those a writer put right after the class's marker, which the data
  // keeps in the entity part (KeptItems::read). Not in a file without
  // markers, where the entity part ends at the class's first group.
  int groupCode = m_items->hasEntityPart() ? filer->nextItem() : -1;
  if (groupCode == 100) {
    filer->rdString();
    for (groupCode = filer->nextItem(); oddb::isEntityPartCode(groupCode); groupCode = filer->nextItem())
      dxfInEntityPartGroup(filer, groupCode);
  }
  if (groupCode >= 0)
    filer->pushBackItem();
  m_items->noteProperties(this);
  return filer->filerStatus();
}

void OdDbKeptEntity::dxfOutFields(OdDbDxfFiler* filer) const {
  m_items->writeObjectPart(filer, this);
  m_items->writeData(filer, this);
}

// ---- objects ----

OdDbKeptObject::OdDbKeptObject() : m_items(std::make_unique<oddb::KeptItems>()) {}

OdDbKeptObject::~OdDbKeptObject() = default;

OdString OdDbKeptObject::originalDxfName() const {
  assertReadEnabled();
  return m_items->dxfName();
}

const oddb::KeptItemList& OdDbKeptObject::classData() const {
  assertReadEnabled();
  return m_items->data();
}

OdResult OdDbKeptObject::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  m_items->dwgIn(filer);
  return filer->filerStatus();
}

void OdDbKeptObject::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  m_items->dwgOut(filer);
}

OdResult OdDbKeptObject::dxfInFields(OdDbDxfFiler* filer) {
  if (!m_items->read(filer))
    return eNotApplicable;
  return OdDbObject::dxfInFields(filer);
}

void OdDbKeptObject::dxfOutFields(OdDbDxfFiler* filer) const {
  m_items->writeObjectPart(filer, this);
  m_items->writeData(filer, nullptr);
}

// ---- counts ----

std::map<OdString, int> oddbKeptObjectCounts(OdDbDatabase* database) {
  std::map<OdString, int> counts;
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::of(database);
  if (!impl)
    return counts;
  for (OdUInt32 index = 1; const OdDbStub* stub = impl->stubAt(index); ++index) {
    const OdDbObject* object = stub->object;
    if (!object || object->isErased())
      continue;
    if (const OdDbKeptEntity* entity = OdDbKeptEntity::cast(object).get())
      ++counts[entity->m_items->dxfName()];
    else if (const OdDbKeptObject* kept = OdDbKeptObject::cast(object).get())
      ++counts[kept->m_items->dxfName()];
  }
  return counts;
}
