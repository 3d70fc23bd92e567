#pragma once
// What the tests of the primitive commands share: sculptor loaded in a
// host session, the checks that a command leaves the drawing's settings
// and open objects as it found them, and the solids it posted.
#include "SculptorCommandFixture.h"

#include <host/Views.h>
#include <drawing/GeExtents3d.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>
#include <drawing/GeAngle.h>

inline std::ostream& operator<<(std::ostream& out, const OdGePoint3d& p) {
  return out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

namespace primitivetest {

using namespace boxtest;

inline double readReal(const wchar_t* name) {
  resbuf value{};
  EXPECT_EQ(kvedGetVar(name, &value), RTNORM) << "reading a real";
  return value.resval.rreal;
}

inline int setReal(const wchar_t* name, double value) {
  resbuf buffer{};
  buffer.restype = RTREAL;
  buffer.resval.rreal = value;
  return kvedSetVar(name, &buffer);
}

// A view that is not the plan view of the UCS.
inline void lookFromAnAngle() {
  KvViewState view = zarnCurrentView();
  view.direction = OdGeVector3d(1, -2, 1);
  ASSERT_TRUE(zarnSetCurrentView(view));
}

// What a posted solid measures.
struct Measured {
  double volume = 0.0;
  OdGePoint3d centroid;
  OdGeExtents3d extents;
  bool preview = true;
  OdDb3dSolidPrimitive primitive;
};

// The solids of model space, oldest first.
inline std::vector<Measured> solids() {
  std::vector<Measured> found;
  for (const OdDbObjectId& id : entitiesOf<OdDb3dSolid>()) {
    OdDb3dSolidPtr solid = OdDb3dSolid::cast(id.openObject().get());
    Measured m;
    double moments[3], products[3], principal[3], radii[3];
    OdGeVector3d axes[3];
    EXPECT_EQ(solid->getMassProp(m.volume, m.centroid, moments, products, principal, axes, radii, m.extents), eOk);
    m.preview = solid->isPreview();
    m.primitive = solid->primitive();
    found.push_back(m);
  }
  return found;
}

// The one solid the command posted.
inline ::testing::AssertionResult theSolid(Measured& measured) {
  const std::vector<Measured> all = solids();
  if (all.size() != 1) return ::testing::AssertionFailure() << all.size() << " solids\n" << transcript();
  measured = all.front();
  if (measured.preview) return ::testing::AssertionFailure() << "the posted solid is still a preview";
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult near(const char* expectedText, const char* actualText, const char*,
                                       const OdGePoint3d& expected, const OdGePoint3d& actual, double tol) {
  if (expected.isEqualTo(actual, OdGeTol(tol))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualText << " is " << actual << ", expected " << expectedText << " = "
                                       << expected;
}
#define EXPECT_POINT_WITHIN(expected, actual, tol) EXPECT_PRED_FORMAT3(primitivetest::near, expected, actual, tol)

// sculptor loaded; every test checks that the command closed what it
// opened and left ORTHOMODE, AUTOSNAP, ELEVATION and DIMZIN as they were.
class PrimitiveCommand : public SculptorCommandFixture {
 protected:
  void SetUp() override {
    SculptorCommandFixture::SetUp();
    if (HasFatalFailure()) return;
    zarnClearDragLog();
    zarnClearPromptLog();
    orthoBefore = readShort(L"ORTHOMODE");
    autosnapBefore = readShort(L"AUTOSNAP");
    dimzinBefore = readShort(L"DIMZIN");
    elevationBefore = readReal(L"ELEVATION");
  }
  void TearDown() override {
    SculptorCommandFixture::TearDown();
    EXPECT_EQ(readShort(L"ORTHOMODE"), orthoBefore);
    EXPECT_EQ(readShort(L"AUTOSNAP"), autosnapBefore);
    EXPECT_EQ(readShort(L"DIMZIN"), dimzinBefore);
    EXPECT_EQ(readReal(L"ELEVATION"), elevationBefore);
  }

  short orthoBefore = 0;
  short autosnapBefore = 0;
  short dimzinBefore = 0;
  double elevationBefore = 0.0;
};


}  // namespace primitivetest
