/*
 * Keeps the properties entities share, such as layer, colour, linetype, material and shadows, and
 * carries them between memory, DWG filers and DXF filers. Setters that take a name resolve it to a
 * record id and pass it to the overload that takes an id. DXF reading first resets the properties,
 * then offers groups one at a time to dxfInEntityGroup and keeps unknown ones in
 * m_otherEntityGroups, which both writers put back. The geometric queries are mostly fallbacks
 * that report failure until a derived class overrides them. The curve part builds its point and
 * distance queries on a few parameter methods in the same way.
 */
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCurrentPlotStyle.h>
#include <drawing/DbCurve.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbEntity.h>
#include <drawing/DbFiler.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLinetypeTable.h>
#include <drawing/DbMaterial.h>
#include <drawing/DbDictionary.h>
#include <drawing/GiWorldDraw.h>

#include "DbStub.h"
#include "FiledEnums.h"
#include "FiledReferences.h"
#include "ObjectAccess.h"
#include "RecordNames.h"
#include "dxf/DxfItemReader.h"
#include "dxf/KeptItems.h"

#include <cmath>
#include <cstdlib>

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbEntity, OdDbObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbCurve, OdDbEntity)

namespace {

using oddb::recordName;
using oddb::recordNamed;

// A null id, or a stub with no object behind it, counts as no record, so the setters refuse it.
bool isRecordOf(const OdDbObjectId& id, const OdRxClass* recordClass) {
  const OdDbStub* stub = id;
  return stub && stub->object && stub->object->isKindOf(recordClass);
}

// Matches by prefix and ignores case: "*Paper_Space3" passes on its first 12 characters, while
// "*Model_Space", also 12 long, already fails at its second one.
bool isPaperSpaceBlock(const OdDbObjectId& blockId) {
  // Names are compared only when they may be paper space's.
  const OdString& name = recordName(blockId);
  // The length test must stay first, since it guards the look at character 1 of a short or empty
  // name.
  return name.getLength() >= 12 && (name.c_str()[1] == L'P' || name.c_str()[1] == L'p') &&
         name.left(12).iCompare(L"*Paper_Space") == 0;
}

// The block an entity stands in: a vertex, attribute or SEQEND stands in
// its owner's.
OdDbObjectId standingBlock(const OdDbObjectId& ownerId) {
  // Climbs one level at most. An owner that is not an entity, or has no object behind its id, is
  // returned as it came.
  const OdDbStub* stub = ownerId;
  return stub && stub->object && stub->object->isKindOf(OdDbEntity::desc()) ? stub->object->ownerId() : ownerId;
}

}  // namespace

bool OdDbEntity::subWorldDraw(OdGiWorldDraw* worldDraw) const {
  // Without a worldDraw nothing is drawn, yet the result is still true.
  if (worldDraw)
    worldDraw->geometry().drawableShape(this);
  return true;
}

// An entity outside any database looks its names up in the host's working database. That can be
// null too, so the result has to be tested before use.
OdDbDatabase* OdDbEntity::recordDatabase() const {
  OdDbDatabase* own = database();
  return own ? own : oddbHostApplicationServices()->workingDatabase();
}

OdString OdDbEntity::layer() const {
  assertReadEnabled();
  return recordName(m_layerId);
}

OdDbObjectId OdDbEntity::layerId() const {
  assertReadEnabled();
  return m_layerId;
}

// The name is looked up before write access is tested, so an unknown layer gives eKeyNotFound even
// when the entity is not open for write.
OdResult OdDbEntity::setLayer(const OdString& layerName, bool doSubents) {
  OdDbDatabase* db = recordDatabase();
  if (!db)
    return eNoDatabase;
  OdDbObjectId id = recordNamed(db->getLayerTableId(), layerName);
  if (id.isNull())
    return eKeyNotFound;
  return setLayer(id, doSubents);
}

OdResult OdDbEntity::setLayer(const OdDbObjectId& layerId, bool /*doSubents*/) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  if (!isRecordOf(layerId, OdDbLayerTableRecord::desc()))
    return eInvalidLayer;
  // Comes after both refusals, so a rejected call leaves the entity untouched.
  assertWriteEnabled();
  m_layerId = layerId;
  return eOk;
}

