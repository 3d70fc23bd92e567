#include <spacekit/CommandSSGetFilterReactor.h>

#include <spacekit/RxCommand.h>

#include <kitbase/utils/PostToDb.h>

#include <drawing/DbAdsName.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbEntity.h>
#include <drawing/DbText.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/RxClass.h>

#include <algorithm>
#include <new>

namespace {

// Whether the object's class is, or derives from, the class of that name.
// By name, so that kinds the drawing library may not register (minsert
// blocks, tables, attributes) simply never match.
bool derivesFrom(const OdRxClass* rxClass, const wchar_t* className) {
  for (; rxClass; rxClass = rxClass->myParent())
    if (rxClass->name() == className) return true;
  return false;
}

// A block reference whose pick can reach into the block: not a minsert
// block or a table.
bool isPlainBlockReference(const OdDbObjectId& id) {
  const OdRxClass* rxClass = id.objectClass();
  return rxClass && rxClass->isDerivedFrom(OdDbBlockReference::desc()) &&
         !derivesFrom(rxClass, L"OdDbMInsertBlock") && !derivesFrom(rxClass, L"OdDbTable");
}

// Where a nested pick's entity lies: its id and its transform into the drawing.
struct NestedPick {
  OdDbObjectId entity;
  OdGeMatrix3d xform;
};

// A selection record's nested pick: its first run of four RT3DPOINT (x, y
// and z axes and origin) and the entity named by the record's third buffer.
bool readNestedPick(const resbuf* record, NestedPick& pick) {
  const resbuf* third = record && record->rbnext ? record->rbnext->rbnext : nullptr;
  for (const resbuf* item = record; item; item = item->rbnext) {
    const resbuf* points[4] = {item, nullptr, nullptr, nullptr};
    int run = 1;
    while (run < 4 && points[run - 1]->restype == RT3DPOINT && points[run - 1]->rbnext) {
      points[run] = points[run - 1]->rbnext;
      ++run;
    }
    const bool fourPoints =
        run == 4 && std::all_of(points, points + 4, [](const resbuf* p) { return p->restype == RT3DPOINT; });
    if (!fourPoints) continue;
    if (!third || third->restype != RTENAME || oddbGetObjectId(pick.entity, third->resval.rlname) != eOk)
      return false;
    auto vector = [](const resbuf* p) { return OdGeVector3d(p->resval.rpoint[0], p->resval.rpoint[1], p->resval.rpoint[2]); };
    const OdGePoint3d origin(points[3]->resval.rpoint[0], points[3]->resval.rpoint[1], points[3]->resval.rpoint[2]);
    pick.xform.setCoordSystem(origin, vector(points[0]), vector(points[1]), vector(points[2]));
    return true;
  }
  return false;
}

// A text in place of an attribute, which cannot stand on its own.
OdDbEntityPtr textFromAttribute(const OdDbText& attribute) {
  OdDbTextPtr text = OdDbText::createObject();
  text->setPropertiesFrom(&attribute);
  text->setPosition(attribute.position());
  text->setTextString(attribute.textString());
  text->setTextStyle(attribute.textStyle());
  text->setHeight(attribute.height());
  text->setRotation(attribute.rotation());
  text->setColor(attribute.color());
  text->setAlignmentPoint(attribute.alignmentPoint());
  text->setOblique(attribute.oblique());
  text->setWidthFactor(attribute.widthFactor());
  text->setHorizontalMode(attribute.horizontalMode());
  text->setVerticalMode(attribute.verticalMode());
  text->setNormal(attribute.normal());
  text->setThickness(attribute.thickness());
  text->mirrorInX(attribute.isMirroredInX());
  text->mirrorInY(attribute.isMirroredInY());
  return text;
}

// A new entity like the nested one, outside the database, held by its
// smart pointer; null when it cannot be copied.
OdDbEntityPtr copyOf(const OdDbEntity& nested) {
  if (derivesFrom(nested.isA(), L"OdDbAttribute") && nested.isKindOf(OdDbText::desc()))
    return textFromAttribute(static_cast<const OdDbText&>(nested));
  return OdDbEntity::cast(nested.clone().get());
}

}  // namespace

