#include "HpglOutput.h"

#include "HpglJob.h"

#include <plotbay/Numbers.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace penline {
namespace {

using drivers::HpglJobState;
using drivers::stateOf;

const char kPageStart[] = "\033%0BBP5,1;IN;SC;PU;RO0;IP;SP1";
const char kPageEnd[] = ";PUSP0PG;";

int beginPage(HT_Job** reference) {
  HT_Job* job = reference ? *reference : nullptr;
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  if (!job->started) return 1;
  if (!drivers::writeOut(*state, kPageStart)) return 0;
  drivers::resetPens(*state);
  state->pageOpen = true;
  return 1;
}

// A page ends once; its end closes the output.
int endPage(HT_Job** reference, int) {
  HT_Job* job = reference ? *reference : nullptr;
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  if (!job->started || !state->pageOpen) return 1;
  state->pageOpen = false;
  const bool written = drivers::writeOut(*state, kPageEnd);
  const bool closed = state->writerOpen && state->writer->close();
  state->writerOpen = false;
  return written && closed ? 1 : 0;
}

int endDocument(HT_Job* job) { return endPage(&drivers::driverOf(job)->jobReference(), 0); }

int selectPenEntry(HT_Job** reference, int, const POINT*) {
  HT_Job* job = reference ? *reference : nullptr;
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  std::string text;
  drivers::selectPen(job, *state, text, true);
  return drivers::writeOut(*state, text) ? 1 : 0;
}

enum class Figure { Polyline, Polygon, Piece };

std::string plotterPoint(const HpglJobState& state, const POINT& p) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%ld,%ld", TruncateToLong(p.x * 1016.0 / state.dpi),
                TruncateToLong((state.pageHeight - p.y) * 1016.0 / state.dpi));
  return buffer;
}

// Pen, then "PU;PA" to the first point and "PDPA" through the others.
bool drawFigure(HT_Job* job, HpglJobState& state, const POINT* points, int count, Figure figure) {
  if (count < 1) return true;
  std::string text;
  drivers::selectPen(job, state, text, true);
  text += "PU;PA" + plotterPoint(state, points[0]) + ";PDPA";
  std::vector<POINT> rest;
  if (figure == Figure::Polygon) {
    rest.assign(points + 1, points + count);
    rest.push_back(points[0]);
  } else if (figure == Figure::Polyline && state.pathOpen) {
    rest.assign(points + 1, points + count);
  } else {
    rest.assign(points, points + count);
  }
  if (rest.empty()) {
    text.erase(text.size() - 2);  // a lone point: the pen put down there
    text += ";";
  } else {
    for (const POINT& p : rest) text += plotterPoint(state, p) + ",";
    text.back() = ';';
  }
  if (state.pathOpen) state.pathFirst = false;
  return drivers::writeOut(state, text);
}

