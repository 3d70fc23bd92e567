// The control net of a NURBS surface: read, made, and edited by knots and
// rows of control points. The net is kept in the clamped (non-periodic)
// form; every edit builds a new B-spline surface aside and puts it in
// only once its face is made and checked.
#include <drawing/DbNurbSurface.h>

#include "ModelerGuard.h"
#include "Sheet.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <GProp_GProps.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Precision.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Face.hxx>

#include <cmath>
#include <vector>

namespace {

// Knots closer than this are one knot repeated.
constexpr double kNetKnotTol = 1e-10;
// How far the surface may move when a knot is taken out; beyond this netExactRowRemoval counts the
// removal as inexact.
constexpr double kNetRemovalTol = 1e-9;
// The highest degree Open CASCADE accepts for a B-spline.
constexpr int kNetMostDegree = 25;

// The net as plain arrays; points[i * nV + j].
struct ControlNet {
  // Each direction has count + degree + 1 flat knots, repeats written out: 4 points of degree 3
  // need 8. With nV = 4, the point in row 1, column 2 is points[6].
  int uDegree = 0, vDegree = 0, nU = 0, nV = 0;
  bool rational = false;
  std::vector<gp_Pnt> points;
  std::vector<double> weights;  // empty when polynomial
  std::vector<double> uKnots, vKnots;  // flat
};

// Gives null when there is no face or the conversion yields nothing. Otherwise the result is
// clamped in both directions, which controlNetOf and the edits rely on.
Handle(Geom_BSplineSurface) netFirstSurfaceSpline(const zmod::Sheet& sheet, TopoDS_Face* faceOut = nullptr) {
  const std::vector<TopoDS_Face> faces = sheet.faces();
  if (faces.empty())
    return nullptr;
  if (faceOut)
    *faceOut = faces.front();
  Handle(Geom_BSplineSurface) spline = GeomConvert::SurfaceToBSplineSurface(BRep_Tool::Surface(faces.front()));
  if (spline.IsNull())
    return spline;
  // SetUNotPeriodic and SetVNotPeriodic change the spline in place, so they work on a copy and
  // leave the geometry held by the face alone.
  spline = Handle(Geom_BSplineSurface)::DownCast(spline->Copy());
  if (spline->IsUPeriodic())
    spline->SetUNotPeriodic();
  if (spline->IsVPeriodic())
    spline->SetVNotPeriodic();
  return spline;
}

std::vector<double> netFlatKnots(const TColStd_Array1OfReal& sequence) {
  std::vector<double> knots;
  for (int i = sequence.Lower(); i <= sequence.Upper(); ++i)
    knots.push_back(sequence(i));
  return knots;
}

// Expects the non-periodic form: the knot arrays below are sized count + degree + 1, which holds
// only there.
ControlNet controlNetOf(const Geom_BSplineSurface& spline) {
  ControlNet net;
  net.uDegree = spline.UDegree();
  net.vDegree = spline.VDegree();
  net.nU = spline.NbUPoles();
  net.nV = spline.NbVPoles();
  // One rational direction is enough to give every point a weight, so weights is either empty or
  // as long as points.
  net.rational = spline.IsURational() || spline.IsVRational();
  // Open CASCADE counts poles from 1. Running V in the inner loop yields the i * nV + j order that
  // the rest of the code indexes by.
  for (int i = 1; i <= net.nU; ++i)
    for (int j = 1; j <= net.nV; ++j) {
      net.points.push_back(spline.Pole(i, j));
      if (net.rational)
        net.weights.push_back(spline.Weight(i, j));
    }
  TColStd_Array1OfReal u(1, net.nU + net.uDegree + 1), v(1, net.nV + net.vDegree + 1);
  spline.UKnotSequence(u);
  spline.VKnotSequence(v);
  net.uKnots = netFlatKnots(u);
  net.vKnots = netFlatKnots(v);
  return net;
}

bool netKnotsValid(const std::vector<double>& knots, int count, int degree) {
  // The size test also ensures that front() and back() exist further down. Degree 2 with 4 points
  // needs exactly 7 knots, such as 0, 0, 0, 0.5, 1, 1, 1.
  if (degree < 1 || degree > kNetMostDegree || count < degree + 1 ||
      static_cast<int>(knots.size()) != count + degree + 1)
    return false;
  // A step back smaller than the tolerance passes, since such knots count as equal.
  for (size_t i = 1; i < knots.size(); ++i)
    if (knots[i] < knots[i - 1] - kNetKnotTol)
      return false;
  // A repeat beyond the degree (inside) or degree + 1 (at the ends) breaks the curve.
  int run = 1;
  for (size_t i = 1; i < knots.size(); ++i) {
    run = std::fabs(knots[i] - knots[i - 1]) <= kNetKnotTol ? run + 1 : 1;
    if (run > degree + 1)
      return false;
  }
  // A knot vector whose ends coincide spans no parameter range and is refused.
  return knots.back() - knots.front() > kNetKnotTol;
}

// The gate before a net becomes a surface: netSurfaceSpline indexes the arrays without checks of
// its own, so set and both row edits pass through here first.
bool controlNetValid(const ControlNet& net) {
  if (!netKnotsValid(net.uKnots, net.nU, net.uDegree) || !netKnotsValid(net.vKnots, net.nV, net.vDegree))
    return false;
  if (static_cast<int>(net.points.size()) != net.nU * net.nV)
    return false;
  if (net.rational) {
    if (net.weights.size() != net.points.size())
      return false;
    // Written as a negated test so that a NaN weight is refused along with zero and negative ones.
    for (double w : net.weights)
      if (!(w > 0.0))
        return false;
  }
  return true;
}

// Turns flat knots into distinct values with repeat counts: 0, 0, 0, 0.5, 1, 1, 1 becomes 0, 0.5,
// 1 with 3, 1, 3. The first knot of a group stands for the group. The caller owns both new arrays.
void netDistinctKnots(const std::vector<double>& flat, TColStd_Array1OfReal*& knots, TColStd_Array1OfInteger*& mults) {
  std::vector<double> values;
  std::vector<int> counts;
  for (double k : flat) {
    if (!values.empty() && std::fabs(k - values.back()) <= kNetKnotTol)
      ++counts.back();
    else {
      values.push_back(k);
      counts.push_back(1);
    }
  }
  knots = new TColStd_Array1OfReal(1, static_cast<int>(values.size()));
  mults = new TColStd_Array1OfInteger(1, static_cast<int>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) {
    knots->SetValue(static_cast<int>(i) + 1, values[i]);
    mults->SetValue(static_cast<int>(i) + 1, counts[i]);
  }
}

Handle(Geom_BSplineSurface) netSurfaceSpline(const ControlNet& net) {
  TColgp_Array2OfPnt poles(1, net.nU, 1, net.nV);
  TColStd_Array2OfReal weights(1, net.nU, 1, net.nV);
  for (int i = 0; i < net.nU; ++i)
    for (int j = 0; j < net.nV; ++j) {
      poles.SetValue(i + 1, j + 1, net.points[static_cast<size_t>(i * net.nV + j)]);
      weights.SetValue(i + 1, j + 1, net.rational ? net.weights[static_cast<size_t>(i * net.nV + j)] : 1.0);
    }
  TColStd_Array1OfReal *uKnots = nullptr, *vKnots = nullptr;
  TColStd_Array1OfInteger *uMults = nullptr, *vMults = nullptr;
  netDistinctKnots(net.uKnots, uKnots, uMults);
  netDistinctKnots(net.vKnots, vKnots, vMults);
  // The surface constructor copies the arrays and may throw on bad data, so the holders free them
  // on either way out.
  std::unique_ptr<TColStd_Array1OfReal> holdUK(uKnots), holdVK(vKnots);
  std::unique_ptr<TColStd_Array1OfInteger> holdUM(uMults), holdVM(vMults);
  if (net.rational)
    return new Geom_BSplineSurface(poles, weights, *uKnots, *vKnots, *uMults, *vMults, net.uDegree, net.vDegree);
  return new Geom_BSplineSurface(poles, *uKnots, *vKnots, *uMults, *vMults, net.uDegree, net.vDegree);
}

// One untrimmed face over the whole surface, as a sheet.
OdResult netSheetOf(const Handle(Geom_BSplineSurface)& spline, zmod::Sheet& sheet) {
  // The tolerance decides when a boundary that shrinks to a point, like the tip of a cone, is made
  // a degenerate edge.
  BRepBuilderAPI_MakeFace make(spline, Precision::Confusion());
  if (!make.IsDone())
    return eGeneralModelingFailure;
  return zmod::Sheet::fromShape(make.Face(), sheet);
}

// The surface to edit: one face, not trimmed inside its surface's range.
OdResult netEditableSpline(const zmod::Sheet& sheet, Handle(Geom_BSplineSurface)& spline) {
  // An edit replaces the sheet by one whole face, so further faces or a trim would be lost. Such
  // sheets are refused with eNotApplicable, while a null sheet is eInvalidInput.
  if (sheet.isNull())
    return eInvalidInput;
  if (sheet.faces().size() != 1)
    return eNotApplicable;
  TopoDS_Face face;
  spline = netFirstSurfaceSpline(sheet, &face);
  if (spline.IsNull())
    return eGeneralModelingFailure;
  // First the cheap test: a face cut along parameter lines covers a smaller box than its surface
  // does.
  double u1, u2, v1, v2, fu1, fu2, fv1, fv2;
  spline->Bounds(u1, u2, v1, v2);
  BRepTools::UVBounds(face, fu1, fu2, fv1, fv2);
  const double tol = 1e-7;
  if (std::fabs(u1 - fu1) > tol || std::fabs(u2 - fu2) > tol || std::fabs(v1 - fv1) > tol ||
      std::fabs(v2 - fv2) > tol)
    return eNotApplicable;
  // A trim inside the box of the range (a disc on a square) shows in the area.
  BRepBuilderAPI_MakeFace whole(spline, Precision::Confusion());
  if (!whole.IsDone())
    return eGeneralModelingFailure;
  // Mass() is the area here. A disc touching all four sides of a unit square passes the box test,
  // but has an area of about 0.785 against 1.
  GProp_GProps faceProps, wholeProps;
  // Integrated adaptively: the quick rule strays by a part in a thousand on curved faces.
  BRepGProp::SurfaceProperties(face, faceProps, 1e-9);
  BRepGProp::SurfaceProperties(whole.Face(), wholeProps, 1e-9);
  // The allowance is relative for areas above 1 and a fixed 1e-6 below, so tiny faces don't fail
  // on rounding. An area of 500 may differ by 0.0005.
  if (std::fabs(faceProps.Mass() - wholeProps.Mass()) > 1e-6 * std::max(1.0, wholeProps.Mass()))
    return eNotApplicable;
  return eOk;
}

// The net netSwapped so that its U direction is the other's V: edits along V
// are edits along U of the netSwapped net.
ControlNet netSwapped(const ControlNet& net) {
  // Starting from a copy gives the arrays their size and keeps the rational flag. Swapping twice
  // restores the first net.
  ControlNet out = net;
  std::swap(out.uDegree, out.vDegree);
  std::swap(out.nU, out.nV);
  std::swap(out.uKnots, out.vKnots);
  for (int i = 0; i < net.nU; ++i)
    for (int j = 0; j < net.nV; ++j) {
      // Rows are nU long in the result. With nU = 3 and nV = 4, point (2, 1) moves from place 9 to
      // place 5.
      out.points[static_cast<size_t>(j * net.nU + i)] = net.points[static_cast<size_t>(i * net.nV + j)];
      if (net.rational)
        out.weights[static_cast<size_t>(j * net.nU + i)] = net.weights[static_cast<size_t>(i * net.nV + j)];
    }
  return out;
}

// The mean of the degree knots following the index, which is about where that row of points acts
// most. For degree 2 and knots 0, 0, 0, 0.5, 1, 1, 1 the four rows give 0, 0.25, 0.75 and 1.
double netGreville(const std::vector<double>& knots, int degree, int index) {
  double sum = 0.0;
  for (int k = 1; k <= degree; ++k)
    sum += knots[static_cast<size_t>(index + k)];
  return sum / degree;
}

// Both ends are excluded, because another knot there would add to the repeats that clamp the
// surface to its edge.
bool netInsideRange(const std::vector<double>& knots, double param) {
  return param > knots.front() + kNetKnotTol && param < knots.back() - kNetKnotTol;
}

// A row inserted along U (the net's first index) at the parameter.
OdResult netInsertRowAlongU(ControlNet& net, double param, const OdGePoint3dArray& row, const OdGeDoubleArray& weights) {
  // The row crosses the surface in V, so it needs one point for each of the nV columns. Weights
  // may be left out altogether, but not in part.
  if (!netInsideRange(net.uKnots, param) || static_cast<int>(row.length()) != net.nV)
    return eInvalidInput;
  if (!weights.isEmpty()) {
    if (static_cast<int>(weights.length()) != net.nV)
      return eInvalidInput;
    for (double w : weights)
      if (!(w > 0.0))
        return eInvalidInput;
  }
  // The search begins at 1 and stops at nU - 1, so the outer rows stay the surface's edges. With
  // row positions 0, 0.25, 0.75, 1 and a parameter of 0.6 the new row goes in at index 2.
  int at = 1;
  while (at < net.nU - 1 && netGreville(net.uKnots, net.uDegree, at) <= param) ++at;
  const bool rational = net.rational || !weights.isEmpty();
  // A polynomial net becomes rational as soon as the new row has weights. Weights of 1 for the old
  // points leave its shape alone, and must be there before the row is inserted at its offset.
  if (rational && !net.rational)
    net.weights.assign(net.points.size(), 1.0);
  std::vector<gp_Pnt> newRow;
  std::vector<double> newWeights;
  for (int j = 0; j < net.nV; ++j) {
    newRow.emplace_back(row[static_cast<unsigned>(j)].x, row[static_cast<unsigned>(j)].y,
                        row[static_cast<unsigned>(j)].z);
    newWeights.push_back(weights.isEmpty() ? 1.0 : weights[static_cast<unsigned>(j)]);
  }
  net.points.insert(net.points.begin() + at * net.nV, newRow.begin(), newRow.end());
  if (rational)
    net.weights.insert(net.weights.begin() + at * net.nV, newWeights.begin(), newWeights.end());
  net.rational = rational;
  ++net.nU;
  // The knot goes behind any equal ones, which keeps the order ascending. One row and one knot
  // more preserve the rule of count + degree + 1.
  auto place = net.uKnots.begin();
  while (place != net.uKnots.end() && *place <= param + kNetKnotTol) ++place;
  net.uKnots.insert(place, param);
  // The net has already been changed when this fails, so callers pass a local net and throw it
  // away on error.
  return controlNetValid(net) ? eOk : eInvalidInput;
}

// The row at the index dropped with a knot, or a degree when there is no
// interior knot.
OdResult netDropRowAlongU(ControlNet& net, int index) {
  // At least two rows must remain, the fewest that degree 1 can use.
  if (index < 0 || index >= net.nU || net.nU <= 2)
    return eInvalidInput;
  const int p = net.uDegree;
  // The first and last p + 1 knots clamp the ends. For p = 2 and nU = 4 only flat index 3 lies
  // between them.
  const int interiorFirst = p + 1, interiorLast = net.nU - 1;  // flat indexes
  if (interiorFirst <= interiorLast) {
    // The interior knot nearest to the row's own position goes, so the parametrisation changes
    // close to the dropped row. On a tie the lower knot is taken.
    const double target = netGreville(net.uKnots, p, index);
    int best = interiorFirst;
    for (int k = interiorFirst + 1; k <= interiorLast; ++k)
      if (std::fabs(net.uKnots[static_cast<size_t>(k)] - target) <
          std::fabs(net.uKnots[static_cast<size_t>(best)] - target))
        best = k;
    net.uKnots.erase(net.uKnots.begin() + best);
  } else {
    // Without interior knots nU is p + 1, so the degree has to fall with the row count. Four rows
    // of degree 3 become three of degree 2, with three knots at each end. As nU is above 2 here,
    // the new degree is at least 1.
    const double start = net.uKnots.front(), end = net.uKnots.back();
    net.uDegree = p - 1;
    net.uKnots.assign(static_cast<size_t>(p), start);
    net.uKnots.insert(net.uKnots.end(), static_cast<size_t>(p), end);
  }
  // The row is cut out while nU and the knots' new length are already settled; nU follows last,
  // which brings the count rule back into line.
  net.points.erase(net.points.begin() + index * net.nV, net.points.begin() + (index + 1) * net.nV);
  if (net.rational)
    net.weights.erase(net.weights.begin() + index * net.nV, net.weights.begin() + (index + 1) * net.nV);
  --net.nU;
  return controlNetValid(net) ? eOk : eInvalidInput;
}

// A copy of the surface with one interior knot acting on row `index` (U
// when alongU) taken out, when that keeps the shape.
Handle(Geom_BSplineSurface) netExactRowRemoval(const Geom_BSplineSurface& spline, bool alongU, int index) {
  const int p = alongU ? spline.UDegree() : spline.VDegree();
  const int nKnots = alongU ? spline.NbUKnots() : spline.NbVKnots();
  int lastFlat = -1;  // 0-based flat index of the last repeat of knot k
  const int firstMult = alongU ? spline.UMultiplicity(1) : spline.VMultiplicity(1);
  // Flat indexes count from 0, so after the first knot's repeats the last one sits at its
  // multiplicity less 1.
  lastFlat = firstMult - 1;
  for (int k = 2; k < nKnots; ++k) {
    const int s = alongU ? spline.UMultiplicity(k) : spline.VMultiplicity(k);
    lastFlat += s;
    // Removing a knot with s repeats, the last at flat index r, involves rows r - p to r - s. For
    // degree 2 and knots 0, 0, 0, 0.5, 1, 1, 1 the knot 0.5 has r = 3 and so involves rows 1 and
    // 2.
    if (index < lastFlat - p || index > lastFlat - s)
      continue;
    // Each try gets a fresh copy, so the surface passed in stays as it is. The second argument is
    // the multiplicity to be left: 0 takes a single knot out entirely.
    Handle(Geom_BSplineSurface) copy = Handle(Geom_BSplineSurface)::DownCast(spline.Copy());
    const bool removed =
        alongU ? copy->RemoveUKnot(k, s - 1, kNetRemovalTol) : copy->RemoveVKnot(k, s - 1, kNetRemovalTol);
    if (removed)
      return copy;
  }
  // Null means that no such knot can go without moving the surface; netRemoveRow then drops the
  // row itself.
  return nullptr;
}

}  // namespace

