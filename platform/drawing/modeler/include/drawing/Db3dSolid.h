#pragma once
// A 3D solid: a closed boundary-representation body made by the modeler.
// A new solid is null (it has no body) until an operation gives it one. An
// operation that fails returns its result code and leaves the body as it
// was. The solid also remembers how it was made when it is a primitive
// (its kind and dimensions, and the placement it has been moved by since),
// for the commands that edit primitives later.
#include <drawing/DbEntity.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/DbRevolveOptions.h>
#include <drawing/DbLoftOptions.h>
#include <drawing/OdArray.h>

#include <memory>

namespace zmod {
class Body;
enum class Checking;
struct SubentAppearance;
}

class OdDbRegion;
class OdDbCurve;
class OdGePlane;
class OdDbSurface;

// The primitive a solid was made as.
struct OdDb3dSolidPrimitive {
  enum Kind {
    kNone = 0,     // not a primitive (or not any more)
    kBox = 1,      // dimensions: length along X, width along Y, height along Z
    kWedge = 2,    // length along X, width along Y, height along Z
    kFrustum = 3,  // height, X radius, Y radius, top X radius
    kSphere = 4,   // radius
    kTorus = 5,    // major radius, minor radius
    kPyramid = 6,  // height, sides, radius, top radius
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
  // That box placed by a similarity (rigid motion, even scale, mirror),
  // made where it belongs: as createBox then transformBy(placement), in
  // one step. eCannotScaleNonUniformly for another matrix.
  OdResult createBox(double xLen, double yLen, double zLen, const OdGeMatrix3d& placement);

  // The other primitives, each centred on the origin with its axis along Z,
  // and each made in place by a similarity as createBox is. A size that is
  // not a positive finite number (a radius, where zero is allowed, that is
  // not a finite number of zero or more), or one beyond 1e100 (where the
  // kernel's arithmetic overflows), gives eInvalidInput and no shape; so
  // does a placement (the box's too) whose origin lies farther out than
  // 1e100 along an axis.
  //
  // A frustum of an elliptical cone: the base at z = -height/2 with
  // xRadius along X and yRadius along Y, the top at +height/2 in the same
  // proportions with topXRadius along X (0 a point: a cone); equal radii
  // make a circular cone or, with the top as the base, a cylinder.
  OdResult createFrustum(double height, double xRadius, double yRadius, double topXRadius);
  OdResult createFrustum(double height, double xRadius, double yRadius, double topXRadius,
                         const OdGeMatrix3d& placement);
  // The box of these sizes with its top falling from full height at its -X
  // end to its base edge at the +X end.
  OdResult createWedge(double xLen, double yLen, double zLen);
  OdResult createWedge(double xLen, double yLen, double zLen, const OdGeMatrix3d& placement);
  OdResult createSphere(double radius);
  OdResult createSphere(double radius, const OdGeMatrix3d& placement);
  // A torus about the Z axis: the ring when 0 < minorRadius < majorRadius;
  // with a tube reaching across the axis (minorRadius >= majorRadius > 0)
  // the whole region the tube sweeps, without a hole; with a negative
  // majorRadius and minorRadius > |majorRadius| the spindle that the part
  // of the tube beyond the axis sweeps. A zero majorRadius, or a negative
  // one with minorRadius <= |majorRadius|, gives eInvalidInput.
  OdResult createTorus(double majorRadius, double minorRadius);
  OdResult createTorus(double majorRadius, double minorRadius, const OdGeMatrix3d& placement);
  // A pyramid on a regular polygon of 3 to 32 sides whose corners lie at
  // radius from the axis, at (2k + 1) pi / sides from X (so the middle of
  // one edge lies on +X); topRadius 0 gives an apex, else a frustum whose
  // top polygon is turned the same way.
  OdResult createPyramid(double height, int sides, double radius, double topRadius = 0.0);
  OdResult createPyramid(double height, int sides, double radius, double topRadius, const OdGeMatrix3d& placement);

