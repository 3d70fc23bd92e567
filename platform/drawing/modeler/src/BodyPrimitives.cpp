// The primitive solids, made by the kernel where they are placed.
#include "Body.h"

#include "ModelerGuard.h"
#include "PrimitiveFrame.h"
#include "ShapeGeometry.h"

#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeWedge.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <Geom_Ellipse.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Ax2.hxx>
#include <gp_Elips.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Mat.hxx>
#include <gp_Pnt.hxx>

#include <cmath>
#include <vector>

namespace zmod {

gp_Ax2 PrimitiveFrame::axesAt(const OdGePoint3d& point, const OdGeVector3d& main,
                              const OdGeVector3d& xDirection) const {
  return gp_Ax2(toPnt(point), gp_Dir(toVec(main)), gp_Dir(toVec(xDirection)));
}

bool primitiveFrameOf(const OdGeMatrix3d& placement, PrimitiveFrame& frame) {
  if (!isSimilarity(placement))
    return false;
  placement.getCoordSystem(frame.origin, frame.x, frame.y, frame.z);
  frame.scale = frame.x.length();
  frame.x /= frame.scale;
  frame.y /= frame.scale;
  frame.z /= frame.scale;
  if (frame.x.crossProduct(frame.y).dotProduct(frame.z) < 0.0)
    frame.y = -frame.y;
  return true;
}

namespace {

// How far a maker's solid is trusted: the kernel's primitive makers build
// theirs exactly (analytic faces on a fixed topology) from sizes and
// similarity placements within isWithinExactRange; a solid sewn or swept
// from faces of our own is checked, and so is any outside that range.
enum class MakerTrust { kExact, kChecked };

MakerTrust trustOf(const OdGePoint3d& origin, double smallest, double largest) {
  return isWithinExactRange(origin, smallest, largest) ? MakerTrust::kExact : MakerTrust::kChecked;
}

// A shape the kernel made, as a body: eGeneralModelingFailure when the
// maker did not finish.
template <class Maker>
OdResult madeBody(Maker& maker, Checking checking, Body& body, MakerTrust trust) {
  maker.Build();
  if (!maker.IsDone())
    return eGeneralModelingFailure;
  return trust == MakerTrust::kExact ? Body::fromExactPrimitive(maker.Shape(), checking, body)
                                : Body::fromShape(maker.Shape(), checking, body);
}

// A closed ellipse in the plane of `axes` about its origin, with radius a
// along the axes' X and b along their Y.
TopoDS_Wire ellipseWire(const gp_Ax2& axes, double a, double b) {
  gp_Ax2 majorAxes = axes;
  double major = a, minor = b;
  if (b > a) {
    // The kernel's ellipse has its major radius along its X direction.
    majorAxes = gp_Ax2(axes.Location(), axes.Direction(), axes.YDirection());
    major = b;
    minor = a;
  }
  Handle(Geom_Ellipse) ellipse = new Geom_Ellipse(majorAxes, major, minor);
  return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(ellipse)).Wire();
}

// A closed polygon through the points, as a flat face.
TopoDS_Face polygonFace(const std::vector<gp_Pnt>& corners) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const gp_Pnt& corner : corners)
    polygon.Add(corner);
  polygon.Close();
  return BRepBuilderAPI_MakeFace(polygon.Wire(), Standard_True).Face();
}

}  // namespace

OdResult Body::box(double xLen, double yLen, double zLen, Body& body) {
  return box(xLen, yLen, zLen, OdGeMatrix3d::kIdentity, Checking::kFull, body);
}

OdResult Body::box(double xLen, double yLen, double zLen, const OdGeMatrix3d& placement, Checking checking,
                   Body& body) {
  if (!isPositiveLength(xLen) || !isPositiveLength(yLen) || !isPositiveLength(zLen))
    return eInvalidInput;
  PrimitiveFrame frame;
  if (!primitiveFrameOf(placement, frame))
    return eCannotScaleNonUniformly;
  const double length = xLen * frame.scale, width = yLen * frame.scale, height = zLen * frame.scale;
  if (!isPositiveLength(length) || !isPositiveLength(width) || !isPositiveLength(height) ||
      !isModelablePlace(frame.origin))
    return eInvalidInput;
  const OdGePoint3d corner = frame.at(-length / 2.0, -width / 2.0, -height / 2.0);
  return guarded([&] {
    BRepPrimAPI_MakeBox maker(frame.axesAt(corner, frame.z, frame.x), length, width, height);
    return madeBody(maker, checking, body,
                    trustOf(frame.origin, std::fmin(length, std::fmin(width, height)),
                            std::fmax(length, std::fmax(width, height))));
  });
}

