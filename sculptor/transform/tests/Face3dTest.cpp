// 3DFACE typed at the command line: strips of faces, the Invisible mark
// before a point, three-sided faces, and what an empty answer or a cancel
// (the input running out) leaves.
#include "TransformTestSupport.h"

#include <drawing/DbFace.h>

using namespace transformtest;

namespace {

// Feeds typed 3DFACE sessions to the command and checks what ends up in the drawing. A script goes
// through run, the faces made are collected with entitiesOf, and shapeOf turns each into corners
// and edge flags to compare. Most sequences sit in a table; the remaining tests look at prompt
// counts, the UCS and a blocked model space.
class Face3d : public TransformCommand {};

struct FaceShape {
  OdGePoint3d corners[4];
  bool visible[4];
};

// Reads all four corners even of a three-sided face, which shows its third point twice. The zeroed
// start gives fixed values should a read fail, since the statuses are not checked.
FaceShape shapeOf(const OdDbObjectId& id) {
  FaceShape shape{};
  OdDbFacePtr face = id.safeOpenObject();
  for (OdUInt16 i = 0; i < 4; ++i) {
    face->getVertexAt(i, shape.corners[i]);
    face->isEdgeVisibleAt(i, shape.visible[i]);
  }
  return shape;
}

// Two faces joined along C-D: the second takes the last two points of the first as its own first
// two, then E and F.
const OdGePoint3d A(0, 0, 0), B(10, 0, 0), C(10, 10, 5), D(0, 10, 5), E(10, 20, 0), F(0, 20, 0);

// An empty faces list means the session must leave nothing behind.
struct FaceCase {
  const char* name;
  const wchar_t* answers;
  std::vector<FaceShape> faces;
};

// A blank answer at the fourth point closes a triangle; at the third it ends the command, so
// scripts without that last blank run out and cancel. Flag i belongs to the edge leaving corner i.
// A mark before D therefore hides edge 3 of the first face and, D being corner 1 of the next, edge
// 1 there too. In a triangle the mark on the third point also covers the repeated corner, giving
// false twice.
const FaceCase kFaceCases[] = {
    {"FourPoints", L"3DFACE\n0,0,0\n10,0,0\n10,10,5\n0,10,5\n\n",
     {{{A, B, C, D}, {true, true, true, true}}}},
    {"InvisibleBeforeTheFirstPoint", L"3DFACE\nI\n0,0,0\n10,0,0\n10,10,5\n0,10,5\n\n",
     {{{A, B, C, D}, {false, true, true, true}}}},
    {"ThreePointsAndEnter", L"3DFACE\n0,0,0\n10,0,0\n10,10,5\n\n\n",
     {{{A, B, C, C}, {true, true, true, true}}}},
    {"InvisibleBeforeTheThirdOfThree", L"3DFACE\n0,0,0\n10,0,0\nI\n10,10,5\n\n\n",
     {{{A, B, C, C}, {true, true, false, false}}}},
    {"TheMarkBeforeDCarriesOn", L"3DFACE\n0,0,0\n10,0,0\n10,10,5\ni\n0,10,5\n10,20,0\n0,20,0\n\n",
     {{{A, B, C, D}, {true, true, true, false}}, {{C, D, E, F}, {true, false, true, true}}}},
    {"TwoPointsAndEnter", L"3DFACE\n0,0,0\n10,0,0\n\n", {}},
    {"EnterAtTheFirstPoint", L"3DFACE\n\n", {}},
    {"CancelAfterTwoFaces", L"3DFACE\n0,0,0\n10,0,0\n10,10,5\n0,10,5\n10,20,0\n0,20,0\n",
     {{{A, B, C, D}, {true, true, true, true}}, {{C, D, E, F}, {true, true, true, true}}}},
    {"CancelAfterTwoPoints", L"3DFACE\n0,0,0\n10,0,0\n", {}},
};

class Face3dSequences : public Face3d, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(Face3dSequences, MakeTheFacesInOrder) {
  const FaceCase& c = GetParam();
  run(c.answers);
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbFace>();
  // Stops here on a mismatch, as the loop indexes c.faces by the number made.
  ASSERT_EQ(made.size(), c.faces.size()) << transcript();
  for (size_t f = 0; f < made.size(); ++f) {
    const FaceShape shape = shapeOf(made[f]);
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(shape.corners[i].isEqualTo(c.faces[f].corners[i])) << "face " << f << " corner " << i;
      EXPECT_EQ(shape.visible[i], c.faces[f].visible[i]) << "face " << f << " edge " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Face3dSequences, ::testing::ValuesIn(kFaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Face3d, AfterAFaceTheThirdPointIsAskedAgain) {
  run(L"3DFACE\n0,0,0\n10,0,0\n10,10,5\n0,10,5\n\n");
  EXPECT_EQ(timesPrinted(L"指定第三点或 [不可见(I)] <退出>: "), 2u) << transcript();
  EXPECT_EQ(timesPrinted(L"指定第四点或 [不可见(I)] <创建三侧面>: "), 1u) << transcript();
}

// The triangle is A, B, C, C, so the next face starts with C twice; D is its third point and the
// blank after it closes that face as well.
TEST_F(Face3d, AfterATriangleThePromptsGoOnFromItsThirdPoint) {
  run(L"3DFACE\n0,0,0\n10,0,0\n10,10,5\n\n0,10,5\n\n\n");
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbFace>();
  ASSERT_EQ(made.size(), 2u) << transcript();
  const FaceShape second = shapeOf(made[1]);
  EXPECT_TRUE(second.corners[0].isEqualTo(C));
  EXPECT_TRUE(second.corners[1].isEqualTo(C));
  EXPECT_TRUE(second.corners[2].isEqualTo(D));
}

TEST_F(Face3d, TheSecondPointRefusesAnEmptyAnswer) {
  run(L"3DFACE\n0,0,0\n\n10,0,0\n10,10,5\n0,10,5\n\n");
  EXPECT_EQ(entitiesOf<OdDbFace>().size(), 1u) << transcript();
}

TEST_F(Face3d, PointsAreTakenInTheUcs) {
  ASSERT_EQ(kvedSetCurrentUCS(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0))), eOk);
  run(L"3DFACE\n0,0,0\n10,0,0\n10,10,5\n0,10,5\n\n");
  // Restored before the assertions on the face, so a failure there cannot leave the shifted UCS
  // set.
  ASSERT_EQ(kvedSetCurrentUCS(ucsBefore), eOk);
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbFace>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  EXPECT_TRUE(shapeOf(made[0]).corners[0].isEqualTo(OdGePoint3d(100, 0, 0)));
}

TEST_F(Face3d, AFaceThatCannotBeAddedEndsTheCommand) {
  // Model space held open for write: the face cannot go in, and the
  // command ends there rather than prompt with four face points.
  {
    // The inner scope closes the record before the faces are counted below.
    OdDbBlockTableRecordPtr held = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    run(L"3DFACE\n0,0,0\n10,0,0\n10,10,5\n0,10,5\n10,20,0\n0,20,0\n\n");
  }
  EXPECT_EQ(timesPrinted(L"指定第四点或 [不可见(I)] <创建三侧面>: "), 1u) << transcript();
  // Matches just the start of the prompt, so a second request for a third point would count
  // whatever options it listed.
  EXPECT_EQ(timesPrinted(L"指定第三点"), 1u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDbFace>().empty());
}

}  // namespace
