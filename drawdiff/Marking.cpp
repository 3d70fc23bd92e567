// Colouring the entities of model space in both drawings by the state of
// their comparison, and the attributes of block references by tag.
#include "DwgCompareImpl.h"
#include "KindCompare.h"
#include "MarkingKinds.h"

#include <drawing/DbAttribute.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbLayerTable.h>

#include <map>

namespace {

OdCmColor rgbOf(const DwgCompareColor& entry) {
  OdCmColor color;
  color.setRGB(entry.red, entry.green, entry.blue);
  return color;
}

// The state colour of a side; null where the state is not marked.
const DwgCompareColor* stateColor(const DwgCompareColors& colors, DwgCompareState state, bool newSide) {
  // An added entity is coloured only on the new side and a deleted one only on the old, so the
  // other side gets null. The returned pointer points into colors, which must outlive its use.
  switch (state) {
    case kAdded: return newSide ? &colors.added : nullptr;
    case kDeleted: return newSide ? nullptr : &colors.deleted;
    case kModified: return newSide ? &colors.modifiedNew : &colors.modifiedOld;
    case kUnchanged: return &colors.unchanged;
    default: return nullptr;
  }
}

// A copy of the entity's own colour with its method changed to ByBlock,
// applied to it and its subentities.
void setOwnColorByBlock(OdDbEntity* entity) {
  // ByBlock makes an attribute show the colour of the block reference that holds it, so colouring
  // the reference is enough to colour both.
  OdCmColor color = entity->color();
  color.setColorMethod(OdCmEntityColor::kByBlock);
  entity->setColor(color, true);
}

// Unlike ByBlock, an RGB value stays with the entity whatever colour its block reference gets.
void setOwnColorRgb(OdDbEntity* entity, const DwgCompareColor& entry) {
  OdCmColor color = entity->color();
  color.setRGB(entry.red, entry.green, entry.blue);
  entity->setColor(color, true);
}

// Every entity of the block that can be opened for write goes ByBlock
// (a dimension also gets the state colour as its three colours).
void colorBlockEntities(const OdDbObjectId& blockId, const OdCmColor& stateColor) {
  OdDbBlockTableRecord* block = nullptr;
  if (oddbOpenObject(block, blockId, OdDb::kForWrite) != eOk)
    return;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntity* entity = nullptr;
    if (it->getEntity(entity, OdDb::kForWrite) != eOk)
      continue;
    // A dimension can draw its lines and text in these three colours instead of its entity colour,
    // so ByBlock alone might not show on it.
    colorDimension(entity, stateColor);
    // Index 0 is ByBlock: the entity takes the colour of whichever reference draws it, so one
    // definition can show in a different colour through each of its references.
    entity->setColorIndex(0, true);
    entity->close();
  }
  block->close();
}

}  // namespace

// The results of markObject are dropped, so an entity that cannot be opened does not stop the
// marking of the rest.
void CDwgCompareImpl::markDifferences() {
  if (!m_colors)
    return;
  for (const auto& [key, entry] : m_entityMap.entries()) {
    switch (entry.state) {
      case kAdded: markObject(entry.newId, kAdded, true); break;
      case kDeleted: markObject(entry.oldId, kDeleted, false); break;
      case kModified:
      case kUnchanged:
        markObject(entry.newId, entry.state, true);
        markObject(entry.oldId, entry.state, false);
        break;
      default: break;
    }
  }
}

bool CDwgCompareImpl::markObject(const OdDbObjectId& id, DwgCompareState state, bool newSide) {
  const DwgCompareColor* entry = m_colors ? stateColor(*m_colors, state, newSide) : nullptr;
  if (!entry)
    return false;
  OdDbEntity* entity = nullptr;
  // The first open only finds the layer. The entity is closed again because it is opened for write
  // further down, once the layer is unlocked.
  if (oddbOpenOdDbEntity(entity, id, OdDb::kForRead) != eOk)
    return false;
  const OdDbObjectId layerId = entity->layerId();
  entity->close();
  // Unlocked for the time of the change, locked again afterwards.
  bool relock = false;
  OdDbLayerTableRecord* layer = nullptr;
  // A locked layer keeps its entities from being opened for write. If the layer itself does not
  // open, relock stays false and the write is still tried.
  if (oddbOpenObject(layer, layerId, OdDb::kForWrite) == eOk) {
    if (layer->isLocked()) {
      layer->setIsLocked(false);
      relock = true;
    }
    layer->close();
  }
  // Called on both ways out below. It acts only if this call did the unlocking, so a layer found
  // unlocked stays unlocked.
  auto lockAgain = [&] {
    if (!relock || oddbOpenObject(layer, layerId, OdDb::kForWrite) != eOk)
      return;
    layer->setIsLocked(true);
    layer->close();
  };
  if (oddbOpenOdDbEntity(entity, id, OdDb::kForWrite) != eOk) {
    lockAgain();
    return false;
  }
  auto* reference = OdDbBlockReference::cast(entity).get();
  // Attributes belong to the reference, not to the block definition, so colorBlockEntities does
  // not reach them. On an unchanged reference they keep their colours.
  if (state != kUnchanged && reference) {
    for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->done(); it->step()) {
      OdDbEntity* attribute = nullptr;
      if (it->getEntity(attribute, OdDb::kForWrite) != eOk)
        continue;
      setOwnColorByBlock(attribute);
      attribute->close();
    }
  }
  const OdCmColor color = rgbOf(*entry);
  // The tests stop at the first kind that fits, and each does its work as it tests. Only a block
  // reference goes on to the entities of its definition; a line fails all three tests and gets
  // just the entity colour below.
  if (!colorDimensionParts(entity, color) && !stripMultilineTextColors(entity) && reference)
    colorBlockEntities(reference->blockTableRecord(), color);
  // The entity gets the colour index that the RGB value reports, not the RGB value itself.
  entity->setColorIndex(static_cast<OdUInt16>(color.colorIndex()), true);
  entity->close();
  lockAgain();
  return true;
}