namespace {

// The frustum's frame, once its sizes and placement pass what frustum
// refuses before it asks the kernel.
OdResult frustumFrame(double height, double xRadius, double yRadius, double topXRadius, const OdGeMatrix3d& placement,
                      PrimitiveFrame& frame) {
  if (!isModelableLength(height) || !isModelableLength(xRadius) || !isModelableLength(yRadius) ||
      !isModelableRadius(topXRadius))
    return eInvalidInput;
  if (!primitiveFrameOf(placement, frame))
    return eCannotScaleNonUniformly;
  const double s = frame.scale;
  if (!isModelableLength(height * s) || !isModelableLength(xRadius * s) || !isModelableLength(yRadius * s) ||
      !isModelableRadius(topXRadius * s) || !isModelablePlace(frame.origin))
    return eInvalidInput;
  return eOk;
}

}  // namespace

OdResult Body::frustumInput(double height, double xRadius, double yRadius, double topXRadius,
                            const OdGeMatrix3d& placement) {
  PrimitiveFrame frame;
  return frustumFrame(height, xRadius, yRadius, topXRadius, placement, frame);
}

OdResult Body::frustum(double height, double xRadius, double yRadius, double topXRadius,
                       const OdGeMatrix3d& placement, Checking checking, Body& body) {
  PrimitiveFrame frame;
  const OdResult input = frustumFrame(height, xRadius, yRadius, topXRadius, placement, frame);
  if (input != eOk)
    return input;
  const double s = frame.scale;
  const double h = height * s, a = xRadius * s, b = yRadius * s, top = topXRadius * s;
  const gp_Ax2 base = frame.axesAt(frame.at(0.0, 0.0, -h / 2.0), frame.z, frame.x);
  return guarded([&] {
    if (xRadius == yRadius) {
      // Round: the smallest size a top of radius 0 leaves out.
      const double smallest = std::fmin(h, top > 0.0 ? std::fmin(a, top) : a);
      const MakerTrust trust = trustOf(frame.origin, smallest, std::fmax(h, std::fmax(a, top)));
      if (topXRadius == xRadius) {
        BRepPrimAPI_MakeCylinder maker(base, a, h);
        return madeBody(maker, checking, body, trust);
      }
      BRepPrimAPI_MakeCone maker(base, a, top, h);
      return madeBody(maker, checking, body, trust);
    }
    // Elliptical: real ellipses, the top one in the base's proportions.
    const TopoDS_Wire baseWire = ellipseWire(base, a, b);
    if (topXRadius == xRadius) {
      BRepPrimAPI_MakePrism maker(BRepBuilderAPI_MakeFace(baseWire, Standard_True).Face(), toVec(frame.z * h));
      return madeBody(maker, checking, body, MakerTrust::kChecked);
    }
    // The side is the round cone's squeezed across its Y: it converts
    // exactly to a rational spline, where a loft between the ellipses fits
    // a polynomial one whose volume and centroid are off in the ninth
    // digit. The ends stay flat faces on the ellipses.
    BRepPrimAPI_MakeCone round(base, a, top, h);
    const gp_XYZ across = toVec(frame.y).XYZ(), origin = base.Location().XYZ();
    gp_Mat squeeze;
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        squeeze(i, j) = (i == j ? 1.0 : 0.0) + (b / a - 1.0) * across.Coord(i) * across.Coord(j);
    gp_GTrsf affine;
    affine.SetVectorialPart(squeeze);
    affine.SetTranslationPart(origin - origin.Multiplied(squeeze));
    BRepBuilderAPI_Sewing sewing(1e-9 * std::max(a, h));
    sewing.Add(BRepBuilderAPI_MakeFace(baseWire, Standard_True).Face());
    if (top > 0.0) {
      const gp_Ax2 topAxes = frame.axesAt(frame.at(0.0, 0.0, h / 2.0), frame.z, frame.x);
      sewing.Add(BRepBuilderAPI_MakeFace(ellipseWire(topAxes, top, top * b / a), Standard_True).Face());
    }
    for (TopExp_Explorer faces(round.Shape(), TopAbs_FACE); faces.More(); faces.Next()) {
      if (BRepAdaptor_Surface(TopoDS::Face(faces.Current())).GetType() == GeomAbs_Cone)
        sewing.Add(BRepBuilderAPI_GTransform(faces.Current(), affine, Standard_True).Shape());
    }
    sewing.Perform();
    const TopoDS_Shape sewn = sewing.SewedShape();
    if (sewn.IsNull() || sewn.ShapeType() != TopAbs_SHELL)
      return eGeneralModelingFailure;
    BRepBuilderAPI_MakeSolid maker(TopoDS::Shell(sewn));
    return madeBody(maker, checking, body, MakerTrust::kChecked);
  });
}

