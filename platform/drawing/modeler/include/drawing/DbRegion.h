#pragma once
// A region: a bounded piece of a plane, held by the modeler as one or more
// faces of that plane, which may have holes. A new region is null until
// createFromCurves (or a copy) fills it.
#include <drawing/DbEntity.h>
#include <drawing/GePoint2d.h>
#include <drawing/GeVector2d.h>
#include <drawing/GeVector3d.h>

#include <memory>

namespace zmod {
class Sheet;
}

class OdDbRegion : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbRegion);

  OdDbRegion();
  ~OdDbRegion() override;

  // One new region for each closed planar loop the curves make (lines,
  // arcs, circles, ellipses, splines, polylines; a closed curve is a loop
  // of its own). A region's normal faces up (+Z, else +X, else +Y), and it
  // takes the first curve's properties. eInvalidInput for an empty array,
  // one holding anything but bounded curves, curves that close no loop, or
  // a loop that crosses itself; eNonPlanarEntity for a loop that is not
  // flat. Nothing is appended on failure.
  static OdResult createFromCurves(const OdRxObjectPtrArray& curveSegments, OdRxObjectPtrArray& regions);

  bool isNull() const;
  // eInvalidInput for a null region.
  OdResult getArea(double& area) const;
  OdResult getPerimeter(double& perimeter) const;
  OdResult getNormal(OdGeVector3d& normal) const;
  // The centre of its area.
  OdResult getAreaCentroid(OdGePoint3d& centroid) const;

  // Area properties in the frame given by origin and two unit axes in the
  // region's plane (eInvalidInput for another frame or a null region):
  // the perimeter and area, the centroid in the frame, the moments of
  // inertia about the frame's x and y axes through its origin (the
  // integrals of y squared and of x squared), the product of inertia (the
  // integral of xy: positive for a region in the frame's first quadrant,
  // the sign OdDb3dSolid::getMassProp gives its products), the principal
  // moments about the centroid (the smaller first) with their directions in
  // the frame (the first with x not negative, the second a quarter turn
  // from it), the radii of gyration (square roots of the moments over the
  // area) and the extents in the frame.
  OdResult getAreaProp(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                       double& perimeter, double& area, OdGePoint2d& centroid, double momInertia[2],
                       double& prodInertia, double prinMoments[2], OdGeVector2d prinAxes[2],
                       double radiiGyration[2], OdGePoint2d& extentsLow, OdGePoint2d& extentsHigh) const;

  // This region united with, intersected with or less `other`, in their
  // plane; the result may hold several faces, some with holes (two
  // disjoint squares unite into one region of two faces). On success
  // `other` is left null; a result without area leaves this region null.
  // eInvalidInput for a null region or `other` missing or this one,
  // eNonCoplanarGeometry for regions in different planes,
  // eNotOpenForWrite when either is not open for write,
  // eGeneralModelingFailure when the kernel fails: both stay as they were
  // on every failure.
  OdResult booleanOper(OdDb::BoolOperType operation, OdDbRegion* other);

  bool isPlanar() const override { return true; }
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Rigid motions, even scales and mirrors; eCannotScaleNonUniformly else.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // The boundary as curves: lines, circles, arcs, ellipses and splines.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;

  // Its face and edges are subentities, numbered as a solid's
  // (OdDb3dSolid), copied out by subentPtr as a region and curves, and
  // found under a pick by pickSubentity.
  OdResult getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker gsMark, const OdGePoint3d& pickPoint,
                                    const OdGeMatrix3d& viewXform, int& numPaths,
                                    OdDbFullSubentPath*& subentPaths, int numInserts = 0,
                                    OdDbObjectId* entAndInsertStack = nullptr) const override;
  OdDbEntityPtr subentPtr(const OdDbFullSubentPath& path) const override;
  OdResult pickSubentity(const OdGePoint3d& pickPoint, const OdGeVector3d& viewDirection, double aperture,
                         OdDbSubentId& subentity, double& depth) const override;
  // Its edges (a flat face has no isolines); eInvalidInput for a null region.
  OdResult getWireframe(int isolines, double deviation, OdArray<OdGePoint3dArray>& polylines) const override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

  // The modeler's face (for the modeler's own operations).
  const zmod::Sheet& sheet() const;
  void setSheet(const zmod::Sheet& sheet);

 private:
  std::unique_ptr<zmod::Sheet> m_sheet;
};
typedef OdSmartPtr<OdDbRegion> OdDbRegionPtr;