OdResult OdDbNurbSurface::get(int& uDegree, int& vDegree, bool& rational, int& uNumControlPoints,
                              int& vNumControlPoints, OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights,
                              OdGeKnotVector& uKnots, OdGeKnotVector& vKnots) const {
  assertReadEnabled();
  if (sheet().isNull())
    return eInvalidInput;
  // Collected aside, so a failed conversion leaves all the caller's arguments untouched. Weights
  // come back empty for a polynomial surface, and knots come back flat.
  ControlNet net;
  const OdResult status = zmod::guarded([&] {
    Handle(Geom_BSplineSurface) spline = netFirstSurfaceSpline(sheet());
    if (spline.IsNull())
      return eGeneralModelingFailure;
    net = controlNetOf(*spline);
    return eOk;
  });
  if (status != eOk)
    return status;
  uDegree = net.uDegree;
  vDegree = net.vDegree;
  rational = net.rational;
  uNumControlPoints = net.nU;
  vNumControlPoints = net.nV;
  controlPoints.clear();
  weights.clear();
  for (const gp_Pnt& p : net.points) controlPoints.append(OdGePoint3d(p.X(), p.Y(), p.Z()));
  for (double w : net.weights) weights.append(w);
  OdGeDoubleArray u, v;
  for (double k : net.uKnots) u.append(k);
  for (double k : net.vKnots) v.append(k);
  uKnots = OdGeKnotVector(u);
  vKnots = OdGeKnotVector(v);
  return eOk;
}

