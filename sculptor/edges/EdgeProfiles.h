#pragma once
// The surfaces that show, while edges are picked, where a chamfer or a
// fillet would cut: a cross-section (a line for the chamfer, an arc for
// the fillet) swept along a copy of the edge. Straight edges use the
// normals of their two faces; circular and elliptical edges are shown for
// solids made as a cone or a cylinder. Every offset turns toward the
// average of the solid's vertices, so the sign of a face normal does not
// matter.
#include <drawing/DbObjectId.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#include <sculptor/edges/EdgeGeometryRecords.h>

class OdDb3dSolid;
class OdDbCurve;
class OdDbEntity;

#pragma GCC visibility push(hidden)

// The average of an object's distinct vertices.
class CJwVertexCollector {
 public:
  // 5100 with the centroid; -5001 for another kind of object or one
  // without vertices.
  int centroid(const OdDbObjectId& id);
  bool collect(const OdDbEntity* entity);
  const OdGePoint3d& centroidPoint() const { return m_centroid; }
  const TolerantPointSet& points() const { return m_points; }

 private:
  TolerantPointSet m_points;
  OdGePoint3d m_centroid;
};

// What the solid was made as ("AcDbShCone", "AcDbShCylinder",
// "AcDbShSphere", "AcDbShTorus", "AcDbShBox" ...), empty when it is no
// primitive any more.
OdString solidHistoryClass(const OdDb3dSolid& solid);

// What the chamfer and fillet profiles share.
class CJwEdgeProfileBase {
 public:
  // 5100 when the solid can take the blend, 5000 otherwise (spheres and
  // tori made as primitives among them).
  int init(const OdDbObjectId& solid);
  int readSolid();
  // The unit vector v or its reverse, whichever from P does not point away
  // from the centroid.
  OdGeVector3d orientTowardCentroid(const OdGeVector3d& v, const OdGePoint3d& P) const;
  // 5100 with a new swept surface posted to the current space and open for
  // write in `out`; the profile and the path are deleted.
  int makeSweptSurface(OdDbEntity* profile, OdDbEntity* path, OdDbEntity*& out);
  // Centre, direction and in-plane direction of a circle or ellipse.
  static int circleFrame(const OdDbCurve* curve, OdGePoint3d& centre, OdGeVector3d& direction,
                         OdGeVector3d& inPlane);

  const OdGePoint3d& centroid() const { return m_centroid; }
  double smallestExtent() const { return m_smallestExtent; }
  const OdString& historyClass() const { return m_historyClass; }
  const OdDbSweepOptions& sweepOptions() const { return m_sweepOptions; }

 protected:
  explicit CJwEdgeProfileBase(OdDbSweepOptions::AlignOption align) : m_align(align) {}
  // The primitive's height, radii and placement, for the cone and
  // cylinder profiles; false when the solid is no frustum.
  bool frustumOf(double& height, double& baseRadius, double& topRadius, OdGeMatrix3d& placement) const;

  OdGePoint3d m_boxMin, m_boxMax, m_centroid;
  double m_smallestExtent = 1.0;
  OdDbSweepOptions m_sweepOptions;
  OdDbObjectId m_solid;
  OdString m_historyClass;

 private:
  OdDbSweepOptions::AlignOption m_align;
};

class CJwChamferEdgeProfile : public CJwEdgeProfileBase {
 public:
  CJwChamferEdgeProfile(const double* distance1, const double* distance2)
      : CJwEdgeProfileBase(OdDbSweepOptions::kNoAlignment), m_distance1(distance1), m_distance2(distance2) {}

  // A line by its face normals (the base face's first), a circle or an
  // ellipse by the solid's history; no surface for any other curve.
  int edgeProfile(const OdDbCurve* edge, const OdArray<OdGeVector3d>& normals, OdDbEntity*& out);
  int lineEdgeProfile(const OdDbCurve* edge, const OdArray<OdGeVector3d>& normals, OdDbEntity*& out);
  int curvedEdgeProfile(const OdDbCurve* edge, OdDbEntity*& out);
  int coneEdgeProfile(const OdDbCurve* edge, OdDbEntity*& out);
  int cylinderEdgeProfile(const OdDbCurve* edge, OdDbEntity*& out);

 private:
  const double* m_distance1;
  const double* m_distance2;
};

class CJwFilletEdgeProfile : public CJwEdgeProfileBase {
 public:
  explicit CJwFilletEdgeProfile(const double* radius)
      : CJwEdgeProfileBase(OdDbSweepOptions::kTranslateSweepEntityToPath), m_radius(radius) {}

  int lineEdgeProfile(const OdDbCurve* edge, const OdArray<OdGeVector3d>& normals, OdDbEntity*& out);
  int curvedEdgeProfile(const OdDbCurve* edge, OdDbEntity*& out);
  int coneEdgeProfile(const OdDbCurve* edge, OdDbEntity*& out);
  int cylinderEdgeProfile(const OdDbCurve* edge, OdDbEntity*& out);
  static int reverseCircleNormal(OdDbEntity* curve);

 private:
  const double* m_radius;
};

#pragma GCC visibility pop
