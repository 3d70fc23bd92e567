#pragma once
// Layers unlocked for the time the interference commands add and erase
// their own objects: interference objects, temporary and nested copies
// take the layers of the solids they come from, which may be locked.
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

#include <utility>
#include <vector>

class OdDbLayerTableRecord;

#pragma GCC visibility push(hidden)

namespace interference {

// The current layer, and the layers named, open for write and unlocked
// while this lives, so that objects on them can be opened for write,
// added and erased; each lock is put back and each layer closed as it goes.
class UnlockedLayers {
 public:
  explicit UnlockedLayers(const OdArray<OdDbObjectId>& others = OdArray<OdDbObjectId>());
  ~UnlockedLayers();
  UnlockedLayers(const UnlockedLayers&) = delete;
  UnlockedLayers& operator=(const UnlockedLayers&) = delete;
  // Whether the current layer could be opened.
  bool isOpen() const { return m_currentOpen; }

 private:
  bool unlock(const OdDbObjectId& id);

  std::vector<std::pair<OdDbLayerTableRecord*, bool>> m_layers;
  bool m_currentOpen = false;
};

// The layers the objects lie on, each once.
OdArray<OdDbObjectId> layersOf(const OdArray<OdDbObjectId>& ids);

}  // namespace interference

#pragma GCC visibility pop
