#pragma once
// A body: the older form of a modeler entity, found in drawings that hold
// one. It keeps the modeler's text it was read with (a solid's, or faces
// that enclose nothing) and is written back the same; surfaces can be made
// of its faces. A new body is null.
#include <drawing/DbEntity.h>
#include <drawing/DbFiler.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>

#include <memory>

typedef OdArray<OdDbEntityPtr> OdDbEntityPtrArray;

namespace zmod {
class Body;
class Sheet;
struct FiledModelerData;
}  // namespace zmod

class OdDbBody : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbBody);

  OdDbBody();
  ~OdDbBody() override;

  bool isNull() const;

  // The profile edges of 3D solids and bodies (others are passed over) in
  // a parallel view along viewDirection (from the target towards the eye;
  // when zero, eye - target gives it): new curve entities outside any
  // database, in world coordinates, made the kind their edges are (lines,
  // arcs, circles, ellipses, else splines). Sharp edges and outlines are
  // profile edges; edges between faces that meet smoothly too unless
  // deleteTangentEdges. With projectToPlane the edges are flat on the plane
  // through planePoint normal to the view, else they are the edges' own
  // visible (and hidden) stretches in space. With hiddenSeparate the solids
  // hide each other and the hidden stretches go to hiddenEdges; without it
  // nothing is hidden: every edge goes to visibleEdges. A hidden stretch
  // that lies under a visible edge in the view is left out. Both lists are
  // cleared first; eInvalidInput for a view without a direction,
  // eGeneralModelingFailure when the projection fails.
  static OdResult getProfile(const OdDbEntityPtrArray& entities, const OdGePoint3d& eye, const OdGePoint3d& target,
                             const OdGePoint3d& planePoint, const OdGeVector3d& viewDirection,
                             OdDbEntityPtrArray& visibleEdges, OdDbEntityPtrArray& hiddenEdges, bool projectToPlane,
                             bool deleteTangentEdges, bool hiddenSeparate);

  // The box about its solids or faces; eInvalidExtents for a null body and
  // for another modeler's data it could not read.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;

  // Moved by a similarity (eCannotScaleNonUniformly for any other, the
  // body left as it was). Another modeler's text moves exactly, through
  // its body's placement, whether we read it or not; its binary data kept
  // unread cannot be moved exactly and is refused (eNotApplicable), as is
  // binary data read whose faces our binary records do not describe.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Each face: a region where flat, else a body of that face alone;
  // eNotApplicable for data kept unread, eInvalidInput for a null body.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
  // The volume of its solids; eNotApplicable for faces that enclose
  // nothing or data kept unread.
  OdResult getVolume(double& volume) const;
  OdResult getArea(double& area) const;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  // Read as a solid when the text holds solids, else as faces; the body
  // stays as it was on failure.
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

  // The modeler's solids, or its faces (for the modeler's own operations):
  // one of them is null.
  const zmod::Body& body() const;
  const zmod::Sheet& sheet() const;
  // Takes faces that enclose nothing (the body then holds no solid).
  void setSheet(const zmod::Sheet& sheet);

 private:
  OdResult readData(const zmod::FiledModelerData& data);
  static OdResult readDataInto(const zmod::FiledModelerData& data, zmod::Body& body, zmod::Sheet& sheet);
  // Data a file keeps as a binary record: the body holds it, unread.
  void readLink(const std::string& id);
  // The linked data once it comes: solids go to the body, faces that
  // enclose nothing to the sheet. False where neither reads it.
  bool takeLinkedData(const OdBinaryData& bytes);

  std::unique_ptr<zmod::Body> m_body;
  std::unique_ptr<zmod::Sheet> m_sheet;
};
typedef OdSmartPtr<OdDbBody> OdDbBodyPtr;
