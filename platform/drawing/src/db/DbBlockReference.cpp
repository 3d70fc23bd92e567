/*
 * Places a block's content in a drawing, once or as a grid of rows and columns, and measures,
 * transforms, explodes and stores that placement. Everything geometric goes through
 * blockTransform, built from position, normal, rotation, scale and the block's origin;
 * setBlockTransform splits a matrix back into those parts. Extents are found by walking the
 * block's live entities, with nested blocks measured through a per-thread cache and depth counter.
 * Attributes belong to the entity sequence, which is told when the reference is added, erased or
 * copied and is read and written along with it.
 */
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbFiler.h>
#include <drawing/DbAttribute.h>
#include <drawing/DbKeptObject.h>
#include <drawing/OdError.h>
#include <drawing/GeAngle.h>

#include "DbStub.h"
#include "EntityGeometry.h"
#include "EntitySequence.h"
#include "dxf/DxfItemReader.h"
#include "dxf/EcsPoints.h"
#include "ObjectAccess.h"
#include "dxf/KeptItems.h"

#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

ODDB_DEFINE_MEMBERS(OdDbBlockReference, OdDbEntity, "INSERT")
ODDB_DEFINE_MEMBERS(OdDbMInsertBlock, OdDbBlockReference, "INSERT")

namespace {

// Block references inside blocks are followed this deep at most, so that a
// block that holds a reference to itself ends.
constexpr int kMaxNesting = 16;
// Shared by getGeomExtents and blockExtents on the same thread, so that depth is counted across
// both.
thread_local int t_nesting = 0;

// Counts one level for as long as it lives, and the destructor takes it back on every way out,
// early returns included. The count is raised before the test: the 16th level gives 16 > 16, which
// is allowed, and the 17th is too deep.
struct NestingGuard {
  NestingGuard() { ++t_nesting; }
  ~NestingGuard() { --t_nesting; }
  bool tooDeep() const { return t_nesting > kMaxNesting; }
};

// Gives the block table record behind an id without opening it. The answer is null for a null id,
// for a stub with no object and for an object of another class, so callers need just the one test.
const OdDbBlockTableRecord* blockOf(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  if (!stub || !stub->object || !stub->object->isKindOf(OdDbBlockTableRecord::desc()))
    return nullptr;
  return static_cast<const OdDbBlockTableRecord*>(stub->object);
}

// The block's entities that are not erased, read without opening them.
OdDbObjectIdArray liveEntities(const OdDbBlockTableRecord* block) {
  OdDbObjectIdArray ids;
  OdDbObjectIdArray all;
  {
    // The block is held for reading just while its ids are copied; the filter below works on the
    // copy.
    OdDbInternalRead reading(block);
    all = block->entityIds();
  }
  for (const OdDbObjectId& id : all) {
    if (id.isValid() && !id.isErased())
      ids.append(id);
  }
  return ids;
}

// Each block's extents in its own coordinates, worked out once per outermost
// extents request: a block reached along many reference paths is measured
// once, so nested blocks cost their number, not the product of their
// fan-outs. A block still being measured (one that holds itself) is empty.
struct BlockExtentsCache {
  // An entry without a value marks a block still being measured. That differs from a stored but
  // invalid box, which means the block was measured and has no extents.
  std::unordered_map<const OdDbBlockTableRecord*, std::optional<OdGeExtents3d>> blocks;
};
thread_local BlockExtentsCache* t_blockExtents = nullptr;

// Holds a cache for the outermost request and drops it at its end.
class BlockExtentsScope {
 public:
  // Only the first scope on the thread creates a cache. A scope made while one exists leaves m_own
  // empty and uses the cache already there.
  BlockExtentsScope() {
    if (!t_blockExtents) {
      m_own.emplace();
      t_blockExtents = &*m_own;
    }
  }
  ~BlockExtentsScope() {
    // m_own tells whether this scope set the pointer. An inner scope must not clear it, since the
    // outer request still needs the cache.
    if (m_own)
      t_blockExtents = nullptr;
  }
  // The thread's pointer aims into m_own, inside this object, so a copy would hold a second cache
  // that nothing points to.
  BlockExtentsScope(const BlockExtentsScope&) = delete;
  BlockExtentsScope& operator=(const BlockExtentsScope&) = delete;