  // The solid cut by the plane: what lies on the side its normal points to
  // stays here (the solid is null when nothing does); the other side, when
  // asked for, comes back as a new solid, or null when nothing lies there.
  // A sliced solid is no longer a primitive. eInvalidInput for a null
  // solid; on failure the solid stays as it was.
  OdResult getSlice(const OdGePlane& plane, bool getNegHalfToo, OdSmartPtr<OdDb3dSolid>& negHalfSolid);

  // The volume a surface closes: its faces sewn into one closed shell.
  // eInvalidInput for a null entity or surface, eNotApplicable for another
  // kind of entity, eGeneralModelingFailure for a surface that leaves a
  // gap or does more than close one volume. The solid stays as it was on
  // failure.
  OdResult createFrom(const OdDbEntity* fromEntity);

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
  // A draft angle tapers the profile along the path about its centre as
  // createExtrudedSolid tapers it (positive narrows); the scale factor
  // takes its size evenly to the factor at the end. Either keeps corners
  // mitred, and moves the path to the profile's centre when the options
  // do not align them. A twist turns the profile about the path evenly by
  // length (a line kept square to the path); banking lets it lean with the
  // path's curvature; align start off follows the path from its end. Codes as createExtrudedSolid;
  // eNotImplementedYet for a twist with a scale or a twisted face with
  // holes; eInvalidInput for a path checkPathCurve refuses or a scale
  // factor that is not positive; eGeneralModelingFailure when the profile
  // vanishes before the path ends.
  OdResult createSweptSolid(OdDbEntity* sweepEnt, OdDbEntity* pathEnt, OdDbSweepOptions& sweepOptions);
  OdResult createSweptSolid(OdDbEntity* sweepEnt, const OdDbSubentId& faceSubentId, OdDbEntity* pathEnt,
                            OdDbSweepOptions& sweepOptions);
  // A closed planar profile, or an open one whose ends lie on the axis
  // (closed along the axis), revolved by revAngle (radians; negative the
  // other way about the axis, beyond a full turn a full turn) after
  // turning it by startAngle. Codes of OdDbRevolveOptions::checkRevolveCurve;
  // eNotApplicable for a profile that bounds no area;
  // eGeneralModelingFailure when the modeler cannot build it. The solid
  // stays as it was on failure.
  OdResult createRevolvedSolid(OdDbEntity* revEnt, const OdGePoint3d& axisPnt, const OdGeVector3d& axisDir,
                               double revAngle, double startAngle, OdDbRevolveOptions& revolveOptions);
  // A face of another solid (faceSubentId of kFaceSubentType) as the profile.
  OdResult createRevolvedSolid(OdDbEntity* revEnt, const OdDbSubentId& faceSubentId, const OdGePoint3d& axisPnt,
                               const OdGeVector3d& axisDir, double revAngle, double startAngle,
                               OdDbRevolveOptions& revolveOptions);

  // Through closed flat cross sections in order (a point as an apex at
  // either end): straight between them when the options are ruled,
  // smooth otherwise, back to the first when closed, or along the path.
  // Guides must touch every section and the loft must run along them.
  // Codes of OdDbLoftOptions::checkLoftCurves; eNotApplicable for open or
  // non-flat sections; eNotImplementedYet for guides the loft through the
  // sections does not follow and for normal or draft settings, which the
  // modeler cannot follow; eGeneralModelingFailure
  // when it cannot build it. The solid stays as it was on failure.
  OdResult createLoftedSolid(const OdArray<OdDbEntity*>& crossSections, const OdArray<OdDbEntity*>& guides,
                             OdDbEntity* pathCurve, OdDbLoftOptions& loftOptions);

