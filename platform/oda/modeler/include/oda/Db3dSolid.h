#pragma once
// A 3D solid: a closed boundary-representation body made by the modeler.
// A new solid is null (it has no body) until an operation gives it one. An
// operation that fails returns its result code and leaves the body as it
// was. The solid also remembers how it was made when it is a primitive
// (its kind and dimensions, and the placement it has been moved by since),
// for the commands that edit primitives later.
#include <oda/DbEntity.h>
#include <oda/OdArray.h>

#include <memory>

namespace zmod {
class Body;
}

// The primitive a solid was made as.
struct OdDb3dSolidPrimitive {
  enum Kind {
    kNone = 0,  // not a primitive (or not any more)
    kBox = 1,   // dimensions: length along X, width along Y, height along Z
  };
  Kind kind = kNone;
  // As given to the creating call.
  OdArray<double> dimensions;
  // Every transform the solid has been given since it was made, in order.
  OdGeMatrix3d placement;

  bool operator==(const OdDb3dSolidPrimitive& other) const;
  bool operator!=(const OdDb3dSolidPrimitive& other) const { return !(*this == other); }
};

class OdDb3dSolid : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDb3dSolid);

  OdDb3dSolid();
  ~OdDb3dSolid() override;

  // A box centred on the origin with its edges along the axes.
  // eInvalidInput for a length that is not a positive finite number.
  OdResult createBox(double xLen, double yLen, double zLen);

  bool isNull() const;
  // The area of the faces; eInvalidInput for a null solid.
  OdResult getArea(double& area) const;
  // Volume, centroid, moments and products of inertia (about the world
  // axes), principal moments and axes, radii of gyration, and the extents;
  // eInvalidInput for a null solid.
  OdResult getMassProp(double& volume, OdGePoint3d& centroid, double momInertia[3],
                       double prodInertia[3], double prinMoments[3], OdGeVector3d prinAxes[3],
                       double radiiGyration[3], OdGeExtents3d& extents) const;
  // The number of faces of the body (0 for a null solid).
  int numFaces() const;

  // Whether the solid records how it was made, and whether that record is
  // shown. Flags only: the solid keeps its primitive record either way.
  void setRecordHistory(bool recordHistory);
  bool recordHistory() const;
  void setShowHistory(bool showHistory);
  bool showHistory() const;

  OdDb3dSolidPrimitive primitive() const;

  // The exact box around the body (not a loose bounding box);
  // eInvalidExtents for a null solid.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Any rigid motion, uniform scale or mirror; eCannotScaleNonUniformly for
  // a matrix that stretches unevenly or shears.
  OdResult transformBy(const OdGeMatrix3d& xform) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  std::unique_ptr<zmod::Body> m_body;
  OdDb3dSolidPrimitive m_primitive;
  bool m_recordHistory = false;
  bool m_showHistory = false;
};
typedef OdSmartPtr<OdDb3dSolid> OdDb3dSolidPtr;