 private:
  std::optional<BlockExtentsCache> m_own;
};

// Multiple inserts derive from block references, so they are returned too; cornerCells tells the
// two apart.
const OdDbBlockReference* nestedReference(const OdDbEntity* entity) {
  return entity->isKindOf(OdDbBlockReference::desc()) ? static_cast<const OdDbBlockReference*>(entity) : nullptr;
}

// Where a reference places its block, from where it places it first: a
// multiple insert repeats it along its turned rows and columns, as it
// draws. The boxes at the array's four corners hold every cell's, so
// these are the offsets of the corners (none but the first's for a plain
// reference).
std::vector<OdGeVector3d> cornerCells(const OdDbBlockReference* reference) {
  if (!reference->isKindOf(OdDbMInsertBlock::desc()))
    return {OdGeVector3d::kIdentity};
  const auto* array = static_cast<const OdDbMInsertBlock*>(reference);
  // A count of zero can come in from a file, as the readers do not check it. Raising it to 1 keeps
  // columns - 1 from becoming -1 and placing a cell on the wrong side.
  const int columns = std::max<int>(array->columns(), 1);
  const int rows = std::max<int>(array->rows(), 1);
  // The rotation acts first and the plane's axes after it. The block's scale takes no part, so
  // spacings are distances between cells as placed, whatever the scale.
  const OdGeMatrix3d axes =
      OdGeMatrix3d::planeToWorld(reference->normal()) * OdGeMatrix3d::rotation(reference->rotation(), OdGeVector3d::kZAxis);
  std::vector<OdGeVector3d> corners;
  // With 3 columns 10 apart and 2 rows 5 apart, the offsets before turning are (0,0), (0,5),
  // (20,0) and (20,5). For a single row or column some of them coincide, which does no harm when
  // boxes are joined.
  for (const int column : {0, columns - 1}) {
    for (const int row : {0, rows - 1})
      corners.push_back(axes * OdGeVector3d(column * array->columnSpacing(), row * array->rowSpacing(), 0.0));
  }
  return corners;
}

// The extents of the block a nested reference places, taken by outer
// into the coordinates wanted.
OdGeExtents3d placedBlock(const OdDbBlockReference* reference, const OdGeExtents3d& block, const OdGeMatrix3d& outer) {
  OdGeExtents3d extents;
  // An empty block gives an invalid box back at once, since there are no corners to transform.
  if (!block.isValidExtents())
    return extents;
  // Read from the right: the block is placed by its reference, shifted to the cell, then taken by
  // outer. The shift must come after blockTransform, or it would be scaled and turned a second
  // time.
  for (const OdGeVector3d& offset : cornerCells(reference)) {
    OdGeExtents3d cell = block;
    extents.addExt(cell.transformBy(outer * OdGeMatrix3d::translation(offset) * reference->blockTransform()));
  }
  return extents;
}

// The extents of a block in its own coordinates (invalid when it has none).
OdGeExtents3d blockExtents(const OdDbBlockTableRecord* block) {
  auto found = t_blockExtents->blocks.find(block);
  if (found != t_blockExtents->blocks.end())
    return found->second ? *found->second : OdGeExtents3d();
  // The marker goes in before the entities are visited. A block that reaches itself finds it above
  // and gets an empty box instead of recursing again.
  t_blockExtents->blocks.emplace(block, std::nullopt);
  NestingGuard nesting;
  OdGeExtents3d extents;
  if (!nesting.tooDeep()) {
    for (const OdDbObjectId& id : liveEntities(block)) {
      const OdDbStub* stub = id;
      if (!stub->object->isKindOf(OdDbEntity::desc()))
        continue;
      const auto* entity = static_cast<const OdDbEntity*>(stub->object);
      OdDbInternalRead reading(entity);
      OdGeExtents3d part;
      // References are measured by recursion here and not by their own getGeomExtents, so that the
      // result lands in the cache and is reused for every other reference to the same block.
      if (const OdDbBlockReference* reference = nestedReference(entity)) {
        const OdDbBlockTableRecord* inner = blockOf(reference->blockTableRecord());
        if (inner)
          part = blockExtents(inner);
        if (part.isValidExtents())
          extents.addExt(placedBlock(reference, part, OdGeMatrix3d::kIdentity));
      } else if (entity->getGeomExtents(part) == eOk) {
        extents.addExt(part);
      }
    }
  }
  // Looked up afresh because the recursion may have added entries, and growing the map can
  // invalidate an iterator held from before.
  t_blockExtents->blocks[block] = extents;
  return extents;
}

}  // namespace