  // This solid united with, intersected with or less `other`, the faces
  // and edges the operation splits made whole again (two overlapping boxes
  // unite into one box of six faces). On success `other` is left null, its
  // body consumed, and this solid is no longer a primitive; a result that
  // holds no volume (everything subtracted, disjoint solids intersected)
  // leaves this solid null. The union of disjoint solids is one solid of two
  // lumps. eInvalidInput for a null solid or `other` missing or this one,
  // eNotOpenForWrite when either is not open for write,
  // eGeneralModelingFailure when the kernel fails: both solids stay as they
  // were on every failure.
  OdResult booleanOper(OdDb::BoolOperType operation, OdDb3dSolid* other);
  // Whether the two solids share a volume above the modeler's tolerance
  // (solids touching along a face, an edge or a point do not); with
  // createNewSolid, the common volume as a new solid outside the database
  // (made with new, the caller's to delete) with this solid's properties,
  // else null. eInvalidInput for a null solid or `other` missing.
  OdResult checkInterference(const OdDb3dSolid* other, bool createNewSolid, bool& solidsInterfere,
                             OdDb3dSolid*& commonVolumeSolid) const;
  // The modeler's body (for the modeler's own operations); a body set so
  // makes the solid no primitive.
  const zmod::Body& body() const;
  void setBody(const zmod::Body& body);

  // A preview is a solid that a command draws while the user drags and
  // never posts as it is: its creating calls skip the validity check (the
  // costliest step of a simple solid). Turning the preview off checks the
  // body it holds: eOk once that is a valid solid with a positive volume,
  // else eGeneralModelingFailure with the solid still a preview. A solid
  // in a database is never a preview (eNotApplicable); one that enters a
  // database as a preview is checked then, and loses a body that fails.
  OdResult setPreview(bool preview);
  bool isPreview() const;

  bool isNull() const;
  // Area, volume and mass properties are integrated to a relative error
  // below 1e-9 when first asked for and kept until the body changes.
  // The area of the faces; eInvalidInput for a null solid.
  OdResult getArea(double& area) const;
  // Volume, centroid, moments and products of inertia (about the world
  // axes), principal moments and axes, radii of gyration, and the extents;
  // eInvalidInput for a null solid. The products are the integrals of xy,
  // yz and zx over the volume (positive for a body in the positive octant),
  // the sign OdDbRegion::getAreaProp gives its product too.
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

  // Face edits (faces named by kFaceSubentType ids). Each result is
  // checked (valid, outward, positive volume) before it replaces the body;
  // on any failure the solid stays as it was and is no longer a primitive
  // only when it changed. Flat faces: extruded along their outward normal
  // by height (negative cuts in) with the sides tapered by taper (positive
  // narrows, |taper| below pi/2), eNonPlanarEntity for a curved face; or
  // swept along the path and added.
  OdResult extrudeFaces(const OdArray<OdDbSubentId*>& faceSubentIds, double height, double taper);
  OdResult extrudeFacesAlongPath(const OdArray<OdDbSubentId*>& faceSubentIds, const OdDbCurve* path);
  // Flat faces moved by a rigid motion: moved along their normal or turned
  // about a line in their plane, the neighbours trimmed or stretched to
  // them; eNotApplicable for a curved face or one turned over.
  OdResult transformFaces(const OdArray<OdDbSubentId*>& faceSubentIds, const OdGeMatrix3d& xform);
  // Faces moved out (negative: in) along their normals.
  OdResult offsetFaces(const OdArray<OdDbSubentId*>& faceSubentIds, double offsetDistance);
  // Faces leaned into the body by draftAngle (radians, non-zero, below
  // pi/2) about where they cross the plane through basePoint square to
  // draftVector.
  OdResult taperFaces(const OdArray<OdDbSubentId*>& faceSubentIds, const OdGePoint3d& basePoint,
                      const OdGeVector3d& draftVector, double draftAngle);
  // Faces taken away, the neighbours grown over the gap.
  OdResult removeFaces(const OdArray<OdDbSubentId*>& faceSubentIds);
  // A new entity outside the database with this solid's properties: a
  // region for a flat face, a surface otherwise.
  OdResult copyFace(const OdDbSubentId* faceSubentId, OdDbEntityPtr& newEntity);
  // A new curve outside the database with this solid's properties: a line,
  // arc, circle, ellipse or spline as the edge runs; eInvalidInput for an
  // id naming no edge.
  OdResult copyEdge(const OdDbSubentId& edgeSubentId, OdDbEntityPtr& newEntity);

