// Ortho aids the pointer: under ORTHOMODE 1 the cone's and the pyramid's
// axis endpoint and the torus's tube point are taken as typed, while the
// pointer's pick still turns an axis in the UCS plane up to the UCS Z.
#include "PrimitiveTestSupport.h"

using namespace primitivetest;

namespace {

using OrthoPoints = PrimitiveCommand;

TEST_F(OrthoPoints, ATypedPointIsTakenAsTypedAndAPickIsDrawnByOrtho) {
  const struct {
    const char* name;
    const wchar_t* script;
    double volume;
    OdGePoint3d min, max;
  } cases[] = {
      {"cone, typed axis end", L"CONE 0,0,0 3 A 8,6,0", 30 * kPi, {-1.8, -2.4, -3}, {8, 6, 3}},
      {"pyramid, typed axis end", L"PYRAMID 0,0,0 3 A 8,6,0", 120, {-1.8, -2.4, -3}, {8, 6, 3}},
      {"cone, picked axis end", L"CONE 0,0,0 3 A ~0,0,0 8,6,0", 30 * kPi, {-3, -3, 0}, {3, 3, 10}},
      // Seen from aside, where ortho would measure the tube along the view.
      {"torus, typed tube point", L"-VPOINT 1,-1,1\nTORUS 0,0,0 10 13,4,0", 2 * kPi * kPi * 10 * 25, {-15, -15, -5},
       {15, 15, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run(L"ERASE ALL\n\n-VPOINT 0,0,1\n");
    ASSERT_EQ(setShort(L"ORTHOMODE", 1), RTNORM);
    run(c.script);
    ASSERT_EQ(setShort(L"ORTHOMODE", orthoBefore), RTNORM);
    Measured solid;
    ASSERT_TRUE(theSolid(solid)) << transcript();
    EXPECT_NEAR(solid.volume, c.volume, 1e-6 * c.volume);
    EXPECT_POINT_WITHIN(c.min, solid.extents.minPoint(), 1e-6);
    EXPECT_POINT_WITHIN(c.max, solid.extents.maxPoint(), 1e-6);
  }
}

}  // namespace