OdCmColor OdDbEntity::color() const {
  assertReadEnabled();
  return m_color;
}

OdResult OdDbEntity::setColor(const OdCmColor& color, bool /*doSubents*/) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  assertWriteEnabled();
  m_color = color;
  return eOk;
}

OdUInt16 OdDbEntity::colorIndex() const {
  assertReadEnabled();
  return static_cast<OdUInt16>(m_color.colorIndex());
}

OdResult OdDbEntity::setColorIndex(OdUInt16 colorIndex, bool doSubents) {
  // Since the type is unsigned, a caller's -1 arrives as 65535 and is refused here too. What
  // passes fits OdInt16, so the cast below loses nothing.
  if (colorIndex > 257)
    return eInvalidInput;
  return setColor(OdCmColor::fromIndex(static_cast<OdInt16>(colorIndex)), doSubents);
}

// An unset linetype reads as ByLayer here, while linetypeId() still answers with the stored id,
// which may be null.
OdString OdDbEntity::linetype() const {
  assertReadEnabled();
  OdString name = recordName(m_linetypeId);
  return name.isEmpty() ? OdString(L"ByLayer") : name;
}

OdDbObjectId OdDbEntity::linetypeId() const {
  assertReadEnabled();
  return m_linetypeId;
}

OdResult OdDbEntity::setLinetype(const OdString& linetypeName, bool doSubents) {
  OdDbDatabase* db = recordDatabase();
  if (!db)
    return eNoDatabase;
  OdDbObjectId id = recordNamed(db->getLinetypeTableId(), linetypeName);
  if (id.isNull())
    return eKeyNotFound;
  return setLinetype(id, doSubents);
}

OdResult OdDbEntity::setLinetype(const OdDbObjectId& linetypeId, bool /*doSubents*/) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  // ByLayer has to be given as a linetype record as well: a null id is refused, so this setter
  // cannot return the entity to the unset state.
  if (!isRecordOf(linetypeId, OdDbLinetypeTableRecord::desc()))
    return eUndefinedLineType;
  assertWriteEnabled();
  m_linetypeId = linetypeId;
  return eOk;
}

double OdDbEntity::linetypeScale() const {
  assertReadEnabled();
  return m_linetypeScale;
}

OdResult OdDbEntity::setLinetypeScale(double scale, bool /*doSubents*/) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  // Written as a negation so that NaN is refused along with zero and negative scales; scale <= 0.0
  // would let NaN through.
  if (!(scale > 0.0))
    return eInvalidInput;
  assertWriteEnabled();
  m_linetypeScale = scale;
  return eOk;
}

OdDb::LineWeight OdDbEntity::lineWeight() const {
  assertReadEnabled();
  return m_lineWeight;
}

OdResult OdDbEntity::setLineWeight(OdDb::LineWeight lineWeight, bool /*doSubents*/) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  assertWriteEnabled();
  m_lineWeight = lineWeight;
  return eOk;
}

OdDb::Visibility OdDbEntity::visibility() const {
  assertReadEnabled();
  return m_visibility;
}

// Transparency has no member of its own. It is decoded on each call from the kept group 440, and
// without such a group the default-constructed value is returned.
OdCmTransparency OdDbEntity::transparency() const {
  assertReadEnabled();
  OdCmTransparency transparency;
  // The loop runs to the end, so the last group 440 wins. The text is parsed as a 64-bit number
  // and then cut to 32 bits, which takes signed and unsigned spellings alike: "-1" and
  // "4294967295" give the same bits.
  for (const oddb::KeptItem& item : m_otherEntityGroups)
    if (item.code == 440)
      transparency.serializeIn(static_cast<OdUInt32>(std::strtoll(item.text.c_str(), nullptr, 10)));
  return transparency;
}

OdResult OdDbEntity::setVisibility(OdDb::Visibility visibility, bool /*doSubents*/) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  assertWriteEnabled();
  m_visibility = visibility;
  return eOk;
}

void OdDbEntity::setDatabaseDefaults() {
  setDatabaseDefaults(recordDatabase());
}

