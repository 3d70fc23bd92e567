/*
 * Reads a curve or surface record from a token cursor and builds the Open CASCADE geometry it
 * describes, so that the building is itself the check. The entry points at the end start at depth
 * 0 and go to curve, curve2d or surface, which read the kind number and then the values of that
 * kind. Records that stand on another geometry come back to these functions one level deeper. All
 * of them advance the same cursor, so the order of the reads is the format of the text. Pole and
 * knot counts are weighed against the tokens left before arrays are allocated for them.
 */
#include "ShapeTextGeometry.h"

#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_BezierCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Hyperbola.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_OffsetCurve.hxx>
#include <Geom2d_Parabola.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Hyperbola.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Parabola.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Ax22d.hxx>
#include <gp_Ax3.hxx>

#include <climits>
#include <string>

namespace zmod {

namespace {

// The kinds as the kernel numbers them in its text.
enum CurveKind { kLine = 1, kCircle, kEllipse, kParabola, kHyperbola, kBezierCurve, kBSplineCurve, kTrimmed, kOffsetCurve };
// The values count on from 1 in the order written, so kRevolution is 7 and kOffsetSurface is 11. A
// kind inserted or moved here would shift the ones after it and make surface() read the wrong
// fields for them.
enum SurfaceKind {
  kPlane = 1,
  kCylinder,
  kCone,
  kSphere,
  kTorus,
  kExtrusion,
  kRevolution,
  kBezierSurface,
  kBSplineSurface,
  kRectangular,
  kOffsetSurface
};

// The kernel's own limit; a basis nested deeper than ours is damaged text
// (its writer merges trimmed and offset bases), and the kernel's reader
// recurses once per level.
constexpr int kMaxDegree = 25;
// The outermost record is at depth 0 and a record at depth 12 may no longer have a basis, so a
// chain holds at most 13 records. Curves and surfaces share the count: the curve under an
// extrusion is one level deeper than the extrusion.
constexpr int kMaxNesting = 12;
// Radii below the modeler's confusion (in space) or its parametric
// confusion (on a surface) make degenerate curves and surfaces, on which
// its checker leaks and worse; no valid shape has them.
constexpr double kSmallestRadius = 1e-7;
constexpr double kSmallestRadius2d = 1e-9;

// Makes a record, turning the kernel's refusal into ours.
template <class Make>
auto made(const char* what, Make&& make) -> decltype(make()) {
  // A null handle and a thrown Standard_Failure both end as a ShapeTextFault. The fault raised for
  // a null handle inside this block passes the catch below untouched, since ShapeTextFault does
  // not derive from Standard_Failure.
  try {
    auto result = make();
    if (result.IsNull())
      refuseShapeText(std::string("the modeler cannot make ") + what);
    return result;
  } catch (const Standard_Failure& failure) {
    // No return follows because refuseShapeText is declared noreturn; the same holds for the other
    // catch blocks and the default cases below.
    refuseShapeText(std::string("the modeler cannot make ") + what + ": " + failure.GetMessageString());
  }
}

// x and y are read in statements of their own because C++ leaves the order of evaluating arguments
// open. With three reads inside the call, a compiler could take the tokens "1 2 3" as z, y, x. One
// read may stay in the call, as the other two are done by then.
gp_Pnt point(ShapeTextCursor& cursor, const char* what) {
  const double x = cursor.real(what);
  const double y = cursor.real(what);
  return gp_Pnt(x, y, cursor.real(what));
}

gp_Pnt2d point2d(ShapeTextCursor& cursor, const char* what) {
  const double x = cursor.real(what);
  return gp_Pnt2d(x, cursor.real(what));
}

// gp_Dir scales what it is given to length one and throws when there is no length to scale: "0 0
// 2" gives (0, 0, 1), while "0 0 0" becomes a fault that names the field.
gp_Dir direction(ShapeTextCursor& cursor, const char* what) {
  const gp_Pnt xyz = point(cursor, what);
  try {
    return gp_Dir(xyz.X(), xyz.Y(), xyz.Z());
  } catch (const Standard_Failure&) {
    refuseShapeText(std::string(what) + " has no length");
  }
}

gp_Dir2d direction2d(ShapeTextCursor& cursor, const char* what) {
  const gp_Pnt2d xy = point2d(cursor, what);
  try {
    return gp_Dir2d(xy.X(), xy.Y());
  } catch (const Standard_Failure&) {
    refuseShapeText(std::string(what) + " has no length");
  }
}

// A placement as curves read it: origin, axis, x and y directions (the
// kernel makes the frame from the first two directions).
gp_Ax2 frame(ShapeTextCursor& cursor, const char* what) {
  const gp_Pnt origin = point(cursor, what);
  const gp_Dir axis = direction(cursor, what);
  const gp_Dir x = direction(cursor, what);
  // The y direction is dropped but must still be read, or its three tokens would be taken for the
  // radius that follows. It goes through direction(), so a y without length is refused even though
  // the frame does not use it.
  direction(cursor, what);
  try {
    // gp_Ax2 keeps the axis and turns x square to it when the two are not perpendicular. It throws
    // when they are parallel, as no x direction can then be derived.
    return gp_Ax2(origin, axis, x);
  } catch (const Standard_Failure&) {
    refuseShapeText(std::string(what) + " has its x direction along its axis");
  }
}

// A placement as surfaces read it: the y direction tells a left-handed frame.
gp_Ax3 frame3(ShapeTextCursor& cursor, const char* what) {
  const gp_Pnt origin = point(cursor, what);
  const gp_Dir axis = direction(cursor, what);
  const gp_Dir x = direction(cursor, what);
  const gp_Dir y = direction(cursor, what);
  try {
    gp_Ax3 placed(origin, axis, x);
    // The frame made from axis and x is right-handed, with its y along axis cross x. A negative
    // product means the y read points the other way. With axis (0, 0, 1) and x (1, 0, 0) the cross
    // product is (0, 1, 0), so a y of (0, -1, 0) gives -1 and the frame is reversed. Without this
    // a mirrored surface would come out with its parameters running the wrong way.
    if (y.DotCross(axis, x) < 0)
      placed.YReverse();
    return placed;
  } catch (const Standard_Failure&) {
    refuseShapeText(std::string(what) + " has its x direction along its axis");
  }
}

gp_Ax22d frame2d(ShapeTextCursor& cursor, const char* what) {
  const gp_Pnt2d origin = point2d(cursor, what);
  const gp_Dir2d x = direction2d(cursor, what);
  const gp_Dir2d y = direction2d(cursor, what);
  try {
    // Unlike frame(), this passes y on, since in the plane there is no axis to tell the sense of
    // rotation. x is kept and y decides on which side the second axis lies: x (1, 0) with y (0,
    // -1) gives a clockwise frame.
    return gp_Ax22d(origin, x, y);
  } catch (const Standard_Failure&) {
    refuseShapeText(std::string(what) + " has no frame");
  }
}

double radiusValue(ShapeTextCursor& cursor, const char* what, double smallest = kSmallestRadius) {
  const double value = cursor.real(what);
  // The smallest value itself passes: 1e-7 is taken and 9e-8 refused, as are zero and negative
  // values. The test is negated so that a NaN, which fails every comparison, would be refused too.
  if (!(value >= smallest))
    refuseShapeText(std::string(what) + " is too small");
  return value;
}

// For circles, ellipses, parabolas and hyperbolas on a face, whose sizes are in the parameters of
// the surface and may validly be smaller than a length in space.
double radiusValue2d(ShapeTextCursor& cursor, const char* what) {
  return radiusValue(cursor, what, kSmallestRadius2d);
}

// The lower bound of 1 matters to the Bezier readers, which take the degree plus one as their pole
// count and so get between 2 and 26 poles.
int degree(ShapeTextCursor& cursor, const char* what) {
  return cursor.integer(what, 1, kMaxDegree);
}

// Knots with their multiplicities, counted before they are read.
void knots(ShapeTextCursor& cursor, int count, TColStd_Array1OfReal& values, TColStd_Array1OfInteger& mults) {
  // The arrays start at 1 and must be as long as count, which the callers see to. A multiplicity
  // may be up to 26, one more than the highest degree; whether it suits the degree of this very
  // curve, and whether the knots increase, is left to the B-spline constructors.
  for (int i = 1; i <= count; ++i) {
    values(i) = cursor.real("a knot");
    mults(i) = cursor.integer("a knot's multiplicity", 1, kMaxDegree + 1);
  }
}

// Declared ahead because the recursion is mutual: these three call the basis functions below,
// which call them again with a greater depth.
Handle(Geom_Curve) curve(ShapeTextCursor& cursor, int depth);
Handle(Geom2d_Curve) curve2d(ShapeTextCursor& cursor, int depth);
Handle(Geom_Surface) surface(ShapeTextCursor& cursor, int depth);

// The basis of a trimmed, offset, extruded or revolved record: it must be
// there, whole, and not nested beyond reason.
Handle(Geom_Curve) basisCurve(ShapeTextCursor& cursor, int depth, const char* of) {
  // Tested before the basis is read, so the recursion stops at a fixed depth however long the
  // chain in the text is. What comes back is never null, since the result passed through made() or
  // a fault was thrown.
  if (depth >= kMaxNesting)
    refuseShapeText(std::string(of) + " nests its bases too deep");
  return curve(cursor, depth + 1);
}

Handle(Geom2d_Curve) basisCurve2d(ShapeTextCursor& cursor, int depth, const char* of) {
  if (depth >= kMaxNesting)
    refuseShapeText(std::string(of) + " nests its bases too deep");
  return curve2d(cursor, depth + 1);
}

// For trimmed and offset surfaces. Extrusions and revolutions go to basisCurve instead, with the
// same depth, so a chain that changes from surfaces to curves does not start counting anew.
Handle(Geom_Surface) basisSurface(ShapeTextCursor& cursor, int depth, const char* of) {
  if (depth >= kMaxNesting)
    refuseShapeText(std::string(of) + " nests its bases too deep");
  return surface(cursor, depth + 1);
}

// The space a curve's poles lie in: a 3D curve's, or a 2D curve's on the
// parameters of a face.
struct CurveInSpace {
  using Curve = Geom_Curve;
  using Points = TColgp_Array1OfPnt;
  using Bezier = Geom_BezierCurve;
  using BSpline = Geom_BSplineCurve;
  // How many tokens pole() takes, which the readers multiply by the pole count before allocating.
  // It must change together with pole(), or the check would let through too large a count or
  // refuse a whole record.
  static constexpr uint64_t kCoordinates = 3;
  static gp_Pnt pole(ShapeTextCursor& cursor) { return point(cursor, "a pole"); }
};
struct CurveOnFace {
  using Curve = Geom2d_Curve;
  using Points = TColgp_Array1OfPnt2d;
  using Bezier = Geom2d_BezierCurve;
  using BSpline = Geom2d_BSplineCurve;
  static constexpr uint64_t kCoordinates = 2;
  static gp_Pnt2d pole(ShapeTextCursor& cursor) { return point2d(cursor, "a pole"); }
};

// The poles, each followed by its weight when the curve is rational.
template <class Space>
void readPoles(ShapeTextCursor& cursor, bool rational, typename Space::Points& points, TColStd_Array1OfReal& weights) {
  // When the curve is not rational the weights are left unset, and the callers then choose the
  // constructor that does not take them.
  for (int i = points.Lower(); i <= points.Upper(); ++i) {
    points(i) = Space::pole(cursor);
    if (rational)
      weights(i) = cursor.real("a weight");
  }
}

template <class Space>
Handle(typename Space::Curve) bezierCurve(ShapeTextCursor& cursor) {
  const bool rational = cursor.flag("a Bezier curve's rational flag");
  const int count = degree(cursor, "a Bezier curve's degree") + 1;
  // A rational curve of degree 3 in space has 4 poles of 3 coordinates and a weight, so at least
  // 16 tokens must be left; the same curve without weights needs 12.
  if (static_cast<uint64_t>(count) * (rational ? Space::kCoordinates + 1 : Space::kCoordinates) > cursor.tokensLeft())
    refuseShapeText("a Bezier curve has more poles than the text holds");
  typename Space::Points points(1, count);
  TColStd_Array1OfReal weights(1, count);
  readPoles<Space>(cursor, rational, points, weights);
  return made("a Bezier curve", [&]() -> Handle(typename Space::Curve) {
    return rational ? new typename Space::Bezier(points, weights) : new typename Space::Bezier(points);
  });
}

template <class Space>
Handle(typename Space::Curve) bsplineCurve(ShapeTextCursor& cursor) {
  const bool rational = cursor.flag("a B-spline curve's rational flag");
  const bool periodic = cursor.flag("a B-spline curve's periodic flag");
  const int deg = degree(cursor, "a B-spline curve's degree");
  // The ranges only keep out counts below 2; the real upper limit is the text itself, tested next.
  // Both counts come before the poles, so the whole need is known before anything is allocated.
  const int count = cursor.integer("a B-spline curve's pole count", 2, INT_MAX);
  const int knotCount = cursor.integer("a B-spline curve's knot count", 2, INT_MAX);
  // Each knot takes two tokens, its value and its multiplicity. On a face, 4 poles without weights
  // and 2 knots need 4 * 2 + 2 * 2 = 12 tokens. The sum is done in 64 bits because a count near
  // INT_MAX times 4 would overflow an int and could slip under the limit.
  if (static_cast<uint64_t>(count) * (rational ? Space::kCoordinates + 1 : Space::kCoordinates) +
          static_cast<uint64_t>(knotCount) * 2 >
      cursor.tokensLeft())
    refuseShapeText("a B-spline curve has more poles and knots than the text holds");
  typename Space::Points points(1, count);
  TColStd_Array1OfReal weights(1, count);
  readPoles<Space>(cursor, rational, points, weights);
  TColStd_Array1OfReal values(1, knotCount);
  TColStd_Array1OfInteger mults(1, knotCount);
  knots(cursor, knotCount, values, mults);
  // The constructor judges how the numbers fit together. For a curve that is not periodic the
  // multiplicities must add up to poles + degree + 1: degree 3 with 4 poles and two knots of
  // multiplicity 4 gives 8 = 4 + 3 + 1 and passes. A mismatch throws, and made() reports it.
  return made("a B-spline curve", [&]() -> Handle(typename Space::Curve) {
    if (rational)
      return new typename Space::BSpline(points, weights, values, mults, deg, periodic);
    return new typename Space::BSpline(points, values, mults, deg, periodic);
  });
}

// Takes one whole record and leaves the cursor after its last token. The kind is read without a
// range, so a number outside CurveKind reaches the default case and is refused there.
Handle(Geom_Curve) curve(ShapeTextCursor& cursor, int depth) {
  switch (cursor.integer("a curve's kind")) {
    case kLine: {
      const gp_Pnt origin = point(cursor, "a line's origin");
      const gp_Dir along = direction(cursor, "a line's direction");
      return made("a line", [&]() -> Handle(Geom_Curve) { return new Geom_Line(origin, along); });
    }
    case kCircle: {
      const gp_Ax2 placed = frame(cursor, "a circle's placement");
      const double radius = radiusValue(cursor, "a circle's radius");
      return made("a circle", [&]() -> Handle(Geom_Curve) { return new Geom_Circle(placed, radius); });
    }
    case kEllipse: {
      const gp_Ax2 placed = frame(cursor, "an ellipse's placement");
      // Major comes before minor in the text. The floor applies to each radius alone; a minor
      // radius greater than the major one is refused by the Geom_Ellipse constructor. A hyperbola
      // has no such rule between its radii.
      const double major = radiusValue(cursor, "an ellipse's major radius");
      const double minor = radiusValue(cursor, "an ellipse's minor radius");
      return made("an ellipse", [&]() -> Handle(Geom_Curve) { return new Geom_Ellipse(placed, major, minor); });
    }
    case kParabola: {
      const gp_Ax2 placed = frame(cursor, "a parabola's placement");
      const double focal = radiusValue(cursor, "a parabola's focal length");
      return made("a parabola", [&]() -> Handle(Geom_Curve) { return new Geom_Parabola(placed, focal); });
    }
    case kHyperbola: {
      const gp_Ax2 placed = frame(cursor, "a hyperbola's placement");
      const double major = radiusValue(cursor, "a hyperbola's major radius");
      const double minor = radiusValue(cursor, "a hyperbola's minor radius");
      return made("a hyperbola", [&]() -> Handle(Geom_Curve) { return new Geom_Hyperbola(placed, major, minor); });
    }
    case kBezierCurve:
      return bezierCurve<CurveInSpace>(cursor);
    case kBSplineCurve:
      return bsplineCurve<CurveInSpace>(cursor);
    case kTrimmed: {
      // The bounds stand before the basis in the text, so they are held until the basis is built.
      // Equal bounds, or bounds outside a basis that is not periodic, make the constructor throw.
      const double first = cursor.real("a trimmed curve's start");
      const double last = cursor.real("a trimmed curve's end");
      const Handle(Geom_Curve) basis = basisCurve(cursor, depth, "a trimmed curve");
      return made("a trimmed curve", [&]() -> Handle(Geom_Curve) { return new Geom_TrimmedCurve(basis, first, last); });
    }
    case kOffsetCurve: {
      const double distance = cursor.real("an offset curve's distance");
      const gp_Dir reference = direction(cursor, "an offset curve's direction");
      const Handle(Geom_Curve) basis = basisCurve(cursor, depth, "an offset curve");
      // Made with the constructor's default continuity check, so a basis that is not at least C1
      // is refused. The offset surface below turns that check off.
      return made("an offset curve", [&]() -> Handle(Geom_Curve) { return new Geom_OffsetCurve(basis, distance, reference); });
    }
    default:
      refuseShapeText("a curve of an unknown kind");
  }
}

// Uses the same kind numbers as curve(), but the records are shorter: points and directions have
// two numbers, and a placement takes 6 tokens instead of 12. The two readers are therefore not
// interchangeable, even for the same kind.
Handle(Geom2d_Curve) curve2d(ShapeTextCursor& cursor, int depth) {
  switch (cursor.integer("a curve's kind")) {
    case kLine: {
      const gp_Pnt2d origin = point2d(cursor, "a line's origin");
      const gp_Dir2d along = direction2d(cursor, "a line's direction");
      return made("a line", [&]() -> Handle(Geom2d_Curve) { return new Geom2d_Line(origin, along); });
    }
    case kCircle: {
      const gp_Ax22d placed = frame2d(cursor, "a circle's placement");
      const double radius = radiusValue2d(cursor, "a circle's radius");
      return made("a circle", [&]() -> Handle(Geom2d_Curve) { return new Geom2d_Circle(placed, radius); });
    }
    case kEllipse: {
      const gp_Ax22d placed = frame2d(cursor, "an ellipse's placement");
      const double major = radiusValue2d(cursor, "an ellipse's major radius");
      const double minor = radiusValue2d(cursor, "an ellipse's minor radius");
      return made("an ellipse", [&]() -> Handle(Geom2d_Curve) { return new Geom2d_Ellipse(placed, major, minor); });
    }
    case kParabola: {
      const gp_Ax22d placed = frame2d(cursor, "a parabola's placement");
      const double focal = radiusValue2d(cursor, "a parabola's focal length");
      return made("a parabola", [&]() -> Handle(Geom2d_Curve) { return new Geom2d_Parabola(placed, focal); });
    }
    case kHyperbola: {
      const gp_Ax22d placed = frame2d(cursor, "a hyperbola's placement");
      const double major = radiusValue2d(cursor, "a hyperbola's major radius");
      const double minor = radiusValue2d(cursor, "a hyperbola's minor radius");
      return made("a hyperbola", [&]() -> Handle(Geom2d_Curve) { return new Geom2d_Hyperbola(placed, major, minor); });
    }
    case kBezierCurve:
      return bezierCurve<CurveOnFace>(cursor);
    case kBSplineCurve:
      return bsplineCurve<CurveOnFace>(cursor);
    case kTrimmed: {
      const double first = cursor.real("a trimmed curve's start");
      const double last = cursor.real("a trimmed curve's end");
      const Handle(Geom2d_Curve) basis = basisCurve2d(cursor, depth, "a trimmed curve");
      return made("a trimmed curve", [&]() -> Handle(Geom2d_Curve) { return new Geom2d_TrimmedCurve(basis, first, last); });
    }
    case kOffsetCurve: {
      const double distance = cursor.real("an offset curve's distance");
      // No reference direction is read here, unlike for the offset curve in space: in the plane
      // the side of the offset follows from the curve's tangent and the sign of the distance.
      const Handle(Geom2d_Curve) basis = basisCurve2d(cursor, depth, "an offset curve");
      return made("an offset curve", [&]() -> Handle(Geom2d_Curve) { return new Geom2d_OffsetCurve(basis, distance); });
    }
    default:
      refuseShapeText("a curve on a surface of an unknown kind");
  }
}

Handle(Geom_Surface) bezierSurface(ShapeTextCursor& cursor) {
  const bool uRational = cursor.flag("a Bezier surface's rational flag");
  const bool vRational = cursor.flag("a Bezier surface's rational flag");
  // The text has a flag for each direction but one weight per pole, present as soon as either flag
  // is set. Reading weights for u and v separately would put the cursor out of step.
  const bool rational = uRational || vRational;
  const int uPoles = degree(cursor, "a Bezier surface's degree") + 1;
  const int vPoles = degree(cursor, "a Bezier surface's degree") + 1;
  // Degrees 1 and 2 give 2 by 3 poles; with weights that is 2 * 3 * 4 = 24 tokens, without them
  // 18.
  if (static_cast<uint64_t>(uPoles) * static_cast<uint64_t>(vPoles) * (rational ? 4 : 3) > cursor.tokensLeft())
    refuseShapeText("a Bezier surface has more poles than the text holds");
  TColgp_Array2OfPnt points(1, uPoles, 1, vPoles);
  TColStd_Array2OfReal weights(1, uPoles, 1, vPoles);
  // The v index runs fastest, so the poles of the first u row come first. Swapping the loops would
  // transpose the net without any fault when the counts are equal.
  for (int i = 1; i <= uPoles; ++i) {
    for (int j = 1; j <= vPoles; ++j) {
      points(i, j) = point(cursor, "a pole");
      if (rational)
        weights(i, j) = cursor.real("a weight");
    }
  }
  return made("a Bezier surface", [&]() -> Handle(Geom_Surface) {
    return rational ? new Geom_BezierSurface(points, weights) : new Geom_BezierSurface(points);
  });
}

Handle(Geom_Surface) bsplineSurface(ShapeTextCursor& cursor) {
  const bool uRational = cursor.flag("a B-spline surface's rational flag");
  const bool vRational = cursor.flag("a B-spline surface's rational flag");
  const bool rational = uRational || vRational;
  const bool uPeriodic = cursor.flag("a B-spline surface's periodic flag");
  const bool vPeriodic = cursor.flag("a B-spline surface's periodic flag");
  const int uDegree = degree(cursor, "a B-spline surface's degree");
  const int vDegree = degree(cursor, "a B-spline surface's degree");
  const int uPoles = cursor.integer("a B-spline surface's pole count", 2, INT_MAX);
  const int vPoles = cursor.integer("a B-spline surface's pole count", 2, INT_MAX);
  const int uKnotCount = cursor.integer("a B-spline surface's knot count", 2, INT_MAX);
  const int vKnotCount = cursor.integer("a B-spline surface's knot count", 2, INT_MAX);
  // The sum cannot wrap even at its largest. With all four counts at INT_MAX (2^31 - 1) the poles
  // give 2^64 - 2^34 + 4 and the knots 2^33 - 4, together 2^64 - 2^33, which still fits. A greater
  // factor per pole would lose that margin.
  const uint64_t tokens = static_cast<uint64_t>(uPoles) * static_cast<uint64_t>(vPoles) * (rational ? 4 : 3) +
                          (static_cast<uint64_t>(uKnotCount) + static_cast<uint64_t>(vKnotCount)) * 2;
  if (tokens > cursor.tokensLeft())
    refuseShapeText("a B-spline surface has more poles and knots than the text holds");
  TColgp_Array2OfPnt points(1, uPoles, 1, vPoles);
  TColStd_Array2OfReal weights(1, uPoles, 1, vPoles);
  for (int i = 1; i <= uPoles; ++i) {
    for (int j = 1; j <= vPoles; ++j) {
      points(i, j) = point(cursor, "a pole");
      if (rational)
        weights(i, j) = cursor.real("a weight");
    }
  }
  // The u knots with their multiplicities come whole before those of v. The constructor below
  // groups them otherwise, both knot arrays first and then both multiplicity arrays.
  TColStd_Array1OfReal uKnots(1, uKnotCount);
  TColStd_Array1OfInteger uMults(1, uKnotCount);
  knots(cursor, uKnotCount, uKnots, uMults);
  TColStd_Array1OfReal vKnots(1, vKnotCount);
  TColStd_Array1OfInteger vMults(1, vKnotCount);
  knots(cursor, vKnotCount, vKnots, vMults);
  return made("a B-spline surface", [&]() -> Handle(Geom_Surface) {
    if (rational) {
      return new Geom_BSplineSurface(points, weights, uKnots, vKnots, uMults, vMults, uDegree, vDegree, uPeriodic,
                                     vPeriodic);
    }
    return new Geom_BSplineSurface(points, uKnots, vKnots, uMults, vMults, uDegree, vDegree, uPeriodic, vPeriodic);
  });
}

// Placements are read with frame3() here, as a surface's frame may be left-handed, while the bases
// of extrusions and revolutions are curves and use frame().
Handle(Geom_Surface) surface(ShapeTextCursor& cursor, int depth) {
  switch (cursor.integer("a surface's kind")) {
    case kPlane: {
      const gp_Ax3 placed = frame3(cursor, "a plane's placement");
      return made("a plane", [&]() -> Handle(Geom_Surface) { return new Geom_Plane(placed); });
    }
    case kCylinder: {
      const gp_Ax3 placed = frame3(cursor, "a cylinder's placement");
      const double radius = radiusValue(cursor, "a cylinder's radius");
      return made("a cylinder", [&]() -> Handle(Geom_Surface) { return new Geom_CylindricalSurface(placed, radius); });
    }
    case kCone: {
      const gp_Ax3 placed = frame3(cursor, "a cone's placement");
      // Read without the floor for radii, since a cone whose apex lies at its origin has radius 0.
      // A negative radius, or an angle too near 0 or a right angle, is refused by the constructor.
      // The text gives the radius first but the constructor takes the angle first; both are
      // doubles, so a swap would compile.
      const double radius = cursor.real("a cone's radius");
      const double angle = cursor.real("a cone's angle");
      return made("a cone", [&]() -> Handle(Geom_Surface) { return new Geom_ConicalSurface(placed, angle, radius); });
    }
    case kSphere: {
      const gp_Ax3 placed = frame3(cursor, "a sphere's placement");
      const double radius = radiusValue(cursor, "a sphere's radius");
      return made("a sphere", [&]() -> Handle(Geom_Surface) { return new Geom_SphericalSurface(placed, radius); });
    }
    case kTorus: {
      const gp_Ax3 placed = frame3(cursor, "a torus's placement");
      const double major = radiusValue(cursor, "a torus's major radius");
      const double minor = radiusValue(cursor, "a torus's minor radius");
      return made("a torus", [&]() -> Handle(Geom_Surface) { return new Geom_ToroidalSurface(placed, major, minor); });
    }
    case kExtrusion: {
      const gp_Dir along = direction(cursor, "an extrusion's direction");
      // The basis is a curve in space, read after the direction; the depth goes on from this
      // surface's own.
      const Handle(Geom_Curve) basis = basisCurve(cursor, depth, "an extruded surface");
      return made("an extruded surface",
                  [&]() -> Handle(Geom_Surface) { return new Geom_SurfaceOfLinearExtrusion(basis, along); });
    }
    case kRevolution: {
      // The axis of revolution is a point and a direction, 6 tokens, not a full placement. Both
      // carry the same name in a fault.
      const gp_Pnt origin = point(cursor, "a revolution's axis");
      const gp_Dir axis = direction(cursor, "a revolution's axis");
      const Handle(Geom_Curve) basis = basisCurve(cursor, depth, "a revolved surface");
      return made("a revolved surface",
                  [&]() -> Handle(Geom_Surface) { return new Geom_SurfaceOfRevolution(basis, gp_Ax1(origin, axis)); });
    }
    case kBezierSurface:
      return bezierSurface(cursor);
    case kBSplineSurface:
      return bsplineSurface(cursor);
    case kRectangular: {
      // The order is both u bounds and then both v bounds, ahead of the basis. The constructor
      // refuses a pair whose two bounds are equal.
      const double u1 = cursor.real("a trimmed surface's bound");
      const double u2 = cursor.real("a trimmed surface's bound");
      const double v1 = cursor.real("a trimmed surface's bound");
      const double v2 = cursor.real("a trimmed surface's bound");
      const Handle(Geom_Surface) basis = basisSurface(cursor, depth, "a trimmed surface");
      return made("a trimmed surface",
                  [&]() -> Handle(Geom_Surface) { return new Geom_RectangularTrimmedSurface(basis, u1, u2, v1, v2); });
    }
    case kOffsetSurface: {
      const double distance = cursor.real("an offset surface's distance");
      const Handle(Geom_Surface) basis = basisSurface(cursor, depth, "an offset surface");
      // Standard_True tells the constructor to skip its check on the continuity of the basis, so
      // an offset of a merely C0 surface is accepted here rather than refused.
      return made("an offset surface",
                  [&]() -> Handle(Geom_Surface) { return new Geom_OffsetSurface(basis, distance, Standard_True); });
    }
    default:
      refuseShapeText("a surface of an unknown kind");
  }
}

}  // namespace

// The cursor must stand just before the kind number. On a fault it stays wherever the reading
// stopped, so the caller cannot go on with the next record from there.
Handle(Geom_Curve) readTextCurve(ShapeTextCursor& cursor) {
  return curve(cursor, 0);
}

Handle(Geom2d_Curve) readTextCurve2d(ShapeTextCursor& cursor) {
  return curve2d(cursor, 0);
}

Handle(Geom_Surface) readTextSurface(ShapeTextCursor& cursor) {
  return surface(cursor, 0);
}

}  // namespace zmod
