/*
 * Maps points, lengths and rectangles between logical and device units for a DC, and works out
 * which device pixels it may paint. The constructor settles the surface, either an area of a
 * raster with its bounds cut to that raster or, for a memory DC, the selected bitmap. Conversions
 * outside MM_TEXT, and the length conversions in any mode, go through effectiveExtents, which
 * reduces the map mode to a window and viewport pair. The resolution is one process-wide atomic
 * read at each conversion, so changing it shifts the metric modes of existing DCs at once.
 */
#include "DeviceContext.h"

#include <atomic>
#include <cmath>
#include <cstdlib>

namespace zgdi {
namespace {

std::atomic<int> dotsPerInch{96};

bool stateRefersTo(const DcState& s, const GdiObject* object) {
  return s.pen == object || s.brush == object || s.font == object || s.bitmap == object;
}

// Ties go away from zero, so 2.5 gives 3 and -2.5 gives -3, and mirrored coordinates round to
// mirrored pixels.
long roundHalfAway(double value) { return std::lround(value); }

}  // namespace

int logPixels() { return dotsPerInch.load(); }
// Zero or a negative value falls back to 96. The metric modes use the resolution as the viewport
// extent, by which toLogical divides, so it must not be zero.
void setLogPixels(int value) { dotsPerInch.store(value > 0 ? value : 96); }

DeviceContext::DeviceContext(BitmapObject* raster, const RECT& area) : GdiObject(Kind::Dc), raster_(raster) {
  if (raster) {
    origin_ = POINT{area.left, area.top};
    RECT whole{0, 0, raster->raster.width(), raster->raster.height()};
    RECT inside = intersection(area, whole);
    // Moves the visible part from raster to device units. An area of {-10, 0, 90, 50} over a 200 x
    // 100 raster leaves {0, 0, 90, 50} inside, which becomes {10, 0, 100, 50}: the first ten
    // device columns lie off the raster.
    rasterBounds_ =
        RECT{inside.left - area.left, inside.top - area.top, inside.right - area.left, inside.bottom - area.top};
    if (rectEmpty(inside)) rasterBounds_ = RECT{0, 0, 0, 0};
  }
  state.pen = static_cast<PenObject*>(stockObject(BLACK_PEN));
  state.brush = static_cast<BrushObject*>(stockObject(WHITE_BRUSH));
  state.font = static_cast<FontObject*>(stockObject(SYSTEM_FONT));
  // deviceBounds reads state.bitmap unchecked when there is no raster, so a memory DC needs a
  // bitmap selected at all times.
  if (!raster) state.bitmap = defaultBitmap();
}

RECT DeviceContext::deviceBounds() const {
  if (raster_) return rasterBounds_;
  return RECT{0, 0, state.bitmap->raster.width(), state.bitmap->raster.height()};
}

std::vector<RECT> DeviceContext::visibleRects() const {
  RECT bounds = deviceBounds();
  std::vector<RECT> rects;
  // No clip means the whole bounds, whereas a clip that is set but holds no rectangles yields an
  // empty list and nothing is painted.
  if (!state.clip) {
    if (!rectEmpty(bounds)) rects.push_back(bounds);
    return rects;
  }
  for (const RECT& r : state.clip->rects()) {
    RECT visible = intersection(r, bounds);
    if (!rectEmpty(visible)) rects.push_back(visible);
  }
  return rects;
}

void DeviceContext::effectiveExtents(SIZE& window, SIZE& viewport) const {
  int dpi = logPixels();
  // One inch of logical units spans dpi pixels, and the negative viewport height makes logical y
  // grow upwards. In MM_LOMETRIC at 96 dpi, y = 254 lands 96 pixels above the origin. The extents
  // kept in the state are ignored in these modes.
  auto metric = [&](int unitsPerInch) {
    window = SIZE{unitsPerInch, unitsPerInch};
    viewport = SIZE{dpi, -dpi};
  };
  switch (state.mapMode) {
    case MM_LOMETRIC: metric(254); return;
    case MM_HIMETRIC: metric(2540); return;
    case MM_LOENGLISH: metric(100); return;
    case MM_HIENGLISH: metric(1000); return;
    case MM_TWIPS: metric(1440); return;
    case MM_ISOTROPIC: {
      window = state.windowExt;
      viewport = state.viewportExt;
      // Both axes take the smaller scale; signs stay.
      double sx = std::fabs(static_cast<double>(viewport.cx) / window.cx);
      double sy = std::fabs(static_cast<double>(viewport.cy) / window.cy);
      // The axis with the larger scale gets a shorter viewport. A window of 100 x 100 with a
      // viewport of 200 x 50 has scales 2 and 0.5, so the viewport becomes 50 x 50. The window's
      // sign enters twice and cancels, leaving the viewport's own sign.
      if (sx > sy)
        viewport.cx = static_cast<LONG>(roundHalfAway(window.cx * sy) * (viewport.cx < 0 ? -1 : 1) *
                                        (window.cx < 0 ? -1 : 1));
      else if (sy > sx)
        viewport.cy = static_cast<LONG>(roundHalfAway(window.cy * sx) * (viewport.cy < 0 ? -1 : 1) *
                                        (window.cy < 0 ? -1 : 1));
      return;
    }
    case MM_ANISOTROPIC:
      window = state.windowExt;
      viewport = state.viewportExt;
      return;
    default:
      window = SIZE{1, 1};
      viewport = SIZE{1, 1};
      return;
  }
}

POINT DeviceContext::toDevice(POINT p) const {
  if (state.mapMode == MM_TEXT)
    return POINT{p.x - state.windowOrg.x + state.viewportOrg.x, p.y - state.windowOrg.y + state.viewportOrg.y};
  SIZE w, v;
  effectiveExtents(w, v);
  // Computed in doubles and rounded once, after the origin is added. In MM_LOMETRIC at 96 dpi, 100
  // units give 37.8 and so pixel 38.
  double x = static_cast<double>(p.x - state.windowOrg.x) * v.cx / w.cx + state.viewportOrg.x;
  double y = static_cast<double>(p.y - state.windowOrg.y) * v.cy / w.cy + state.viewportOrg.y;
  return POINT{static_cast<LONG>(roundHalfAway(x)), static_cast<LONG>(roundHalfAway(y))};
}

void DeviceContext::toDevice(double& x, double& y) const {
  if (state.mapMode == MM_TEXT) {
    x = x - state.windowOrg.x + state.viewportOrg.x;
    y = y - state.windowOrg.y + state.viewportOrg.y;
    return;
  }
  SIZE w, v;
  effectiveExtents(w, v);
  x = std::round((x - state.windowOrg.x) * v.cx / w.cx + state.viewportOrg.x);
  y = std::round((y - state.windowOrg.y) * v.cy / w.cy + state.viewportOrg.y);
}

// The inverse of toDevice, with extents and origins swapped. Rounding means a round trip need not
// return the same value: in MM_LOMETRIC at 96 dpi, 100 maps to 38, and 38 maps back to 101.
POINT DeviceContext::toLogical(POINT p) const {
  if (state.mapMode == MM_TEXT)
    return POINT{p.x - state.viewportOrg.x + state.windowOrg.x, p.y - state.viewportOrg.y + state.windowOrg.y};
  SIZE w, v;
  effectiveExtents(w, v);
  double x = static_cast<double>(p.x - state.viewportOrg.x) * w.cx / v.cx + state.windowOrg.x;
  double y = static_cast<double>(p.y - state.viewportOrg.y) * w.cy / v.cy + state.windowOrg.y;
  return POINT{static_cast<LONG>(roundHalfAway(x)), static_cast<LONG>(roundHalfAway(y))};
}

RECT DeviceContext::toDevice(const RECT& r) const {
  POINT a = toDevice(POINT{r.left, r.top});
  POINT b = toDevice(POINT{r.right, r.bottom});
  // A mapping may flip an axis, so the corners are sorted again. In MM_LOMETRIC at 96 dpi {0, 0,
  // 254, 254} becomes {0, -96, 96, 0}.
  return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

namespace {

int scaleLength(int length, int from, int to) {
  if (from == to || length == 0) return length;
  long scaled = std::lround(std::fabs(static_cast<double>(length) * to / from));
  // Keeps thin pens and small text from vanishing: 1 unit at 2540 to 96 rounds to 0 and is raised
  // to 1. The sign is put back afterwards, so -1 stays -1.
  if (scaled == 0) scaled = 1;
  return static_cast<int>(length < 0 ? -scaled : scaled);
}

}  // namespace

int DeviceContext::widthToDevice(int logical) const {
  SIZE w, v;
  effectiveExtents(w, v);
  // Absolute extents keep a flipped axis from changing the sign of a length, and origins play no
  // part.
  return scaleLength(logical, std::abs(w.cx), std::abs(v.cx));
}

int DeviceContext::heightToDevice(int logical) const {
  SIZE w, v;
  effectiveExtents(w, v);
  return scaleLength(logical, std::abs(w.cy), std::abs(v.cy));
}

int DeviceContext::widthToLogical(int device) const {
  SIZE w, v;
  effectiveExtents(w, v);
  return scaleLength(device, std::abs(v.cx), std::abs(w.cx));
}

int DeviceContext::heightToLogical(int device) const {
  SIZE w, v;
  effectiveExtents(w, v);
  return scaleLength(device, std::abs(v.cy), std::abs(w.cy));
}

bool DeviceContext::refersTo(const GdiObject* object) const {
  // A memory DC has a null raster_, so a null object would match here; pass a real object.
  if (object == raster_) return true;
  if (stateRefersTo(state, object)) return true;
  for (const DcState& s : saved)
    if (stateRefersTo(s, object)) return true;
  return false;
}

}  // namespace zgdi