OdDbBlockReference::OdDbBlockReference() : m_sequence(std::make_unique<oddb::EntitySequence>(this)) {}

OdDbBlockReference::~OdDbBlockReference() = default;

OdDbObjectIteratorPtr OdDbBlockReference::attributeIterator() const {
  assertReadEnabled();
  OdDbObjectIteratorPtr iterator = OdDbObjectIterator::createObject();
  // Until the reference joins a database it holds its attributes itself.
  if (objectId().isNull())
    iterator->setEntities(m_sequence->held(), true, true);
  else
    iterator->setIds(m_sequence->members(), true, true);
  return iterator;
}

void OdDbBlockReference::addedToDatabase() {
  m_sequence->ownerAdded();
}

OdResult OdDbBlockReference::subErase(bool erasing) {
  const OdResult status = OdDbEntity::subErase(erasing);
  // The sequence follows only when the base class agreed to the change; it is told both of erasing
  // and of bringing back.
  if (status == eOk)
    m_sequence->ownerErased(erasing);
  return status;
}

void OdDbBlockReference::copyFrom(const OdRxObject* source) {
  const auto* other = OdDbBlockReference::cast(source).get();
  if (!other) {
    OdDbEntity::copyFrom(source);  // refuses another class
    return;
  }
  // The base class's copy is passed as a callback, which leaves it to the sequence to run it as
  // part of copying the owner and its attributes.
  m_sequence->copyOwner(*other->m_sequence, [&] { OdDbEntity::copyFrom(source); });
}

OdDbObjectId OdDbBlockReference::blockTableRecord() const {
  assertReadEnabled();
  return m_blockId;
}
void OdDbBlockReference::setBlockTableRecord(const OdDbObjectId& blockId) {
  assertWriteEnabled();
  m_blockId = blockId;
}
OdGePoint3d OdDbBlockReference::position() const {
  assertReadEnabled();
  return m_position;
}
void OdDbBlockReference::setPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
}
OdGeScale3d OdDbBlockReference::scaleFactors() const {
  assertReadEnabled();
  return m_scale;
}
OdResult OdDbBlockReference::setScaleFactors(const OdGeScale3d& scale) {
  // A zero factor would flatten the block, and setBlockTransform could not split such a matrix
  // again. Negative factors are accepted, as they mirror.
  if (scale.sx == 0.0 || scale.sy == 0.0 || scale.sz == 0.0)
    return eInvalidInput;
  assertWriteEnabled();
  m_scale = scale;
  return eOk;
}
double OdDbBlockReference::rotation() const {
  assertReadEnabled();
  return m_rotation;
}
void OdDbBlockReference::setRotation(double angle) {
  assertWriteEnabled();
  m_rotation = angle;
}
OdGeVector3d OdDbBlockReference::normal() const {
  assertReadEnabled();
  return m_normal;
}
void OdDbBlockReference::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
}