OdResult OdDbNurbSurface::set(int uDegree, int vDegree, bool rational, int uNumControlPoints,
                              int vNumControlPoints, const OdGePoint3dArray& controlPoints,
                              const OdGeDoubleArray& weights, const OdGeKnotVector& uKnots,
                              const OdGeKnotVector& vKnots) {
  assertWriteEnabled();
  ControlNet net;
  net.uDegree = uDegree;
  net.vDegree = vDegree;
  net.nU = uNumControlPoints;
  net.nV = vNumControlPoints;
  net.rational = rational;
  for (const OdGePoint3d& p : controlPoints) net.points.emplace_back(p.x, p.y, p.z);
  // Weights passed for a non-rational surface are ignored.
  if (rational)
    for (double w : weights) net.weights.push_back(w);
  for (int i = 0; i < uKnots.length(); ++i) net.uKnots.push_back(uKnots[i]);
  for (int i = 0; i < vKnots.length(); ++i) net.vKnots.push_back(vKnots[i]);
  // Checked before any geometry is built. The present sheet is not consulted, so a null surface
  // can be given a net as well.
  if (!controlNetValid(net))
    return eInvalidInput;
  zmod::Sheet made;
  const OdResult status = zmod::guarded([&] { return netSheetOf(netSurfaceSpline(net), made); });
  if (status != eOk)
    return status;
  setSheet(made);
  return eOk;
}