OdResult Body::wedge(double xLen, double yLen, double zLen, const OdGeMatrix3d& placement, Checking checking,
                     Body& body) {
  if (!isModelableLength(xLen) || !isModelableLength(yLen) || !isModelableLength(zLen))
    return eInvalidInput;
  PrimitiveFrame frame;
  if (!primitiveFrameOf(placement, frame))
    return eCannotScaleNonUniformly;
  const double length = xLen * frame.scale, width = yLen * frame.scale, height = zLen * frame.scale;
  if (!isModelableLength(length) || !isModelableLength(width) || !isModelableLength(height) ||
      !isModelablePlace(frame.origin))
    return eInvalidInput;
  // The kernel's wedge rises along its Y axis and keeps its top edge at its
  // X origin (a top of length 0): with its Z along -Y of ours and its X
  // along our X, it stands full height at our -X end.
  const OdGePoint3d corner = frame.at(-length / 2.0, width / 2.0, -height / 2.0);
  return guarded([&] {
    BRepPrimAPI_MakeWedge maker(frame.axesAt(corner, -frame.y, frame.x), length, height, width, 0.0);
    return madeBody(maker, checking, body,
                    trustOf(frame.origin, std::fmin(length, std::fmin(width, height)),
                            std::fmax(length, std::fmax(width, height))));
  });
}

OdResult Body::sphere(double radius, const OdGeMatrix3d& placement, Checking checking, Body& body) {
  if (!isModelableLength(radius))
    return eInvalidInput;
  PrimitiveFrame frame;
  if (!primitiveFrameOf(placement, frame))
    return eCannotScaleNonUniformly;
  const double r = radius * frame.scale;
  if (!isModelableLength(r) || !isModelablePlace(frame.origin))
    return eInvalidInput;
  return guarded([&] {
    BRepPrimAPI_MakeSphere maker(frame.axesAt(frame.origin, frame.z, frame.x), r);
    return madeBody(maker, checking, body, trustOf(frame.origin, r, r));
  });
}

OdResult Body::pyramid(double height, int sides, double radius, double topRadius, const OdGeMatrix3d& placement,
                       Checking checking, Body& body) {
  if (!isModelableLength(height) || sides < 3 || sides > 32 || !isModelableLength(radius) ||
      !isModelableRadius(topRadius))
    return eInvalidInput;
  PrimitiveFrame frame;
  if (!primitiveFrameOf(placement, frame))
    return eCannotScaleNonUniformly;
  const double h = height * frame.scale, r = radius * frame.scale, top = topRadius * frame.scale;
  if (!isModelableLength(h) || !isModelableLength(r) || !isModelableRadius(top) || !isModelablePlace(frame.origin))
    return eInvalidInput;

  // Corners at (2k + 1) pi / n from X: the middle of one edge lies on +X.
  std::vector<gp_Pnt> baseCorners, topCorners;
  for (int k = 0; k < sides; ++k) {
    const double angle = (2.0 * k + 1.0) * M_PI / sides;
    const double c = std::cos(angle), s = std::sin(angle);
    baseCorners.push_back(toPnt(frame.at(r * c, r * s, -h / 2.0)));
    if (top > 0.0)
      topCorners.push_back(toPnt(frame.at(top * c, top * s, h / 2.0)));
  }
  const gp_Pnt apex = toPnt(frame.at(0.0, 0.0, h / 2.0));
  return guarded([&] {
    BRepBuilderAPI_Sewing sewing(1e-9 * r);
    sewing.Add(polygonFace(baseCorners));
    if (top > 0.0)
      sewing.Add(polygonFace(topCorners));
    for (int k = 0; k < sides; ++k) {
      const int next = (k + 1) % sides;
      if (top > 0.0)
        sewing.Add(polygonFace({baseCorners[k], baseCorners[next], topCorners[next], topCorners[k]}));
      else
        sewing.Add(polygonFace({baseCorners[k], baseCorners[next], apex}));
    }
    sewing.Perform();
    const TopoDS_Shape sewn = sewing.SewedShape();
    if (sewn.IsNull() || sewn.ShapeType() != TopAbs_SHELL)
      return eGeneralModelingFailure;
    BRepBuilderAPI_MakeSolid maker(TopoDS::Shell(sewn));
    return madeBody(maker, checking, body, MakerTrust::kChecked);
  });
}

}  // namespace zmod