// The steps apply from the right: subtract the origin, scale, rotate, turn into the normal's
// plane, move. With origin (1,0,0), scale 2, a quarter turn, normal z and position (10,0,0), block
// point (3,0,0) goes through (2,0,0), (4,0,0) and (0,4,0) to (10,4,0). A block that cannot be
// found counts as having its origin at zero.
OdGeMatrix3d OdDbBlockReference::blockTransform() const {
  assertReadEnabled();
  OdGePoint3d origin;
  if (const OdDbBlockTableRecord* block = blockOf(m_blockId)) {
    OdDbInternalRead reading(block);
    origin = block->origin();
  }
  return OdGeMatrix3d::translation(m_position.asVector()) * oddb::ecsToWorld(m_normal) *
         OdGeMatrix3d::rotation(m_rotation, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(m_scale) *
         OdGeMatrix3d::translation(-origin.asVector());
}

OdResult OdDbBlockReference::setBlockTransform(const OdGeMatrix3d& xform) {
  // The columns are the images of the block's axes: the x and y axes give
  // the normal, their lengths the scale; the z axis may point either way.
  const OdGeVector3d xColumn = xform.getCsXAxis();
  const OdGeVector3d yColumn = xform.getCsYAxis();
  const OdGeVector3d zColumn = xform.getCsZAxis();
  const double sx = xColumn.length();
  const double sy = yColumn.length();
  const double sz = zColumn.length();
  // A column of zero length has no direction, so neither normal nor rotation could be taken from
  // it.
  if (sx == 0.0 || sy == 0.0 || sz == 0.0)
    return eCannotScaleNonUniformly;
  const OdGeVector3d normal = xColumn.crossProduct(yColumn).normal();
  const double tolerance = 1e-9;
  // Scale, rotation and normal can express perpendicular axes and nothing else, so a shear is
  // refused. The first test wants x and y perpendicular, the second z parallel to the normal in
  // either direction. Both limits grow with the column lengths, which makes the result independent
  // of the drawing's size.
  if (std::fabs(xColumn.dotProduct(yColumn)) > tolerance * sx * sy ||
      std::fabs(std::fabs(zColumn.dotProduct(normal)) - sz) > tolerance * sz)
    return eCannotScaleNonUniformly;
  OdGePoint3d origin;
  if (const OdDbBlockTableRecord* block = blockOf(blockTableRecord())) {
    OdDbInternalRead reading(block);
    origin = block->origin();
  }
  // Every refusal lies above this line, so a matrix that cannot be split leaves the reference as
  // it was.
  assertWriteEnabled();
  m_normal = normal;
  // The x and y factors are lengths and so always positive; a mirror shows in the normal and the
  // sign of z. Scaling by (-1,1,1) gives the normal (0,0,-1), and the z column (0,0,1) points
  // against it, so the scale becomes (1,1,-1).
  m_scale.set(sx, sy, zColumn.dotProduct(normal) < 0.0 ? -sz : sz);
  // The rotation is measured in the plane's own axes, the ones blockTransform turns from, so the x
  // column is first taken into them. In the mirror example it becomes (1,0,0), and the angle is 0.
  const OdGeVector3d local = oddb::worldToEcs(normal) * xColumn;
  m_rotation = odgeNormalizeAngle(std::atan2(local.y, local.x));
  // blockTransform sends the block's origin to the position, so the image of the origin is the
  // position.
  m_position = xform * origin;
  return eOk;
}

OdResult OdDbBlockReference::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  // Cleared first, so that on failure the caller gets an invalid box and not the old one.
  extents = OdGeExtents3d();
  const OdDbBlockTableRecord* block = blockOf(m_blockId);
  if (!block)
    return eInvalidExtents;
  NestingGuard nesting;
  if (nesting.tooDeep())
    return eInvalidExtents;
  // Needed before the first call of blockExtents, which uses the thread's cache without testing
  // for null.
  BlockExtentsScope scope;
  // This places the first cell alone. The other cells of a multiple insert are added at the end.
  const OdGeMatrix3d xform = blockTransform();
  for (const OdDbObjectId& id : liveEntities(block)) {
    const OdDbStub* stub = id;
    if (!stub->object->isKindOf(OdDbEntity::desc()))
      continue;
    const auto* entity = static_cast<const OdDbEntity*>(stub->object);
    OdDbInternalRead reading(entity);
    OdGeExtents3d part;
    OdDbEntityPtr placed;
    // A nested block: its extents, measured once, moved into place.
    if (const OdDbBlockReference* reference = nestedReference(entity)) {
      const OdDbBlockTableRecord* inner = blockOf(reference->blockTableRecord());
      if (inner)
        part = blockExtents(inner);
      if (part.isValidExtents())
        extents.addExt(placedBlock(reference, part, xform));
      continue;
    }
    // Exact where the entity can take the transform, else its box moved.
    if (entity->getTransformedCopy(xform, placed) == eOk && placed->getGeomExtents(part) == eOk) {
      extents.addExt(part);
    } else if (entity->getGeomExtents(part) == eOk) {
      extents.addExt(part.transformBy(xform));
    }
  }
  if (!extents.isValidExtents())
    return eInvalidExtents;
  // The copy is needed because extents grows inside the loop, and each offset must shift the first
  // cell's box. A box from 0 to 2 in x with an offset of 20 gives 20 to 22, so the whole runs from
  // 0 to 22.
  const OdGeExtents3d first = extents;
  for (const OdGeVector3d& offset : cornerCells(this))
    extents.addExt(OdGeExtents3d(first.minPoint() + offset, first.maxPoint() + offset));
  return eOk;
}

