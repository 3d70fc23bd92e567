#pragma once
// Affine maps in double precision, for drawing that a DC's integer
// mapping cannot carry: metafile playback through the world transform and
// stretched DIBs.
#include "DeviceContext.h"

namespace zgdi {

// x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy (the XFORM order).
struct Affine {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  void apply(double x, double y, double& outX, double& outY) const {
    outX = m11 * x + m21 * y + dx;
    outY = m12 * x + m22 * y + dy;
  }
  // this after first.
  Affine after(const Affine& first) const {
    Affine r;
    r.m11 = m11 * first.m11 + m21 * first.m12;
    r.m12 = m12 * first.m11 + m22 * first.m12;
    r.m21 = m11 * first.m21 + m21 * first.m22;
    r.m22 = m12 * first.m21 + m22 * first.m22;
    r.dx = m11 * first.dx + m21 * first.dy + dx;
    r.dy = m12 * first.dx + m22 * first.dy + dy;
    return r;
  }
  double determinant() const { return m11 * m22 - m12 * m21; }
  // False when the map cannot be inverted.
  bool inverse(Affine& out) const {
    const double det = determinant();
    if (det == 0 || det != det) return false;
    out.m11 = m22 / det;
    out.m12 = -m12 / det;
    out.m21 = -m21 / det;
    out.m22 = m11 / det;
    out.dx = -(out.m11 * dx + out.m21 * dy);
    out.dy = -(out.m12 * dx + out.m22 * dy);
    return true;
  }
};

// The DC's logical-to-device mapping (window and viewport), unrounded.
inline Affine logicalToDevice(const DeviceContext& dc) {
  SIZE window, viewport;
  dc.effectiveExtents(window, viewport);
  Affine a;
  a.m11 = static_cast<double>(viewport.cx) / window.cx;
  a.m22 = static_cast<double>(viewport.cy) / window.cy;
  a.dy = dc.state.viewportOrg.y - dc.state.windowOrg.y * a.m22;
  a.dx = dc.state.viewportOrg.x - dc.state.windowOrg.x * a.m11;
  return a;
}

inline Affine worldOf(const DcState& state) {
  Affine a;
  a.m11 = state.world[0];
  a.m12 = state.world[1];
  a.m21 = state.world[2];
  a.m22 = state.world[3];
  a.dx = state.world[4];
  a.dy = state.world[5];
  return a;
}

}  // namespace zgdi
