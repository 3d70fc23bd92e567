// Lines, closed shapes and single pixels.
#include <win32/Gdi.h>

#include "Painting.h"

#include <algorithm>
#include <cmath>

using namespace zgdi;

namespace {

// A closed figure of the path, device points given.
void recordPolygon(Path& path, const std::vector<POINT>& device) {
  // Needs at least one point, since device[0] is read unconditionally; Polygon and PolyPolygon
  // guarantee it by refusing counts below 2.
  path.startFigure(device[0]);
  for (size_t i = 1; i < device.size(); ++i) path.lineTo(device[i - 1], device[i]);
  path.closeFigure();
}

// An open figure of the path from logical points.
void recordPolyline(DeviceContext& dc, const POINT* points, int count) {
  // The count has to be 1 or more. Each point is converted to device units here, at recording
  // time, so a later change of mapping does not move what is already in the path.
  dc.state.path.startFigure(dc.toDevice(points[0]));
  for (int i = 1; i < count; ++i) dc.state.path.lineTo(dc.toDevice(points[i - 1]), dc.toDevice(points[i]));
}

// The polygons lie end to end in `points`, so the pointer moves on by each count: with counts {3,
// 4} the second figure starts at points[3]. Each one becomes a closed figure of its own.
void recordPolygons(DeviceContext& dc, const POINT* points, const int* counts, int polygons) {
  for (int p = 0; p < polygons; ++p) {
    std::vector<POINT> device;
    for (int i = 0; i < counts[p]; ++i) device.push_back(dc.toDevice(points[i]));
    recordPolygon(dc.state.path, device);
    points += counts[p];
  }
}

// Rectangle, RoundRect and Ellipse: the pen's ring inside the box, the
// brush inside the ring.
BOOL closedShape(HDC hdc, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                 bool ellipse) {
  return paintOn(hdc, [&](DeviceContext& dc) {
    RECT box = dc.toDevice(RECT{left, top, right, bottom});
    if (dc.state.path.recording()) {
      // Only square-cornered boxes can go into the path. An ellipse, or any non-zero corner size,
      // makes the call fail while a path is being recorded, and nothing is added to it.
      if (ellipse || cornerWidth != 0 || cornerHeight != 0) return FALSE;
      recordPolygon(dc.state.path, {POINT{box.left, box.top}, POINT{box.left, box.bottom},
                                    POINT{box.right, box.bottom}, POINT{box.right, box.top}});
      return TRUE;
    }
    PenPaint pen = PenPaint::of(dc, dc.state.pen);
    BrushPaint brush = BrushPaint::of(dc, dc.state.brush);
    int rop2 = dc.state.rop2;
    Painter painter(dc);
    // Without a pen the shape loses its last column and row: a device box of 0,0 to 10,10 fills 9
    // by 9 pixels. This must come before the corner sizes are worked out, because an ellipse takes
    // them from the box.
    if (pen.empty()) {
      box.right -= 1;
      box.bottom -= 1;
    }
    int cw = ellipse ? box.right - box.left : dc.widthToDevice(cornerWidth);
    int ch = ellipse ? box.bottom - box.top : dc.heightToDevice(cornerHeight);
    // The clip box limits the rows that are made, so a shape far larger than the surface costs
    // only its visible rows.
    RECT rows = painter.clipBox();
    std::vector<Span> outer = roundBoxSpans(box, cw, ch, &rows);
    if (pen.empty()) {
      painter.fillSpans(outer, brush, rop2);
      return TRUE;
    }
    int w = pen.width;
    RECT innerBox{box.left + w, box.top + w, box.right - w, box.bottom - w};
    // The inner corners shrink by the pen width on both sides, which keeps an ellipse an ellipse:
    // a 20 wide box with a pen of 3 gives an inner box 14 wide and a corner width of 20 - 6 = 14.
    // The clamp to 0 turns small corners square under a thick pen. If the pen uses up the whole
    // box, roundBoxSpans returns nothing and the ring is the full outer shape.
    std::vector<Span> inner = roundBoxSpans(innerBox, std::max(cw - 2 * w, 0), std::max(ch - 2 * w, 0), &rows);
    painter.fillSpans(inner, brush, rop2);
    painter.fillRing(outer, inner, pen, rop2);
    return TRUE;
  });
}

double angleAt(double x, double y, double cx, double cy) {
  return std::atan2(-(y - cy), x - cx);  // counter-clockwise on the screen, y pointing down
}

// Whether angle lies on the counter-clockwise sweep from start to end.
bool inSweep(double angle, double start, double end) {
  // atan2 yields angles from -pi to pi, so a difference can be negative; adding two turns before
  // fmod brings it into 0 up to one turn. From pi/2 to 0 the sweep is 3*pi/2, the long way round,
  // not -pi/2.
  const double turn = 2 * M_PI;
  double sweep = std::fmod(end - start + 2 * turn, turn);
  // Equal start and end angles mean the whole ellipse, not an empty arc.
  if (sweep == 0) return true;
  return std::fmod(angle - start + 2 * turn, turn) <= sweep;
}

// Shared by Arc and Pie. It builds the same outer and inner ellipses as closedShape, then keeps
// only the pixels whose angle about the centre falls in the sweep. The start and end points give
// directions only and need not lie on the ellipse.
BOOL arcShape(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd,
              bool pie) {
  return paintOn(hdc, [&](DeviceContext& dc) {
    if (dc.state.path.recording()) return FALSE;
    RECT box = dc.toDevice(RECT{left, top, right, bottom});
    POINT start = dc.toDevice(POINT{xStart, yStart});
    POINT end = dc.toDevice(POINT{xEnd, yEnd});
    PenPaint pen = PenPaint::of(dc, dc.state.pen);
    int rop2 = dc.state.rop2;
    Painter painter(dc);
    double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    double a0 = angleAt(start.x, start.y, cx, cy), a1 = angleAt(end.x, end.y, cx, cy);
    RECT window = painter.clipBox();
    // Tests each pixel at its centre and emits runs one pixel wide. The spans are limited to the
    // window's rows but not to its columns, so x is clamped here to keep a huge ellipse from being
    // walked in full.
    auto inArc = [&](const std::vector<Span>& spans) {
      std::vector<Span> kept;
      for (const Span& s : spans)
        for (int x = std::max<int>(s.x0, window.left); x < std::min<int>(s.x1, window.right); ++x)
          if (inSweep(angleAt(x + 0.5, s.y + 0.5, cx, cy), a0, a1)) kept.push_back(Span{s.y, x, x + 1});
      return kept;
    };
    // With no pen the width is 0, so inner and outer are the same ellipse and the brush reaches
    // the rim.
    int w = pen.empty() ? 0 : pen.width;
    std::vector<Span> outer = roundBoxSpans(box, box.right - box.left, box.bottom - box.top, &window);
    RECT innerBox{box.left + w, box.top + w, box.right - w, box.bottom - w};
    std::vector<Span> inner =
        roundBoxSpans(innerBox, innerBox.right - innerBox.left, innerBox.bottom - innerBox.top, &window);
    if (pie) painter.fillSpans(inArc(inner), BrushPaint::of(dc, dc.state.brush), rop2);
    painter.fillRing(inArc(outer), inArc(inner), pen, rop2);
    if (pie && !pen.empty()) {
      POINT centre{static_cast<LONG>(std::floor(cx)), static_cast<LONG>(std::floor(cy))};
      for (double angle : {a0, a1}) {
        double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
        POINT rim{static_cast<LONG>(std::lround(cx + rx * std::cos(angle))),
                  static_cast<LONG>(std::lround(cy - ry * std::sin(angle)))};
        painter.line(centre, rim, pen, rop2);
      }
    }
    return TRUE;
  });
}

// Draws the segments through `points` with the DC's pen; the last point is not drawn.
void drawPolyline(DeviceContext& dc, const POINT* points, int count, bool closed) {
  PenPaint pen = PenPaint::of(dc, dc.state.pen);
  Painter painter(dc);
  // A geometric pen needs the whole figure in one call, because a join depends on the segments
  // before and after it.
  if (pen.geometric) {
    std::vector<POINT> device;
    device.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) device.push_back(dc.toDevice(points[i]));
    painter.stroke(device, closed, pen, dc.state.rop2);
    return;
  }
  // A closed figure has one more segment, and the modulo leads it back to the start: 3 points give
  // 0-1, 1-2 and 2-0. As each segment omits its end point, the next one supplies it.
  for (int i = 0; i + 1 < count + (closed ? 1 : 0); ++i)
    painter.line(dc.toDevice(points[i]), dc.toDevice(points[(i + 1) % count]), pen, dc.state.rop2);
}