void OdDbEntity::setDatabaseDefaults(OdDbDatabase* database) {
  // The entity's own database wins over the argument, and the working database is the last resort.
  // The parameter hides the method of the same name, hence this->.
  OdDbDatabase* db = this->database() ? this->database() : database;
  if (!db)
    db = oddbHostApplicationServices()->workingDatabase();
  // With no database at all the entity keeps its present properties, and the caller gets no sign
  // of it.
  if (!db)
    return;
  assertWriteEnabled();
  // Material, visibility and shadow mode are not among the defaults and stay as they are.
  m_layerId = db->getCLAYER();
  m_color = db->getCECOLOR();
  m_linetypeId = db->getCELTYPE();
  m_linetypeScale = db->getCELTSCALE();
  m_lineWeight = db->getCELWEIGHT();
  // Named plot styles: the drawing's current one.
  if (!db->getPSTYLEMODE()) {
    // In the other plot style mode this block is skipped and both plot style members keep their
    // values.
    OdDbObjectId placeholder;
    m_plotStyleType = oddbCurrentPlotStyle(db, placeholder);
    m_plotStyleId = placeholder;
  }
}

// Material, shadow mode and the kept groups are not copied; they remain this entity's own.
void OdDbEntity::setPropertiesFrom(const OdDbEntity* other, bool /*doSubents*/) {
  if (!other)
    return;
  other->assertReadEnabled();
  assertWriteEnabled();
  m_layerId = other->m_layerId;
  m_color = other->m_color;
  m_linetypeId = other->m_linetypeId;
  m_linetypeScale = other->m_linetypeScale;
  m_lineWeight = other->m_lineWeight;
  m_visibility = other->m_visibility;
  // A placeholder belongs to its drawing.
  if (other->database() == database() || !other->database()) {
    // If the source stands in a different database, this entity's plot style type and id both stay
    // unchanged, so the pair never gets mixed.
    m_plotStyleType = other->m_plotStyleType;
    m_plotStyleId = other->m_plotStyleId;
  }
}

OdResult OdDbEntity::getGeomExtents(OdGeExtents3d& /*extents*/) const {
  // The extents argument is left untouched, so a caller must test the status before using it.
  return eInvalidExtents;
}

// Geometry goes first and the extended data follows only if that succeeded, so a refused transform
// does not leave the extended data moved on its own. Derived classes put their geometry into
// subTransformBy, whose base version refuses.
OdResult OdDbEntity::transformBy(const OdGeMatrix3d& xform) {
  const OdResult status = subTransformBy(xform);
  return status == eOk ? xDataTransformBy(xform) : status;
}

OdResult OdDbEntity::subTransformBy(const OdGeMatrix3d& /*xform*/) {
  return eNotApplicable;
}

OdResult OdDbEntity::getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const {
  // Released first, so that every failure below leaves the caller with a null pointer.
  copy.release();
  assertReadEnabled();
  // The work is done on a clone, so this entity needs only read access and stays unchanged even
  // when the transform fails.
  OdDbEntityPtr made = OdDbEntity::cast(clone().get());
  if (!made)
    return eNotApplicable;
  OdResult status = made->transformBy(xform);
  if (status != eOk)
    return status;
  copy = made;
  return eOk;
}

OdResult OdDbEntity::getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntity*& copy) const {
  copy = nullptr;
  // A smart pointer holds the copy until success is certain; on failure it disposes of what was
  // made and the caller's pointer stays null.
  OdDbEntityPtr made;
  OdResult status = getTransformedCopy(xform, made);
  if (status == eOk)
    copy = made.detach();  // the caller deletes it
  return status;
}

OdResult OdDbEntity::explode(OdRxObjectPtrArray& /*entitySet*/) const {
  return eNotApplicable;
}

// A linear entity counts as planar: a face with all corners on one line answers eOk with kLinear,
// which gives true here. The base getPlane reports kNonPlanar and so gives false.
bool OdDbEntity::isPlanar() const {
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  return getPlane(plane, planarity) == eOk && planarity != OdDb::kNonPlanar;
}

OdResult OdDbEntity::getPlane(OdGePlane& /*plane*/, OdDb::Planarity& planarity) const {
  planarity = OdDb::kNonPlanar;
  return eNotApplicable;
}