CCommandSSGetFilterReactor::CCommandSSGetFilterReactor(RxCommand* command) : m_command(command) {}

CCommandSSGetFilterReactor::~CCommandSSGetFilterReactor() {
  for (const OdDbObjectId& id : m_copies) {
    OdDbEntity* copy = nullptr;
    if (oddbOpenOdDbEntity(copy, id, OdDb::kForWrite) != eOk) continue;
    copy->erase();
    copy->close();
  }
}

void* CCommandSSGetFilterReactor::operator new(size_t size) {
  void* block = ::odrxAlloc(size);
  if (!block) throw std::bad_alloc();
  return block;
}

void CCommandSSGetFilterReactor::operator delete(void* block) { ::odrxFree(block); }

void CCommandSSGetFilterReactor::ssgetAddFilter(int, KvEdSelectionSetService& service,
                                                const OdDbObjectIdArray& selectionSet,
                                                const OdDbObjectIdArray& subSelectionSet) {
  if (!m_command) return;
  OdArray<int> leaving;
  OdArray<OdDbObjectId> filtered;
  for (int i = 0; i < static_cast<int>(subSelectionSet.size()); ++i) {
    const OdDbObjectId& id = subSelectionSet[i];
    if (isTemporaryCopy(id) || m_command->isSSGetFilterObject(id)) {
      leaving.push_back(i);
      filtered.push_back(id);
    } else if (isPlainBlockReference(id) && replaceNestedPick(service, i, id)) {
      leaving.push_back(i);
    }
  }
  if (!leaving.empty()) service.removeSubSelections(leaving);
  m_command->notifyFilterResult(selectionSet, subSelectionSet, filtered);
}

void CCommandSSGetFilterReactor::ssgetAddFailed(int flags, int selectionMode, KvEdSelectionSetService& service,
                                                const OdDbObjectIdArray& selectionSet, resbuf* points) {
  if (m_command) m_command->notifyWhenAddFailed(flags, selectionMode, service, selectionSet, points);
}

bool CCommandSSGetFilterReactor::replaceNestedPick(KvEdSelectionSetService& service, int index,
                                                   const OdDbObjectId& blockRef) {
  resbuf* record = nullptr;
  if (service.ssNameX(true, index, record) != eOk) return false;
  NestedPick pick;
  const bool nested = readNestedPick(record, pick);
  odutRelRb(record);
  if (!nested) return false;  // a plain pick of the reference stays as it is

  OdArray<OdDbObjectId>& copied = m_copiedNested[blockRef];
  if (std::find(copied.begin(), copied.end(), pick.entity) != copied.end())
    return true;  // copied before: that copy stays selected
  copied.push_back(pick.entity);

  OdDbEntity* nestedEntity = nullptr;
  if (oddbOpenOdDbEntity(nestedEntity, pick.entity, OdDb::kForRead) != eOk) return false;
  OdDbEntityPtr copy = copyOf(*nestedEntity);
  nestedEntity->close();
  if (copy.isNull() || copy->transformBy(pick.xform) != eOk) return false;

  // The smart pointer keeps the copy: it frees a copy that could not be
  // posted, and closes a posted one as it goes.
  OdDbEntity* posted = copy.get();
  const OdDbObjectId copyId = jwutads::postToDb(posted, nullptr, nullptr, false);
  copy.release();
  if (copyId.isNull()) return false;
  m_copies.push_back(copyId);

  long name[2] = {0, 0};
  oddbGetAdsName(name, copyId);
  resbuf* added = odutBuildList(RTLB, RTSHORT, 4, RTENAME, name, RTLONG, 0, RTLE, 0);
  if (added) service.add(added);
  odutRelRb(added);
  return true;
}

bool CCommandSSGetFilterReactor::isTemporaryCopy(const OdDbObjectId& id) const {
  return std::find(m_copies.begin(), m_copies.end(), id) != m_copies.end();
}