OdResult OdDbBlockReference::appendAttribute(OdDbObjectId& attributeId, OdDbAttribute* attribute) {
  if (!attribute)
    return eNullEntityPointer;
  // An attribute that already lives in a database is refused before the reference is touched, and
  // attributeId keeps its old value.
  if (attribute->isDBRO())
    return eAlreadyInDb;
  assertWriteEnabled();
  attributeId = m_sequence->append(attribute);
  return eOk;
}

OdDbObjectId OdDbBlockReference::appendAttribute(OdDbAttribute* attribute) {
  OdDbObjectId id;
  const OdResult status = appendAttribute(id, attribute);
  if (status != eOk)
    throw OdError(status);
  return id;
}

// Works in two stages: gather and check all attributes, then change. Opening each one for writing
// during the first stage means that a refusal leaves both the reference and its attributes where
// they were.
OdResult OdDbBlockReference::subTransformBy(const OdGeMatrix3d& xform) {
  // Kept attributes cannot follow; every other must be able to.
  std::vector<OdDbEntityPtr> attributes;
  for (const OdDbEntityPtr& held : m_sequence->held()) {
    if (!held->isErased())
      attributes.push_back(held);
  }
  // A reference outside a database has its attributes in held(), gathered above, so the objectId
  // test skips this loop for it.
  for (OdDbObjectIteratorPtr it = attributeIterator(); !objectId().isNull() && !it->done(); it->step()) {
    const OdDbStub* stub = it->objectId();
    if (!stub || !stub->object || stub->object->isKindOf(OdDbKeptEntity::desc()))
      return eNotApplicable;
    OdDbEntityPtr attribute = it->entity(OdDb::kForWrite);
    if (attribute.isNull())
      return eNotApplicable;
    attributes.push_back(attribute);
  }
  for (const OdDbEntityPtr& attribute : attributes) {
    if (attribute->isKindOf(OdDbKeptEntity::desc()))
      return eNotApplicable;
  }
  // The new placement is the old one followed by xform. It comes before the attributes move
  // because it can still be refused, for instance for a shear.
  const OdResult status = setBlockTransform(xform * blockTransform());
  if (status != eOk)
    return status;
  for (const OdDbEntityPtr& attribute : attributes)
    attribute->transformBy(xform);
  return eOk;
}

// Goes one level deep: a nested reference comes out as a transformed reference and is not broken
// up further.
OdResult OdDbBlockReference::explode(OdRxObjectPtrArray& entitySet) const {
  assertReadEnabled();
  const OdDbBlockTableRecord* block = blockOf(m_blockId);
  if (!block)
    return eInvalidInput;
  const OdGeMatrix3d xform = blockTransform();
  // Results are collected aside and handed over at the end, so entitySet stays unchanged if an
  // entity cannot take the transform.
  OdRxObjectPtrArray pieces;
  for (const OdDbObjectId& id : liveEntities(block)) {
    const OdDbStub* stub = id;
    if (!stub->object->isKindOf(OdDbEntity::desc()))
      continue;
    const auto* entity = static_cast<const OdDbEntity*>(stub->object);
    OdDbInternalRead reading(entity);
    OdDbEntityPtr placed;
    if (entity->getTransformedCopy(xform, placed) != eOk)
      return eCannotExplodeEntity;
    pieces.append(OdRxObjectPtr(placed.get()));
  }
  entitySet.append(pieces);
  return eOk;
}

