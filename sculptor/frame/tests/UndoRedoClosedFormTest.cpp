// Solids made and edited by the modeling commands, measured against their
// closed forms as made, after UNDO of the last command (the solid before
// it), and after REDO (the same solid again).
#include "PrimitiveTestSupport.h"

#include <cmath>
#include <string>

using namespace primitivetest;

namespace {

struct Expected {
  double volume;
  OdGePoint3d centroid;
  OdGeExtents3d extents;
};

// A box's own measures.
Expected boxOf(const OdGePoint3d& low, const OdGePoint3d& high) {
  return {(high.x - low.x) * (high.y - low.y) * (high.z - low.z), low + (high - low) / 2.0,
          OdGeExtents3d(low, high)};
}

// Scaled from 1 at z = 0 to 2 at z = 10 along the Z axis, a section of area
// a: what a sweep with scale 2 and a loft of two circles of radii r and 2r
// make. Its centroid lies at z = (integral of z (1 + z/10)^2) / (integral
// of (1 + z/10)^2) over 0..10.
double doublingVolume(double area) { return area * 10 * 7 / 3; }
constexpr double kDoublingCentroidZ = (50 + 200.0 / 3 + 25) / (70.0 / 3);

class UndoRedo : public PrimitiveCommand {
 protected:
  void TearDown() override {
    run(L"-VPOINT 0,0,1\n");
    PrimitiveCommand::TearDown();
  }
  static ::testing::AssertionResult matches(const Expected& expected, const char* when) {
    const std::vector<Measured> all = solids();
    if (all.size() != 1) return ::testing::AssertionFailure() << when << ": " << all.size() << " solids";
    const Measured& made = all.front();
    const double size = (expected.extents.maxPoint() - expected.extents.minPoint()).length();
    if (std::fabs(made.volume - expected.volume) > 1e-7 * expected.volume)
      return ::testing::AssertionFailure() << when << ": volume " << made.volume << ", expected " << expected.volume;
    if (!made.centroid.isEqualTo(expected.centroid, OdGeTol(1e-7 * size)))
      return ::testing::AssertionFailure() << when << ": centroid " << made.centroid << ", expected "
                                           << expected.centroid;
    if (!made.extents.minPoint().isEqualTo(expected.extents.minPoint(), OdGeTol(1e-6 * size)) ||
        !made.extents.maxPoint().isEqualTo(expected.extents.maxPoint(), OdGeTol(1e-6 * size)))
      return ::testing::AssertionFailure() << when << ": extents " << made.extents.minPoint() << " "
                                           << made.extents.maxPoint() << ", expected "
                                           << expected.extents.minPoint() << " " << expected.extents.maxPoint();
    return ::testing::AssertionSuccess();
  }
};

TEST_F(UndoRedo, EditedSolidsKeepTheirClosedFormsBackAndForth) {
  const double holeRadius = 1.5;
  const double cos30 = std::cos(kPi / 6), sin30 = std::sin(kPi / 6);
  // The upper part of the unit-10 cube above the plane z = 3 + x/5.
  const double sliceVolume = 10 * (70 - 10);
  const double sliceCentroidX = 10 * (7 * 50 - 1000.0 / 15) / sliceVolume;
  // (10² - (3 + x/5)²) / 2 integrated over x, with (3 + x/5)² = 9 + 6x/5 + x²/25.
  const double sliceCentroidZ = 10 * ((100 * 10 - (9 * 10 + 6 * 50 / 5.0 + 1000.0 / 75)) / 2) / sliceVolume;
  // A disc of radius 10 less one of 4 (3 off its centre), 30 from the
  // axis, turned a quarter about an axis parallel to Y.
  const double ringArea = kPi * (100 - 16);
  const double ringDistance = (kPi * 100 * 30 - kPi * 16 * 27) / ringArea;
  const double turned = ringArea * ringDistance * kPi / 2;
  // Its centroid lies as far off the axis in x as in z: the integral of
  // rho² over the region (a disc of radius a at distance d gives
  // pi a² (d² + a²/4)) over the volume.
  const double secondMoment = kPi * 100 * (30 * 30 + 25) - kPi * 16 * (27 * 27 + 4);
  const double offAxis = secondMoment / turned;

  const struct {
    const char* name;
    const wchar_t* script;  // erases nothing: the drawing is emptied first
    Expected made;
    Expected before;  // what UNDO of the last command leaves
  } cases[] = {
      {"SOLIDEDIT extrudes the top face", L"BOX 0,0,0 10,10,10\nSOLIDEDIT F E 5,5,10\n\n3\n0\n\n\n",
       boxOf({0, 0, 0}, {10, 10, 13}), boxOf({0, 0, 0}, {10, 10, 10})},
      {"SOLIDEDIT offsets a hole's face",
       L"BOX 0,0,0 10,10,10\nCYLINDER 5,5,0 2 10\nSUBTRACT 0,0,0\n\n7,5,5\n\n-VPOINT 1,-1,1\n"
       L"SOLIDEDIT F O 3.5858,6.4142,9.8\n\n0.5\n\n\n",
       {1000 - kPi * holeRadius * holeRadius * 10, {5, 5, 5}, OdGeExtents3d({0, 0, 0}, {10, 10, 10})},
       {1000 - kPi * 4 * 10, {5, 5, 5}, OdGeExtents3d({0, 0, 0}, {10, 10, 10})}},
      {"SOLIDEDIT deletes a hole's face",
       L"BOX 0,0,0 10,10,10\nCYLINDER 5,5,0 2 10\nSUBTRACT 0,0,0\n\n7,5,5\n\n-VPOINT 1,-1,1\n"
       L"SOLIDEDIT F D 3.5858,6.4142,9.8\n\n\n\n",
       boxOf({0, 0, 0}, {10, 10, 10}), {1000 - kPi * 4 * 10, {5, 5, 5}, OdGeExtents3d({0, 0, 0}, {10, 10, 10})}},
      {"SLICE by three points keeps the upper part", L"BOX 0,0,0 10,10,10\nSLICE L\n\n3 0,0,3 10,0,5 0,10,3\n5,5,9\n",
       {sliceVolume, {sliceCentroidX, 5, sliceCentroidZ}, OdGeExtents3d({0, 0, 3}, {10, 10, 10})},
       boxOf({0, 0, 0}, {10, 10, 10})},
      {"3DROTATE by a typed angle", L"BOX 0,0,0 10,10,10\n3DROTATE L\n\n0,0,0 30\n",
       {1000, {5 * cos30 - 5 * sin30, 5 * sin30 + 5 * cos30, 5},
        OdGeExtents3d({-10 * sin30, 0, 0}, {10 * cos30, 10 * sin30 + 10 * cos30, 10})},
       boxOf({0, 0, 0}, {10, 10, 10})},
      {"SWEEP with twist and scale", L"LINE 0,0,0 0,0,10\n\nPLINE 10,0,0 14,0,0 14,2,0 10,2,0 C\nSWEEP L\n\nS 2\nT 90\n0,0,5\n",
       {doublingVolume(8), {0, 0, kDoublingCentroidZ}, OdGeExtents3d()}, {}},
      {"LOFT of two circles", L"CIRCLE 0,0,0 2\nCIRCLE 0,0,10 4\nLOFT 2,0,0 4,0,10\n\n\n",
       {doublingVolume(4 * kPi), {0, 0, kDoublingCentroidZ}, OdGeExtents3d({-4, -4, 0}, {4, 4, 10})}, {}},
      {"REVOLVE of a region with a hole",
       L"CIRCLE 200,0,0 10\nREGION L\n\nCIRCLE 203,0,0 4\nREGION L\n\nSUBTRACT 210,0,0\n\n207,0,0\n\n"
       L"REVOLVE 210,0,0\n\n230,0,0 230,10,0 90\n",
       {turned, {230 - offAxis, 0, offAxis}, OdGeExtents3d({190, -10, 0}, {230, 10, 40})}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run(L"-VPOINT 0,0,1\nERASE ALL\n\n");
    zarnCommandLine().clear();
    run(c.script);
    Expected made = c.made;
    // The twisted sweep's box is the kernel's to find; the rest is exact.
    const bool boxKnown = made.extents.isValidExtents();
    if (!boxKnown) {
      const std::vector<Measured> all = solids();
      ASSERT_EQ(all.size(), 1u) << transcript();
      made.extents = all.front().extents;
    }
    EXPECT_TRUE(matches(made, "made")) << transcript();
    run(L"UNDO 1\n");
    if (c.before.volume > 0) {
      EXPECT_TRUE(matches(c.before, "undone")) << transcript();
    } else {
      EXPECT_TRUE(solids().empty()) << "undone: the made solid is gone";
    }
    run(L"REDO\n");
    EXPECT_TRUE(matches(made, "redone")) << transcript();
  }
}

}  // namespace
