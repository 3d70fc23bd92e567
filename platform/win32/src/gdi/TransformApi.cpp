// The graphics mode and the world transform of a DC.
#include <win32/Gdi.h>
#include <win32/LastError.h>
#include <win32/Metafile.h>

#include "Affine.h"

#include <algorithm>

using namespace zgdi;

namespace {

// Holds the GDI lock from the handle lookup to the end of change, so a check and the store that
// depends on it are one step. An unknown handle gives back failed, whose type is also the return
// type.
template <class T, class Change>
T withDc(HDC hdc, T failed, Change change) {
  auto lock = lockGdi();
  DeviceContext* dc = findDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return failed;
  }
  return change(*dc);
}

}  // namespace

extern "C" {

int SetGraphicsMode(HDC hdc, int mode) {
  if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return withDc(hdc, 0, [&](DeviceContext& dc) {
    const int previous = dc.state.graphicsMode;
    // Back to compatible mode only with the identity, as Windows requires.
    const double* w = dc.state.world;
    // The comparison is exact. As SetWorldTransform works only in advanced mode, a caller must set
    // the identity first and change the mode afterwards.
    if (mode == GM_COMPATIBLE && !(w[0] == 1 && w[1] == 0 && w[2] == 0 && w[3] == 1 && w[4] == 0 && w[5] == 0))
      return 0;
    dc.state.graphicsMode = mode;
    return previous;
  });
}

int GetGraphicsMode(HDC hdc) {
  return withDc(hdc, 0, [](DeviceContext& dc) { return dc.state.graphicsMode; });
}

BOOL SetWorldTransform(HDC hdc, const XFORM* transform) {
  if (!transform) return FALSE;
  return withDc(hdc, FALSE, [&](DeviceContext& dc) {
    const double values[6] = {transform->eM11, transform->eM12, transform->eM21,
                              transform->eM22, transform->eDx,  transform->eDy};
    // The candidate goes into a scratch DcState, so it can be tested for an inverse while the DC
    // still holds its old transform. A matrix with eM11 = 2 and the other three factors 0 has none
    // and is refused.
    DcState probe;
    std::copy(values, values + 6, probe.world);
    Affine inverse;
    if (dc.state.graphicsMode != GM_ADVANCED || !worldOf(probe).inverse(inverse)) return FALSE;
    std::copy(values, values + 6, dc.state.world);
    return TRUE;
  });
}

BOOL GetWorldTransform(HDC hdc, XFORM* transform) {
  if (!transform) return FALSE;
  return withDc(hdc, FALSE, [&](DeviceContext& dc) {
    // Values stored by SetWorldTransform began as floats, so narrowing them back loses nothing.
    const double* w = dc.state.world;
    *transform = XFORM{static_cast<float>(w[0]), static_cast<float>(w[1]), static_cast<float>(w[2]),
                       static_cast<float>(w[3]), static_cast<float>(w[4]), static_cast<float>(w[5])};
    return TRUE;
  });
}

}  // extern "C"
