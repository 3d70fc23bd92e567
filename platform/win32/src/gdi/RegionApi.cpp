// Regions, and the clip of a DC.
#include <win32/Gdi.h>

#include "Painting.h"

#include <algorithm>
#include <cstring>

using namespace zgdi;

namespace {

HRGN addRegion(Region region) {
  auto object = std::make_unique<RegionObject>();
  object->region = std::move(region);
  // Taken only for the registration; the region is still private to this call before that.
  auto lock = lockGdi();
  return static_cast<HRGN>(addObject(std::move(object)));
}

// A region given in logical units, in device units.
Region toDevice(const DeviceContext& dc, const Region& logical) {
  // This branch treats the mapping as a pure shift, so moving the rectangles by the device
  // position of the logical origin is enough.
  if (dc.state.mapMode == MM_TEXT) {
    Region device = logical;
    POINT origin = dc.toDevice(POINT{0, 0});
    device.offset(origin.x, origin.y);
    return device;
  }
  Region device;
  // Mapped rectangles can overlap, touch or change order, so they are united one at a time to
  // restore the canonical form.
  for (const RECT& r : logical.rects()) device = Region::combine(device, Region(dc.toDevice(r)), RGN_OR);
  return device;
}

// The clip as a region: without one, the whole surface.
Region currentClip(const DeviceContext& dc) { return dc.state.clip ? *dc.state.clip : Region(dc.deviceBounds()); }

// The clip is stored in device units, and its complexity is what the clip functions return.
int setClip(DeviceContext& dc, Region clip) {
  // Read before the move, which empties clip.
  int complexity = clip.complexity();
  dc.state.clip = std::move(clip);
  return complexity;
}

// Runs a change on the DC through paintOn and passes back its int result. ERROR remains when
// paintOn does not get as far as running the change.
template <class Change>
int withClip(HDC hdc, Change change) {
  int result = ERROR;
  paintOn(hdc, [&](DeviceContext& dc) {
    result = change(dc);
    return TRUE;
  });
  return result;
}

// Shared by filling, painting and inverting. useDcBrush picks the brush selected in the DC over
// the handle, and invert needs no brush at all.
BOOL paintRegion(HDC hdc, HRGN handle, HBRUSH brushHandle, bool useDcBrush, bool invert) {
  return paintOn(hdc, [&](DeviceContext& dc) {
    RegionObject* region = findRegion(handle);
    BrushObject* brush = useDcBrush ? dc.state.brush : resolveBrush(brushHandle);
    if (!region || (!invert && !brush)) return FALSE;
    Region device = toDevice(dc, region->region);
    Painter painter(dc);
    // The rectangles are disjoint, so no pixel is inverted twice, which would restore it.
    for (const RECT& r : device.rects()) {
      if (invert) {
        // Goes pixel by pixel because each new value depends on the old one; the mask keeps the
        // complement from setting the alpha byte, so 0x00FF0000 becomes 0x0000FFFF.
        for (int y = r.top; y < r.bottom; ++y)
          for (int x = r.left; x < r.right; ++x)
            if (painter.visible(x, y)) painter.write(x, y, ~painter.read(x, y) & kRgbMask);
        continue;
      }
      // Only painting with the DC's own brush follows its raster operation; a brush passed in
      // simply replaces what is there.
      painter.fillRect(r, BrushPaint::of(dc, brush), useDcBrush ? dc.state.rop2 : R2_COPYPEN);
    }
    return TRUE;
  });
}

}  // namespace

