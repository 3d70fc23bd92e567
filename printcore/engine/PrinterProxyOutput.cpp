// The printer proxy's output primitives: polylines, polygons, curves,
// shells, text, raster images, self-drawing objects and colour-blended
// triangles, in device dots.
#include <printcore/engine/PrinterProxy.h>

#include <printcore/output/KvPlRaster.h>

#include <host/StatusCodes.h>
#include <host/SysVars.h>

#include <drawing/GeTol.h>
#include <drawing/GeVector2d.h>
#include <drawing/GiRasterImage.h>

#include <plot/PolygonCut.h>
#include <plot/WholeDotSteps.h>
#include <plot/ZarnDeviceInterfaces.h>

#include <win32/Gdi.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zproxyout {

// Images of self-drawing objects are limited to 16 million pixels, gradient
// bitmaps to one million, by uniform down-scaling.
constexpr double kMostOwnerDrawPixels = 16000000.0;
// The square root of the pixel limit above. Dividing both sides by sqrt(w * h) / 4000 brings the
// area down to the limit: 8000 x 8000 dots give a factor of 2 and a 4000 x 4000 bitmap.
// kGradientSide belongs to kMostGradientPixels in the same way.
constexpr double kOwnerDrawSide = 4000.0;
constexpr double kMostGradientPixels = 1000000.0;
constexpr double kGradientSide = 1000.0;
constexpr int kClipIntersectOne = 0x10001;
constexpr DWORD kWhiteColour = 0x00FFFFFF;
constexpr double kOutputPi = 3.14159265358979323846;

// The bounding box of the dots added so far, with right and bottom on the last dot rather than one
// past it. It starts inside out, so the first point sets all four sides and empty() can tell that
// none came.
struct DotBox {
  LONG left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  void add(const POINT& p) {
    left = std::min(left, p.x);
    top = std::min(top, p.y);
    right = std::max(right, p.x);
    bottom = std::max(bottom, p.y);
  }
  bool empty() const { return left > right; }
  // The comparisons are strict: a box that just touches the clip's edge is not outside and still
  // gets drawn.
  bool outside(const RECT& clip) const {
    return right < clip.left || left > clip.right || bottom < clip.top || top > clip.bottom;
  }
};

// A real in dots rounded the proxy's way; false outside the int range.
bool roundDot(double x, double y, POINT& dot) {
  // The identity matrix leaves the position as it is, so what remains is the rounding and range
  // check that mapped points get as well.
  return kvPlotPointToDot(OdGeMatrix2d(), x, y, dot);
}

// Maps a direction or an extent: the translation in m(0, 2) and m(1, 2) is left out, since it
// would shift a vector that has no place of its own.
OdGeVector2d linearPart(const OdGeMatrix2d& m, double x, double y) {
  return OdGeVector2d(m(0, 0) * x + m(0, 1) * y, m(1, 0) * x + m(1, 1) * y);
}

int rgbSum(const RGBQUAD& entry) { return entry.rgbRed + entry.rgbGreen + entry.rgbBlue; }

// Red is in the lowest byte, as in a COLORREF: 0x0000FF gives rgbRed = 255. RGBQUAD stores its
// bytes in another order, so the value can't simply be copied over. rgbReserved stays 0.
RGBQUAD quadOf(int colour) {
  RGBQUAD quad{};
  quad.rgbRed = static_cast<BYTE>(colour & 0xFF);
  quad.rgbGreen = static_cast<BYTE>((colour >> 8) & 0xFF);
  quad.rgbBlue = static_cast<BYTE>((colour >> 16) & 0xFF);
  return quad;
}

// The faces of a shell face list: for each face a count (negative for a
// hole) and that many vertex indices. Faces that run past the list or name
// a vertex that does not exist end the walk.
template <class Visit>
void forEachFace(int vertexCount, int faceListSize, const int* faceList, Visit visit) {
  if (!faceList) return;
  int at = 0;
  while (at < faceListSize) {
    // Widened to 64 bits before the sign is dropped, because the absolute value of INT_MIN does
    // not fit an int. Visitors get a hole like an ordinary face. The list {3, 0, 1, 2, -3, 3, 4,
    // 5} gives two visits of three indices each.
    const int64_t count = std::llabs(static_cast<int64_t>(faceList[at++]));
    // Written as a subtraction so that a huge count cannot overflow. Faces visited before a bad
    // one have already been handed on and are not taken back.
    if (count > faceListSize - at) return;
    for (int64_t i = 0; i < count; ++i)
      if (faceList[at + i] < 0 || faceList[at + i] >= vertexCount) return;
    visit(faceList + at, static_cast<int>(count));
    at += static_cast<int>(count);
  }
}

// A box in dots holding every glyph of a run the device lays out from
// (x, y) by the advances: the run's line turned by the escapement, grown on
// every side by twice the font's height or glyph width, whichever is
// larger (ascents, descents, overhangs). False when it leaves the int
// range or the sizes are not numbers.
bool aroundRun(const LOGFONTW& font, int x, int y, int length, const double* advances, DotBox& box) {
  // The run's length is the plain sum of the advances, so the array must hold length entries.
  double run = 0;
  for (int i = 0; i < length; ++i) run += advances[i];
  const double size =
      std::max(std::fabs(static_cast<double>(font.lfHeight)), 2.0 * std::fabs(static_cast<double>(font.lfWidth)));
  // With lfHeight -100 and lfWidth 0 the size is 100 and the margin 202 dots; the extra 2 keeps
  // some room around tiny fonts.
  const double margin = 2.0 * size + 2.0;
  // lfEscapement counts tenths of a degree counter-clockwise while y grows downwards in dots,
  // hence the minus. At 900 a run of 500 ends 500 dots above y.
  const double turn = -font.lfEscapement * kOutputPi / 1800.0;
  const double endX = x + run * std::cos(turn), endY = y + run * std::sin(turn);
  const double left = std::min<double>(x, endX) - margin, right = std::max<double>(x, endX) + margin;
  const double top = std::min<double>(y, endY) - margin, bottom = std::max<double>(y, endY) + margin;
  constexpr double low = INT_MIN, high = INT_MAX;
  if (!(left >= low && right <= high && top >= low && bottom <= high)) return false;
  // Floor on the near corner and ceil on the far one round outwards, so the whole-dot box never
  // gets smaller than the real one.
  box.add(POINT{static_cast<LONG>(std::floor(left)), static_cast<LONG>(std::floor(top))});
  box.add(POINT{static_cast<LONG>(std::ceil(right)), static_cast<LONG>(std::ceil(bottom))});
  return true;
}

