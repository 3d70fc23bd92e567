// The boolean commands on solids with curved faces, against closed forms:
// a box less a cylinder through it, the lens two spheres share and their
// union; spheres that only touch share nothing.
#include "BooleanTestSupport.h"

#include <functional>
#include <string>

using namespace booleantest;

namespace {

OdDbObjectId addCylinder(const OdGePoint3d& centre, double radius, double height) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(solid->createFrustum(height, radius, radius, radius, OdGeMatrix3d::translation(centre.asVector())), eOk);
  return post(solid);
}

OdDbObjectId addSphere(const OdGePoint3d& centre, double radius) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(solid->createSphere(radius, OdGeMatrix3d::translation(centre.asVector())), eOk);
  return post(solid);
}

// Spheres of radius r with centres d apart share pi (4r + d)(2r - d)^2 / 12.
double lensVolume(double r, double d) { return kPi * (4 * r + d) * (2 * r - d) * (2 * r - d) / 12; }

struct CurvedCase {
  std::string name;
  std::function<std::vector<OdDbObjectId>()> make;  // the survivor first
  bool firstOnlyPrevious;  // else both solids are the previous selection
  const wchar_t* input;
  double volume;  // of the survivor
};

std::ostream& operator<<(std::ostream& out, const CurvedCase& test) { return out << test.name; }

class CurvedBoolean : public BooleanCommand, public ::testing::WithParamInterface<CurvedCase> {};

TEST_P(CurvedBoolean, LeavesTheClosedFormInTheFirstSolid) {
  const std::vector<OdDbObjectId> ids = GetParam().make();
  if (GetParam().firstOnlyPrevious)
    makePrevious({ids[0]});
  else
    makePrevious({ids[0], ids[1]});
  run(GetParam().input);
  EXPECT_NEAR(volumeOf(ids[0]), GetParam().volume, 1e-7) << transcript();
  EXPECT_TRUE(isErased(ids[1]));
}

INSTANTIATE_TEST_SUITE_P(
    ClosedForms, CurvedBoolean,
    ::testing::Values(
        CurvedCase{"BoxLessACylinderThroughIt",
                   [] {
                     return std::vector<OdDbObjectId>{addBox({0, 0, 0}, {10, 10, 10}),
                                                      addCylinder({5, 5, 5}, 2, 12)};
                   },
                   true, L"SUBTRACT P\n\nL\n\n", 1000 - 40 * kPi},
        CurvedCase{"TwoSpheresIntersected",
                   [] {
                     return std::vector<OdDbObjectId>{addSphere({0, 0, 0}, 3), addSphere({2, 0, 0}, 3)};
                   },
                   false, L"INTERSECT P\n\n", lensVolume(3, 2)},
        CurvedCase{"TwoSpheresUnited",
                   [] {
                     return std::vector<OdDbObjectId>{addSphere({0, 0, 0}, 3), addSphere({2, 0, 0}, 3)};
                   },
                   false, L"UNION P\n\n", 2 * 4 * kPi * 27 / 3 - lensVolume(3, 2)}),
    [](const ::testing::TestParamInfo<CurvedCase>& info) { return info.param.name; });

using CurvedIntersect = BooleanCommand;

TEST_F(CurvedIntersect, SpheresThatOnlyTouchShareNothingAndAreErased) {
  const OdDbObjectId a = addSphere({0, 0, 0}, 3);
  const OdDbObjectId b = addSphere({6, 0, 0}, 3);
  makePrevious({a, b});
  run(L"INTERSECT P\n\n");
  EXPECT_TRUE(isErased(a));
  EXPECT_TRUE(isErased(b));
  EXPECT_EQ(timesPrinted(L"\n创建了空实体 - 已删除"), 1u) << transcript();
}

}  // namespace
