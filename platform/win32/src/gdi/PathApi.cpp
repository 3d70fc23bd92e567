// Paths: the bracket, reading a path back, filling it, clipping to it, and
// Bézier curves (drawn, or recorded while a path is open).
#include <win32/Gdi.h>

#include "Painting.h"

#include <algorithm>

using namespace zgdi;

namespace {

// The ended path of the DC, or null (ERROR_CAN_NOT_COMPLETE) when it has none.
Path* endedPath(DeviceContext& dc) {
  // Only an ended path can be used up; one still being recorded is refused and left as it is.
  if (dc.state.path.stage() != Path::Stage::Ended) {
    SetLastError(ERROR_CAN_NOT_COMPLETE);
    return nullptr;
  }
  return &dc.state.path;
}

// The path's area, in device units, within the rows given.
std::vector<Span> pathSpans(const DeviceContext& dc, const Path& path, const RECT& rows) {
  std::vector<POINT> points;
  std::vector<int> counts;
  path.polygons(points, counts);
  if (counts.empty()) return {};
  return polygonSpans(points.data(), counts.data(), static_cast<int>(counts.size()), dc.state.fillMode, &rows);
}

// Outlines every figure of the path with the pen: closed figures (all of
// them when closeAll) all round, open ones from end to end.
void strokeFigures(DeviceContext& dc, const Path& path, bool closeAll) {
  std::vector<std::vector<POINT>> figures;
  std::vector<bool> closed;
  path.figures(figures, closed);
  PenPaint pen = PenPaint::of(dc, dc.state.pen);
  // One Painter serves all figures, so a thin dashed pen carries its dash position from one figure
  // to the next.
  Painter painter(dc);
  for (size_t f = 0; f < figures.size(); ++f) {
    const std::vector<POINT>& line = figures[f];
    const bool round = closeAll || closed[f];
    if (pen.geometric) {
      painter.stroke(line, round, pen, dc.state.rop2);
      continue;
    }
    // A closed figure has one more segment, back to its start: with three points, i = 2 joins
    // point 2 to (2 + 1) % 3 = 0. An open one stops at two segments. Path::figures returns no
    // figure under two points, so size() - 1 stays above zero.
    const size_t segments = round ? line.size() : line.size() - 1;
    for (size_t i = 0; i < segments; ++i) painter.line(line[i], line[(i + 1) % line.size()], pen, dc.state.rop2);
  }
}

}  // namespace