bool inside(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool samePoints(const HT_LinePiece& piece, const std::vector<POINT>& points) {
  if (static_cast<size_t>(piece.count) != points.size()) return false;
  for (size_t i = 0; i < points.size(); ++i)
    if (piece.points[i].x != points[i].x || piece.points[i].y != points[i].y) return false;
  return true;
}

int figureEntry(HT_Job* job, const POINT* points, int count, Figure figure) {
  HpglJobState* state = stateOf(job);
  if (!state || !points || count < 1) return state ? 1 : 0;
  if (state->pathOpen) state->pathFigures.emplace_back(points, points + count);
  RECT bounds;
  HT_GetPointsRect(points, count, &bounds);
  // The bounding box stands for the clip only when the clip is a rectangle.
  if (state->clipBoundsValid && state->clipIsRectangle && inside(state->clipBounds, bounds))
    return drawFigure(job, *state, points, count, figure) ? 1 : 0;
  // A polygon's outline is cut closed, and its pieces stay open: closing a
  // piece would draw a chord the drawing does not have.
  std::vector<POINT> outline(points, points + count);
  if (figure == Figure::Polygon) outline.push_back(points[0]);
  HT_PointerArray pieces;
  HT_ClipLine(state->clipRegion, outline.data(), static_cast<int>(outline.size()), &pieces);
  if (pieces.GetCount() == 1 && samePoints(*static_cast<const HT_LinePiece*>(pieces.GetData(0)), outline))
    return drawFigure(job, *state, points, count, figure) ? 1 : 0;  // nothing was cut
  for (int i = 0; i < pieces.GetCount(); ++i) {
    const auto* piece = static_cast<const HT_LinePiece*>(pieces.GetData(i));
    if (!drawFigure(job, *state, piece->points, piece->count, figure == Figure::Polygon ? Figure::Piece : figure))
      return 0;
  }
  return 1;
}

int polyline(HT_Job* job, const POINT* points, int count) { return figureEntry(job, points, count, Figure::Polyline); }
int polygon(HT_Job* job, const POINT* points, int count) { return figureEntry(job, points, count, Figure::Polygon); }

int beginPath(HT_Job* job) {
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  state->pathOpen = state->pathFirst = true;
  state->pathFigures.clear();
  return 1;
}

int endPath(HT_Job* job) {
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  state->pathOpen = state->pathFirst = false;
  return 1;
}

// A figure cut to the clip's bounding rectangle (Sutherland-Hodgman), one
// edge of the rectangle after the other: a fill stays inside the window
// its outline was cut to.
std::vector<POINT> clippedToBounds(const std::vector<POINT>& figure, const RECT& bounds) {
  struct Edge {
    int axis;       // 0: x, 1: y
    LONG limit;
    bool keepAbove;
  };
  const Edge edges[4] = {{0, bounds.left, true}, {0, bounds.right, false}, {1, bounds.top, true},
                         {1, bounds.bottom, false}};
  std::vector<POINT> points = figure;
  for (const Edge& edge : edges) {
    if (points.empty()) break;
    // In doubles: a figure may span the whole range of a LONG, whose differences do not fit one.
    const auto along = [&](const POINT& p) { return static_cast<double>(edge.axis == 0 ? p.x : p.y); };
    const auto inside = [&](const POINT& p) { return edge.keepAbove ? along(p) >= edge.limit : along(p) <= edge.limit; };
    std::vector<POINT> kept;
    for (size_t i = 0; i < points.size(); ++i) {
      const POINT& from = points[i];
      const POINT& to = points[(i + 1) % points.size()];
      if (inside(from)) kept.push_back(from);
      if (inside(from) == inside(to)) continue;
      // Where the side crosses the edge.
      const double t = (edge.limit - along(from)) / (along(to) - along(from));
      POINT crossing;
      if (edge.axis == 0) {
        crossing.x = edge.limit;
        crossing.y = static_cast<LONG>(std::llround(from.y + t * (static_cast<double>(to.y) - from.y)));
      } else {
        crossing.y = edge.limit;
        crossing.x = static_cast<LONG>(std::llround(from.x + t * (static_cast<double>(to.x) - from.x)));
      }
      kept.push_back(crossing);
    }
    points.swap(kept);
  }
  return points;
}

// What of a figure lies inside the clip: cut to the window when the clip
// is a rectangle, else to the region's shape, so that a fill never spills
// past a shaped window nor shows through an empty one.
std::vector<std::vector<POINT>> visibleParts(const HpglJobState& state, const std::vector<POINT>& figure) {
  if (state.clipIsRectangle) {
    // Before the host sets a window the clip is the page the document started with.
    RECT bounds = state.clipBounds;
    if (state.clipBoundsValid || HT_GetRgnMinRect(state.clipRegion, &bounds)) return {clippedToBounds(figure, bounds)};
    return {figure};
  }
  CZarnRgn shape, window, visible;
  shape.CreatePolygonRgn(figure.data(), static_cast<int>(figure.size()), ALTERNATE);
  drivers::regionOfPolygons(window, drivers::polygonsOf(state.clipRegion));
  visible.CombineRgn(shape, window, RGN_AND);
  return drivers::polygonsOf(visible.GetClipRgnRef());
}

// A path's fill: its figures of three points or more, each closed and cut
// to the clip, in polygons of their own where they lie apart (fillGroups),
// each filled with the current pen by the path's fill rule. Its outline
// was drawn as its figures came.
int fillPathFigures(HT_Job* job) {
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  std::vector<std::vector<POINT>> figures;
  for (const std::vector<POINT>& figure : state->pathFigures)
    if (figure.size() >= 3)
      for (std::vector<POINT>& part : visibleParts(*state, figure))
        if (part.size() >= 3) figures.push_back(std::move(part));
  state->pathFigures.clear();
  if (figures.empty()) return 1;
  const bool winding = state->fillMode == WINDING;
  std::string text;
  drivers::selectPen(job, *state, text, true);
  for (const std::vector<size_t>& group : drivers::fillGroups(figures, winding)) {
    bool first = true;
    for (size_t index : group) {
      const std::vector<POINT>& figure = figures[index];
      text += (first ? "PU;PA" + plotterPoint(*state, figure[0]) + ";PM0;"
                     : "PM1;PU;PA" + plotterPoint(*state, figure[0]) + ";");
      first = false;
      text += "PDPA";
      for (size_t i = 1; i < figure.size(); ++i) text += plotterPoint(*state, figure[i]) + ",";
      text += plotterPoint(*state, figure[0]) + ";";
    }
    text += winding ? "PM2;FP1;PU;" : "PM2;FP;PU;";
  }
  return drivers::writeOut(*state, text) ? 1 : 0;
}

int setFillMode(HT_Job* job, int mode) {
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  const int previous = state->fillMode;
  state->fillMode = mode;
  return previous;
}

int setPen(HT_Job* job, const HT_PenDescription* pen) {
  if (!job || !pen) return 0;
  drivers::setPenAttributes(job, pen);
  drivers::DrawingAttributes& attributes = drivers::driverOf(job)->attributes();
  attributes.red = static_cast<BYTE>(pen->colour & 0xFF);
  attributes.green = static_cast<BYTE>((pen->colour >> 8) & 0xFF);
  attributes.blue = static_cast<BYTE>((pen->colour >> 16) & 0xFF);
  return 1;
}

int setBrush(HT_Job* job, const HT_BrushRecord* brush) {
  if (!job || !brush) return 0;
  drivers::driverOf(job)->attributes().brush = *brush;
  return 1;
}

int setClip(HT_Job* job, const HT_ClipRgn* region) {
  HpglJobState* state = stateOf(job);
  if (!state) return 0;
  HT_DeleteRgn(state->clipRegion);
  state->deviceRect = RECT{-1, -1, state->pageWidth + 1, state->pageHeight + 1};
  state->clipBoundsValid = false;
  if (region) {
    // The host's region within the widened page.
    state->clipRegion = HT_CloneRgnData(region);
    state->clipIsRectangle = HT_StandardClipRgn(state->clipRegion, &state->deviceRect);
  } else {
    state->clipRegion = HT_CreateRectRgnData(POINT{state->deviceRect.left, state->deviceRect.top},
                                             POINT{state->deviceRect.right, state->deviceRect.bottom});
    state->clipIsRectangle = 1;
  }
  if (!drivers::writeOut(*state, "IW;")) return 0;
  if (region && !state->clipIsRectangle) {
    state->clipBoundsValid = HT_GetRgnMinRect(state->clipRegion, &state->clipBounds) != 0;
    return 1;
  }
  state->clipBounds = state->deviceRect;
  state->clipBoundsValid = true;
  return 1;
}

}  // namespace

