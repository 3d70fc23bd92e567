/*
 * Keeps faces that form no solid, as a kernel shape, as text, or as both. The two describe the
 * same sheet: fromShape sets the shape and drops the text, toText writes the text on first request
 * and keeps it, and fromText fills both, or the text alone for another modeler's data. A moved
 * sheet goes back through fromShape, so it is checked like a new one.
 */
#include "Sheet.h"

#include "ModelerGuard.h"
#include "ShapeGeometry.h"
#include "ShapeText.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepLib_FindSurface.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

namespace zmod {

OdResult Sheet::fromShape(const TopoDS_Shape& shape, Sheet& sheet) {
  return guarded([&] {
    // A solid at any depth is refused, as is a shape without faces, so a sheet made here has at
    // least one face.
    if (shape.IsNull() || TopExp_Explorer(shape, TopAbs_SOLID).More() || !TopExp_Explorer(shape, TopAbs_FACE).More())
      return eGeneralModelingFailure;
    if (!BRepCheck_Analyzer(shape).IsValid())
      return eGeneralModelingFailure;
    // Set only after the checks, so a refused shape leaves the caller's sheet alone. The old text
    // must go with the old shape, or toText would return it for the new one.
    sheet.m_shape = shape;
    sheet.m_text.clear();
    return eOk;
  });
}

OdResult Sheet::fromText(const std::string& text, Sheet& sheet) {
  if (!isModelerText(text)) {
    sheet = Sheet();
    sheet.m_text = text;
    return eOk;
  }
  TopoDS_Shape shape;
  OdResult status = readShapeText(text, shape);
  if (status != eOk)
    return status;
  Sheet read;
  status = fromShape(shape, read);
  if (status != eOk)
    return status;
  // fromShape has just cleared the text; putting the read text back lets toText return it without
  // writing the shape again.
  read.m_text = tidyLines(text);
  sheet = read;
  return eOk;
}

std::vector<TopoDS_Face> Sheet::faces() const {
  std::vector<TopoDS_Face> faces;
  if (!isNull()) {
    for (TopExp_Explorer face(m_shape, TopAbs_FACE); face.More(); face.Next())
      faces.push_back(TopoDS::Face(face.Current()));
  }
  return faces;
}

int Sheet::faceCount() const {
  return static_cast<int>(faces().size());
}

OdResult Sheet::transformed(const OdGeMatrix3d& xform, Sheet& sheet) const {
  if (!isSimilarity(xform))
    return eCannotScaleNonUniformly;
  // Ahead of the null test, since another modeler's text sits in a sheet without a shape and would
  // be lost there.
  if (isForeign())
    return eNotApplicable;
  if (isNull()) {
    sheet = Sheet();
    return eOk;
  }
  TopoDS_Shape moved;
  const OdResult status = transformShape(m_shape, xform, moved);
  if (status != eOk)
    return status;
  return fromShape(moved, sheet);
}

OdResult Sheet::area(double& area) const {
  if (isNull())
    return eInvalidInput;
  return guarded([&] {
    // The adaptive integration: the quick one is coarse on rational faces.
    GProp_GProps props;
    BRepGProp::SurfaceProperties(m_shape, props, 1e-9);
    area = props.Mass();
    return eOk;
  });
}

OdResult Sheet::perimeter(double& perimeter) const {
  if (isNull())
    return eInvalidInput;
  return guarded([&] {
    GProp_GProps props;
    // Edges of holes count too: a 4 by 4 square with a 1 by 1 hole gives 16 + 4 = 20.
    BRepGProp::LinearProperties(m_shape, props);
    perimeter = props.Mass();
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

// Finds the one plane all faces share. The first face sets it, and each later one must be parallel
// within 1e-9 and no further off than 1e-7. On failure the output may already hold the first
// face's plane.
OdResult Sheet::plane(gp_Pln& plane) const {
  if (isNull())
    return eInvalidInput;
  return guarded([&] {
    bool first = true;
    for (const TopoDS_Face& face : faces()) {
      // False leaves out the face's bounds, which the type and the plane do not depend on.
      BRepAdaptor_Surface surface(face, Standard_False);
      gp_Pln facePlane;
      if (surface.GetType() == GeomAbs_Plane) {
        facePlane = surface.Plane();
      } else {
        // A spline face can still be flat.
        BRepLib_FindSurface flat(face, 1e-7, Standard_True);
        Handle(Geom_Plane) found = flat.Found() ? Handle(Geom_Plane)::DownCast(flat.Surface()) : nullptr;
        if (found.IsNull())
          return eNonPlanarEntity;
        facePlane = found->Pln();
      }
      // A reversed face points against its surface: an axis of (0, 0, 1) becomes (0, 0, -1).
      if (face.Orientation() == TopAbs_REVERSED)
        facePlane.SetAxis(facePlane.Axis().Reversed());
      // Parallel includes opposite, so faces turned against each other still pass, and the normal
      // is that of the first face.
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

OdResult Sheet::toText(std::string& text) const {
  // Comes before the null test so that another modeler's text, which has no shape beside it, is
  // still returned.
  if (!m_text.empty()) {
    text = m_text;
    return eOk;
  }
  if (isNull())
    return eInvalidInput;
  const OdResult status = writeShapeText(m_shape, m_text);
  if (status == eOk)
    text = m_text;
  return status;
}

}  // namespace zmod