// All polygons are filled in one pass, so the fill mode decides what happens where they overlap,
// such as a hole made by an inner polygon. Filling them one by one would lose that.
void fillPolygons(DeviceContext& dc, const POINT* points, const int* counts, int polygons) {
  int total = 0;
  for (int i = 0; i < polygons; ++i) total += counts[i];
  std::vector<POINT> device(static_cast<size_t>(total));
  for (int i = 0; i < total; ++i) device[static_cast<size_t>(i)] = dc.toDevice(points[i]);
  Painter painter(dc);
  RECT rows = painter.clipBox();
  painter.fillSpans(polygonSpans(device.data(), counts, polygons, dc.state.fillMode, &rows),
                    BrushPaint::of(dc, dc.state.brush), dc.state.rop2);
}

}  // namespace

extern "C" {

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT previous) {
  return paintOn(hdc, [&](DeviceContext& dc) {
    // The old position is handed out before it is overwritten. It is kept in logical units and
    // converted only when a line is drawn from it, so a mapping set in between applies to it.
    if (previous) *previous = dc.state.position;
    dc.state.position = POINT{x, y};
    if (dc.state.path.recording()) dc.state.path.moveTo();
    return TRUE;
  });
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position) {
  if (!position) return FALSE;
  return paintOn(hdc, [&](DeviceContext& dc) {
    *position = dc.state.position;
    return TRUE;
  });
}

