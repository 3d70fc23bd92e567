#pragma once
// What the in-process EXTRUDE tests share: a host session with kitbase and
// sculptor loaded that checks every object is closed after each test, and
// the sizes of what a command made.
#include "../../frame/tests/BoxTestSupport.h"

#include <host/ModuleLoader.h>
#include <oda/GeExtents3d.h>

#include <gtest/gtest.h>

#include <cmath>

namespace extrudetest {

using namespace boxtest;

constexpr double kPi = 3.14159265358979323846;

class ExtrudeCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loader.load(L"kitbase")) << transcript();
    ASSERT_TRUE(loader.load(L"sculptor")) << transcript();
    zarnCommandLine().clear();
    opensBefore = db()->numOpenObjects();
    orthoBefore = readShort(L"ORTHOMODE");
  }
  void TearDown() override {
    EXPECT_EQ(db()->numOpenObjects(), opensBefore) << "an object was left open";
    EXPECT_EQ(readShort(L"ORTHOMODE"), orthoBefore);
  }

  static void run(const wchar_t* script) {
    zarnEditorInput().queue(script);
    zarnRunScript();
  }

  ZarnSession session;
  ZarnModuleLoader loader;
  int opensBefore = 0;
  short orthoBefore = 0;
};

inline double volumeOf(const OdDbObjectId& id) {
  OdDb3dSolidPtr solid = OdDb3dSolid::cast(id.openObject().get());
  double volume = 0;
  OdGePoint3d centroid;
  double moments[3], products[3], principal[3], radii[3];
  OdGeVector3d axes[3];
  OdGeExtents3d extents;
  if (!solid || solid->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents) != eOk)
    return -1;
  return volume;
}

inline OdGeExtents3d extentsOf(const OdDbObjectId& id) {
  OdGeExtents3d extents;
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
  if (entity) entity->getGeomExtents(extents);
  return extents;
}

// The volume of a square frustum: side a at the base, height h, each side
// face drawn in by the taper.
inline double frustum(double a, double h, double taper) {
  const double top = a - 2 * h * std::tan(taper);
  return h / 3 * (a * a + top * top + a * top);
}

// The volume of a cone's frustum: radius r at the base, height h, the side
// drawn in by the taper.
inline double coneFrustum(double r, double h, double taper) {
  const double top = r - h * std::tan(taper);
  return kPi * h / 3 * (r * r + top * top + r * top);
}

}  // namespace extrudetest