OdResult OdDbBlockReference::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_blockId = filer->rdHardPointerId();
  m_position = filer->rdPoint3d();
  m_scale.sx = filer->rdDouble();
  m_scale.sy = filer->rdDouble();
  m_scale.sz = filer->rdDouble();
  m_rotation = filer->rdDouble();
  m_normal = filer->rdVector3d();
  m_sequence->dwgIn(filer);
  oddb::dwgInKeptItems(filer, m_otherGroups);
  return filer->filerStatus();
}

void OdDbBlockReference::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrHardPointerId(m_blockId);
  filer->wrPoint3d(m_position);
  filer->wrDouble(m_scale.sx);
  filer->wrDouble(m_scale.sy);
  filer->wrDouble(m_scale.sz);
  filer->wrDouble(m_rotation);
  filer->wrVector3d(m_normal);
  m_sequence->dwgOut(filer);
  oddb::dwgOutKeptItems(filer, m_otherGroups);
}

OdResult OdDbBlockReference::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  // Writers name a multiple insert's data either way.
  if (!filer->atSubclassData(L"AcDbBlockReference") && !filer->atSubclassData(L"AcDbMInsertBlock"))
    return eBadDxfSequence;
  // Group 10 is in the plane's own coordinates, and the normal in group 210 may come later. The
  // point is therefore held here and converted after the loop.
  OdGePoint3d position;
  // The writer leaves out factors of 1, a zero rotation and a z axis normal, so their absence has
  // to mean those defaults.
  m_scale = OdGeScale3d();
  m_rotation = 0.0;
  m_normal = OdGeVector3d::kZAxis;
  m_otherGroups.clear();
  while (!filer->atEndOfClassData()) {
    const int groupCode = filer->nextItem();
    // Asked first, so that a multiple insert can claim its counts and spacings before they are
    // kept as unknown groups.
    if (dxfInArrayItem(filer, groupCode))
      continue;
    switch (groupCode) {
      case 2: {
        const OdString name = filer->rdString();
        OdDbDatabase* db = filer->database();
        const OdDbStub* table = db ? static_cast<OdDbStub*>(db->getBlockTableId()) : nullptr;
        m_blockId = table && table->object ? static_cast<const OdDbSymbolTable*>(table->object)->findRecord(name)
                                           : OdDbObjectId();
        // When the name is not in the block table, m_blockId is null at this point. A file reader
        // is then told the name, while an empty name is passed over.
        if (auto* fileReader = oddb::dxf::itemReaderOf(filer); fileReader && m_blockId.isNull() && !name.isEmpty())
          fileReader->noteMissingBlock(name);
        break;
      }
      case 10: filer->rdPoint3d(position); break;
      case 41: m_scale.sx = filer->rdDouble(); break;
      case 42: m_scale.sy = filer->rdDouble(); break;
      case 43: m_scale.sz = filer->rdDouble(); break;
      case 50: m_rotation = filer->rdAngle(); break;
      case 210: filer->rdVector3d(m_normal); break;
      case 66: break;  // whether attributes follow: they say so themselves
      default: oddb::takeLastItem(filer, m_otherGroups); break;
    }
  }
  m_position = oddb::dxf::ecsPointToWorld(m_normal, position);
  return filer->filerStatus();
}

