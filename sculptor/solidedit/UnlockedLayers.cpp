/*
 * The constructor passes the current layer and then the others through unlock(), which stores each
 * opened record with its former lock state for the destructor to restore; layersOf() derives such
 * a list of layers from objects.
 */
#include <sculptor/solidedit/UnlockedLayers.h>

#include <sculptor/solidedit/InterfereSupport.h>

#include <drawing/DbEntity.h>
#include <drawing/DbLayerTable.h>

namespace interference {

UnlockedLayers::UnlockedLayers(const OdArray<OdDbObjectId>& others) {
  OdDbDatabase* database = currentDatabase();
  if (!database)
    return;
  // Only this result reaches isOpen(); a layer in `others` that fails to open is passed over.
  m_currentOpen = unlock(database->clayer());
  for (const OdDbObjectId& id : others)
    unlock(id);
}

UnlockedLayers::~UnlockedLayers() {
  for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it) {
    it->first->setIsLocked(it->second);
    it->first->close();
  }
}

bool UnlockedLayers::unlock(const OdDbObjectId& id) {
  // A layer already held counts as success, as when `others` names the current layer again.
  for (const auto& held : m_layers) {
    if (held.first->objectId() == id)
      return true;
  }
  OdDbLayerTableRecord* layer = nullptr;
  if (id.isNull() || oddbOpenObject(layer, id, OdDb::kForWrite) != eOk || !layer)
    return false;
  // The lock state must be read before the next line clears it.
  m_layers.emplace_back(layer, layer->isLocked());
  layer->setIsLocked(false);
  return true;
}

OdArray<OdDbObjectId> layersOf(const OdArray<OdDbObjectId>& ids) {
  OdArray<OdDbObjectId> layers;
  for (const OdDbObjectId& id : ids) {
    OdDbEntity* entity = nullptr;
    // An object that cannot be opened adds no layer.
    if (oddbOpenObject(entity, id, OdDb::kForRead) != eOk || !entity)
      continue;
    if (!contains(layers, entity->layerId()))
      layers.append(entity->layerId());
    entity->close();
  }
  return layers;
}

}  // namespace interference
