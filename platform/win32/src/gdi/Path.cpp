/*
 * Records a path as two parallel arrays, points_ and types_, and reads them back as flattened
 * polygons for filling or as separate figures for stroking. Curves stay as control points until a
 * reader passes them to flattenBezier. figureOpen_ tells whether the next segment carries on or
 * first stores a start point. The recording methods don't look at stage_, so callers must check
 * recording() themselves.
 */
#include "Path.h"

#include <algorithm>
#include <cmath>

namespace zgdi {

void Path::begin() {
  discard();
  stage_ = Stage::Recording;
}

void Path::discard() {
  stage_ = Stage::None;
  points_.clear();
  types_.clear();
  figureOpen_ = false;
}

void Path::startFigure(POINT at) {
  points_.push_back(at);
  types_.push_back(PT_MOVETO);
  figureOpen_ = true;
}

void Path::continueFrom(POINT from) {
  if (!figureOpen_) startFigure(from);
}

void Path::lineTo(POINT from, POINT to) {
  continueFrom(from);
  points_.push_back(to);
  types_.push_back(PT_LINETO);
}

void Path::bezierTo(POINT from, POINT control1, POINT control2, POINT to) {
  continueFrom(from);
  // Curve points go in as threes; polygons and figures step through them on that footing.
  for (POINT p : {control1, control2, to}) {
    points_.push_back(p);
    types_.push_back(PT_BEZIERTO);
  }
}

void Path::closeFigure() {
  // The flag is added to the last point's own type, so PT_LINETO still reads as a line once the
  // flag is masked off. A figure with no segment is left unmarked.
  if (figureOpen_ && !types_.empty() && types_.back() != PT_MOVETO) types_.back() |= PT_CLOSEFIGURE;
  figureOpen_ = false;
}

void Path::polygons(std::vector<POINT>& points, std::vector<int>& counts) const {
  points.clear();
  counts.clear();
  size_t figureStart = 0;
  auto finishFigure = [&] {
    // A lone point encloses nothing.
    if (points.size() - figureStart >= 2)
      counts.push_back(static_cast<int>(points.size() - figureStart));
    else
      points.resize(figureStart);
    figureStart = points.size();
  };
  for (size_t i = 0; i < types_.size(); ++i) {
    BYTE kind = types_[i] & static_cast<BYTE>(~PT_CLOSEFIGURE);
    if (kind == PT_MOVETO) {
      finishFigure();
      points.push_back(points_[i]);
    } else if (kind == PT_BEZIERTO && i + 2 < types_.size() && !points.empty()) {
      // The start is passed by value, so growing the same vector doesn't disturb it.
      flattenBezier(points.back(), points_[i], points_[i + 1], points_[i + 2], points);
      i += 2;
    } else {
      points.push_back(points_[i]);
    }
  }
  finishFigure();
}

void Path::figures(std::vector<std::vector<POINT>>& figures, std::vector<bool>& closed) const {
  figures.clear();
  closed.clear();
  std::vector<POINT> figure;
  bool figureClosed = false;
  auto finishFigure = [&] {
    if (figure.size() >= 2) {
      figures.push_back(figure);
      closed.push_back(figureClosed);
    }
    figure.clear();
    figureClosed = false;
  };
  for (size_t i = 0; i < types_.size(); ++i) {
    const BYTE kind = types_[i] & static_cast<BYTE>(~PT_CLOSEFIGURE);
    if (kind == PT_MOVETO) {
      finishFigure();
      figure.push_back(points_[i]);
    } else if (kind == PT_BEZIERTO && i + 2 < types_.size() && !figure.empty()) {
      flattenBezier(figure.back(), points_[i], points_[i + 1], points_[i + 2], figure);
      i += 2;
    } else {
      figure.push_back(points_[i]);
    }
    // After a curve, i already stands on its third point, which is where closeFigure puts the
    // flag.
    if (types_[i] & PT_CLOSEFIGURE) {
      figureClosed = true;
      finishFigure();
    }
  }
  finishFigure();
}

namespace {

struct CurvePoint {
  double x;
  double y;
};

CurvePoint curveMidpoint(CurvePoint a, CurvePoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// How far the control points stray from the chord: zero for a straight curve.
double curveBulge(CurvePoint a, CurvePoint b, CurvePoint c, CurvePoint d) {
  // Evenly spaced points on a line, say 0, 1, 2 and 3, give 3 - 0 - 3 = 0 here and 6 - 0 - 6 = 0
  // below.
  double ux = 3 * b.x - 2 * a.x - d.x, uy = 3 * b.y - 2 * a.y - d.y;
  double vx = 3 * c.x - a.x - 2 * d.x, vy = 3 * c.y - a.y - 2 * d.y;
  return std::max(ux * ux, vx * vx) + std::max(uy * uy, vy * vy);
}

// De Casteljau halving until the curve lies within a quarter pixel of its chord
// (the bound 16 * tolerance squared), at most 2^16 pieces however wild the curve.
void subdivideCurve(CurvePoint a, CurvePoint b, CurvePoint c, CurvePoint d, int depth, std::vector<POINT>& out) {
  if (depth >= 16 || curveBulge(a, b, c, d) <= 16 * 0.25 * 0.25) {
    // Only the end is stored: the start is p0 or the end of the piece before. Taking the first
    // half first, below, keeps the points in order.
    out.push_back(POINT{static_cast<LONG>(std::lround(d.x)), static_cast<LONG>(std::lround(d.y))});
    return;
  }
  CurvePoint ab = curveMidpoint(a, b), bc = curveMidpoint(b, c), cd = curveMidpoint(c, d);
  CurvePoint abc = curveMidpoint(ab, bc), bcd = curveMidpoint(bc, cd), middle = curveMidpoint(abc, bcd);
  subdivideCurve(a, ab, abc, middle, depth + 1, out);
  subdivideCurve(middle, bcd, cd, d, depth + 1, out);
}

CurvePoint curvePoint(POINT p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

}  // namespace

void flattenBezier(POINT p0, POINT p1, POINT p2, POINT p3, std::vector<POINT>& out) {
  subdivideCurve(curvePoint(p0), curvePoint(p1), curvePoint(p2), curvePoint(p3), 0, out);
  // subdivideCurve stores at least one point whatever the input, so back() exists.
  out.back() = p3;
}

}  // namespace zgdi
