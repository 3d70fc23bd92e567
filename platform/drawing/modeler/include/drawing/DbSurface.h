#pragma once
// A surface: faces of the modeler that enclose no volume (an extruded
// line, a planar patch). A new surface is null until its class's creating
// call fills it. Subclasses say how it was made.
#include <drawing/DbEntity.h>
#include <drawing/DbSubentId.h>
#include <drawing/GeDoubleArray.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/GeVector3dArray.h>
#include <drawing/OdArray.h>

#include <memory>

namespace zmod {
class Sheet;
}

class OdDb3dSolid;
class OdGePlane;
class OdDbNurbSurface;
typedef OdArray<OdSmartPtr<OdDbNurbSurface>> OdDbNurbSurfaceArray;

class OdDbSurface : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbSurface);

  OdDbSurface();
  ~OdDbSurface() override;

  bool isNull() const;
  // The area of the faces (one side); eInvalidInput for a null surface.
  OdResult getArea(double& area) const;
  int numFaces() const;

  // One new NURBS surface per face, appended; eInvalidInput for a null
  // surface (nothing appended on failure).
  virtual OdResult convertToNurbSurface(OdDbNurbSurfaceArray& nurbSurfaces);
  // One new region per face, appended; eNonPlanarEntity when a face is not
  // flat, eInvalidInput for a null surface (nothing appended on failure).
  virtual OdResult convertToRegion(OdArray<OdDbEntityPtr>& regions);

  // Booleans. New surfaces are plain surfaces outside the database, made
  // with new (the caller's to delete), holding their faces, with this
  // surface's properties. eInvalidInput for a null surface or operand
  // missing, eGeneralModelingFailure when the kernel fails; this surface
  // and the operand stay as they were on failure.
  //
  // The faces of both joined into one new surface.
  virtual OdResult booleanUnion(const OdDbSurface* other, OdDbSurface*& newSurface);
  // What of this surface lies outside the area the two surfaces share, or
  // outside the solid, as a new surface. When nothing remains this surface
  // becomes null and newSurface is null.
  virtual OdResult booleanSubtract(const OdDbSurface* other, OdDbSurface*& newSurface);
  virtual OdResult booleanSubtract(const OdDb3dSolid* solid, OdDbSurface*& newSurface);
  // The area the two surfaces share, or the part of this one inside the
  // solid, as one new surface appended; surfaces that only cross give
  // their intersection curves instead (lines, arcs, splines ...); nothing
  // is appended for surfaces that do not meet.
  virtual OdResult booleanIntersect(const OdDbSurface* other, OdArray<OdDbEntityPtr>& intersectionEntities);
  virtual OdResult booleanIntersect(const OdDb3dSolid* solid, OdArray<OdDbEntityPtr>& intersectionEntities);
  // What this surface shares with a solid, a region or a surface, as one
  // new surface appended (nothing when they share nothing); flags are not
  // used. eInvalidInput for another kind of entity.
  virtual OdResult createInterferenceObjects(OdArray<OdDbEntityPtr>& interferenceObjects, OdDbEntity* entity,
                                             unsigned int flags) const;

  // A new solid (made with new, the caller's) that gives the surface a
  // thickness: along the faces' normals for a positive one, against them
  // for a negative one, or half each way when bothSides. eInvalidInput for
  // a null surface or a thickness that is zero or not finite,
  // eGeneralModelingFailure (and no solid) when the offset passes through
  // itself or the modeler cannot build it. The surface is not changed.
  virtual OdResult thicken(double thickness, bool bothSides, OdDb3dSolid*& solid) const;
  // A curve's edges, a region's or surface's face or a solid's crossing
  // split the faces they lie on (SurfaceImprint.cpp); eGeneralModelingFailure
  // when nothing is split, the surface then as it was.
  virtual OdResult imprintEntity(const OdDbEntity* entity);

  // A new plain surface (made with new, the caller's) parallel to a
  // surface or region at the distance along its faces' normals (against
  // them when negative), with its properties. eInvalidInput for another
  // entity, a null one or a distance that is zero or not finite;
  // eGeneralModelingFailure when the offset collapses a face or the
  // modeler cannot build it. The input is not changed.
  static OdResult createOffsetSurface(OdDbEntity* inputSurface, double offsetDistance, OdDbEntity*& offsetSurface);
  // The same surface posted, closed, in the block that owns the input;
  // associativeEnabled is kept by no one here. eNoDatabase for an input in
  // no database.
  static OdResult createOffsetSurface(OdDbEntity* inputSurface, double offsetDistance, bool associativeEnabled,
                                      OdDbObjectId& offsetSurfaceId);

  // Lines, a flat surface's plane; eNonPlanarEntity for one not flat.
  bool isPlanar() const override;
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Rigid motions, even scales and mirrors; eCannotScaleNonUniformly else.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // A surface of several faces: one surface per face (planar surfaces for
  // flat faces, NURBS surfaces for others). A surface of one face: its
  // boundary as curves.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;

  // Faces and edges are subentities, numbered as a solid's (OdDb3dSolid),
  // copied out by subentPtr as surfaces (planar for a flat face, NURBS for
  // another) and curves, and found under a pick by pickSubentity.
  OdResult getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker gsMark, const OdGePoint3d& pickPoint,
                                    const OdGeMatrix3d& viewXform, int& numPaths,
                                    OdDbFullSubentPath*& subentPaths, int numInserts = 0,
                                    OdDbObjectId* entAndInsertStack = nullptr) const override;
  OdDbEntityPtr subentPtr(const OdDbFullSubentPath& path) const override;
  OdResult pickSubentity(const OdGePoint3d& pickPoint, const OdGeVector3d& viewDirection, double aperture,
                         OdDbSubentId& subentity, double& depth) const override;
  // Its edges and, on curved faces, its own u and v isoline densities
  // across each face (`isolines` is not used); eInvalidInput for a null
  // surface.
  OdResult getWireframe(int isolines, double deviation, OdArray<OdGePoint3dArray>& polylines) const override;

  // The faces a ray from the base along the direction meets (within the
  // radius of it) and, nearest first, the ray parameters of the hits: a
  // hit lies at base + parameter * direction. eInvalidInput for a null
  // surface or a zero direction; eOk with nothing when the ray misses.
  OdResult rayTest(const OdGePoint3d& rayBase, const OdGeVector3d& rayDir, double rayRadius,
                   OdArray<OdDbSubentId>& subEntIds, OdGeDoubleArray& parameters) const;

  // Isolines drawn across the surface in each direction (kept only).
  OdUInt16 uIsolineDensity() const;
  void setUIsolineDensity(OdUInt16 density);
  OdUInt16 vIsolineDensity() const;
  void setVIsolineDensity(OdUInt16 density);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

  // The modeler's faces (for the modeler's own operations).
  const zmod::Sheet& sheet() const;
  void setSheet(const zmod::Sheet& sheet);

 private:
  std::unique_ptr<zmod::Sheet> m_sheet;
  OdUInt16 m_uIsolines = 6;
  OdUInt16 m_vIsolines = 6;

 public:
  // The curves where the plane meets the surface (lines, arcs, ellipses,
  // splines), new, with this surface's properties, appended.
  // eNoIntersections when the plane misses; eInvalidInput for a null
  // surface or a degenerate plane.
  OdResult createSectionObjects(const OdGePlane& sectionPlane, OdArray<OdDbEntityPtr>& sectionObjects) const;
  // The surface cut in two, as two new surfaces with its properties: what
  // lies on the side the plane's normal (or the slicing surface's face)
  // points to in newSurface, the rest in newNegHalfSurface. This surface
  // is not changed. eNoIntersections when either side would be empty.
  OdResult sliceByPlane(const OdGePlane& slicePlane, OdSmartPtr<OdDbSurface>& newSurface,
                        OdSmartPtr<OdDbSurface>& newNegHalfSurface);
  OdResult sliceBySurface(const OdDbSurface* slicingSurface, OdSmartPtr<OdDbSurface>& newSurface,
                          OdSmartPtr<OdDbSurface>& newNegHalfSurface);

  // A new surface (made with new, the caller's) of the faces of a solid, a
  // body or a region, with no properties of its own. eInvalidInput for a null
  // entity or body, eNotApplicable for another kind of entity.
  static OdResult createFrom(const OdDbEntity* fromEntity, OdDbSurface*& surface);
};
typedef OdSmartPtr<OdDbSurface> OdDbSurfacePtr;

// A marker on each face of the surface (the point in the middle of the
// face's parameter range) with the face's normal there, the side offsets
// and thickening go to. eInvalidInput for a null or empty surface.
OdResult oddbSurfOffsetMarkers(const OdDbSurface* surface, OdGePoint3dArray& points, OdGeVector3dArray& normals);

