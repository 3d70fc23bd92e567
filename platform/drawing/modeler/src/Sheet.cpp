/*
 * Turns kernel shapes into sheets once they pass a check, and measures the sheet held. A shape
 * gets in through made(), which replaces the caller's sheet whole; reading text and transforming
 * reach it through the templates of ShapeWithText. The measures work on the held shape when asked,
 * and area alone keeps its result, in a mutable member filled by a const call.
 */
#include "Sheet.h"

#include "FaceIntegrals.h"
#include "ModelerGuard.h"
#include "ShapeGeometry.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepGProp.hxx>
#include <BRepLib_FindSurface.hxx>
#include <BRepTools.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

namespace zmod {

namespace {

// Points across the face's parameter range lie on the plane.
bool surfaceLiesOn(const BRepAdaptor_Surface& surface, const TopoDS_Face& face, const gp_Pln& plane) {
  double uMin = 0.0, uMax = 0.0, vMin = 0.0, vMax = 0.0;
  BRepTools::UVBounds(face, uMin, uMax, vMin, vMax);
  constexpr int kSamples = 6;
  constexpr double kOffPlane = 1e-6;
  // Both ends of each range are sampled, 7 by 7 points in all: a u range of 0 to 12 is read at 0,
  // 2, 4 and so on up to 12.
  for (int i = 0; i <= kSamples; ++i)
    for (int j = 0; j <= kSamples; ++j) {
      const gp_Pnt point = surface.Value(uMin + (uMax - uMin) * i / kSamples, vMin + (vMax - vMin) * j / kSamples);
      if (plane.Distance(point) > kOffPlane)
        return false;
    }
  return true;
}

}  // namespace

namespace {

// Whether the shape makes a sheet: faces, no solid, and (unless the
// kernel's check has just passed it) sound.
OdResult sheetCheck(const TopoDS_Shape& shape, bool checked) {
  return guarded([&] {
    // The explorer descends through compounds, so a solid nested at any depth rules the shape out.
    if (shape.IsNull() || TopExp_Explorer(shape, TopAbs_SOLID).More() || !TopExp_Explorer(shape, TopAbs_FACE).More())
      return eGeneralModelingFailure;
    // The || binds tighter than the ?:, and a shape already checked does not run the kernel's
    // check again.
    return checked || passesSolidCheck(shape) ? eOk : eGeneralModelingFailure;
  });
}

}  // namespace

OdResult Sheet::made(const TopoDS_Shape& shape, bool checked, Sheet& sheet) {
  const OdResult status = sheetCheck(shape, checked);
  if (status != eOk)
    return status;
  // Starting from an empty sheet drops the area and the written text of the one before; setting
  // only the caller's m_shape would leave both describing the old shape.
  Sheet made;
  made.m_shape = shape;
  sheet = made;
  return eOk;
}

OdResult Sheet::fromShape(const TopoDS_Shape& shape, Sheet& sheet) {
  return made(shape, false, sheet);
}

// The volume goes unused; the parameter is there because foreignInto calls every holder with the
// same arguments.
OdResult Sheet::fromCheckedShape(const TopoDS_Shape& shape, double, Sheet& sheet) {
  return made(shape, true, sheet);
}

OdResult Sheet::fromText(const std::string& text, Sheet& sheet) {
  return readText(text, sheet);
}

std::vector<TopoDS_Face> Sheet::faces() const {
  std::vector<TopoDS_Face> faces;
  if (!isNull()) {
    for (TopExp_Explorer face(m_shape, TopAbs_FACE); face.More(); face.Next())
      faces.push_back(TopoDS::Face(face.Current()));
  }
  return faces;
}

OdResult Sheet::transformed(const OdGeMatrix3d& xform, Sheet& sheet) const {
  return transformedInto(xform, sheet);
}

OdResult Sheet::area(double& area) const {
  if (isNull())
    return eInvalidInput;
  // The value is stored only after the integral has come back, so a failure caches nothing and the
  // next call tries again.
  if (m_area) {
    area = *m_area;
    return eOk;
  }
  return guarded([&] {
    m_area = surfaceIntegrals(m_shape).Mass();
    area = *m_area;
    return eOk;
  });
}

OdResult Sheet::perimeter(double& perimeter) const {
  if (isNull())
    return eInvalidInput;
  return guarded([&] {
    perimeter = lineIntegrals(m_shape).Mass();
    return eOk;
  });
}

OdResult Sheet::centroid(OdGePoint3d& centroid) const {
  if (isNull())
    return eInvalidInput;
  return guarded([&] {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(m_shape, props);
    centroid = toPoint(props.CentreOfMass());
    return eOk;
  });
}

OdResult Sheet::extents(OdGeExtents3d& extents) const {
  return exactExtents(m_shape, extents);
}

OdResult Sheet::plane(gp_Pln& plane) const {
  if (isNull())
    return eInvalidInput;
  return guarded([&] {
    // The first face sets the plane and each later one is measured against it, not against its
    // neighbour, so small deviations cannot add up. The output is written at that first face: its
    // value counts only with eOk.
    bool first = true;
    for (const TopoDS_Face& face : faces()) {
      BRepAdaptor_Surface surface(face, Standard_False);
      gp_Pln facePlane;
      if (surface.GetType() == GeomAbs_Plane) {
        facePlane = surface.Plane();
      } else {
        // A spline face can still be flat.
        BRepLib_FindSurface flat(face, 1e-7, Standard_True);
        Handle(Geom_Plane) found = flat.Found() ? Handle(Geom_Plane)::DownCast(flat.Surface()) : nullptr;
        // A null handle covers both cases, no surface found and one that is no plane.
        if (found.IsNull())
          return eNonPlanarEntity;
        facePlane = found->Pln();
        // The plane is fitted to the edges alone: a sphere's or a spindle's
        // face has them all on its seam's plane, so its inside decides.
        if (!surfaceLiesOn(surface, face, facePlane))
          return eNonPlanarEntity;
      }
      if (face.Orientation() == TopAbs_REVERSED)
        facePlane.SetAxis(facePlane.Axis().Reversed());
      // IsParallel also accepts opposite directions, so faces turned opposite ways still share a
      // plane. With the axes parallel, the distance of one point is enough.
      if (first) {
        plane = facePlane;
        first = false;
      } else if (!plane.Axis().IsParallel(facePlane.Axis(), 1e-9) ||
                 plane.Distance(facePlane.Location()) > 1e-7) {
        return eNonPlanarEntity;
      }
    }
    return first ? eNonPlanarEntity : eOk;
  });
}

}  // namespace zmod