namespace {

OdResult netClosedAlong(const zmod::Sheet& sheet, bool alongU, bool& closed) {
  if (sheet.isNull())
    return eInvalidInput;
  return zmod::guarded([&] {
    Handle(Geom_BSplineSurface) spline = netFirstSurfaceSpline(sheet);
    if (spline.IsNull())
      return eGeneralModelingFailure;
    // n counts the rows in the direction asked about and m the points across it. On a clamped
    // surface the outer rows of points shape its two edges, so comparing those rows is enough. The
    // first pair more than 1e-10 apart ends the search.
    const int n = alongU ? spline->NbUPoles() : spline->NbVPoles();
    const int m = alongU ? spline->NbVPoles() : spline->NbUPoles();
    closed = true;
    for (int j = 1; j <= m && closed; ++j) {
      const gp_Pnt first = alongU ? spline->Pole(1, j) : spline->Pole(j, 1);
      const gp_Pnt last = alongU ? spline->Pole(n, j) : spline->Pole(j, n);
      closed = first.Distance(last) <= 1e-10;
    }
    return eOk;
  });
}

}  // namespace

OdResult OdDbNurbSurface::isClosedInU(bool& closed) const {
  assertReadEnabled();
  return netClosedAlong(sheet(), true, closed);
}

OdResult OdDbNurbSurface::isClosedInV(bool& closed) const {
  assertReadEnabled();
  return netClosedAlong(sheet(), false, closed);
}