OdResult OdDbEntity::getSubentPathsAtGsMarker(OdDb::SubentType /*type*/, OdGsMarker /*gsMark*/,
                                              const OdGePoint3d& /*pickPoint*/,
                                              const OdGeMatrix3d& /*viewXform*/, int& numPaths,
                                              OdDbFullSubentPath*& subentPaths, int /*numInserts*/,
                                              OdDbObjectId* /*entAndInsertStack*/) const {
  assertReadEnabled();
  // Both outputs are set before refusing, so a caller that loops over the paths finds none.
  numPaths = 0;
  subentPaths = nullptr;
  return eNotApplicable;
}

OdDbEntityPtr OdDbEntity::subentPtr(const OdDbFullSubentPath& /*path*/) const {
  return OdDbEntityPtr();
}

// Refuses to open an entity for write while its layer is locked; other modes go straight to the
// base class. A layer id that is null, has no object behind it or names another kind of object
// does not block the opening.
OdResult OdDbEntity::subOpen(OdDb::OpenMode mode) {
  if (mode == OdDb::kForWrite) {
    const OdDbStub* layerStub = m_layerId;
    if (layerStub && layerStub->object && layerStub->object->isKindOf(OdDbLayerTableRecord::desc())) {
      // The record is reached through its stub instead of being opened, so the guard has to live
      // until isLocked has answered.
      OdDbInternalRead reading(layerStub->object);
      if (static_cast<const OdDbLayerTableRecord*>(layerStub->object)->isLocked())
        return eOnLockedLayer;
    }
  }
  return OdDbObject::subOpen(mode);
}

OdDbObjectId OdDbEntity::materialId() const {
  assertReadEnabled();
  return m_materialId;
}

// Unlike the layer and linetype setters this one does not test the kind of object. A null id is
// accepted and makes material() answer ByLayer.
OdResult OdDbEntity::setMaterial(const OdDbObjectId& materialId, bool /*doSubents*/) {
  assertWriteEnabled();
  m_materialId = materialId;
  return eOk;
}

OdString OdDbEntity::material() const {
  assertReadEnabled();
  const OdDbStub* stub = m_materialId;
  if (!stub || !stub->object || !stub->object->isKindOf(OdDbMaterial::desc()))
    return OdString(L"ByLayer");
  OdDbInternalRead reading(stub->object);
  return static_cast<const OdDbMaterial*>(stub->object)->name();
}

OdResult OdDbEntity::setMaterial(const OdString& materialName, bool doSubents) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  OdDbDatabase* db = recordDatabase();
  if (!db)
    return eNoDatabase;
  const OdDbStub* dictionary = db->getMaterialDictionaryId(false);
  // A drawing without a material dictionary gives the same eKeyNotFound as an unknown material
  // name.
  if (!dictionary || !dictionary->object || !dictionary->object->isKindOf(OdDbDictionary::desc()))
    return eKeyNotFound;
  OdDbObjectId id;
  {
    // The braces end the guard on the dictionary as soon as the id is known, before the entity is
    // changed.
    OdDbInternalRead reading(dictionary->object);
    id = static_cast<const OdDbDictionary*>(dictionary->object)->getAt(materialName);
  }
  const OdDbStub* material = id;
  if (!material || !material->object || !material->object->isKindOf(OdDbMaterial::desc()))
    return eKeyNotFound;
  return setMaterial(id, doSubents);
}

// One number holds both shadow flags: 0 casts and receives, 1 only casts, 2 only receives, 3 does
// neither. A mode outside that range, which reading does not filter out, answers false to both
// questions.
bool OdDbEntity::castShadows() const {
  assertReadEnabled();
  return m_shadowMode == 0 || m_shadowMode == 1;
}

void OdDbEntity::setCastShadows(bool castShadows) {
  assertWriteEnabled();
  // The receiving half is worked out before the mode is replaced, so it survives the change: mode
  // 2 with casting turned on becomes 0, and mode 1 with casting turned off becomes 3.
  const bool receives = m_shadowMode == 0 || m_shadowMode == 2;
  m_shadowMode = static_cast<OdInt16>(castShadows ? (receives ? 0 : 1) : (receives ? 2 : 3));
}

bool OdDbEntity::receiveShadows() const {
  assertReadEnabled();
  return m_shadowMode == 0 || m_shadowMode == 2;
}