  // Body edits (SolidBodyEdits.cpp). A curve's edges, a region's or
  // surface's face or another solid's crossing split the faces they lie
  // on; eGeneralModelingFailure when nothing is split.
  OdResult imprintEntity(const OdDbEntity* entity);
  // Faces on one surface and edges on one curve merged.
  OdResult cleanBody();
  // Every lump but the first as a new solid outside the database with
  // this one's properties; this solid keeps the first. Nothing for one lump.
  OdResult separateBody(OdArray<OdSmartPtr<OdDb3dSolid>>& newSolids);
  // A hollow of wall |offset| (negative: inside the faces) open where the
  // faces named are taken away; every lump is hollowed, one without a
  // face named closed all round.
  OdResult shellBody(const OdArray<OdDbSubentId*>& faceSubentIds, double offsetDistance);
  // eOk for a valid body, eGeneralModelingFailure otherwise.
  OdResult checkBody() const;

  // Colours of faces and edges and materials of faces (SolidSubentColors.cpp),
  // filed with the solid and kept through transforms, undo, and edits that
  // leave the face or edge where it was. eInvalidInput for a subentity the
  // body has not; getSubentColor gives BYLAYER for one never coloured and
  // getSubentMaterial a null id for a face without a material.
  OdResult setSubentColor(const OdDbSubentId& subentId, const OdCmColor& color);
  OdResult getSubentColor(const OdDbSubentId& subentId, OdCmColor& color) const;
  OdResult setSubentMaterial(const OdDbSubentId& subentId, const OdDbObjectId& materialId);
  OdResult getSubentMaterial(const OdDbSubentId& subentId, OdDbObjectId& materialId) const;

  // Faces and edges are subentities, each numbered from 1 in the
  // modeler's order: face i is named by OdDbSubentId(kFaceSubentType, i)
  // and drawn with marker 4i + 1, edge j by (kEdgeSubentType, j) and
  // marker 4j + 2. The faces at an edge's marker are the faces meeting at
  // the edge, the one facing the viewer of viewXform (world to display)
  // best first; the edges at a face's marker, the edges bounding the face.
  // eInvalidInput for another type or a marker of none.
  OdResult getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker gsMark, const OdGePoint3d& pickPoint,
                                    const OdGeMatrix3d& viewXform, int& numPaths,
                                    OdDbFullSubentPath*& subentPaths, int numInserts = 0,
                                    OdDbObjectId* entAndInsertStack = nullptr) const override;
  // A new entity copied from the face or edge the path names: a region for
  // a flat face, a NURBS surface for another, a curve for an edge; null for
  // a path naming none.
  OdDbEntityPtr subentPtr(const OdDbFullSubentPath& path) const override;
  // The face or edge under the pick, as OdDbEntity describes (seams of
  // curved faces are not picked); eInvalidInput for a null solid.
  OdResult pickSubentity(const OdGePoint3d& pickPoint, const OdGeVector3d& viewDirection, double aperture,
                         OdDbSubentId& subentity, double& depth) const override;
  // Its edges and, on its curved faces, `isolines` isolines round each
  // direction the face closes in (ISOLINES, as the display draws a solid);
  // eInvalidInput for a null solid.
  OdResult getWireframe(int isolines, double deviation, OdArray<OdGePoint3dArray>& polylines) const override;

