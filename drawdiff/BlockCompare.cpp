// Block definitions: their headers, optionally their entities; every
// entity of a compared block is set to colour ByBlock on the way.
#include "DwgCompareImpl.h"
#include "KindCompare.h"

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbEntity.h>

// The block record is the caller's, open.
void setBlockEntitiesByBlock(OdDbBlockTableRecord* block) {
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntity* entity = nullptr;
    // An entity that cannot be opened for write keeps its colour, and the walk goes on.
    if (it->getEntity(entity, OdDb::kForWrite) != eOk)
      continue;
    OdCmColor color = entity->color();
    color.setColorMethod(OdCmEntityColor::kByBlock);
    entity->setColor(color, true);
    entity->close();
  }
}

namespace {

// The result is final when decided comes back true: a mismatch, or two external references, whose
// entities are then not looked at. True with decided false means only that the headers agree, and
// the entities may still overturn it.
bool compareBlockHeaders(OdDbBlockTableRecord* a, OdDbBlockTableRecord* b, bool& decided) {
  decided = true;
  if (a->isFromExternalReference() != b->isFromExternalReference())
    return false;
  // Two external references are equal by their paths alone.
  if (a->isFromExternalReference())
    return a->pathName() == b->pathName();
  if (!a->isLayout() && a->getName() != b->getName())
    return false;
  if (a->hasAttributeDefinitions() != b->hasAttributeDefinitions() || a->hasPreviewIcon() != b->hasPreviewIcon() ||
      a->isAnonymous() != b->isAnonymous() || a->blockScaling() != b->blockScaling() ||
      a->blockInsertUnits() != b->blockInsertUnits() || a->explodable() != b->explodable() ||
      !same(a->origin(), b->origin()) || !compareAnnotative(a, b) ||
      a->comments() != b->comments())
    return false;
  decided = false;
  return true;
}

}  // namespace

bool CDwgCompareImpl::compareBlocks(const OdDbObjectId& newId, const OdDbObjectId& oldId) {
  if (newId.isNull() && oldId.isNull())
    return true;
  // The pair is entered as equal before it is compared, so a block that leads back to itself finds
  // this entry and ends there instead of recursing without end. The real result replaces it below,
  // and later calls for the pair reuse that.
  const auto [known, added] = m_comparedBlocks.emplace(std::make_pair(newId, oldId), true);
  if (!added)
    return known->second;
  const bool equal = compareBlocksOnce(newId, oldId);
  m_comparedBlocks[std::make_pair(newId, oldId)] = equal;
  return equal;
}

bool CDwgCompareImpl::compareBlocksOnce(const OdDbObjectId& newId, const OdDbObjectId& oldId) {
  OdDbObject* newObject = nullptr;
  if (oddbOpenObject(newObject, newId, OdDb::kForWrite) != eOk)
    return false;
  OdDbObject* oldObject = nullptr;
  if (oddbOpenObject(oldObject, oldId, OdDb::kForWrite) != eOk) {
    newObject->close();
    return false;
  }
  auto* newBlock = OdDbBlockTableRecord::cast(newObject).get();
  auto* oldBlock = OdDbBlockTableRecord::cast(oldObject).get();
  bool equal = false;
  if (newBlock && oldBlock) {
    // Done ahead of the header comparison, so both blocks are recoloured even when their headers
    // differ or their entities are not compared.
    setBlockEntitiesByBlock(newBlock);
    setBlockEntitiesByBlock(oldBlock);
    bool decided = false;
    equal = compareBlockHeaders(newBlock, oldBlock, decided);
    const bool byEntities = option(&DwgCompareOptions::blockContents) ||
                            (newBlock->isLayout() && option(&DwgCompareOptions::layoutContents));
    if (!decided && byEntities) {
      // The new block's entities go in first, the old block's are then matched against them, and
      // those left without a partner become added. With three entities in the new block and two
      // equal partners in the old, the third is added and the blocks differ. Passing false keeps
      // these additions out of the totals.
      DwgCompareMap entities;
      collectEntities(entities, newBlock);
      compareEntityPass(entities, oldBlock);
      markAddedEntities(entities, false);
      for (const auto& [key, entry] : entities.entries()) {
        if (entry.state != kUnchanged) {
          equal = false;
          break;
        }
      }
    }
  }
  newObject->close();
  oldObject->close();
  return equal;
}