void OdDbEntity::setReceiveShadows(bool receiveShadows) {
  assertWriteEnabled();
  // The mirror image of setCastShadows: mode 1 with receiving turned on becomes 0, and mode 0 with
  // receiving turned off becomes 1.
  const bool casts = m_shadowMode == 0 || m_shadowMode == 1;
  m_shadowMode = static_cast<OdInt16>(receiveShadows ? (casts ? 0 : 2) : (casts ? 1 : 3));
}

// DWG fields carry no tags, so this order and these types must match dwgOutFields exactly; a field
// added to one needs the same place in the other. The filer's status is looked at only at the end,
// after the members have been assigned.
OdResult OdDbEntity::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  m_layerId = filer->rdHardPointerId();
  m_color.dwgIn(filer);
  m_linetypeId = filer->rdHardPointerId();
  m_linetypeScale = filer->rdDouble();
  m_lineWeight = static_cast<OdDb::LineWeight>(filer->rdInt16());
  m_visibility = static_cast<OdDb::Visibility>(filer->rdInt16());
  m_materialId = filer->rdHardPointerId();
  m_shadowMode = filer->rdInt16();
  m_plotStyleType = static_cast<OdDb::PlotStyleNameType>(filer->rdInt16());
  m_plotStyleId = filer->rdHardPointerId();
  oddb::dwgInKeptItems(filer, m_otherEntityGroups);
  return filer->filerStatus();
}

void OdDbEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrHardPointerId(m_layerId);
  m_color.dwgOut(filer);
  filer->wrHardPointerId(m_linetypeId);
  filer->wrDouble(m_linetypeScale);
  filer->wrInt16(static_cast<OdInt16>(m_lineWeight));
  filer->wrInt16(static_cast<OdInt16>(m_visibility));
  // A pointer is written here whatever fileableReference answers, because leaving the slot out
  // would shift every field behind it for the reader.
  filer->wrHardPointerId(oddb::fileableReference(filer, m_materialId));
  filer->wrInt16(m_shadowMode);
  filer->wrInt16(static_cast<OdInt16>(m_plotStyleType));
  filer->wrHardPointerId(m_plotStyleId);
  oddb::dwgOutKeptItems(filer, m_otherEntityGroups);
}

OdResult OdDbEntity::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  // A group missing from the file means its default, and dxfOutFields leaves several defaults out.
  // Without this reset, an object read into a second time would keep old values for them.
  m_layerId.setNull();
  m_linetypeId.setNull();
  m_color = OdCmColor(OdCmEntityColor::kByLayer);
  m_lineWeight = OdDb::kLnWtByLayer;
  m_linetypeScale = 1.0;
  m_visibility = OdDb::kVisible;
  m_materialId.setNull();
  m_shadowMode = 0;
  m_plotStyleType = OdDb::kPlotStyleNameByLayer;
  m_plotStyleId.setNull();
  m_otherEntityGroups.clear();
  // The entity's part is its groups up to the class's marker, before the
  // marker AcDbEntity as well as after it (writers differ). In a file
  // without class markers (release 12) it ends at the first group of
  // another kind, which is the class's.
  auto* fileReader = oddb::dxf::itemReaderOf(filer);
  // Lets the entity's own marker pass once. A second one ends the part, just as the marker of the
  // derived class does.
  bool marked = false;
  while (!filer->atEOF()) {
    const int groupCode = filer->nextItem();
    if (groupCode == 100) {
      // Pushed back before it is tested, so that the marker check sees it. If it is not the
      // entity's, it stays there for the derived class, which looks for its own marker next.
      filer->pushBackItem();
      static const OdString entityMarker(L"AcDbEntity");
      if (!marked && (fileReader ? fileReader->takeMarker(entityMarker) : filer->atSubclassData(entityMarker))) {
        marked = true;
        continue;
      }
      break;
    }
    // Group 0 starts the next object and 1001 the extended data. Neither is the entity's, so it
    // goes back for whoever reads on.
    if (groupCode == 0 || groupCode == 1001) {
      filer->pushBackItem();
      break;
    }
    if (dxfInEntityGroup(filer, groupCode))
      continue;
    if (groupCode == 5 || groupCode == 105) {
      filer->rdHandle();  // the object's own, placed among the entity's
    } else if (groupCode == 330 && ownerId().isNull()) {
      // Taken only while no owner is set. With an owner known, a 330 goes on to the branches below
      // like any unknown group.
      setOwnerId(filer->rdObjectId());
    } else if (fileReader && fileReader->isUnmarked()) {
      // In a file without markers an unknown group is the first of the class's data, such as a
      // face's group 10, so it is put back instead of kept.
      filer->pushBackItem();
      break;
    } else {
      // In a marked file the group is kept for writing out again. This is also how group 440
      // reaches transparency().
      oddb::takeLastItem(filer, m_otherEntityGroups);
    }
  }
  if (fileReader)
    fileReader->noteEntityPartRead();
  return filer->filerStatus();
}