  // The face's own marker, then the markers of the edges bounding it (each
  // once, seams and collapsed edges left out); an edge's marker alone.
  // eInvalidInput for a path naming none.
  OdResult getGsMarkersAtSubentPath(const OdDbFullSubentPath& path, OdArray<OdGsMarker>& markers) const override;
  // Each face as a region when flat; a curved face, for want of a body
  // entity, as the curves of its edges (seams and collapsed edges left
  // out). eInvalidInput for a null solid.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;

  // The edges rounded, edge k with radius[k] (the setbacks are taken and
  // not used: the modeler blends corners itself). eInvalidInput for arrays
  // of other lengths, an id naming no edge or a radius that is not a
  // positive finite number; eGeneralModelingFailure when the modeler
  // cannot round them or the result is no valid solid. The solid stays as
  // it was on failure.
  OdResult filletEdges(const OdArray<OdDbSubentId*>& edgeSubentIds, const OdArray<double>& radius,
                       const OdArray<double>& startSetback, const OdArray<double>& endSetback);
  // The edges, each bounding the base face, bevelled: baseDist measured
  // on the base face, otherDist on the other face at the edge. Codes as
  // filletEdges; eInvalidInput also for an edge not on the base face.
  OdResult chamferEdges(const OdArray<OdDbSubentId*>& edgeSubentIds, const OdDbSubentId& baseFaceSubentId,
                        double baseDist, double otherDist);

  // The exact box around the body (not a loose bounding box);
  // eInvalidExtents for a null solid.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Any rigid motion, uniform scale or mirror; eCannotScaleNonUniformly for
  // a matrix that stretches unevenly or shears.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;
  // As every object copies (clone() comes here), but the body is shared
  // rather than written as text and read back: a body never changes, and
  // whichever solid changes later takes a new one.
  void copyFrom(const OdRxObject* source) override;

 protected:
  void addedToDatabase() override;

 private:
  // A body made anew (opening the solid for write): the primitive record
  // no longer describes it.
  void takeBody(const zmod::Body& body);
  // The body made for a creating call, and that call's record.
  void takePrimitive(const zmod::Body& body, OdDb3dSolidPrimitive::Kind kind, const OdArray<double>& dimensions,
                     const OdGeMatrix3d& placement);
  // How the creating calls take their results: as previews while the
  // solid is one.
  zmod::Checking checking() const;

  // The body, a frustum asked for as a preview made first: a drag stage
  // ended by a typed answer only records its preview, never looks at it.
  zmod::Body* built() const;

  struct PendingFrustum;
  void deferFrustum(double height, double xRadius, double yRadius, double topXRadius, const OdGeMatrix3d& placement);
  std::unique_ptr<zmod::Body> m_body;
  mutable std::unique_ptr<PendingFrustum> m_pendingFrustum;
  OdDb3dSolidPrimitive m_primitive;
  bool m_recordHistory = false;
  bool m_showHistory = false;
  bool m_preview = false;
  // The body as undo last kept it, shared by every image taken while the
  // body stays the same, so that those images compare equal; held by the
  // images alone.
  mutable std::weak_ptr<const zmod::Body> m_keptBody;

 public:
  // The cross-section where the plane meets the material: a new region
  // (made with new, the caller's) of this solid's properties, holes
  // included, its normal the plane's. eNoIntersections when the plane
  // misses; eInvalidInput for a null solid or a degenerate plane.
  OdResult getSection(const OdGePlane& plane, OdDbRegion*& sectionRegion) const;
  // The solid split by a surface that crosses it: what lies on the side
  // the surface faces stays here, the rest comes back as a new solid when
  // asked for. eNoIntersections when either side would be empty; the
  // solid stays as it was on every failure.
  OdResult getSlice(OdDbSurface* slicingSurface, bool getNegHalfToo, OdSmartPtr<OdDb3dSolid>& negHalfSolid);

 private:
  std::unique_ptr<zmod::SubentAppearance> m_appearance;
};
typedef OdSmartPtr<OdDb3dSolid> OdDb3dSolidPtr;