void OdDbBlockReference::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(dxfSubclassName());
  // Attributes follow.
  if (m_sequence->hasMembers())
    filer->wrInt16(66, 1);
  // Stays empty when the block cannot be found, and group 2 is written all the same.
  OdString name;
  if (const OdDbBlockTableRecord* block = blockOf(m_blockId)) {
    OdDbInternalRead reading(block);
    name = block->getName();
  }
  filer->wrString(2, name);
  // The reverse of the conversion at the end of dxfInFields: the member holds world coordinates,
  // the file those of the plane.
  filer->wrPoint3d(10, oddb::worldToEcs(m_normal) * m_position);
  filer->wrDoubleOpt(41, m_scale.sx, 1.0);
  filer->wrDoubleOpt(42, m_scale.sy, 1.0);
  filer->wrDoubleOpt(43, m_scale.sz, 1.0);
  if (m_rotation != 0.0)
    filer->wrAngle(50, m_rotation);
  dxfOutArrayItems(filer);
  filer->wrVector3dOpt(210, m_normal, OdGeVector3d::kZAxis);
  oddb::writeKeptItems(filer, m_otherGroups);
}

// ---- multiple inserts ----

OdUInt16 OdDbMInsertBlock::columns() const {
  assertReadEnabled();
  return m_columns;
}
OdResult OdDbMInsertBlock::setColumns(OdUInt16 columns) {
  // Zero is refused so that a grid set through here has at least one cell.
  if (columns == 0)
    return eInvalidInput;
  assertWriteEnabled();
  m_columns = columns;
  return eOk;
}
OdUInt16 OdDbMInsertBlock::rows() const {
  assertReadEnabled();
  return m_rows;
}
OdResult OdDbMInsertBlock::setRows(OdUInt16 rows) {
  if (rows == 0)
    return eInvalidInput;
  assertWriteEnabled();
  m_rows = rows;
  return eOk;
}
double OdDbMInsertBlock::columnSpacing() const {
  assertReadEnabled();
  return m_columnSpacing;
}
void OdDbMInsertBlock::setColumnSpacing(double spacing) {
  assertWriteEnabled();
  m_columnSpacing = spacing;
}
double OdDbMInsertBlock::rowSpacing() const {
  assertReadEnabled();
  return m_rowSpacing;
}
void OdDbMInsertBlock::setRowSpacing(double spacing) {
  assertWriteEnabled();
  m_rowSpacing = spacing;
}

OdResult OdDbMInsertBlock::dwgInFields(OdDbDwgFiler* filer) {
  // The grid comes after everything the base class reads, its attributes and kept items included.
  OdDbBlockReference::dwgInFields(filer);
  m_columns = filer->rdUInt16();
  m_rows = filer->rdUInt16();
  m_columnSpacing = filer->rdDouble();
  m_rowSpacing = filer->rdDouble();
  return filer->filerStatus();
}

void OdDbMInsertBlock::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbBlockReference::dwgOutFields(filer);
  filer->wrUInt16(m_columns);
  filer->wrUInt16(m_rows);
  filer->wrDouble(m_columnSpacing);
  filer->wrDouble(m_rowSpacing);
}

// Returns true when the item was taken; other codes are left unread for the base class's switch.
bool OdDbMInsertBlock::dxfInArrayItem(OdDbDxfFiler* filer, int groupCode) {
  switch (groupCode) {
    // DXF holds the count as a signed 16-bit number, and the casts here and in dxfOutArrayItems
    // undo each other: 40000 columns are written as -25536 and read as 40000 again.
    case 70: m_columns = static_cast<OdUInt16>(filer->rdInt16()); return true;
    case 71: m_rows = static_cast<OdUInt16>(filer->rdInt16()); return true;
    case 44: m_columnSpacing = filer->rdDouble(); return true;
    case 45: m_rowSpacing = filer->rdDouble(); return true;
    default: return false;
  }
}

void OdDbMInsertBlock::dxfOutArrayItems(OdDbDxfFiler* filer) const {
  filer->wrInt16(70, static_cast<OdInt16>(m_columns));
  filer->wrInt16(71, static_cast<OdInt16>(m_rows));
  filer->wrDouble(44, m_columnSpacing);
  filer->wrDouble(45, m_rowSpacing);
}