// Reads one group into its member and answers true if it took it. For an unknown code the value is
// left unread, so the caller can still push the group back or keep it.
bool OdDbEntity::dxfInEntityGroup(OdDbDxfFiler* filer, int groupCode) {
  OdDbDatabase* db = filer->database();
  switch (groupCode) {
    case 8: {
      const OdString layerName = filer->rdString();
      m_layerId = db ? recordNamed(db->getLayerTableId(), layerName) : OdDbObjectId();
      auto* fileReader = oddb::dxf::itemReaderOf(filer);
      // The id stays null for a layer that is not in the table, and the file reader is told the
      // name. An empty name is not reported.
      if (m_layerId.isNull() && fileReader && !layerName.isEmpty())
        fileReader->noteMissingLayer(layerName);
      return true;
    }
    case 6: {
      const OdString linetypeName = filer->rdString();
      m_linetypeId = db ? recordNamed(db->getLinetypeTableId(), linetypeName) : OdDbObjectId();
      auto* fileReader = oddb::dxf::itemReaderOf(filer);
      if (m_linetypeId.isNull() && fileReader && !linetypeName.isEmpty())
        fileReader->noteMissingLinetype(linetypeName);
      return true;
    }
    case 62: {
      // The value is read even when it is not used. A colour already held by components outranks
      // the index, so a 62 that follows a 420 does not undo it. The sign is dropped: -3 gives
      // colour 3.
      OdInt16 index = filer->rdInt16();
      if (!m_color.isByColor())
        m_color.setColorIndex(static_cast<OdInt16>(std::abs(index)));
      return true;
    }
    case 420:
      oddb::dxf::readTrueColour(filer, m_color);
      return true;
    case 430:
      oddb::dxf::readColourNames(filer, m_color);
      return true;
    case 370:
      m_lineWeight = oddb::filedLineWeight(filer->rdInt16(), m_lineWeight);
      return true;
    case 48:
      m_linetypeScale = filer->rdDouble();
      return true;
    case 60:
      // Any value but zero hides the entity; on writing it becomes 1.
      m_visibility = filer->rdInt16() ? OdDb::kInvisible : OdDb::kVisible;
      return true;
    case 347:
      m_materialId = filer->rdObjectId();
      return true;
    case 284:
      m_shadowMode = filer->rdInt16();
      return true;
    case 380: {
      const OdInt16 type = filer->rdInt16();
      // A type outside the known range is read and ignored, so the value held before stands.
      if (type >= OdDb::kPlotStyleNameByLayer && type <= OdDb::kPlotStyleNameById)
        m_plotStyleType = static_cast<OdDb::PlotStyleNameType>(type);
      return true;
    }
    case 390:
      m_plotStyleId = filer->rdObjectId();
      return true;
    // Answering true keeps this group out of the kept ones. Otherwise it would be written twice,
    // since dxfOutFields derives its own 67 from the owner.
    case 67:
      filer->rdInt16();
      return true;  // the space follows the owner
    case 410:
      filer->rdString();
      return true;  // and so does the layout
    default:
      return false;
  }
}

// Takes a single group that has already been fetched. Unknown groups are kept only when a file
// reader can supply the item; with another filer they are dropped.
void OdDbEntity::dxfInEntityPartGroup(OdDbDxfFiler* filer, int groupCode) {
  auto* fileReader = oddb::dxf::itemReaderOf(filer);
  if (!dxfInEntityGroup(filer, groupCode) && fileReader && fileReader->lastItem())
    oddb::takeKeptItem(*fileReader->lastItem(), fileReader->items().encoding(), filer->database(), m_otherEntityGroups);
}