extern "C" {

BOOL BeginPath(HDC hdc) {
  return paintOn(hdc, [](DeviceContext& dc) {
    // Works at any stage: a path being recorded or already ended is thrown away.
    dc.state.path.begin();
    return TRUE;
  });
}

BOOL EndPath(HDC hdc) {
  return paintOn(hdc, [](DeviceContext& dc) {
    if (!dc.state.path.recording()) {
      SetLastError(ERROR_CAN_NOT_COMPLETE);
      return FALSE;
    }
    dc.state.path.end();
    return TRUE;
  });
}

BOOL CloseFigure(HDC hdc) {
  return paintOn(hdc, [](DeviceContext& dc) {
    if (!dc.state.path.recording()) {
      SetLastError(ERROR_CAN_NOT_COMPLETE);
      return FALSE;
    }
    dc.state.path.closeFigure();
    return TRUE;
  });
}

int GetPath(HDC hdc, LPPOINT points, LPBYTE types, int size) {
  // Stays -1 on every failure, an unknown hdc among them, since paintOn's own result is dropped.
  int result = -1;
  paintOn(hdc, [&](DeviceContext& dc) {
    Path* path = endedPath(dc);
    if (!path) return FALSE;
    int count = static_cast<int>(path->points().size());
    // A size of 0 asks for the count alone; the arrays may be null.
    if (size == 0) {
      result = count;
      return TRUE;
    }
    if (size < count || !points || !types) {
      SetLastError(size < count ? ERROR_INSUFFICIENT_BUFFER : ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    for (int i = 0; i < count; ++i) {
      // The path is kept in device units, so it goes back through the DC's mapping as it is now,
      // not as it was when recorded.
      points[i] = dc.toLogical(path->points()[static_cast<size_t>(i)]);
      types[i] = path->types()[static_cast<size_t>(i)];
    }
    result = count;
    return TRUE;
  });
  return result;
}

BOOL FillPath(HDC hdc) {
  return paintOn(hdc, [](DeviceContext& dc) {
    Path* path = endedPath(dc);
    if (!path) return FALSE;
    Painter painter(dc);
    painter.fillSpans(pathSpans(dc, *path, painter.clipBox()), BrushPaint::of(dc, dc.state.brush), dc.state.rop2);
    // Painting uses the path up; a second FillPath needs a new one.
    path->discard();
    return TRUE;
  });
}

BOOL StrokePath(HDC hdc) {
  return paintOn(hdc, [](DeviceContext& dc) {
    Path* path = endedPath(dc);
    if (!path) return FALSE;
    strokeFigures(dc, *path, false);
    path->discard();
    return TRUE;
  });
}

BOOL StrokeAndFillPath(HDC hdc) {
  return paintOn(hdc, [](DeviceContext& dc) {
    Path* path = endedPath(dc);
    if (!path) return FALSE;
    {
      Painter painter(dc);
      // Filling comes first, so that the outline lies on top of the area's edge.
      painter.fillSpans(pathSpans(dc, *path, painter.clipBox()), BrushPaint::of(dc, dc.state.brush),
                        dc.state.rop2);
    }
    // Every figure is closed here, to match the fill, which treats them all as closed polygons.
    strokeFigures(dc, *path, true);
    path->discard();
    return TRUE;
  });
}

BOOL SelectClipPath(HDC hdc, int mode) {
  return paintOn(hdc, [&](DeviceContext& dc) {
    // A bad mode leaves both the path and the clip as they were.
    if (mode < RGN_AND || mode > RGN_COPY) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    Path* path = endedPath(dc);
    if (!path) return FALSE;
    // Nothing can be painted outside the device, so the area stops there.
    Region area = Region::fromSpans(pathSpans(dc, *path, dc.deviceBounds()));
    // No clip stands for the whole device, so that RGN_DIFF, say, has something to cut from.
    Region before = dc.state.clip ? *dc.state.clip : Region(dc.deviceBounds());
    dc.state.clip = mode == RGN_COPY ? area : Region::combine(before, area, mode);
    path->discard();
    return TRUE;
  });
}

BOOL PolyBezier(HDC hdc, const POINT* points, DWORD count) {
  // One start point and three for each curve: 4, 7, 10 and so on.
  if (!points || count < 4 || count % 3 != 1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return paintOn(hdc, [&](DeviceContext& dc) {
    std::vector<POINT> device(count);
    for (DWORD i = 0; i < count; ++i) device[i] = dc.toDevice(points[i]);
    if (dc.state.path.recording()) {
      // A new figure starts even when one is open, and bezierTo then finds it open and adds no
      // start of its own.
      dc.state.path.startFigure(device[0]);
      for (DWORD i = 1; i + 2 < count; i += 3)
        dc.state.path.bezierTo(device[i - 1], device[i], device[i + 1], device[i + 2]);
      return TRUE;
    }
    std::vector<POINT> line{device[0]};
    for (DWORD i = 1; i + 2 < count; i += 3) flattenBezier(line.back(), device[i], device[i + 1], device[i + 2], line);
    PenPaint pen = PenPaint::of(dc, dc.state.pen);
    Painter painter(dc);
    if (pen.geometric) {
      painter.stroke(line, false, pen, dc.state.rop2);
      return TRUE;
    }
    for (size_t i = 0; i + 1 < line.size(); ++i) painter.line(line[i], line[i + 1], pen, dc.state.rop2);
    return TRUE;
  });
}

}  // extern "C"