extern "C" {

// Corners may come in any order: each pair is sorted first, since Region would take an inverted
// rectangle as empty.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return addRegion(
      Region(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)}));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  RECT box{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  // An ellipse is a round box whose corner ellipses are as wide and high as the box itself.
  return addRegion(Region::fromSpans(roundBoxSpans(box, box.right - box.left, box.bottom - box.top)));
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
  RECT box{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  return addRegion(Region::fromSpans(roundBoxSpans(box, width, height)));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (!points || count < 3 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  // Passed as a list of one polygon, with count serving as its array of point counts.
  return addRegion(Region::fromSpans(polygonSpans(points, &count, 1, fillMode)));
}

// Transforms are not supported and give null. The size is checked against the header before any
// header field is read, and then against the number of rectangles it announces.
HRGN ExtCreateRegion(const void* transform, DWORD size, const RGNDATA* data) {
  if (transform || !data || size < sizeof(RGNDATAHEADER) || data->rdh.iType != RDH_RECTANGLES ||
      size < sizeof(RGNDATAHEADER) + static_cast<size_t>(data->rdh.nCount) * sizeof(RECT))
    return nullptr;
  Region region;
  const char* at = data->Buffer;
  for (DWORD i = 0; i < data->rdh.nCount; ++i, at += sizeof(RECT)) {
    RECT r;
    // Copied out because the caller's buffer need not be aligned for a RECT.
    std::memcpy(&r, at, sizeof r);
    // Uniting them one by one accepts rectangles in any order, overlapping or empty.
    region = Region::combine(region, Region(r), RGN_OR);
  }
  return addRegion(std::move(region));
}

// Called without a buffer it returns the bytes needed; with one, it writes everything or, if the
// buffer is too small, nothing and returns 0.
DWORD GetRegionData(HRGN handle, DWORD size, LPRGNDATA data) {
  auto lock = lockGdi();
  RegionObject* region = findRegion(handle);
  if (!region) return 0;
  const auto& rects = region->region.rects();
  DWORD needed = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  if (!data) return needed;
  if (size < needed) return 0;
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(rects.size());
  data->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
  data->rdh.rcBound = region->region.box();
  // A region without rectangles still yields a valid header, with a count of 0 and an empty bound.
  if (!rects.empty()) std::memcpy(data->Buffer, rects.data(), rects.size() * sizeof(RECT));
  return needed;
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
  auto lock = lockGdi();
  RegionObject* region = findRegion(handle);
  if (!region) return FALSE;
  region->region =
      Region(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
  return TRUE;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
  auto lock = lockGdi();
  RegionObject* target = findRegion(dest);
  RegionObject* first = findRegion(a);
  RegionObject* second = findRegion(b);
  // The second region may be missing only for RGN_COPY, which does not look at it; an empty one
  // stands in below.
  if (!target || !first || mode < RGN_AND || mode > RGN_COPY || (mode != RGN_COPY && !second)) return ERROR;
  // The result is built complete before it is assigned, so dest may be the same region as a or b.
  target->region = Region::combine(first->region, second ? second->region : Region(), mode);
  return target->region.complexity();
}

int OffsetRgn(HRGN handle, int dx, int dy) {
  auto lock = lockGdi();
  RegionObject* region = findRegion(handle);
  if (!region) return ERROR;
  region->region.offset(dx, dy);
  return region->region.complexity();
}

int GetRgnBox(HRGN handle, LPRECT box) {
  auto lock = lockGdi();
  RegionObject* region = findRegion(handle);
  if (!region || !box) return ERROR;
  *box = region->region.box();
  return region->region.complexity();
}

BOOL PtInRegion(HRGN handle, int x, int y) {
  auto lock = lockGdi();
  RegionObject* region = findRegion(handle);
  return region && region->region.contains(x, y);
}

BOOL RectInRegion(HRGN handle, const RECT* rect) {
  auto lock = lockGdi();
  RegionObject* region = findRegion(handle);
  // True only when they share at least one pixel; touching edges do not count.
  return region && rect && region->region.intersects(*rect);
}

BOOL EqualRgn(HRGN a, HRGN b) {
  auto lock = lockGdi();
  RegionObject* first = findRegion(a);
  RegionObject* second = findRegion(b);
  return first && second && first->region == second->region;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) { return paintRegion(hdc, region, brush, false, false); }

BOOL PaintRgn(HDC hdc, HRGN region) { return paintRegion(hdc, region, nullptr, true, false); }

// Inverting goes without a brush, so the null handle is no error here.
BOOL InvertRgn(HDC hdc, HRGN region) { return paintRegion(hdc, region, nullptr, false, true); }

// The pixels of the region within width columns or height rows of its outside.
BOOL FrameRgn(HDC hdc, HRGN handle, HBRUSH brushHandle, int width, int height) {
  return paintOn(hdc, [&](DeviceContext& dc) {
    RegionObject* region = findRegion(handle);
    BrushObject* brush = resolveBrush(brushHandle);
    if (!region || !brush || width < 1 || height < 1) return FALSE;
    Region device = toDevice(dc, region->region);
    Region inner = device;
    // Intersecting with copies shifted both ways keeps the pixels that have the region on both
    // sides at that distance. For columns [0, 10) and width 2 the copies are [-2, 8) and [2, 12),
    // which leaves [2, 8).
    for (int dx : {-width, width}) {
      Region moved = device;
      moved.offset(dx, 0);
      inner = Region::combine(inner, moved, RGN_AND);
    }
    for (int dy : {-height, height}) {
      Region moved = device;
      moved.offset(0, dy);
      inner = Region::combine(inner, moved, RGN_AND);
    }
    Painter painter(dc);
    BrushPaint paint = BrushPaint::of(dc, brush);
    // What the shrunken region no longer covers is the frame, in the example [0, 2) and [8, 10).
    Region frame = Region::combine(device, inner, RGN_DIFF);
    for (const RECT& r : frame.rects()) painter.fillRect(r, paint, R2_COPYPEN);
    return TRUE;
  });
}

int SelectClipRgn(HDC hdc, HRGN handle) { return ExtSelectClipRgn(hdc, handle, RGN_COPY); }

int ExtSelectClipRgn(HDC hdc, HRGN handle, int mode) {
  return withClip(hdc, [&](DeviceContext& dc) {
    RegionObject* region = findRegion(handle);
    // A null handle with RGN_COPY removes the clip. In any other mode it finds no region and ends
    // as ERROR below.
    if (mode == RGN_COPY && !handle) {
      dc.state.clip.reset();
      return SIMPLEREGION;
    }
    if (!region || mode < RGN_AND || mode > RGN_COPY) return ERROR;
    // The DC gets its own copy, taken as device units without conversion, so later changes to the
    // region object do not move the clip.
    if (mode == RGN_COPY) return setClip(dc, region->region);
    return setClip(dc, Region::combine(currentClip(dc), region->region, mode));
  });
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return withClip(hdc, [&](DeviceContext& dc) {
    // Clip rectangles come in logical units, unlike clip regions, and are converted before they
    // meet the clip.
    Region rect(dc.toDevice(RECT{left, top, right, bottom}));
    return setClip(dc, Region::combine(currentClip(dc), rect, RGN_AND));
  });
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return withClip(hdc, [&](DeviceContext& dc) {
    Region rect(dc.toDevice(RECT{left, top, right, bottom}));
    // Without a clip so far, the rectangle is cut out of the device bounds, and the remainder
    // becomes the clip.
    return setClip(dc, Region::combine(currentClip(dc), rect, RGN_DIFF));
  });
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  return withClip(hdc, [&](DeviceContext& dc) {
    Region clip = currentClip(dc);
    // Distances are converted by scale alone, as the origin must not shift them.
    clip.offset(dc.widthToDevice(dx), dc.heightToDevice(dy));
    return setClip(dc, std::move(clip));
  });
}

int GetClipBox(HDC hdc, LPRECT box) {
  if (!box) return ERROR;
  return withClip(hdc, [&](DeviceContext& dc) {
    // The stored clip may reach beyond the surface, so it is cut to the bounds before it is
    // measured.
    Region visible = Region::combine(currentClip(dc), Region(dc.deviceBounds()), RGN_AND);
    RECT device = visible.box();
    // The two corners are converted separately and sorted, since a mapping with an axis pointing
    // up swaps top and bottom.
    POINT a = dc.toLogical(POINT{device.left, device.top});
    POINT b = dc.toLogical(POINT{device.right, device.bottom});
    *box = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return visible.complexity();
  });
}

// Returns -1 on failure, 0 when the DC has no clip, leaving the region untouched, and 1 after
// copying the clip into it.
int GetClipRgn(HDC hdc, HRGN handle) {
  int result = -1;
  paintOn(hdc, [&](DeviceContext& dc) {
    RegionObject* region = findRegion(handle);
    if (!region) return FALSE;
    if (!dc.state.clip) {
      result = 0;
      return TRUE;
    }
    // Copied in device units, the form ExtSelectClipRgn takes, so a clip can be saved and selected
    // again unchanged.
    region->region = *dc.state.clip;
    result = 1;
    return TRUE;
  });
  return result;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  return paintOn(hdc, [&](DeviceContext& dc) {
    POINT p = dc.toDevice(POINT{x, y});
    return Painter(dc).visible(p.x, p.y) ? TRUE : FALSE;
  });
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  if (!rect) return FALSE;
  return paintOn(hdc, [&](DeviceContext& dc) {
    RECT device = dc.toDevice(*rect);
    // One shared pixel with any visible rectangle is enough; an empty rectangle meets none and
    // gives FALSE.
    for (const RECT& r : dc.visibleRects())
      if (!rectEmpty(intersection(r, device))) return TRUE;
    return FALSE;
  });
}

}  // extern "C"
