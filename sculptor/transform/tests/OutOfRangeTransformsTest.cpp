// Transforms that would carry the objects past the range of a drawing's
// numbers: each says so and changes nothing, where it left the objects
// with infinite points, or none that were numbers, before.
#include "TransformTestSupport.h"

#include <ostream>

using namespace transformtest;

namespace {

constexpr const wchar_t* kOutOfRange = L"\n对象将超出图形的范围，未作变换。";

struct OutOfRangeCase {
  const char* name;
  const wchar_t* script;
  bool fromAnAngle;  // 3DROTATE's own path needs a view from an angle
};
std::ostream& operator<<(std::ostream& out, const OutOfRangeCase& c) { return out << c.name; }

// A line from the origin to (1,0,0); each transform would take it beyond
// 1.79e308 along X.
const OutOfRangeCase kOutOfRangeCases[] = {
    {"Move3dByTwoPoints", L"3DMOVE L\n\n-1.7e308,0,0\n1.7e308,0,0\n", false},
    {"Move3dTwiceByADisplacement", L"3DMOVE L\n\nD\n1.7e308,0,0\n3DMOVE L\n\n\n\n", false},
    {"Mirror3dInPlace", L"MIRROR3D L\n\nYZ\n1.5e308,0,0\nY\n", false},
    {"Mirror3dACopy", L"MIRROR3D L\n\nYZ\n1.5e308,0,0\n\n", false},
    {"Rotate3d", L"ROTATE3D L\n\nZ\n1.5e308,0,0\n180\n", false},
    {"ClassicRotate", L"3DROTATE L\n\n1.5e308,0,0\n180\n", false},
    {"ClassicRotateACopy", L"3DROTATE L\n\n1.5e308,0,0\nC\n180\n", false},
    {"ClassicRotateMultipleCopies", L"3DROTATE L\n\n1.5e308,0,0\nM\n180\n\n", false},
    {"ClassicRotateCopiesFillingATurn", L"3DROTATE L\n\n1.5e308,0,0\nM\nF\n\n2\n", false},
    {"Rotate3dFromAnAngle", L"3DROTATE L\n\n1.5e308,0,0\nZ\n180\n", true},
};

class OutOfRangeTransforms : public TransformCommand, public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(OutOfRangeTransforms, AreRefusedAndChangeNothing) {
  const OutOfRangeCase& c = GetParam();
  if (c.fromAnAngle) lookFrom(OdGeVector3d(1, -1, 1));
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  run(c.script);
  EXPECT_TRUE(printed(kOutOfRange)) << transcript();
  // The first displacement moves it; only the second is refused.
  const double x = std::wstring(c.script).find(L"D\n1.7e308") != std::wstring::npos ? 1.7e308 : 0.0;
  EXPECT_EQ(startOf(line), OdGePoint3d(x, 0, 0)) << transcript();
  EXPECT_EQ(endOf(line), OdGePoint3d(x + 1, 0, 0));
  EXPECT_EQ(entitiesOf<OdDbLine>().size(), 1u) << "no copy either\n" << transcript();
}

INSTANTIATE_TEST_SUITE_P(Commands, OutOfRangeTransforms, ::testing::ValuesIn(kOutOfRangeCases),
                         [](const ::testing::TestParamInfo<OutOfRangeCase>& info) { return info.param.name; });

using OutOfRange = TransformCommand;

TEST_F(OutOfRange, ARefusedDisplacementIsNotOfferedAgain) {
  addLine(OdGePoint3d(1e308, 0, 0), OdGePoint3d(1.5e308, 0, 0));
  run(L"3DMOVE L\n\nD\n1e308,0,0\n");
  ASSERT_TRUE(printed(kOutOfRange)) << transcript();
  zarnCommandLine().clear();
  run(L"3DMOVE L\n\n\n\n");
  EXPECT_EQ(timesPrinted(L"<0.0000, 0.0000, 0.0000>"), 1u) << transcript();
}

TEST_F(OutOfRange, CopiesBetweenStopAtTheFirstThatWouldLeaveTheRange) {
  // Turned about (1e308,0,0) by 90 the line stays within the range; by 180
  // its far end would lie at 2e308.
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  run(L"3DROTATE L\n\n1e308,0,0\nM\nB\n90\n4\n");
  EXPECT_EQ(timesPrinted(kOutOfRange), 1u) << transcript();
  EXPECT_EQ(entitiesOf<OdDbLine>().size(), 2u) << "the source and its copy turned by 90";
}

}  // namespace
