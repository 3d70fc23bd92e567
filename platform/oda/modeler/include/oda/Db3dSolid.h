#pragma once
// A 3D solid: a closed boundary-representation body made by the modeler.
// A new solid is null (it has no body) until an operation gives it one. An
// operation that fails returns its result code and leaves the body as it
// was. The solid also remembers how it was made when it is a primitive
// (its kind and dimensions, and the placement it has been moved by since),
// for the commands that edit primitives later.
#include <oda/DbEntity.h>
#include <oda/DbSweepOptions.h>
#include <oda/OdArray.h>

#include <memory>

namespace zmod {
class Body;
}

class OdDbRegion;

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

  // A closed planar profile (a region, a planar surface, or a closed flat
  // curve) extruded along direction (its length is the height), its side
  // faces tapered by the options' draft angle (positive narrows it; the
  // corners stay sharp). eInvalidInput for a null profile or a zero or
  // non-finite direction, eNotApplicable for a profile that is open or of
  // another kind, eNonPlanarEntity for one that is not flat,
  // eDegenerateGeometry for a direction in the profile's plane,
  // eGeneralModelingFailure when the taper closes the profile before the
  // height. The solid stays as it was on failure.
  OdResult createExtrudedSolid(OdDbEntity* sweepEnt, const OdGeVector3d& directionVec,
                               OdDbSweepOptions& sweepOptions);
  // A face of another solid (faceSubentId of kFaceSubentType) as the profile.
  OdResult createExtrudedSolid(OdDbEntity* sweepEnt, const OdDbSubentId& faceSubentId,
                               const OdGeVector3d& directionVec, OdDbSweepOptions& sweepOptions);
  // The region extruded along its normal by height (negative: the other
  // way), tapered by taperAngle (radians).
  OdResult extrude(const OdDbRegion* region, double height, double taperAngle = 0.0);
  // A closed planar profile swept along a path curve as the options'
  // alignment says: kTranslatePathToSweepEntity moves the path's start to
  // the profile, kAlignSweepEntityToPath and kTranslateSweepEntityToPath
  // bring the profile to the path's start (square to it for the first).
  // Codes as createExtrudedSolid; eNotImplementedYet for a draft, twist or
  // scale along the path; eInvalidInput for a path checkPathCurve refuses.
  OdResult createSweptSolid(OdDbEntity* sweepEnt, OdDbEntity* pathEnt, OdDbSweepOptions& sweepOptions);
  OdResult createSweptSolid(OdDbEntity* sweepEnt, const OdDbSubentId& faceSubentId, OdDbEntity* pathEnt,
                            OdDbSweepOptions& sweepOptions);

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

  // Faces are subentities: face i (from 0, in the modeler's order) is
  // drawn with marker i + 1 and named by OdDbSubentId(kFaceSubentType,
  // i + 1). eInvalidInput for another type or a marker of no face.
  OdResult getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker gsMark, const OdGePoint3d& pickPoint,
                                    const OdGeMatrix3d& viewXform, int& numPaths,
                                    OdDbFullSubentPath*& subentPaths, int numInserts = 0,
                                    OdDbObjectId* entAndInsertStack = nullptr) const override;
  // A new entity copied from the face the path names: a region for a flat
  // face, a surface for another; null for a path naming no face.
  OdDbEntityPtr subentPtr(const OdDbFullSubentPath& path) const override;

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