OdResult OdDbNurbSurface::isPeriodicInU(bool& periodic) const {
  assertReadEnabled();
  if (sheet().isNull())
    return eInvalidInput;
  // The net is handed out in clamped form, so a surface that has a sheet is never reported
  // periodic. Whether its edges meet is answered by isClosedInU and isClosedInV.
  periodic = false;
  return eOk;
}

OdResult OdDbNurbSurface::isPeriodicInV(bool& periodic) const {
  return isPeriodicInU(periodic);
}

OdResult OdDbNurbSurface::evaluate(double u, double v, OdGePoint3d& point) const {
  assertReadEnabled();
  if (sheet().isNull())
    return eInvalidInput;
  return zmod::guarded([&] {
    Handle(Geom_BSplineSurface) spline = netFirstSurfaceSpline(sheet());
    if (spline.IsNull())
      return eGeneralModelingFailure;
    // Evaluates the underlying surface; the face's trims are not looked at.
    const gp_Pnt p = spline->Value(u, v);
    point.set(p.X(), p.Y(), p.Z());
    return eOk;
  });
}

OdResult OdDbNurbSurface::getParameterOfPoint(const OdGePoint3d& point, double& u, double& v) const {
  assertReadEnabled();
  if (sheet().isNull())
    return eInvalidInput;
  return zmod::guarded([&] {
    Handle(Geom_BSplineSurface) spline = netFirstSurfaceSpline(sheet());
    if (spline.IsNull())
      return eGeneralModelingFailure;
    // The point need not lie on the surface: the parameters are those of the nearest projection,
    // and no distance is checked. Having no projection at all is a failure.
    GeomAPI_ProjectPointOnSurf project(gp_Pnt(point.x, point.y, point.z), spline);
    if (!project.IsDone() || project.NbPoints() == 0)
      return eGeneralModelingFailure;
    project.LowerDistanceParameters(u, v);
    return eOk;
  });
}

