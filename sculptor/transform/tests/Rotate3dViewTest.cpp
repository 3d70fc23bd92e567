// 3DROTATE typed in a view from an angle: the axis along world X, Y (as
// the negative world Y) or Z through a base point, the angle typed at the
// start or the end prompt or dragged, the temporary UCS of the angle, and
// the classic engine in a plan view or when a program starts it.
#include "TransformTestSupport.h"

#include <sculptor/transform/Rotate3dViewCommand.h>

#include <cwchar>
#include <ostream>

using namespace transformtest;

namespace {

class Rotate3dView : public TransformCommand {
 protected:
  void SetUp() override {
    TransformCommand::SetUp();
    lookFrom(OdGeVector3d(1, -1, 1));
  }
  OdDbObjectId box = addBox(OdGePoint3d(0, 0, 0), 10, 20, 30);
};

struct ViewAxisCase {
  const char* name;
  const wchar_t* answers;  // after the selection
  OdGePoint3d min, max;
};
std::ostream& operator<<(std::ostream& out, const ViewAxisCase& c) { return out << c.name; }

// A box of 10 x 20 x 30 at the origin turned by 90 degrees.
const ViewAxisCase kViewAxisCases[] = {
    {"XAxis", L"0,0,0\nX\n90\n", {0, -30, 0}, {10, 0, 20}},
    // About the negative world Y: counterclockwise as seen from the front.
    {"YAxisIsTheNegativeWorldY", L"0,0,0\nY\n90\n", {-30, 0, 0}, {0, 20, 10}},
    {"ZAxis", L"0,0,0\nZ\n90\n", {-20, 0, 0}, {0, 10, 30}},
    {"EnterTakesTheUcsOrigin", L"\nZ\n90\n", {-20, 0, 0}, {0, 10, 30}},
    {"AnotherBasePoint", L"10,0,0\nZ\n90\n", {-10, -10, 0}, {10, 0, 30}},
    {"OtherAxisWordsAskAgain", L"0,0,0\nW\n\nZ\n90\n", {-20, 0, 0}, {0, 10, 30}},
    // A start point and an end point picked along the axis's plane.
    {"AngleByTwoPoints", L"0,0,0\nZ\n1,0,0\n0,5,0\n", {-20, 0, 0}, {0, 10, 30}},
    // A number at the end prompt is the angle, on the side of the cursor.
    {"AngleTypedAtTheEnd", L"0,0,0\nZ\n1,0,0\n90\n", {-20, 0, 0}, {0, 10, 30}},
    {"EnterAtTheEndAsksAgain", L"0,0,0\nZ\n1,0,0\n\n0,5,0\n", {-20, 0, 0}, {0, 10, 30}},
    // Points are read in a UCS whose Z is the axis: about world X its X
    // axis is the world Y and its Y axis the world Z.
    {"PointsAreReadInTheAxisUcs", L"0,0,0\nX\n1,0,0\n0,1,0\n", {0, -30, 0}, {10, 0, 20}},
};

class Rotate3dViewAxes : public Rotate3dView, public ::testing::WithParamInterface<ViewAxisCase> {};

TEST_P(Rotate3dViewAxes, TurnTheBox) {
  const ViewAxisCase& c = GetParam();
  std::wstring answers = L"3DROTATE L\n\n";
  answers += c.answers;
  run(answers.c_str());
  EXPECT_TRUE(extentsAre(box, c.min, c.max)) << describe(box) << "\n" << transcript();
  EXPECT_TRUE(printed(L"\n拾取旋转轴[X 轴(X)/Y 轴(Y)/Z 轴(Z)]: "));
}

INSTANTIATE_TEST_SUITE_P(Options, Rotate3dViewAxes, ::testing::ValuesIn(kViewAxisCases),
                         [](const ::testing::TestParamInfo<ViewAxisCase>& info) { return info.param.name; });

TEST_F(Rotate3dView, MessagesOfRefusedInput) {
  run(L"3DROTATE L\n\n0,0,0\nW\nZ\nfoo\n1,0,0\n\n0,5,0\n");
  EXPECT_EQ(timesPrinted(L"\n二维点无效。"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n需要有效的数值角度或第二点。"), 2u) << "an unreadable start, an empty end";
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(-20, 0, 0), OdGePoint3d(0, 10, 30))) << describe(box);
}

TEST_F(Rotate3dView, ACancelTurnsNothingAndPutsTheUcsBack) {
  for (const wchar_t* answers : {L"3DROTATE L\n\n0,0,0\nZ\n1,0,0\n", L"3DROTATE L\n\n0,0,0\nX\n",
                                 L"3DROTATE L\n\n0,0,0\n", L"3DROTATE L\n"}) {
    run(answers);
    EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30))) << describe(box);
    OdGeMatrix3d ucs;
    kvedGetCurrentUCS(ucs);
    EXPECT_TRUE(ucs.isEqualTo(OdGeMatrix3d::kIdentity));
  }
}

TEST_F(Rotate3dView, StartedByAProgramItRunsTheClassicEngine) {
  zarnEditorInput().queue(L"L\n\n0,0,0\n90\n");
  zarnRunProgramCommand(L"3DROTATE");
  EXPECT_TRUE(printed(L"\n指定旋转角度, 或 [复制(C)/多重复制(M)/参照(R)] <0>: ")) << transcript();
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(-20, 0, 0), OdGePoint3d(0, 10, 30))) << describe(box);
}

// The sign of a typed end angle follows the side of the cursor.
class Rotate3dJigSign : public TransformCommand {};

TEST_F(Rotate3dJigSign, AnAngleTypedWithTheCursorBeyondHalfATurnIsNegated) {
  CKv3dRotateJig jig;
  jig.m_base = OdGePoint3d::kOrigin;
  jig.m_axis = OdGeVector3d::kZAxis;
  jig.m_startVector = OdGeVector3d::kXAxis;
  jig.m_inputControls = 0x8C2;
  zarnEditorInput().queue(L"~0,5,0 0,-5,0");
  ASSERT_EQ(jig.drag(), KvEdJig::kNormal);
  EXPECT_NEAR(jig.m_resultAngle, 1.5 * kPi, 1e-9);
  std::wcscpy(jig.m_typed, L"90");
  double angle = 0.0;
  ASSERT_TRUE(jig.typedAngle(angle));
  EXPECT_NEAR(angle, -kPi / 2, 1e-12);
  zarnEditorInput().queue(L"~0,-5,0 0,5,0");
  ASSERT_EQ(jig.drag(), KvEdJig::kNormal);
  std::wcscpy(jig.m_typed, L"90");
  ASSERT_TRUE(jig.typedAngle(angle));
  EXPECT_NEAR(angle, kPi / 2, 1e-12);
  std::wcscpy(jig.m_typed, L"0,5,0");
  EXPECT_FALSE(jig.typedAngle(angle)) << "a picked point is no angle";
}

}  // namespace