// Goes back over the items the class left unread and gives each a second chance as an entity
// group, keeping the rest. Since it moves the reader's position, it belongs after the class has
// finished reading. With another filer, or a reader not on an entity, it does nothing.
void OdDbEntity::dxfInStrayGroups(OdDbDxfFiler* filer) {
  auto* fileReader = oddb::dxf::itemReaderOf(filer);
  if (!fileReader || !fileReader->isEntity())
    return;
  for (const size_t index : fileReader->unreadClassItems()) {
    fileReader->seek(index);
    const int groupCode = fileReader->nextItem();
    if (!dxfInEntityGroup(filer, groupCode))
      oddb::takeKeptItem(*fileReader->lastItem(), fileReader->items().encoding(), filer->database(), m_otherEntityGroups);
  }
}

void OdDbEntity::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbEntity");
  // The space is not stored but found from the owner, so a vertex in paper space is marked through
  // the block of its parent.
  if (isPaperSpaceBlock(standingBlock(ownerId())))
    filer->wrInt16(67, 1);
  const OdString& layerName = recordName(m_layerId);
  // An entity whose layer has no name to write is put on layer "0", so group 8 is always present.
  if (layerName.isEmpty())
    filer->wrString(8, OdString(L"0"));
  else
    filer->wrString(8, layerName);
  // Written also when ByLayer, so that a linetype left unset (read as
  // ByLayer) stays unset.
  const OdString& linetypeName = recordName(m_linetypeId);
  if (!linetypeName.isEmpty())
    filer->wrString(6, linetypeName);
  // A true colour gets its index written as well, ahead of the exact value in group 420.
  if (!m_color.isByLayer())
    filer->wrInt16(62, m_color.colorIndex());
  // Packs the components as 0xRRGGBB: red 255, green 128, blue 0 gives 16711680 + 32768 =
  // 16744448.
  if (m_color.isByColor())
    filer->wrInt32(420, static_cast<OdInt32>(m_color.red()) << 16 | m_color.green() << 8 | m_color.blue());
  if (m_color.hasColorName())
    filer->wrString(430, m_color.bookName() + L"$" + m_color.colorName());
  if (m_lineWeight != OdDb::kLnWtByLayer)
    filer->wrInt16(370, static_cast<OdInt16>(m_lineWeight));
  filer->wrDoubleOpt(48, m_linetypeScale, 1.0);
  if (m_visibility == OdDb::kInvisible)
    filer->wrInt16(60, 1);
  if (!oddb::fileableReference(filer, m_materialId).isNull())
    filer->wrObjectId(347, m_materialId);
  if (m_shadowMode != 0)
    filer->wrInt16(284, m_shadowMode);
  if (m_plotStyleType != OdDb::kPlotStyleNameByLayer)
    filer->wrInt16(380, static_cast<OdInt16>(m_plotStyleType));
  // The id goes out only with the type that uses it; for other types it is left out even if one is
  // stored.
  if (m_plotStyleType == OdDb::kPlotStyleNameById && !m_plotStyleId.isNull())
    filer->wrObjectId(390, m_plotStyleId);
  oddb::writeKeptItems(filer, m_otherEntityGroups);
}

// On success the object is left open and the caller has to close it. On every failure entity is
// null and there is nothing to close.
OdResult oddbOpenOdDbEntity(OdDbEntity*& entity, const OdDbObjectId& id, OdDb::OpenMode mode, bool openErased) {
  entity = nullptr;
  OdDbObject* object = nullptr;
  OdResult status = oddbOpenObject(object, id, mode, openErased);
  if (status != eOk)
    return status;
  if (!object->isKindOf(OdDbEntity::desc())) {
    // It was opened above, so it must be closed before the pointer is given up, or it would stay
    // open with nobody holding it.
    object->close();
    return eNotAnEntity;
  }
  entity = static_cast<OdDbEntity*>(object);
  return eOk;
}

// ---- curves: what every curve derives from its parameters ----

bool OdDbCurve::isClosed() const {
  return false;
}

bool OdDbCurve::isPeriodic() const {
  return false;
}

OdResult OdDbCurve::getStartParam(double& /*param*/) const {
  return eNotImplementedYet;
}

OdResult OdDbCurve::getEndParam(double& /*param*/) const {
  return eNotImplementedYet;
}

