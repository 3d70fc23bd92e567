/*
 * Cuts a spline entity at given parameters and returns the pieces as new spline entities.
 * getSplitCurves accepts splines only; splitSpline turns the entity into a clamped curve, sorts
 * and thins the cuts, has splitPiece extract the spans, and has splineOf wrap each result in an
 * entity with the source's properties. The pieces reach the caller's array only once all of them
 * are made, so a failure leaves that array as it was. They come in parameter order, not in the
 * order the parameters were given.
 */
#include <drawing/DbCurve.h>
#include <drawing/DbSpline.h>
#include <drawing/GeKnotVector.h>
#include <drawing/GeNurbCurve3d.h>

#include <algorithm>
#include <cmath>

namespace {

// In parameter units: cuts no further apart than this count as one, and a span no longer than this
// gives no piece.
const double kSplitParamTol = 1e-9;

// The piece of a clamped curve between two of its parameters: both made
// knots of full multiplicity, the control points between them kept.
OdGeNurbCurve3d splitPiece(OdGeNurbCurve3d curve, double from, double to) {
  const int degree = curve.degree();
  // The curve is the function's own copy, so these knots do not reach the caller's curve, from
  // which further pieces are cut. Knot insertion leaves the shape unchanged.
  for (double param : {from, to})
    while (curve.knots().multiplicityAt(param) < degree) curve.insertKnot(param);
  const OdGeKnotVector& knots = curve.knots();
  int last = -1, first = -1;
  for (int i = 0; i < knots.length(); ++i) {
    if (std::fabs(knots[i] - from) <= knots.tolerance()) last = i;
    if (first < 0 && std::fabs(knots[i] - to) <= knots.tolerance()) first = i;
  }
  // Take degree 3, one span over 0 to 1 and the piece 0.25 to 0.75. The knots are now 0 four
  // times, 0.25 and 0.75 three times each, 1 four times; last is 6 and first is 7, so startIndex
  // is 4 and endIndex 7. Knots 4 to 9 and control points 3 to 6 are taken.
  const int startIndex = last - degree + 1;  // the control point at from is startIndex - 1
  const int endIndex = first;                // the control point at to is endIndex - 1
  OdGeDoubleArray pieceKnots;
  // One more knot at each end brings the multiplicity to degree + 1: 8 knots for the 4 points of
  // that example.
  pieceKnots.append(from);
  for (int i = startIndex; i <= endIndex + degree - 1; ++i) pieceKnots.append(knots[i]);
  pieceKnots.append(to);
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  const bool rational = curve.isRational();
  for (int i = startIndex - 1; i <= endIndex - 1; ++i) {
    points.append(curve.controlPointAt(i));
    if (rational) weights.append(curve.weightAt(i));
  }
  return rational ? OdGeNurbCurve3d(degree, OdGeKnotVector(pieceKnots), points, weights)
                  : OdGeNurbCurve3d(degree, OdGeKnotVector(pieceKnots), points);
}

OdRxObjectPtr splineOf(const OdGeNurbCurve3d& piece, const OdDbSpline* source) {
  int degree = 0;
  bool rational = false, periodic = false;
  OdGeKnotVector knots;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  piece.getDefinitionData(degree, rational, periodic, knots, points, weights);
  OdDbSplinePtr spline = OdDbSpline::createObject();
  // A piece is stored as neither closed nor periodic, whatever the source was.
  if (spline->setNurbsData(degree, rational, false, false, points, knots.getArray(),
                           rational ? weights : OdGeDoubleArray()) != eOk)
    return OdRxObjectPtr();
  spline->setPropertiesFrom(source);
  return OdRxObjectPtr(spline.get());
}

OdResult splitSpline(const OdDbSpline* spline, const OdGeDoubleArray& params, OdRxObjectPtrArray& out) {
  if (params.isEmpty()) return eInvalidInput;
  int degree = 0;
  bool rational = false, closedData = false, periodic = false;
  OdGePoint3dArray points;
  OdGeDoubleArray knots, weights;
  double controlTol = 0.0, knotTol = 0.0;
  OdResult status = spline->getNurbsData(degree, rational, closedData, periodic, points, knots, weights, controlTol, knotTol);
  if (status != eOk) return status;
  const OdGeKnotVector knotVector(knots, kSplitParamTol);
  OdGeNurbCurve3d curve = rational ? OdGeNurbCurve3d(degree, knotVector, points, weights, periodic)
                                   : OdGeNurbCurve3d(degree, knotVector, points, periodic);
  // splitPiece counts control points from clamped ends, so a periodic curve has to be clamped
  // before any cut.
  curve.makeClamped();
  OdGeInterval interval;
  curve.getInterval(interval);
  const double start = interval.lowerBound(), end = interval.upperBound();
  const bool closed = spline->isClosed();
  // An open curve is cut inside only; a closed one also at its seam, a cut
  // at either end standing there.
  std::vector<double> cuts;
  for (double param : params) {
    if (!std::isfinite(param)) continue;
    if (param > start + kSplitParamTol && param < end - kSplitParamTol) cuts.push_back(param);
    else if (closed && std::fabs(param - start) <= kSplitParamTol) cuts.push_back(start);
    else if (closed && std::fabs(param - end) <= kSplitParamTol) cuts.push_back(end);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end(),
                         [](double a, double b) { return std::fabs(a - b) <= kSplitParamTol; }),
             cuts.end());
  std::vector<OdGeNurbCurve3d> pieces;
  const auto spans = [&](double from, double to) { return to - from > kSplitParamTol; };
  if (cuts.empty()) {
    // Nothing to cut: the curve whole.
    pieces.push_back(curve);
  } else if (closed) {
    // First the piece from the last cut round across the seam to the first.
    const bool before = spans(cuts.back(), end), after = spans(start, cuts.front());
    // On 0 to 10 with cuts 3 and 7, the span 7 to 10 is joined with 0 to 3, and the loop below
    // adds 3 to 7. A single cut at 4 gives one piece that starts and ends there.
    if (before && after) {
      OdGeNurbCurve3d seam = splitPiece(curve, cuts.back(), end);
      seam.joinWith(splitPiece(curve, start, cuts.front()));
      pieces.push_back(seam);
    } else if (before) {
      pieces.push_back(splitPiece(curve, cuts.back(), end));
    } else if (after) {
      pieces.push_back(splitPiece(curve, start, cuts.front()));
    }
  } else {
    cuts.insert(cuts.begin(), start);
    cuts.push_back(end);
  }
  // With no cuts, or a single cut on a closed curve, this loop adds nothing.
  for (size_t i = 0; i + 1 < cuts.size(); ++i)
      if (spans(cuts[i], cuts[i + 1])) pieces.push_back(splitPiece(curve, cuts[i], cuts[i + 1]));
  OdRxObjectPtrArray made;
  for (const OdGeNurbCurve3d& piece : pieces) {
    OdRxObjectPtr spline2 = splineOf(piece, spline);
    if (spline2.isNull()) return eInvalidInput;
    made.append(spline2);
  }
  for (const OdRxObjectPtr& piece : made) out.append(piece);
  return eOk;
}

}  // namespace

OdResult OdDbCurve::getSplitCurves(const OdGeDoubleArray& params, OdRxObjectPtrArray& curveSegments) const {
  assertReadEnabled();
  if (const OdDbSpline* spline = OdDbSpline::cast(this).get()) return splitSpline(spline, params, curveSegments);
  return eNotApplicable;
}