BOOL LineTo(HDC hdc, int x, int y) {
  return paintOn(hdc, [&](DeviceContext& dc) {
    // Both ends stay logical here; drawPolyline and the path branch do the conversion, and the end
    // point is stored unconverted as the new position.
    POINT points[2] = {dc.state.position, POINT{x, y}};
    if (dc.state.path.recording())
      dc.state.path.lineTo(dc.toDevice(points[0]), dc.toDevice(points[1]));
    else
      drawPolyline(dc, points, 2, false);
    dc.state.position = points[1];
    return TRUE;
  });
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  if (!points || count < 2) return FALSE;
  return paintOn(hdc, [&](DeviceContext& dc) {
    if (dc.state.path.recording())
      recordPolyline(dc, points, count);
    else
      drawPolyline(dc, points, count, false);
    return TRUE;
  });
}

BOOL PolylineTo(HDC hdc, const POINT* points, DWORD count) {
  if (!points) return FALSE;
  return paintOn(hdc, [&](DeviceContext& dc) {
    // The current position goes in front, so `count` points make `count` segments. With a count of
    // 0, path.back() is that same position and it stays where it was.
    std::vector<POINT> path{dc.state.position};
    path.insert(path.end(), points, points + count);
    if (dc.state.path.recording()) {
      for (size_t i = 1; i < path.size(); ++i)
        dc.state.path.lineTo(dc.toDevice(path[i - 1]), dc.toDevice(path[i]));
    } else {
      drawPolyline(dc, path.data(), static_cast<int>(path.size()), false);
    }
    dc.state.position = path.back();
    return TRUE;
  });
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  if (!points || count < 2) return FALSE;
  return paintOn(hdc, [&](DeviceContext& dc) {
    if (dc.state.path.recording()) {
      recordPolygons(dc, points, &count, 1);
      return TRUE;
    }
    fillPolygons(dc, points, &count, 1);
    drawPolyline(dc, points, count, true);
    return TRUE;
  });
}

BOOL PolyPolygon(HDC hdc, const POINT* points, const int* counts, int polygons) {
  if (!points || !counts || polygons < 1) return FALSE;
  // Every count is checked before painting starts, so one bad polygon fails the call with nothing
  // drawn.
  for (int i = 0; i < polygons; ++i)
    if (counts[i] < 2) return FALSE;
  return paintOn(hdc, [&](DeviceContext& dc) {
    if (dc.state.path.recording()) {
      recordPolygons(dc, points, counts, polygons);
      return TRUE;
    }
    fillPolygons(dc, points, counts, polygons);
    // Outlines come after the common fill, one polygon at a time, so that no line joins one
    // polygon to the next.
    const POINT* start = points;
    for (int i = 0; i < polygons; ++i) {
      drawPolyline(dc, start, counts[i], true);
      start += counts[i];
    }
    return TRUE;
  });
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  return closedShape(hdc, left, top, right, bottom, 0, 0, false);
}

// With both corner sizes 0 this behaves exactly as Rectangle and can be recorded in a path.
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
  return closedShape(hdc, left, top, right, bottom, width, height, false);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  return closedShape(hdc, left, top, right, bottom, 0, 0, true);
}

BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return arcShape(hdc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, false);
}

BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
  return arcShape(hdc, left, top, right, bottom, xStart, yStart, xEnd, yEnd, true);
}

// Returns the colour read back after the write, which may differ from the one asked for if the
// surface cannot hold it exactly. CLR_INVALID stays in place when the pixel is not visible.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
  COLORREF result = CLR_INVALID;
  paintOn(hdc, [&](DeviceContext& dc) {
    POINT p = dc.toDevice(POINT{x, y});
    Painter painter(dc);
    if (!painter.visible(p.x, p.y)) return FALSE;
    painter.write(p.x, p.y, pixelOf(colour));
    result = colourOf(painter.read(p.x, p.y) & kRgbMask);
    return TRUE;
  });
  return result;
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF colour) { return SetPixel(hdc, x, y, colour) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y) {
  COLORREF result = CLR_INVALID;
  paintOn(hdc, [&](DeviceContext& dc) {
    POINT p = dc.toDevice(POINT{x, y});
    Painter painter(dc);
    if (!painter.visible(p.x, p.y)) return FALSE;
    result = colourOf(painter.read(p.x, p.y) & kRgbMask);
    return TRUE;
  });
  return result;
}

}  // extern "C"