namespace {

// Runs an edit of the surface's B-spline and puts the result in.
template <class Edit>
OdResult netEditSurface(OdDbNurbSurface& surface, Edit&& edit) {
  // The edit reads the current spline and must set result whenever it returns eOk. The new face
  // goes into this local sheet, so an error at any stage leaves the surface as it was.
  zmod::Sheet made;
  const OdResult status = zmod::guarded([&] {
    Handle(Geom_BSplineSurface) spline;
    OdResult found = netEditableSpline(surface.sheet(), spline);
    if (found != eOk)
      return found;
    Handle(Geom_BSplineSurface) result;
    found = edit(spline, result);
    if (found != eOk)
      return found;
    return netSheetOf(result, made);
  });
  if (status != eOk)
    return status;
  surface.setSheet(made);
  return eOk;
}

OdResult netInsertKnot(OdDbNurbSurface& surface, double param, bool alongU) {
  return netEditSurface(surface, [&](const Handle(Geom_BSplineSurface)& spline, Handle(Geom_BSplineSurface)& result) {
    const ControlNet net = controlNetOf(*spline);
    const std::vector<double>& knots = alongU ? net.uKnots : net.vKnots;
    const int degree = alongU ? net.uDegree : net.vDegree;
    if (!netInsideRange(knots, param))
      return eInvalidInput;
    // A knot may be repeated at most degree times inside the range. At degree 3 a knot at 0.5 can
    // be put in three times, and the fourth is refused.
    int repeats = 0;
    for (double k : knots)
      if (std::fabs(k - param) <= kNetKnotTol) ++repeats;
    if (repeats >= degree)
      return eInvalidInput;
    result = Handle(Geom_BSplineSurface)::DownCast(spline->Copy());
    // The last argument makes the 1 an addition to the knot's present multiplicity, not a new
    // total. Inserting a knot adds a row of points but keeps the shape.
    if (alongU)
      result->InsertUKnot(param, 1, kNetKnotTol, Standard_True);
    else
      result->InsertVKnot(param, 1, kNetKnotTol, Standard_True);
    return eOk;
  });
}

OdResult netInsertRow(OdDbNurbSurface& surface, double param, bool alongU, const OdGePoint3dArray& row,
                   const OdGeDoubleArray& weights) {
  return netEditSurface(surface, [&](const Handle(Geom_BSplineSurface)& spline, Handle(Geom_BSplineSurface)& result) {
    // For V the net is turned round, edited along U and turned back, so the row logic exists once.
    // Unlike a knot insertion, the given points may change the shape.
    ControlNet net = alongU ? controlNetOf(*spline) : netSwapped(controlNetOf(*spline));
    const OdResult status = netInsertRowAlongU(net, param, row, weights);
    if (status != eOk)
      return status;
    result = netSurfaceSpline(alongU ? net : netSwapped(net));
    return eOk;
  });
}

OdResult netRemoveRow(OdDbNurbSurface& surface, int index, bool alongU) {
  return netEditSurface(surface, [&](const Handle(Geom_BSplineSurface)& spline, Handle(Geom_BSplineSurface)& result) {
    const int count = alongU ? spline->NbUPoles() : spline->NbVPoles();
    // Tested up front because netExactRowRemoval does not check the index itself.
    if (index < 0 || index >= count || count <= 2)
      return eInvalidInput;
    // A removal that keeps the shape is tried first. Only if there is none is the row dropped from
    // the net, which may change the surface.
    result = netExactRowRemoval(*spline, alongU, index);
    if (!result.IsNull())
      return eOk;
    ControlNet net = alongU ? controlNetOf(*spline) : netSwapped(controlNetOf(*spline));
    const OdResult status = netDropRowAlongU(net, index);
    if (status != eOk)
      return status;
    result = netSurfaceSpline(alongU ? net : netSwapped(net));
    return eOk;
  });
}

}  // namespace