// A memory context compatible with the screen, deleted with the holder.
struct MemoryDC {
  // Null when the context can't be created; the users test it before drawing. A bitmap or font
  // selected into it has to be selected out again before it is deleted.
  HDC dc = CreateCompatibleDC(nullptr);
  ~MemoryDC() {
    if (dc) DeleteDC(dc);
  }
};

// Whether every point lies on the box's dots (right and bottom one past the last).
bool onBoxDots(const RECT& box, const POINT* points, int count) {
  // A box from 0 to 100 holds the dots 0 to 99. With a count of zero or less the answer is true,
  // so nothing gets cut.
  for (int i = 0; i < count; ++i)
    if (points[i].x < box.left || points[i].x >= box.right || points[i].y < box.top || points[i].y >= box.bottom)
      return false;
  return true;
}

// Halves go up, also below zero: 2.5 becomes 3 and -2.5 becomes -2.
LONG nearestDot(double v) { return static_cast<LONG>(std::floor(v + 0.5)); }

// The parts of a polyline on the box's dots, its edges included, each a run of points.
std::vector<std::vector<POINT>> runsOnBox(const RECT& box, const POINT* points, int count) {
  // The cutter takes edges that belong to the area, so the exclusive right and bottom move in by
  // one: a right of 100 gives the edge 99. The subtraction is done in doubles to stay clear of int
  // overflow.
  const double edges[4] = {static_cast<double>(box.left), static_cast<double>(box.top),
                           static_cast<double>(box.right) - 1, static_cast<double>(box.bottom) - 1};
  std::vector<std::vector<POINT>> runs;
  // A negative count would turn into a huge size_t, so it is raised to zero first.
  zplot::cutLinesToBox(points, static_cast<size_t>(std::max(count, 0)), edges, runs);
  return runs;
}

// A polygon cut to the box's dots, its edges included; what lies along the
// box's edge joins the parts left.
std::vector<POINT> polygonOnBox(const RECT& box, const POINT* points, int count) {
  // The cut is made in reals, as the places where a side crosses the edge seldom fall on whole
  // dots; rounding comes afterwards.
  std::vector<OdGePoint2d> polygon;
  for (int i = 0; i < count; ++i) polygon.emplace_back(points[i].x, points[i].y);
  polygon = zplot::cutPolygonToBox(polygon, box.left, box.top, static_cast<double>(box.right) - 1,
                                   static_cast<double>(box.bottom) - 1,
                                   [](double x, double y) { return OdGePoint2d(x, y); });
  std::vector<POINT> dots;
  for (const OdGePoint2d& p : polygon) {
    const POINT dot{nearestDot(p.x), nearestDot(p.y)};
    // Rounding can bring neighbouring corners onto one dot, and repeats are dropped. The loop
    // below does the same for the end against the start, so fewer than three dots left means that
    // no area remains.
    if (!dots.empty() && dots.back().x == dot.x && dots.back().y == dot.y) continue;
    dots.push_back(dot);
  }
  while (dots.size() > 1 && dots.back().x == dots.front().x && dots.back().y == dots.front().y) dots.pop_back();
  return dots;
}

}  // namespace zproxyout

using namespace zproxyout;

// ---------------------------------------------------------------- points

POINT* CZarnPrinterProxy::pointBuffer(int count) {
  // Grows to exactly what is asked for, keeping the points already there.
  const size_t wanted = static_cast<size_t>(std::max(count, 0));
  // Reserving first asks for the exact size, where resize alone may take more. Growth can move the
  // points, so a pointer from an earlier call must not be used after this.
  if (wanted > m_points.capacity()) m_points.reserve(wanted);
  m_points.resize(wanted);
  return m_points.data();
}

// Maps points to dots in m_points and returns how many entries at its front are valid; the vector
// itself keeps the size of count, so callers must go by the result. Points outside the int range
// are skipped. Repeats are dropped between neighbours: (5,5), (5,5), (9,5) leaves two, but a
// closing point equal to the first stays.
int CZarnPrinterProxy::mapPoints(int count, const OdGePoint3d* points) {
  if (!points || count < 1) return 0;
  POINT* out = pointBuffer(count);
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    POINT dot;
    if (!kvPlotPointToDot(m_transform, points[i].x, points[i].y, dot)) continue;  // overflowed
    if (kept > 0 && out[kept - 1].x == dot.x && out[kept - 1].y == dot.y) continue;
    out[kept++] = dot;
  }
  return kept;
}

// Returns 1 with the device's clip box. Without a device or an answer it returns 0 and sets the
// box to the whole int range, so a caller that ignores the result skips nothing by mistake.
int CZarnPrinterProxy::clipBox(RECT& box) {
  if (m_device && m_device->GetClipBox(&box)) return 1;
  box = RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  return 0;
}

// A quick test before drawing. When the clip box is unknown it says false, so the shape is drawn
// rather than lost.
bool CZarnPrinterProxy::outsideClipBox(const POINT* points, int count) {
  RECT clip;
  if (!clipBox(clip)) return false;
  DotBox box;
  for (int i = 0; i < count; ++i) box.add(points[i]);
  return !box.empty() && box.outside(clip);
}

// ---------------------------------------------------------------- lines and polygons

void CZarnPrinterProxy::polyline(int count, const OdGePoint3d* points) {
  if (!m_device) return;
  int kept = mapPoints(count, points);
  if (kept == 0) return;
  if (kept == 1) {
    // One point draws as a dot: a second point a pen's width to the right.
    POINT* buffer = pointBuffer(2);
    // pointBuffer keeps the mapped point in entry 0 even when it has to grow, so it can be copied
    // here.
    buffer[1] = buffer[0];
    // At the right edge of the int range the dot goes to the left instead.
    const int step = std::max(0, std::min(m_currentPen.width, m_minPenWidth));
    // The comparison is made against INT_MAX - step because adding first could overflow. With a
    // pen 5 wide and a minimum of 3 the step is 3; with a hairline it is 0 and both ends share one
    // dot.
    buffer[1].x = buffer[0].x <= INT_MAX - step ? buffer[0].x + step : buffer[0].x - step;
    kept = 2;
  }
  if (outsideClipBox(m_points.data(), kept)) return;
  polylineDots(m_points.data(), kept);
}

