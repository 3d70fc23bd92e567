// Runs of curve as a plot draws them: broken by their linetype into
// dashes, dots and texts once, here, so that every device gets the same
// pieces as ordinary polylines; and standing on their thickness where the
// view shows it.
#include "PlotDrawContext.h"

#include <drawing/DbLinetypeTable.h>

#include <algorithm>
#include <cmath>

namespace zarn::host::plot {

// A place counts points along the chain, with a fraction between two of them: 3.0 asks for the
// flag of point 3, while 3.4 lies inside a segment and is no corner. A place beyond the flags is
// no corner either.
bool PlotDrawContext::ChainCorners::at(double place) const {
  if (kind == kEndsOnly || place != std::floor(place))
    return false;
  if (kind == kEveryPoint)
    return true;
  const auto index = static_cast<size_t>(place);
  return flags && index < flags->size() && (*flags)[index] != 0;
}

// Reads a linetype once and keeps it in m_linetypes, even when its record cannot be opened, so
// later calls do not try again. Null means the chain is drawn without a pattern. The pointer
// refers to the stored entry and must not outlive it.
const PlotLinetype* PlotDrawContext::linetypeOf(const OdDbObjectId& linetypeId) {
  if (linetypeId.isNull())
    return nullptr;
  auto found = m_linetypes.find(linetypeId);
  if (found == m_linetypes.end()) {
    PlotLinetype linetype;
    OdDbLinetypeTableRecordPtr record =
        OdDbLinetypeTableRecord::cast(linetypeId.openObject(OdDb::kForRead).get());
    if (!record.isNull())
      linetype = readPlotLinetype(*record);
    found = m_linetypes.emplace(linetypeId, std::move(linetype)).first;
  }
  return found->second.breaks() ? &found->second : nullptr;
}

// Lays the linetype along the chain and collects dashes and text marks as distances from its
// start. False tells drawChain to draw the chain whole: there is no pattern, it is too fine, it
// gives too many pieces, or a single piece covers everything.
bool PlotDrawContext::chainPieces(MeasuredChain& chain, const ChainCorners& corners, bool restart,
                                  std::vector<PatternPiece>& pieces, std::vector<PatternMark>& marks) {
  pieces.clear();
  marks.clear();
  if (m_traits.empty() || !m_traits.back().linetype)
    return false;
  const PlotLinetype& linetype = *m_traits.back().linetype;
  const double scale = m_traits.back().patternScale;
  const double length = chain.length();
  // A pattern finer than a device dot shows as a line.
  if (!(linetype.length * scale >= localDeviation() / kPlotDeviationDots) || !(length > 0.0))
    return false;
  // Lengths are compared with a tolerance relative to the chain, as the sums along it carry
  // rounding errors.
  const double touching = length * 1e-12;
  std::vector<PatternPiece> part;
  std::vector<PatternMark> partMarks;
  // Spans the pattern begins again on: each segment between flagged
  // corners (a polyline without PLINEGEN), else the whole chain.
  const bool perSegment = restart && corners.kind != ChainCorners::kEndsOnly;
  double spanStart = 0.0;
  for (size_t point = 1;; ++point) {
    // With five points and a corner at point 2, the spans run from 0 to 2 and from 2 to 4. Without
    // a restart the first pass already takes the whole chain.
    const bool end = !perSegment || point + 1 >= chain.count();
    if (!end && !corners.at(static_cast<double>(point)))
      continue;
    const double spanEnd = end ? length : chain.alongAt(point);
    const double span = spanEnd - spanStart;
    // A span the pattern cannot be laid on becomes one solid piece, so that it does not vanish
    // from the plot.
    if (!patternPieces(linetype, scale, span, true, 0.0, kMostPatternPieces, part, &partMarks)) {
      part.assign(1, PatternPiece{0.0, span});
      partMarks.clear();
    }
    for (const PatternPiece& piece : part) {
      // A dash that starts where the last one ended is joined to it, so the line turns the corner
      // in one polyline: a dash up to 10 and one from 10 to 13 become one up to 13.
      if (!pieces.empty() && spanStart + piece.from <= pieces.back().to + touching)
        pieces.back().to = std::max(pieces.back().to, spanStart + piece.to);
      else
        pieces.push_back(PatternPiece{spanStart + piece.from, spanStart + piece.to});
    }
    for (const PatternMark& mark : partMarks) marks.push_back(PatternMark{spanStart + mark.at, mark.text});
    // The limit given to patternPieces holds for one span; this one holds for all spans together.
    if (pieces.size() > kMostPatternPieces)
      return false;
    if (end)
      break;
    spanStart = spanEnd;
  }
  return !(pieces.size() == 1 && pieces.front().from <= touching && pieces.front().to >= length - touching);
}

// Cuts the chain into its dashes and sends each through drawRun, which adds the thickness, then
// sets the linetype's texts. The places returned with a cut tie its points to the original ones,
// so that corners are still recognised.
void PlotDrawContext::drawChain(const std::vector<OdGePoint3d>& points, const ChainCorners& corners, bool restart,
                                const OdGeVector3d& normal) {
  if (points.empty())
    return;
  // Without a pattern the chain goes whole, unmeasured.
  if (points.size() < 2 || m_traits.empty() || !m_traits.back().linetype)
    return drawRun(points, nullptr, corners);
  MeasuredChain chain(points.data(), points.size());
  std::vector<PatternPiece> pieces;
  std::vector<PatternMark> marks;
  if (points.size() < 2 || !chainPieces(chain, corners, restart, pieces, marks))
    return drawRun(points, nullptr, corners);
  // A closed chain's last piece goes on into its first.
  const double length = chain.length();
  const double touching = length * 1e-12;
  const bool joined = pieces.size() > 1 && points.front().isEqualTo(points.back()) &&
                      pieces.front().from <= touching && pieces.back().to >= length - touching;
  std::vector<OdGePoint3d> run, firstRun;
  std::vector<double> places, firstPlaces;
  for (size_t i = 0; i < pieces.size(); ++i) {
    chain.cut(pieces[i].from, pieces[i].to, run, &places);
    // The first piece is held back and added to the last, so the dash across the seam goes out as
    // one polyline.
    if (joined && i == 0) {
      firstRun.swap(run);
      firstPlaces.swap(places);
      continue;
    }
    if (joined && i + 1 == pieces.size()) {
      // The first point of the held piece is the seam, which the last piece already ends with, so
      // it is left out.
      run.insert(run.end(), firstRun.begin() + 1, firstRun.end());
      places.insert(places.end(), firstPlaces.begin() + 1, firstPlaces.end());
    }
    drawRun(run, &places, corners);
  }
  const PlotEntityTraits& traits = m_traits.back();
  for (const PatternMark& mark : marks) {
    OdGePoint3d at;
    OdGeVector3d along;
    chain.pointAt(mark.at, at, along);
    drawPatternText(traits.linetype->texts[mark.text], at, along, normal, traits.patternScale);
  }
}

// Gives the thickness vector and tells whether it is long enough in the view to be drawn. Only x
// and y of the transformed vector count, so depth along the view does not.
bool PlotDrawContext::shownExtrusion(OdGeVector3d& extrusion) const {
  if (m_traits.empty() || m_traits.back().extrusion.isZeroLength())
    return false;
  extrusion = m_traits.back().extrusion;
  // Seen along it (a plan view), the thickness shows nothing.
  const OdGeVector3d shown = current() * extrusion;
  return std::hypot(shown.x, shown.y) > m_deviation;
}

// Sends a run as it is, or, when its thickness shows, together with a raised copy and the side
// edges between them. Without places, a point's index in the run is its place on the chain.
void PlotDrawContext::drawRun(const std::vector<OdGePoint3d>& run, const std::vector<double>* places,
                              const ChainCorners& corners) {
  OdGeVector3d extrusion;
  if (run.empty() || !shownExtrusion(extrusion))
    return sendPolyline(run);
  const size_t count = run.size();
  if (count == 1 || std::all_of(run.begin(), run.end(), [&](const OdGePoint3d& p) { return p == run.front(); }))
    return sendPolyline({run.front(), run.front() + extrusion});  // a dot stands as a line
  sendPolyline(run);
  std::vector<OdGePoint3d> top(run);
  for (OdGePoint3d& point : top) point += extrusion;
  sendPolyline(std::move(top));
  // Side edges: at the ends of an open run, at corners, and where the
  // outline turns about the thickness as seen (a cylinder's sides).
  const OdGeVector3d shown = current() * extrusion;
  // Tells to which side of the shown thickness a segment runs. With the thickness straight up, a
  // segment to the right gives 1, one to the left -1, and a vertical one or one without length 0.
  auto turn = [&](size_t from, size_t to) {
    const OdGePoint3d a = toDrawing(run[from]), b = toDrawing(run[to]);
    const double cross = (b.x - a.x) * shown.y - (b.y - a.y) * shown.x;
    return cross > 0.0 ? 1 : cross < 0.0 ? -1 : 0;
  };
  const bool closed = run.front() == run.back();
  const size_t stands = closed ? count - 1 : count;  // the seam once
  // On a closed run the last segment comes before the first point, so the seam can be an outline
  // edge too.
  int before = closed ? turn(count - 2, count - 1) : 0;
  for (size_t k = 0; k < stands; ++k) {
    const int after = k + 1 < count ? turn(k, k + 1) : 0;
    const bool end = !closed && (k == 0 || k + 1 == count);
    const bool corner = corners.at(places ? (*places)[k] : static_cast<double>(k));
    const bool outline = before != 0 && after != 0 && before != after;
    if (end || corner || outline)
      sendPolyline({run[k], run[k] + extrusion});
    // Segments without a side are passed over: for the signs 1, 0, -1 the edge stands where the -1
    // begins.
    if (after != 0)
      before = after;
  }
}

// Fills the base and, where the thickness shows, a raised copy; the sides get lines at the corners
// but no fill. Fewer than three points are sent on without the raised copy.
void PlotDrawContext::drawFilled(const std::vector<OdGePoint3d>& points, const ChainCorners& corners) {
  sendPolygon(points);
  OdGeVector3d extrusion;
  if (points.size() < 3 || !shownExtrusion(extrusion))
    return;
  std::vector<OdGePoint3d> top(points);
  for (OdGePoint3d& point : top) point += extrusion;
  sendPolygon(std::move(top));
  for (size_t k = 0; k < points.size(); ++k)
    if (corners.at(static_cast<double>(k)))
      sendPolyline({points[k], points[k] + extrusion});
}

// Sets one text of a linetype on the line at a mark. Its offset is measured along and across the
// line, while its rotation starts from the line or, for an absolute text, from the plane's x axis.
void PlotDrawContext::drawPatternText(const PatternText& placed, const OdGePoint3d& at, const OdGeVector3d& along,
                                      const OdGeVector3d& normal, double scale) {
  const OdGeVector3d plane = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
  // Taking away the part along the normal lays the direction into the plane. A line that runs
  // along the normal leaves nothing, and its text is skipped.
  OdGeVector3d direction = along - plane * along.dotProduct(plane);
  if (direction.isZeroLength())
    return;
  direction = direction.normal();
  const OdGeVector3d left = plane.crossProduct(direction).normal();
  // Turned from the line, or from the plane's x axis.
  const OdGeVector3d base = placed.absolute ? OdGeMatrix3d::planeToWorld(plane).getCsXAxis().normal() : direction;
  const OdGeVector3d baseLeft = plane.crossProduct(base).normal();
  // A rotation of 0 runs along the base, and one of 90 degrees along baseLeft, counter-clockwise
  // as seen against the normal.
  const OdGeVector3d runs = base * std::cos(placed.rotation) + baseLeft * std::sin(placed.rotation);
  // The offset follows the line even for an absolute text; it grows with the pattern scale, as the
  // height does.
  const OdGePoint3d position = at + direction * (placed.offset.x * scale) + left * (placed.offset.y * scale);
  text(position, plane, runs, placed.height * scale, placed.widthFactor, placed.oblique, placed.text,
       &placed.style);
}

}  // namespace zarn::host::plot
