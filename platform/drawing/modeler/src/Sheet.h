#pragma once
// The modeler's faces behind a region or surface: one or more faces that
// enclose no volume. Like a body, every operation builds its result aside
// and hands back a sheet only when it is valid, so that a failure leaves
// the caller's sheet as it was.
#include "ShapeWithText.h"

#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdResult.h>

#include <TopoDS_Shape.hxx>
#include <gp_Pln.hxx>

#include <optional>
#include <string>
#include <vector>

class TopoDS_Face;

namespace zmod {

class Sheet : public ShapeWithText {
 public:
  Sheet() = default;

  // The shape as a sheet, once it is checked: valid, with at least one
  // face and no solid. eGeneralModelingFailure for any other shape.
  static OdResult fromShape(const TopoDS_Shape& shape, Sheet& sheet);
  // A shape the kernel's check has just passed (its volume, which a
  // sheet has none of, aside): taken without running it a second time.
  static OdResult fromCheckedShape(const TopoDS_Shape& shape, double signedVolume, Sheet& sheet);
  // As Body::fromText: another modeler's text is kept in a null sheet.
  static OdResult fromText(const std::string& text, Sheet& sheet);

  std::vector<TopoDS_Face> faces() const;

  OdResult transformed(const OdGeMatrix3d& xform, Sheet& sheet) const;
  // Integrated to a relative error below 1e-9 (FaceIntegrals.h) once, and
  // kept with the sheet.
  OdResult area(double& area) const;
  // The length of the face boundaries.
  OdResult perimeter(double& perimeter) const;
  OdResult centroid(OdGePoint3d& centroid) const;
  OdResult extents(OdGeExtents3d& extents) const;
  // The plane every face lies on, its normal the first face's outward
  // side; eNonPlanarEntity when there is none.
  OdResult plane(gp_Pln& plane) const;

 private:
  // The sheet of the shape, or the check's failure; the sheet is replaced
  // whole, so no measure of the one before stays.
  static OdResult made(const TopoDS_Shape& shape, bool checked, Sheet& sheet);

  mutable std::optional<double> m_area;
};

}  // namespace zmod