OdResult OdDbNurbSurface::InsertKnotAtU(double u) {
  assertWriteEnabled();
  return netInsertKnot(*this, u, true);
}

OdResult OdDbNurbSurface::InsertKnotAtV(double v) {
  assertWriteEnabled();
  return netInsertKnot(*this, v, false);
}

OdResult OdDbNurbSurface::InsertControlPointsAtU(double u, const OdGePoint3dArray& vCtrlPts,
                                                 const OdGeDoubleArray& vWeights) {
  // The row runs along V, so vCtrlPts must hold as many points as the surface has in V.
  assertWriteEnabled();
  return netInsertRow(*this, u, true, vCtrlPts, vWeights);
}

OdResult OdDbNurbSurface::InsertControlPointsAtV(double v, const OdGePoint3dArray& uCtrlPts,
                                                 const OdGeDoubleArray& uWeights) {
  assertWriteEnabled();
  return netInsertRow(*this, v, false, uCtrlPts, uWeights);
}

OdResult OdDbNurbSurface::RemoveControlPointsAtU(int uIndex) {
  // The index counts from 0, and the call fails when only two rows are left.
  assertWriteEnabled();
  return netRemoveRow(*this, uIndex, true);
}

OdResult OdDbNurbSurface::RemoveControlPointsAtV(int vIndex) {
  assertWriteEnabled();
  return netRemoveRow(*this, vIndex, false);
}

