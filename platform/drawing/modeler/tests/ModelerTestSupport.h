/*
 * Queries solids and entities and returns the answers as plain values, so that a test can measure
 * in one expression. The measuring helpers check the query's result with EXPECT_EQ, which records
 * a failure but goes on, so the caller still gets a value then. volumeOf relies on
 * volumeAndCentroidOf, and the comparison of extents on that of points. dxfFieldsOf rewinds its
 * filer, so it can be handed straight to dxfInFields.
 */
#pragma once
// Measures and filing round trips shared by the modeler's tests.
#include <gtest/gtest.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbMemoryFiler.h>

#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const OdGePoint3d& point) {
  return out << "(" << point.x << ", " << point.y << ", " << point.z << ")";
}

struct VolumeAndCentroid {
  double volume = 0.0;
  OdGePoint3d centroid;
};

inline VolumeAndCentroid volumeAndCentroidOf(const OdDb3dSolid& solid) {
  VolumeAndCentroid result;
  double moments[3], products[3], principal[3], radii[3];
  OdGeVector3d axes[3];
  OdGeExtents3d extents;
  // getMassProp fills all its outputs in one call, so the moments, axes and extents need room here
  // although only volume and centroid are returned.
  EXPECT_EQ(solid.getMassProp(result.volume, result.centroid, moments, products, principal, axes, radii, extents),
            eOk);
  return result;
}

inline double volumeOf(const OdDb3dSolid& solid) {
  return volumeAndCentroidOf(solid).volume;
}

inline double areaOf(const OdDb3dSolid& solid) {
  double area = 0.0;
  EXPECT_EQ(solid.getArea(area), eOk);
  return area;
}

inline OdGeExtents3d extentsOf(const OdDbEntity& entity) {
  OdGeExtents3d extents;
  EXPECT_EQ(entity.getGeomExtents(extents), eOk);
  return extents;
}

inline void expectNear(const OdGePoint3d& actual, const OdGePoint3d& expected, double tol = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tol) << actual << " against " << expected;
  EXPECT_NEAR(actual.y, expected.y, tol) << actual << " against " << expected;
  EXPECT_NEAR(actual.z, expected.z, tol) << actual << " against " << expected;
}

inline void expectNear(const OdGeExtents3d& actual, const OdGeExtents3d& expected, double tol = 1e-9) {
  expectNear(actual.minPoint(), expected.minPoint(), tol);
  expectNear(actual.maxPoint(), expected.maxPoint(), tol);
}

// The entity's DXF fields, as a drawing file carries them.
inline OdDbDxfMemoryFilerPtr dxfFieldsOf(const OdDbObject& object) {
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject();
  object.dxfOutFields(filer);
  filer->rewind();
  return filer;
}