void fillHpglCallbacks(DriverCallbackTable& table, int processingMode) {
  table.startJob = drivers::jobStart;
  table.endJob = drivers::jobEnd;
  table.describeDevice = drivers::describeDevice;
  table.pageGeometry = drivers::pageGeometry;
  table.beginPage = beginPage;
  table.endPage = endPage;
  table.openOutput = drivers::openOutput;
  table.selectPen = selectPenEntry;
  table.capability = drivers::deviceCapability;
  table.startDocument = drivers::startDocument;
  table.endDocument = endDocument;
  table.resetClipWindow = drivers::answerOne;
  table.entry22 = drivers::answerOne;
  table.setParentWindow = drivers::setParentWindow;
  // HP-GL has no raster path: in processing mode 1 too the page comes
  // through the vector entries, since the metafile entry draws nothing.
  if (processingMode == 1) table.pageMetafile = [](HT_Job*, HENHMETAFILE, const wchar_t*) { return 1; };
  table.polyline = polyline;
  table.polygon = polygon;
  table.beginPath = beginPath;
  table.endPath = endPath;
  table.fillPath = fillPathFigures;
  table.strokeAndFillPath = fillPathFigures;
  table.setFillMode = setFillMode;
  table.setPen = setPen;
  table.setBrush = setBrush;
  table.setClip = setClip;
}

}  // namespace penline