// Each old attribute takes the first new one left with its tag; new ones left over count as added.
// With new tags A, A, B and old tags A, C, the old A pairs with the first new A, C is deleted, and
// the second A and B are added.
void CDwgCompareImpl::markBlockReferenceAttributes(OdDbBlockReference* newRef, OdDbBlockReference* oldRef) {
  if (!m_colors)
    return;
  if (newRef->upgradeOpen() != eOk)
    return;
  // A tag may repeat: its attributes pair up in their order (equal keys
  // stay in the order they went in).
  std::multimap<OdString, OdDbObjectId> newAttributes;
  for (OdDbObjectIteratorPtr it = newRef->attributeIterator(); !it->done(); it->step()) {
    OdDbAttribute* attribute = nullptr;
    if (oddbOpenObject(attribute, it->objectId(), OdDb::kForWrite) != eOk)
      continue;
    // Ids are kept rather than open pointers, so each attribute is closed here and opened again
    // when its turn comes.
    newAttributes.emplace(attribute->tag(), attribute->objectId());
    attribute->close();
  }
  if (oldRef->upgradeOpen() == eOk) {
    KindContext context{*this, Within(tolerance())};
    for (OdDbObjectIteratorPtr it = oldRef->attributeIterator(); !it->done(); it->step()) {
      OdDbAttribute* oldAttribute = nullptr;
      if (oddbOpenObject(oldAttribute, it->objectId(), OdDb::kForWrite) != eOk)
        continue;
      // lower_bound gives the first of several equal tags, which keeps the pairing in order, but
      // for a tag not in the map it gives the next greater one or the end. Hence both tests below.
      const auto found = newAttributes.lower_bound(oldAttribute->tag());
      if (found == newAttributes.end() || found->first != oldAttribute->tag()) {
        setOwnColorRgb(oldAttribute, m_colors->deleted);
      } else {
        OdDbAttribute* newAttribute = nullptr;
        if (oddbOpenObject(newAttribute, found->second, OdDb::kForWrite) == eOk) {
          // The chain stops at the first difference, so the simple flags come before the common
          // properties and the text.
          const bool equal = newAttribute->fieldLength() == oldAttribute->fieldLength() &&
                             newAttribute->isConstant() == oldAttribute->isConstant() &&
                             newAttribute->isInvisible() == oldAttribute->isInvisible() &&
                             newAttribute->isVerifiable() == oldAttribute->isVerifiable() &&
                             newAttribute->isPreset() == oldAttribute->isPreset() &&
                             newAttribute->tag() == oldAttribute->tag() &&
                             compareCommonProperties(newAttribute, oldAttribute) &&
                             compareTexts(context, newAttribute, oldAttribute);
          if (equal) {
            setOwnColorByBlock(newAttribute);
            setOwnColorByBlock(oldAttribute);
          } else {
            setOwnColorRgb(newAttribute, m_colors->modifiedNew);
            setOwnColorRgb(oldAttribute, m_colors->modifiedOld);
          }
          newAttribute->close();
          // Taking the pair out lets the next old attribute with this tag find the next new one,
          // and keeps this one from being coloured as added below.
          newAttributes.erase(found);
        }
      }
      oldAttribute->close();
    }
    oldRef->downgradeOpen();
  }
  for (const auto& [tag, id] : newAttributes) {
    OdDbAttribute* attribute = nullptr;
    if (oddbOpenObject(attribute, id, OdDb::kForWrite) != eOk)
      continue;
    setOwnColorRgb(attribute, m_colors->added);
    attribute->close();
  }
  newRef->downgradeOpen();
}