OdResult getCvaddControlPoints(const OdDbNurbSurface* surface, double param, bool alongU,
                               OdGePoint3dArray& points, OdGeDoubleArray& weights) {
  if (!surface || surface->isNull())
    return eInvalidInput;
  // Gathered in locals so that points and weights are replaced only when the whole row has been
  // read.
  OdGePoint3dArray rowPoints;
  OdGeDoubleArray rowWeights;
  const OdResult status = zmod::guarded([&] {
    Handle(Geom_BSplineSurface) spline = netFirstSurfaceSpline(surface->sheet());
    if (spline.IsNull())
      return eGeneralModelingFailure;
    double u1, u2, v1, v2;
    spline->Bounds(u1, u2, v1, v2);
    // The parameter belongs to the direction the row does not run in. A row along U is taken at a
    // V parameter and has one point per U control point, the number InsertControlPointsAtV
    // expects.
    const double low = alongU ? v1 : u1, high = alongU ? v2 : u2;
    if (param < low - kNetKnotTol || param > high + kNetKnotTol)
      return eInvalidInput;
    // A U-directed row at a V parameter is the isoparametric curve there.
    Handle(Geom_BSplineCurve) curve =
        Handle(Geom_BSplineCurve)::DownCast(alongU ? spline->VIso(param) : spline->UIso(param));
    if (curve.IsNull())
      return eGeneralModelingFailure;
    // Asked of the surface and not of the curve, so a rational surface gives a full set of weights
    // even where this one curve is polynomial.
    const bool rational = spline->IsURational() || spline->IsVRational();
    for (int i = 1; i <= curve->NbPoles(); ++i) {
      const gp_Pnt p = curve->Pole(i);
      rowPoints.append(OdGePoint3d(p.X(), p.Y(), p.Z()));
      if (rational)
        rowWeights.append(curve->Weight(i));
    }
    return eOk;
  });
  if (status != eOk)
    return status;
  points = rowPoints;
  weights = rowWeights;
  return eOk;
}
