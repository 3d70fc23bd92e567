/*
 * Takes two snapshots of panelDatabase: which material a list index shows, and which materials
 * entities and layers name. The constructors do the reading and close what they open; the lookups
 * afterwards work on copied names and ids and open nothing. A later change to the drawing does not
 * show in them, so a list needs fresh snapshots when it is filled again.
 */
#include "panel/MaterialListing.h"

#include "panel/MaterialList.h"

#include <host/DbObjectUtils.h>

#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbEntity.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbMaterial.h>
#include <drawing/DbObjectIterator.h>

#include <utility>

namespace {
int materialWalks = 0;
}  // namespace

int MaterialListing::walks() { return materialWalks; }

MaterialListing::MaterialListing() {
  OdDbDictionary* materials = nullptr;
  if (!panelDatabase || panelDatabase->getMaterialDictionary(materials, OdDb::kForRead) != eOk || !materials) return;
  ++materialWalks;
  // Each tagged material with the list index its position gives, in the
  // dictionary's order: the first of an index is the one shown there.
  std::vector<std::pair<int, Entry>> tagged;
  for (OdDbDictionaryIteratorPtr it = materials->newIterator(OdRx::kDictCollated); !it->done(); it->next()) {
    OdDbObject* object = nullptr;
    if (it->getObject(object, OdDb::kForRead) != eOk || !object) continue;
    if (object->isKindOf(OdDbMaterial::desc())) {
      const OdString name = static_cast<OdDbMaterial*>(object)->name();
      // "Global" is a fixed name yet has a row of its own, so it counts; "ByLayer" and "ByBlock"
      // do not.
      if (name.iCompare(L"Global") == 0 || !IsFixedMaterialName(name.c_str())) ++m_count;
      int position = 0, shape = kSwatchSphere;
      // Position 0 is refused, since index 0 belongs to "Global", whose tag holds -1.
      if (ReadTagOf(object, position, shape) && (position == -1 || position >= 1)) {
        Entry entry;
        entry.id = object->objectId();
        entry.name = name.c_str();
        entry.shape = shape;
        tagged.emplace_back(position == -1 ? 0 : position, std::move(entry));
      }
    }
    object->close();
  }
  materials->close();
  // The count is known only after the walk. With a count of 3 the indexes 0 to 2 exist, so a tag
  // at position 3 is dropped; of two materials at position 2 the later one finds the id taken and
  // is dropped too.
  m_byIndex.resize(static_cast<size_t>(m_count));
  for (auto& [index, entry] : tagged)
    if (index < m_count && m_byIndex[static_cast<size_t>(index)].id.isNull())
      m_byIndex[static_cast<size_t>(index)] = std::move(entry);
}

const MaterialListing::Entry* MaterialListing::at(int index) const {
  if (index < 0 || index >= m_count) return nullptr;
  const Entry& entry = m_byIndex[static_cast<size_t>(index)];
  // A gap in the positions reads as null, like an index out of range.
  return entry.id.isNull() ? nullptr : &entry;
}

MaterialUsage::MaterialUsage() {
  if (!panelDatabase) return;
  OdDbObjectIdArray blocks, layers;
  const std::pair<OdDbObjectId, OdDbObjectIdArray*> tables[] = {{panelDatabase->getBlockTableId(), &blocks},
                                                                {panelDatabase->getLayerTableId(), &layers}};
  for (const auto& [tableId, records] : tables) {
    OdDbSymbolTable* table = nullptr;
    if (oddbOpenObject(table, tableId, OdDb::kForRead) != eOk) continue;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      records->push_back(it->getRecordId());
    table->close();
  }
  for (const OdDbObjectId& blockId : blocks) {
    OdDbBlockTableRecord* block = nullptr;
    if (oddbOpenObject(block, blockId, OdDb::kForRead) != eOk) continue;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbEntity* entity = nullptr;
      if (oddbOpenObject(entity, it->objectId(), OdDb::kForRead) != eOk) continue;
      // Entities give their material as a name, layers as an id, hence two sets; the name set
      // ignores letter case.
      m_entityMaterials.insert(entity->material());
      entity->close();
    }
    block->close();
  }
  for (const OdDbObjectId& layerId : layers) {
    OdDbLayerTableRecord* layer = nullptr;
    if (oddbOpenObject(layer, layerId, OdDb::kForRead) != eOk) continue;
    if (!layer->materialId().isNull()) m_layerMaterials.insert(layer->materialId());
    layer->close();
  }
}

bool MaterialUsage::uses(const OdDbObjectId& materialId, const wchar_t* name) const {
  // A null name matches no entity, and a null id no layer.
  if (name && m_entityMaterials.count(OdString(name))) return true;
  return !materialId.isNull() && m_layerMaterials.count(materialId) > 0;
}
