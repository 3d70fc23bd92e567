#include <host/LayerCombo.h>

#include <atomic>

namespace {
std::atomic<int> g_layerComboUpdates{0};
}  // namespace

void zarnUpdateLayerComb() { ++g_layerComboUpdates; }

int zarnLayerCombUpdateCount() { return g_layerComboUpdates.load(); }
