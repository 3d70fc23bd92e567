/*
 * Counts the requests to update the layer combo and holds the viewport override background colour;
 * both are atomic, so threads may read and change them without a lock.
 */
#include <host/LayerCombo.h>

#include <atomic>

namespace {
std::atomic<int> g_layerComboUpdates{0};
}  // namespace

void zarnUpdateLayerComb() { ++g_layerComboUpdates; }

int zarnLayerCombUpdateCount() { return g_layerComboUpdates.load(); }

#include <host/UiLibrary.h>

namespace {
std::atomic<COLORREF> g_vpOverrideBackground{RGB(19, 151, 215)};
}  // namespace

COLORREF kvuiGetVpOverrideBackgroundColor() { return g_vpOverrideBackground.load(); }

void zarnSetVpOverrideBackgroundColor(COLORREF colour) { g_vpOverrideBackground = colour; }

void kvuiSetVpOverrideBackgroundColor(COLORREF colour) { g_vpOverrideBackground = colour; }