void CZarnPrinterProxy::polygon(int count, const OdGePoint3d* points, int) {
  if (!m_device) return;
  const int kept = mapPoints(count, points);
  if (kept == 0 || outsideClipBox(m_points.data(), kept)) return;
  if (kept < 3) {
    polylineDots(m_points.data(), kept);
    return;
  }
  // A polygon whose points all lie on the line through its first two has no area.
  const POINT a = m_points[0], b = m_points[1];
  // Taken as doubles, since the difference of two int coordinates may not fit an int. The length
  // can't be zero: mapPoints has dropped neighbours on the same dot.
  const OdGeVector2d along(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
  const double length = along.length();
  bool fill = false;
  for (int i = 2; i < kept && !fill; ++i) {
    const OdGeVector2d to(static_cast<double>(m_points[i].x) - a.x, static_cast<double>(m_points[i].y) - a.y);
    // The cross product over the length of the base is the point's distance from the line. For
    // (0,0), (10,0) and (5,3) it is 30 / 10 = 3, well above the tolerance, so the polygon is
    // filled. One such point settles it and ends the loop.
    fill = std::fabs(along.crossProduct(to)) / length > OdGeContext::gTol.equalPoint();
  }
  polygonDots(m_points.data(), kept, fill);
}

// Sends dots to the device and returns whether it took them. While a path is open the points just
// join it: no pen is selected and nothing is cut here, as shell and textOut make their area cut
// before opening the path.
bool CZarnPrinterProxy::polylineDots(const POINT* points, int count) {
  if (!m_device) return false;
  // A hairline, unless the plot style gives the line its own lineweight.
  if (m_currentTraits.lineweight == 0 && count <= 2 && !m_styleWidth) setCurrentWidth(0);
  if (!m_pathOpen) selectPen();
  if (m_areaClipOn && !m_pathOpen && !onBoxDots(m_areaClip, points, count)) return polylineInArea(points, count);
  return m_device->Polyline(points, count) != 0;
}

// Sets the area that output is cut to; null switches the cutting off. The rectangle is copied, so
// the caller's need not live on.
void CZarnPrinterProxy::setAreaClip(const RECT* area) {
  m_areaClipOn = area != nullptr;
  if (area) m_areaClip = *area;
}

bool CZarnPrinterProxy::polylineInArea(const POINT* points, int count) {
  // Stays true when no part lies in the area, since having nothing to draw is no failure. In the
  // loop the device call stands before the flag, so one failed run does not hold back the rest.
  bool drawn = true;
  for (const std::vector<POINT>& run : runsOnBox(m_areaClip, points, count))
    drawn = m_device->Polyline(run.data(), static_cast<int>(run.size())) != 0 && drawn;
  return drawn;
}

// Narrows the device's clip to the plot area when a box reaches beyond it. It does not save the
// device state, so the caller must have called SaveState before and must restore it afterwards.
void CZarnPrinterProxy::cutToArea(LONG left, LONG top, LONG right, LONG bottom) {
  // Two opposite corners are enough: an upright box lies within another when both of them do. They
  // are dots of the box itself, right and bottom included.
  const POINT corners[2] = {{left, top}, {right, bottom}};
  if (!m_areaClipOn || onBoxDots(m_areaClip, corners, 2)) return;
  const RECT& a = m_areaClip;
  const POINT area[4] = {{a.left, a.top}, {a.right, a.top}, {a.right, a.bottom}, {a.left, a.bottom}};
  const POINT* polygons[1] = {area};
  const int counts[1] = {4};
  setClipPolygons(polygons, counts, 1, kClipIntersectOne);
}

// Does what cutToArea does but saves the state first, and only if a cut is needed. The result has
// to go to endAreaCut, which takes kNoAreaCut to mean that there is nothing to restore.
int CZarnPrinterProxy::beginAreaCut(LONG left, LONG top, LONG right, LONG bottom) {
  const POINT corners[2] = {{left, top}, {right, bottom}};
  if (!m_areaClipOn || onBoxDots(m_areaClip, corners, 2)) return kNoAreaCut;
  const int saved = m_device->SaveState();
  cutToArea(left, top, right, bottom);
  return saved;
}

void CZarnPrinterProxy::endAreaCut(int saved) {
  if (saved == kNoAreaCut) return;
  m_device->RestoreState(saved);
  // Restoring brings back the device state from before the cut, so the pen or brush selected in
  // between can no longer be relied on.
  invalidateSelection();
}

bool CZarnPrinterProxy::polygonDots(const POINT* points, int count, bool fill) {
  if (!m_device) return false;
  // Declared at this level because points may be redirected into it and is read until the end of
  // the function.
  std::vector<POINT> cut;
  if (m_areaClipOn && !m_pathOpen && !onBoxDots(m_areaClip, points, count)) {
    cut = polygonOnBox(m_areaClip, points, count);
    if (cut.size() < 3) return true;  // nothing of it lies in the area
    points = cut.data();
    count = static_cast<int>(cut.size());
  }
  if (fill && !m_pathOpen) {
    // The fill's outline is a hairline; the entity's width comes back after.
    const int width = m_currentPen.width;
    setCurrentWidth(0);
    selectBrush();
    // These calls go straight to the device. The proxy's own beginPath would do nothing in WINDING
    // mode without bit 2 of m_textFlags, and would otherwise set m_pathOpen.
    m_device->BeginPath();
    m_device->Polyline(points, count);
    m_device->EndPath();
    const int painted = m_device->StrokeAndFillPath();
    // Done after the path is painted; put back earlier, the outline would be stroked in the
    // entity's width and the area would grow.
    if (width != 0) setCurrentWidth(width);
    return painted != 0;
  }
  if (!m_pathOpen) selectBrush();
  // Reached without fill or inside an open path. In a path the polygon just adds its outline, and
  // the filling is left to fillPath.
  return m_device->Polygon(points, count) != 0;
}

bool CZarnPrinterProxy::polyBezierDots(const POINT* points, int count) {
  if (!m_device) return false;
  if (!m_pathOpen) selectPen();
  // Testing the control points is enough: a Bezier curve lies within the hull of its control
  // points, so if they are all on the area's dots the curve is too.
  const bool cut = m_areaClipOn && !m_pathOpen && !onBoxDots(m_areaClip, points, count);
  if (m_flattenCurves || cut) {
    // A curve that has to be cut is flattened even when the device takes curves, because the
    // cutting works on straight pieces.
    const std::vector<POINT>& flat = m_flattener.flatten(points, count);
    if (cut) return polylineInArea(flat.data(), static_cast<int>(flat.size()));
    return m_device->Polyline(flat.data(), static_cast<int>(flat.size())) != 0;
  }
  return m_device->PolyBezier(points, count) != 0;
}

// ---------------------------------------------------------------- paths

int CZarnPrinterProxy::beginPath() {
  if (!m_device) return 0;
  // In WINDING mode without bit 2 of m_textFlags no path is opened and shapes go straight to the
  // device. endPath and fillPath repeat this test, so the fill mode and the flag must stay the
  // same from beginPath to fillPath.
  if (m_fillMode == WINDING && !(m_textFlags & 2)) return 1;
  m_pathOpen = true;
  return m_device->BeginPath();
}

int CZarnPrinterProxy::endPath() {
  if (!m_device) return 0;
  if (m_fillMode == WINDING && !(m_textFlags & 2)) return 1;
  m_pathOpen = false;
  return m_device->EndPath();
}

int CZarnPrinterProxy::fillPath() {
  if (!m_device) return 1;
  if (m_fillMode == WINDING && !(m_textFlags & 2)) return 1;
  // Sent here because shell changes just the member m_fillMode and leaves the device to this call.
  m_device->SetFillMode(m_fillMode);
  const int width = m_currentPen.width;
  // The fill is made with a width of 0, and the entity's width is set again once the path is
  // filled.
  if (width != 0) setCurrentWidth(0);
  selectBrush();
  const int filled = m_device->FillPath();
  if (width != 0) setCurrentWidth(width);
  return filled;
}

// ---------------------------------------------------------------- shells

int CZarnPrinterProxy::shell(int vertexCount, const OdGePoint3d* vertices, int faceListSize, const int* faceList,
                             const void*, const void*) {
  if (!m_device || !vertices) return 0;
  RECT clip;
  // The result can be ignored: if the box is unknown it spans the whole int range and no face
  // falls outside it.
  clipBox(clip);
  std::vector<std::vector<POINT>> faces;
  forEachFace(vertexCount, faceListSize, faceList, [&](const int* indices, int count) {
    std::vector<POINT> face;
    for (int i = 0; i < count; ++i) {
      POINT dot;
      const OdGePoint3d& p = vertices[indices[i]];
      // A vertex outside the int range is left out and the face goes on with the others; a face
      // that loses all of them is not kept.
      if (!kvPlotPointToDot(m_transform, p.x, p.y, dot)) continue;
      if (!face.empty() && face.back().x == dot.x && face.back().y == dot.y) continue;
      face.push_back(dot);
    }
    if (!face.empty()) faces.push_back(std::move(face));
  });
  if (faces.empty()) return 0;

  // With this bit set all faces go into one path that is filled in one go; otherwise each face is
  // drawn as an outline of its own.
  if (m_textFlags & 2) {
    DotBox box;
    for (const auto& face : faces)
      for (const POINT& p : face) box.add(p);
    if (box.outside(clip)) return 0;
    const int cut = beginAreaCut(box.left, box.top, box.right, box.bottom);
    const int savedMode = m_fillMode;
    // Set before beginPath so that all three path calls see the same mode. The old mode comes back
    // through sendFillMode once the path is filled.
    m_fillMode = WINDING;
    beginPath();
    // The path is open, so each face is added uncut and the fill argument has no effect; the cut
    // begun above covers all of them.
    for (const auto& face : faces) polygonDots(face.data(), static_cast<int>(face.size()), true);
    endPath();
    fillPath();
    sendFillMode(savedMode);
    endAreaCut(cut);
    return 0;
  }
  for (auto& face : faces) {
    DotBox box;
    for (const POINT& p : face) box.add(p);
    if (box.outside(clip)) continue;
    // The face list doesn't repeat the first vertex, so the outline needs it added to close.
    face.push_back(face.front());
    polylineDots(face.data(), static_cast<int>(face.size()));
  }
  return 0;
}

// Keeps the faces of a shell with true colours, in dots, for gouraudTriangles to clip by when the
// device has no mask support. Without such colours the earlier outline stays as it is.
int CZarnPrinterProxy::recordShellOutline(int vertexCount, const OdGePoint3d* vertices, int faceListSize,
                                          const int* faceList, const void*, const void*, const void* vertexData) {
  const auto* data = static_cast<const KvPlotVertexData*>(vertexData);
  if (!data || !data->trueColors || !vertices) return 1;
  std::vector<std::vector<POINT>> outline;
  forEachFace(vertexCount, faceListSize, faceList, [&](const int* indices, int count) {
    std::vector<POINT> polygon;
    for (int i = 0; i < count; ++i) {
      POINT dot;
      const OdGePoint3d& p = vertices[indices[i]];
      if (kvPlotPointToDot(m_transform, p.x, p.y, dot)) polygon.push_back(dot);
    }
    if (!polygon.empty()) outline.push_back(std::move(polygon));
  });
  // The old outline is dropped once the new one is complete, even if the new one came out empty,
  // so faces of two shells never mix.
  freeShellOutline();
  m_shellOutline = std::move(outline);
  return 1;
}

void CZarnPrinterProxy::freeShellOutline() { m_shellOutline.clear(); }

// ---------------------------------------------------------------- text

int CZarnPrinterProxy::text(const double* position, const OdGeVector3d* direction, const OdGeVector3d* up,
                            OdInt32, OdInt32, double height, const LOGFONTW* font, const wchar_t* string,
                            int length, const double* advances) {
  // Returns 1 for text that it leaves undrawn, and 0 once the text has been passed to textOut.
  if (!m_device || !position || !direction || !up || !font || !string || length < 0) return 1;
  if (!advances || !(m_textFlags & 2)) return 1;
  // Only text whose plane faces straight up the z axis goes on; tilted or mirrored text has
  // another normal.
  const OdGeVector3d normal = direction->crossProduct(*up).normal();
  if (!normal.isEqualTo(OdGeVector3d::kZAxis)) return 1;

  POINT at;
  if (!kvPlotPointToDot(m_transform, position[0], position[1], at)) return 1;
  const OdGeVector2d mapped = linearPart(m_transform, direction->x, direction->y);
  const double angle = mapped.angle();
  const double given = std::hypot(direction->x, direction->y);
  if (given == 0) return 1;
  // How much the transform stretches lengths along the text line. A direction (1, 0) under a scale
  // of 10 gives h = 10, so a height of 2.5 becomes 25 dots and each advance grows tenfold.
  const double h = mapped.length() / given;
  const double size = std::fabs(h * height);
  if (!(size < static_cast<double>(INT_MAX))) return 1;  // also not a number
  LOGFONTW scaled = *font;
  // A negative lfHeight asks GDI for the character height instead of the cell height. The fraction
  // is cut off, so text less than one dot high ends at the next test.
  scaled.lfHeight = -static_cast<LONG>(size);
  if (scaled.lfHeight == 0) return 1;
  // Stretched glyphs keep their width against the height at the new size.
  scaled.lfWidth = 0;
  if (font->lfWidth > 0 && font->lfHeight != 0) {
    // A font 8 wide and 20 high, drawn at a size of 50, gets a width of 20. The lower bound of 1
    // below matters because a width of 0 would make GDI choose its own.
    const double wide = size * font->lfWidth / std::fabs(static_cast<double>(font->lfHeight));
    if (!(wide < static_cast<double>(INT_MAX))) return 1;
    scaled.lfWidth = std::max<LONG>(1, static_cast<LONG>(std::lround(wide)));
  }
  scaled.lfEscapement = scaled.lfOrientation = static_cast<LONG>(0.5 - angle * 1800.0 / kOutputPi);
  // Kept as reals: a device that lays text out places each glyph exactly,
  // and outlines round the places, not each advance, to whole dots.
  std::vector<double>& steps = m_steps;
  // The vector is a member, so its memory is used again from one text to the next.
  steps.resize(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) steps[i] = advances[i] * h;
  textOut(&scaled, at.x, at.y, string, length, steps.data());
  return 0;
}

int CZarnPrinterProxy::textOut(const LOGFONTW* font, int x, int y, const wchar_t* string, int length,
                               const double* advances) {
  if (!m_device || !font || !string || length < 0) return 0;
  void* answer = nullptr;
  // A returned interface carries a reference, so both ways from here on release it.
  m_device->QueryInterface(GUID_OF_ZarnDCText, &answer);
  auto* textInterface = static_cast<ZarnDCText_Interface*>(answer);
  const int takes = m_device->GetDeviceCaps(kZarnCapsTextInterface);
  // At a capability of 2 the device gets the text too, except in fonts whose face name starts with
  // '@', the Windows mark for vertical faces. Those are traced as outlines below.
  if (textInterface && (takes == 1 || (takes == 2 && font->lfFaceName[0] != L'@'))) {
    // The device lays the text out: its glyphs lie within a height or two
    // of the run its advances make (without advances: anywhere).
    DotBox box;
    // Without a usable box the cut is asked for the whole int range, which lies beyond the area
    // whatever its size, so the clip is set whenever area cutting is on.
    if (advances && !aroundRun(*font, x, y, length, advances, box)) box = DotBox{};
    const int cut = advances && !box.empty() ? beginAreaCut(box.left, box.top, box.right, box.bottom)
                                             : beginAreaCut(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    selectBrush();
    textInterface->OutputText(font, x, y, string, length, advances);
    textInterface->Release();
    endAreaCut(cut);
    return 1;
  }
  if (textInterface) textInterface->Release();

  // Glyph outlines, traced on a memory context compatible with the screen.
  MemoryDC memory;
  if (!memory.dc) return 1;
  const std::vector<int> steps =
      advances ? zplot::wholeDotSteps(advances, static_cast<size_t>(length)) : std::vector<int>();
  BeginPath(memory.dc);
  // In opaque mode GDI would put the character cells' background into the path as well; the glyph
  // outlines alone are wanted.
  const int oldMode = SetBkMode(memory.dc, TRANSPARENT);
  // Makes y the baseline of the text instead of the top of its cell.
  const UINT oldAlign = SetTextAlign(memory.dc, TA_BASELINE);
  HFONT made = CreateFontIndirectW(font);
  HGDIOBJ oldFont = SelectObject(memory.dc, made);
  ExtTextOutW(memory.dc, x, y, 0, nullptr, string, static_cast<UINT>(length), advances ? steps.data() : nullptr);
  // The font must be out of the context before DeleteObject, which can't delete a selected font.
  SelectObject(memory.dc, oldFont);
  SetTextAlign(memory.dc, oldAlign);
  SetBkMode(memory.dc, oldMode);
  DeleteObject(made);
  EndPath(memory.dc);
  // With a size of 0 GetPath returns the number of points, or -1 on failure. The maximum below
  // turns that into an empty list, and the rest runs without drawing.
  const int pointCount = GetPath(memory.dc, nullptr, nullptr, 0);
  std::vector<POINT> points(static_cast<size_t>(std::max(pointCount, 0)));
  std::vector<BYTE> types(points.size());
  if (pointCount > 0) GetPath(memory.dc, points.data(), types.data(), pointCount);

  DotBox box;
  // Control points are included, so the box can be larger than the glyphs but not smaller.
  for (const POINT& p : points) box.add(p);
  const int cut = box.empty() ? kNoAreaCut : beginAreaCut(box.left, box.top, box.right, box.bottom);
  const int savedMode = m_fillMode;
  // Must come before beginPath, which looks at the mode. Without bit 2 of m_textFlags no path
  // opens and each run below is drawn on its own.
  sendFillMode(WINDING);
  selectBrush();
  beginPath();
  std::vector<POINT> run;
  POINT figureStart{};
  // Adds a straight line as a Bezier piece with control points at one and two thirds, so lines and
  // curves of a figure fit in one PolyBezier call. From (0,0) to (30,60) it adds (10,20), (20,40)
  // and (30,60).
  auto appendLine = [&run](const POINT& q) {
    const POINT p = run.back();
    run.push_back(POINT{static_cast<LONG>(2.0 * p.x / 3 + q.x / 3.0), static_cast<LONG>(2.0 * p.y / 3 + q.y / 3.0)});
    run.push_back(POINT{static_cast<LONG>(p.x / 3.0 + 2.0 * q.x / 3), static_cast<LONG>(p.y / 3.0 + 2.0 * q.y / 3)});
    run.push_back(q);
  };
  for (size_t i = 0; i < points.size(); ++i) {
    // The close flag is combined with the point's kind and has to be masked off before comparing.
    const BYTE kind = types[i] & static_cast<BYTE>(~PT_CLOSEFIGURE);
    const POINT& p = points[i];
    if (kind == PT_MOVETO || run.empty()) {
      drawOutlineRun(run);
      run.assign(1, p);
      figureStart = p;
    } else if (kind == PT_LINETO) {
      appendLine(p);
    } else {
      // Curve points come from GDI in threes, two controls and an end, so the run keeps the 1 + 3n
      // points that PolyBezier needs.
      run.push_back(p);
    }
    if (types[i] & PT_CLOSEFIGURE) {
      // GDI marks a closed figure without repeating its start, so the last side is added unless
      // the figure already ended there.
      if (run.back().x != figureStart.x || run.back().y != figureStart.y) appendLine(figureStart);
      const POINT last = run.back();
      drawOutlineRun(run);
      // The next run begins where the figure closed. A move that follows throws this single point
      // away, as drawOutlineRun skips runs of fewer than two.
      run.assign(1, last);
    }
  }
  drawOutlineRun(run);
  endPath();
  fillPath();
  sendFillMode(savedMode);
  endAreaCut(cut);
  return 1;
}

void CZarnPrinterProxy::drawOutlineRun(std::vector<POINT>& run) {
  if (run.size() >= 2) polyBezierDots(run.data(), static_cast<int>(run.size()));
}

// ---------------------------------------------------------------- images

int CZarnPrinterProxy::rasterImage(const double* origin, const double* u, const double* v, OdGiRasterImage* image,
                                   const OdGePoint2d* boundary, int boundaryCount, bool transparency,
                                   double brightness, double contrast, double fade) {
  if (!m_device || !image || !origin || !u || !v || !image->imageHolder()) return 0;
  // Held by reference and given up with release(), so each return from here on has to call it.
  auto* raster = new CKvPlRaster(image);
  const OdGeMatrix2d& m = m_transform;
  // The placement stays in reals; rounding it to dots here would shift the picture against its
  // outline.
  const HT_Point2d placed{m(0, 0) * origin[0] + m(0, 1) * origin[1] + m(0, 2),
                          m(1, 0) * origin[0] + m(1, 1) * origin[1] + m(1, 2)};
  const OdGeVector2d mu = linearPart(m, u[0], u[1]);
  const OdGeVector2d mv = linearPart(m, v[0], v[1]);
  raster->setPlacement(placed, HT_Point2d{mu.x, mu.y}, HT_Point2d{mv.x, mv.y});
  raster->setDisplay(transparency, brightness, contrast, fade);
  const bool clipped = boundary && boundaryCount > 0;
  if (clipped) {
    // The device measures a boundary from the placement's corner along u
    // and v, a pixel's edges at whole numbers; the entity's points count
    // from the top left pixel's centre, rows down.
    const double rows = static_cast<double>(std::labs(raster->height()));
    // In an image of 100 rows the top left pixel's centre (0, 0) becomes (0.5, 99.5), and its
    // outer corner (-0.5, -0.5) becomes (0, 100).
    auto corner = [rows](double x, double y) { return HT_Point2d{x + 0.5, rows - y - 0.5}; };
    // Two points are the opposite corners of a rectangle.
    std::vector<HT_Point2d> corners;
    if (boundaryCount == 2) {
      const OdGePoint2d& a = boundary[0];
      const OdGePoint2d& b = boundary[1];
      corners = {corner(a.x, a.y), corner(b.x, a.y), corner(b.x, b.y), corner(a.x, b.y)};
    } else {
      for (int i = 0; i < boundaryCount; ++i) corners.push_back(corner(boundary[i].x, boundary[i].y));
    }
    raster->setClipBoundary(corners.data(), static_cast<int>(corners.size()));
  }

  // The image's outline on the device.
  const double w = raster->width();
  const double h = std::labs(raster->height());
  std::vector<OdGePoint2d> pixels;
  // The same conversion as corner, carried on through the placement to device dots. The raster
  // wants its boundary in pixels, while the device's clip polygon and the box tests want dots.
  auto onDevice = [&](double bx, double by) {
    return OdGePoint2d(placed.x + (bx + 0.5) * mu.x + (h - by - 0.5) * mv.x,
                       placed.y + (bx + 0.5) * mu.y + (h - by - 0.5) * mv.y);
  };
  if (!clipped) {
    pixels = {OdGePoint2d(placed.x, placed.y), OdGePoint2d(placed.x + w * mu.x, placed.y + w * mu.y),
              OdGePoint2d(placed.x + w * mu.x + h * mv.x, placed.y + w * mu.y + h * mv.y),
              OdGePoint2d(placed.x + h * mv.x, placed.y + h * mv.y)};
  } else if (boundaryCount == 2) {
    const OdGePoint2d& a = boundary[0];
    const OdGePoint2d& b = boundary[1];
    pixels = {onDevice(a.x, a.y), onDevice(b.x, a.y), onDevice(b.x, b.y), onDevice(a.x, b.y)};
  } else {
    for (int i = 0; i < boundaryCount; ++i) pixels.push_back(onDevice(boundary[i].x, boundary[i].y));
  }
  std::vector<POINT> outline;
  DotBox box;
  for (const OdGePoint2d& p : pixels) {
    POINT dot;
    if (!roundDot(p.x, p.y, dot)) continue;
    outline.push_back(dot);
    box.add(dot);
  }
  RECT clip;
  // This test comes before SaveState, so the early return has just the raster to release and no
  // device state to restore.
  if (box.empty() || (clipBox(clip) && box.outside(clip))) {
    raster->release();
    return 0;
  }

  const int saved = m_device->SaveState();
  cutToArea(box.left, box.top, box.right, box.bottom);
  if (clipped) {
    const POINT* polygons[1] = {outline.data()};
    const int counts[1] = {static_cast<int>(outline.size())};
    // This clip is added to the one from cutToArea, so the picture shows where the boundary and
    // the plot area overlap.
    setClipPolygons(polygons, counts, 1, kClipIntersectOne);
  }
  const int penColour = m_currentPen.color;
  HT_RasterImage* deviceImage =
      raster->deviceAligned(brightness, contrast, fade, kWhiteColour, static_cast<DWORD>(penColour));
  if (deviceImage == raster) {
    // Here deviceImage and raster are one object, and both release calls below fall on it, so it
    // is told beforehand. An image made anew has its own release.
    raster->setReleaseImage(false);
    if (raster->bitsPerPixel() == 1) {
      // A two-colour image draws its darker colour in the plot colour and
      // leaves the lighter one out.
      const RGBQUAD first = raster->paletteEntry(0), second = raster->paletteEntry(1);
      // Compared by the sum of the three channels, from 0 for black to 765 for white. If both are
      // equal, entry 0 counts as the dark one.
      const int dark = rgbSum(second) < rgbSum(first) ? 1 : 0;
      RGBQUAD none;
      none.rgbRed = none.rgbGreen = none.rgbBlue = none.rgbReserved = 0xFF;
      raster->setPaletteEntry(dark, quadOf(penColour));
      raster->setPaletteEntry(1 - dark, none);
    }
  }
  if (deviceImage) {
    m_device->DrawImage(deviceImage);
    deviceImage->release();
  }
  // Takes away both clips set since SaveState, so the next entity isn't cut by this image's
  // boundary.
  m_device->RestoreState(saved);
  invalidateSelection();
  raster->release();
  return 0;
}

int CZarnPrinterProxy::ownerDraw(void* drawContext, const double* origin, const OdGeVector3d* u,
                                 const OdGeVector3d* v, OdRxObject* object, OdInt32, OdInt32) {
  if (!m_device || !origin || !u || !v || !object) return 0;
  OdGeVector3d along = *u, up = *v;
  // Swaps axes that are given the other way round, so that along runs in x and up in y before they
  // are mapped.
  if (along.isParallelTo(OdGeVector3d::kYAxis) && up.isParallelTo(OdGeVector3d::kXAxis)) std::swap(along, up);
  const OdGeVector2d mu = linearPart(m_transform, along.x, along.y);
  const OdGeVector2d mv = linearPart(m_transform, up.x, up.y);
  POINT corner;
  if (!kvPlotPointToDot(m_transform, origin[0], origin[1], corner)) return 0;
  // The picture is placed at the far end of v and its v axis is negated below, so its rows run
  // back towards the origin. The fraction of v is dropped to stay on whole dots.
  const double cornerX = static_cast<double>(corner.x) + std::trunc(mv.x);
  const double cornerY = static_cast<double>(corner.y) + std::trunc(mv.y);
  double width = std::trunc(mu.length()), height = std::trunc(mv.length());
  // Written as a negated test so that lengths that are not numbers fail as well, along with boxes
  // less than one dot wide or high.
  if (!(width >= 1 && height >= 1 && width < INT_MAX && height < INT_MAX)) return 0;
  double f = 1.0;
  if (width * height > kMostOwnerDrawPixels) {
    // One factor for both sides keeps the proportions; it returns in the placement below, where a
    // bitmap pixel covers f dots.
    f = std::sqrt(mu.length() * mv.length()) / kOwnerDrawSide;
    width = std::trunc(width / f);
    height = std::trunc(height / f);
  }
  const int w = static_cast<int>(width), h = static_cast<int>(height);

  MemoryDC memory;
  if (!memory.dc) return 0;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  // A negative height makes a bitmap whose first row is the top one, a positive height one that
  // starts at the bottom.
  info.bmiHeader.biHeight = up.y > 0 ? -h : h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return 0;
  HGDIOBJ oldBitmap = SelectObject(memory.dc, bitmap);
  // Window and viewport extents are equal, so one logical unit is one pixel of the bitmap.
  SetMapMode(memory.dc, MM_ANISOTROPIC);
  SetWindowExtEx(memory.dc, w, h, nullptr);
  SetViewportExtEx(memory.dc, w, h, nullptr);
  SetWindowOrgEx(memory.dc, 0, 0, nullptr);
  SetViewportOrgEx(memory.dc, 0, 0, nullptr);
  // The object must be a KvPlotSelfDrawing, as the cast doesn't test it. Its rectangle has the top
  // at h and the bottom at 0.
  static_cast<KvPlotSelfDrawing*>(object)->drawSelf(drawContext, memory.dc, RECT{0, h, w, 0});
  // The bitmap has to leave the context before it can be deleted below; the context itself goes
  // with its holder.
  SelectObject(memory.dc, oldBitmap);

  auto* raster = new CKvPlRaster(&info, bitmap, false);
  DeleteObject(bitmap);
  const OdGeVector2d unitU = mu.normal(), unitV = mv.normal();
  // (+ 0.0 keeps a zero component from turning into -0.)
  raster->setPlacement(HT_Point2d{cornerX, cornerY}, HT_Point2d{f * unitU.x + 0.0, f * unitU.y + 0.0},
                       HT_Point2d{-f * unitV.x + 0.0, -f * unitV.y + 0.0});
  HT_RasterImage* deviceImage =
      raster->deviceAligned(50, 50, 0, kWhiteColour, static_cast<DWORD>(m_currentPen.color));
  if (deviceImage == raster) raster->setReleaseImage(false);
  if (deviceImage) {
    // Its picture may be turned: cut to the plot area whatever it covers.
    const int cut = beginAreaCut(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    m_device->DrawImage(deviceImage);
    endAreaCut(cut);
    deviceImage->release();
  }
  invalidateSelection();
  raster->release();
  return 0;
}

int CZarnPrinterProxy::gouraudTriangles(int vertexCount, const OdGePoint3d* vertices, const OdUInt32* vertexColors,
                                        int triangleCount, const int* triangles) {
  if (!m_device || !vertices || !vertexColors || !triangles || vertexCount < 3 || triangleCount < 1) return 0;
  std::vector<POINT> dots(static_cast<size_t>(vertexCount));
  DotBox box;
  for (int i = 0; i < vertexCount; ++i) {
    // A vertex off the int range leaves the triangles without a place.
    if (!kvPlotPointToDot(m_transform, vertices[i].x, vertices[i].y, dots[i])) return 0;
    box.add(dots[i]);
  }
  RECT clip;
  if (clipBox(clip) && box.outside(clip)) return 0;

  // Stays true when the system variable can't be read.
  bool maskSupport = true;
  resbuf value{};
  if (kvedGetVar(L"PltMaskBltSupport", &value) == RTNORM) maskSupport = value.resval.rint != 0;

  // Subtracted as doubles, since a box across most of the int range would overflow an int.
  double width = static_cast<double>(box.right) - box.left;
  double height = static_cast<double>(box.bottom) - box.top;
  double f = 1.0;
  if (width * height > kMostGradientPixels) {
    // A box of 2000 x 2000 dots gives f = 2 and a bitmap of 1000 x 1000.
    f = std::sqrt(width * height) / kGradientSide;
    width = std::trunc(width / f);
    height = std::trunc(height / f);
  }
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  if (w < 1 || h < 1) return 0;

  MemoryDC memory;
  if (!memory.dc) return 0;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  // Negative for rows from the top down, which matches dots whose y grows downwards.
  info.bmiHeader.biHeight = -h;
  info.bmiHeader.biPlanes = 1;
  // With mask support the bitmap gets a fourth byte per pixel; without it the clip to the shell's
  // outline below takes over.
  info.bmiHeader.biBitCount = maskSupport ? 32 : 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return 0;
  HGDIOBJ oldBitmap = SelectObject(memory.dc, bitmap);
  SetMapMode(memory.dc, MM_ANISOTROPIC);
  SetWindowExtEx(memory.dc, w, h, nullptr);
  SetViewportExtEx(memory.dc, w, h, nullptr);

  std::vector<TRIVERTEX> corners(static_cast<size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    const OdUInt32 colour = vertexColors[i];
    // Moves the box's corner to 0 and scales down by f: with left = 100 and f = 2, a dot at 2100
    // lands at 1000.
    corners[i].x = static_cast<LONG>((dots[i].x - box.left) / f);
    corners[i].y = static_cast<LONG>((dots[i].y - box.top) / f);
    // The colour has blue in its lowest byte, the reverse of quadOf. TRIVERTEX channels have 16
    // bits, so each byte goes into the upper half: 0xFF8000 gives Red 0xFF00, Green 0x8000 and
    // Blue 0.
    corners[i].Blue = static_cast<COLOR16>((colour & 0xFF) << 8);
    corners[i].Green = static_cast<COLOR16>(((colour >> 8) & 0xFF) << 8);
    corners[i].Red = static_cast<COLOR16>(((colour >> 16) & 0xFF) << 8);
    corners[i].Alpha = 0xFF00;
  }
  std::vector<GRADIENT_TRIANGLE> mesh;
  for (int t = 0; t < triangleCount; ++t) {
    // Three indices for each triangle, one after the other, so the list must hold 3 *
    // triangleCount entries. A triangle with a bad index is skipped and the others still draw.
    const int* index = triangles + 3 * t;
    if (index[0] < 0 || index[1] < 0 || index[2] < 0 || index[0] >= vertexCount || index[1] >= vertexCount ||
        index[2] >= vertexCount)
      continue;
    const POINT &a = dots[index[0]], &b = dots[index[1]], &c = dots[index[2]];
    // Half the cross product of two sides, in doubles against overflow: (0,0), (10,0), (5,5) gives
    // 25. On whole dots areas come in steps of a half, so the tiny limit below drops just the
    // triangles without area.
    const double area = std::fabs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                                  (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y)) / 2;
    if (area < 1e-15) continue;
    mesh.push_back(GRADIENT_TRIANGLE{static_cast<ULONG>(index[0]), static_cast<ULONG>(index[1]),
                                     static_cast<ULONG>(index[2])});
  }
  const bool filled = !mesh.empty() && GradientFill(memory.dc, corners.data(), static_cast<ULONG>(corners.size()),
                                                    mesh.data(), static_cast<ULONG>(mesh.size()),
                                                    GRADIENT_FILL_TRIANGLE);
  // Selected out before the failure test, because both ways from here delete the bitmap.
  SelectObject(memory.dc, oldBitmap);
  if (!filled) {
    DeleteObject(bitmap);
    return 0;
  }
  auto* raster = new CKvPlRaster(&info, bitmap, maskSupport);
  DeleteObject(bitmap);
  // Placed at the box's top left corner with both axes f long, which undoes the down-scaling.
  raster->setPlacement(HT_Point2d{static_cast<double>(box.left), static_cast<double>(box.top)}, HT_Point2d{f, 0},
                       HT_Point2d{0, f});
  const int saved = m_device->SaveState();
  cutToArea(box.left, box.top, box.right, box.bottom);
  // Without a mask the whole rectangle of the bitmap would be painted, including what the
  // triangles leave free, so the recorded faces serve as the clip.
  if (!maskSupport && !m_shellOutline.empty()) {
    // These pointers lead into m_shellOutline, which must not change until setClipPolygons has
    // returned.
    std::vector<const POINT*> polygons;
    std::vector<int> counts;
    for (const auto& polygon : m_shellOutline) {
      polygons.push_back(polygon.data());
      counts.push_back(static_cast<int>(polygon.size()));
    }
    setClipPolygons(polygons.data(), counts.data(), static_cast<int>(polygons.size()), kClipIntersectOne);
  }
  m_device->DrawImage(raster);
  m_device->RestoreState(saved);
  invalidateSelection();
  raster->release();
  return 0;
}
