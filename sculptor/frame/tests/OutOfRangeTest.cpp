// Sizes every prompt accepts but the modeler makes no solid of (too large
// for it, or too thin to hold a volume): each primitive says so once and
// posts nothing, instead of ending silently as if it had drawn.
#include "PrimitiveTestSupport.h"

#include <cwchar>
#include <ostream>
#include <string>

using namespace primitivetest;

namespace {

const wchar_t kSolidOutOfRange[] = L"\n值超出范围。";

struct Unmakeable {
  const char* name;
  const wchar_t* script;
};

std::ostream& operator<<(std::ostream& out, const Unmakeable& c) { return out << c.name; }

const Unmakeable kUnmakeable[] = {
    {"ConeTooLarge", L"CONE 0,0,0 1e200 12"},
    {"ConeByAxisTooLarge", L"CONE 0,0,0 1e200 A 0,0,1e200"},
    {"EllipticalCylinderTooLarge", L"CYLINDER E 0,0,0 1e200,0,0\n0,1e150,0\n12"},
    {"WedgeTooThin", L"WEDGE 0,0,0 L 0.0000011 0.0000011 0.0000011"},
    {"WedgeCornerTooFar", L"WEDGE 0,0,0 1e300,1e300,1e300"},
    {"WedgeCubeTooLarge", L"WEDGE 0,0,0 C 1e300"},
    {"SphereTooLarge", L"SPHERE 0,0,0 1e300"},
    {"SphereOnATooLongDiameter", L"SPHERE 2P 0,0,0 1e300,0,0"},
    {"DishTooLarge", L"DISH 0,0,0 1e300"},
    {"DomeTooLarge", L"DOME 0,0,0 D 1e300"},
    {"SpindleTorusTooThin", L"TORUS 0,0,0 -3 3.000000001"},
    {"TorusTubeByTwoPointsTooThin", L"TORUS 0,0,0 5 2P 0,0,0\n0,0,0.0000001"},
    {"PyramidTooThin", L"PYRAMID 0,0,0 I 0.000001 0.0000011"},
    {"PyramidTooLarge", L"PYRAMID 0,0,0 1e300 1e300"},
    // Placed too far out: made, they were lost when the drawing was read
    // again; BOX, WEDGE and PYRAMID already refused.
    {"ConeTooFarOut", L"CONE 1e300,0,0 3 5"},
    {"CylinderTooFarOut", L"CYLINDER 0,1e200,0 3 5"},
    {"SphereTooFarOut", L"SPHERE 1e300,0,0 3"},
    {"TorusTooFarOut", L"TORUS 0,0,1e300 5 1"},
    {"BoxTooFarOut", L"BOX 1e300,0,0 C 10"},
};

class OutOfRange : public PrimitiveCommand, public ::testing::WithParamInterface<Unmakeable> {};

TEST_P(OutOfRange, IsSaidAndNothingIsPosted) {
  run(GetParam().script);
  EXPECT_EQ(timesPrinted(kSolidOutOfRange), 1u) << transcript();
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 0u) << transcript();
  // Sizes no solid was made of are not offered as defaults afterwards.
  for (const wchar_t* key : {L"g_KeyDefaultObjectHeightApp", L"g_KeyDefaultObjectWidthApp",
                             L"g_KeyDefaultObjectLengthApp", L"keyDefaultObjectRad", L"keyDefaultObjectTopRad",
                             L"keyDefaultEllipseRadius", L"KeyDefaultObjectMajorRadiusDoc",
                             L"KeyDefaultObjectMinorRadiusDoc", L"DefaultRadius"})
    EXPECT_EQ(remembered(key), 0.0) << std::string(key, key + wcslen(key));
}

INSTANTIATE_TEST_SUITE_P(Primitives, OutOfRange, ::testing::ValuesIn(kUnmakeable),
                         [](const ::testing::TestParamInfo<Unmakeable>& info) { return std::string(info.param.name); });

TEST_F(PrimitiveCommand, ASolidTheModelerMakesIsNotSaidOutOfRange) {
  run(L"CONE 0,0,0 3 12\nWEDGE 0,0,0 10,20,30\nSPHERE 0,0,0 5\nTORUS 0,0,0 -3 4\nPYRAMID 0,0,0 5 12\nDOME 0,0,0 5");
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 6u) << transcript();
  EXPECT_FALSE(printed(kSolidOutOfRange)) << transcript();
}

}  // namespace