// Works for any curve that supplies getStartParam and getPointAtParam. The first failure is passed
// on, and after a failed getStartParam the point is untouched.
OdResult OdDbCurve::getStartPoint(OdGePoint3d& point) const {
  double param = 0.0;
  OdResult status = getStartParam(param);
  return status == eOk ? getPointAtParam(param, point) : status;
}

OdResult OdDbCurve::getEndPoint(OdGePoint3d& point) const {
  double param = 0.0;
  OdResult status = getEndParam(param);
  return status == eOk ? getPointAtParam(param, point) : status;
}

OdResult OdDbCurve::getPointAtParam(double /*param*/, OdGePoint3d& /*point*/) const {
  return eNotImplementedYet;
}

OdResult OdDbCurve::getParamAtPoint(const OdGePoint3d& /*point*/, double& /*param*/) const {
  return eNotImplementedYet;
}

OdResult OdDbCurve::getDistAtParam(double /*param*/, double& /*dist*/) const {
  return eNotImplementedYet;
}

OdResult OdDbCurve::getParamAtDist(double /*dist*/, double& /*param*/) const {
  return eNotImplementedYet;
}

// Goes from point to parameter to distance, so a point that getParamAtPoint refuses ends the query
// with that status.
OdResult OdDbCurve::getDistAtPoint(const OdGePoint3d& point, double& dist) const {
  double param = 0.0;
  OdResult status = getParamAtPoint(point, param);
  return status == eOk ? getDistAtParam(param, dist) : status;
}

// The reverse path, from distance to parameter to point; getParamAtDist decides which distances
// are accepted.
OdResult OdDbCurve::getPointAtDist(double dist, OdGePoint3d& point) const {
  double param = 0.0;
  OdResult status = getParamAtDist(dist, param);
  return status == eOk ? getPointAtParam(param, point) : status;
}

OdResult OdDbCurve::getFirstDeriv(double /*param*/, OdGeVector3d& /*firstDeriv*/) const {
  return eNotImplementedYet;
}

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& /*givenPoint*/, OdGePoint3d& /*pointOnCurve*/,
                                      bool /*extend*/) const {
  return eNotImplementedYet;
}

OdResult OdDbCurve::getArea(double& /*area*/) const {
  return eNotImplementedYet;
}

OdResult OdDbEntity::getWireframe(int /*isolines*/, double /*deviation*/,
                                  OdArray<OdGePoint3dArray>& /*polylines*/) const {
  assertReadEnabled();
  return eNotApplicable;
}

OdResult OdDbEntity::pickSubentity(const OdGePoint3d& /*pickPoint*/, const OdGeVector3d& /*viewDirection*/,
                                   double /*aperture*/, OdDbSubentId& subentity, double& depth) const {
  assertReadEnabled();
  // Both outputs are cleared despite the refusal, so no earlier pick is mistaken for this one.
  subentity = OdDbSubentId();
  depth = 0.0;
  return eNotApplicable;
}

// Highlighting is display state: it is changed from a const method without write access, and
// neither filer writes it. A path with the null subentity type stands for the whole entity.
void OdDbEntity::highlight(const OdDbFullSubentPath& path) const {
  if (path.subentId().type() == OdDb::kNullSubentType) {
    m_highlighted = true;
    return;
  }
  // Each path is listed once, because unhighlight removes a single match and a duplicate would
  // stay lit.
  for (const OdDbFullSubentPath& shown : m_highlightedSubents) {
    if (shown == path)
      return;
  }
  m_highlightedSubents.append(path);
}

void OdDbEntity::unhighlight(const OdDbFullSubentPath& path) const {
  if (path.subentId().type() == OdDb::kNullSubentType) {
    m_highlighted = false;
    // Turning off the whole entity also turns off its highlighted subentities.
    m_highlightedSubents.clear();
    return;
  }
  for (unsigned i = 0; i < m_highlightedSubents.length(); ++i) {
    if (m_highlightedSubents[i] == path) {
      m_highlightedSubents.removeAt(i);
      // Leaving at once means the shift of later elements after removeAt does not matter to the
      // loop.
      return;
    }
  }
}

OdResult OdDbEntity::getGsMarkersAtSubentPath(const OdDbFullSubentPath& /*path*/,
                                              OdArray<OdGsMarker>& markers) const {
  assertReadEnabled();
  markers.clear();
  return eNotApplicable;
}
