// 3DMOVE typed at the command line: the base point and second point, the
// displacement typed from the UCS origin and remembered per document (and
// shown in the current UCS), Enter at each prompt, cancels, and texts
// along an arc kept with their arc or freed from it.
#include "TransformTestSupport.h"

#include <drawing/DbArc.h>
#include <drawing/DbArcAlignedText.h>

using namespace transformtest;

namespace {

using Move3d = TransformCommand;

TEST_F(Move3d, ByABasePointAndASecondPoint) {
  const OdDbObjectId box = addBox(OdGePoint3d(0, 0, 0), 10, 20, 30);
  // The move is the second point less the base point: (4,5,6) - (1,1,1) = (3,4,5).
  run(L"3DMOVE L\n\n1,1,1\n4,5,6\n");
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(3, 4, 5), OdGePoint3d(13, 24, 35))) << describe(box) << transcript();
}

TEST_F(Move3d, EnterAtTheSecondPointMovesByTheBasePoint) {
  const OdDbObjectId box = addBox(OdGePoint3d(0, 0, 0), 10, 20, 30);
  // The empty line after L ends the selection and the last one answers the second point, so the
  // base point (5,5,0) itself becomes the displacement.
  run(L"3DMOVE L\n\n5,5,0\n\n");
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(5, 5, 0), OdGePoint3d(15, 25, 30))) << describe(box);
  EXPECT_TRUE(printed(L"指定第二个点或 <使用第一个点作为位移>: "));
}

TEST_F(Move3d, EnterAtTheSecondPointUnderAUcsMovesByTheBasePointAsTyped) {
  const OdDbObjectId box = addBox(OdGePoint3d(0, 0, 0), 1, 1, 1);
  // The UCS's X runs along the world's Y, so the typed 5,0,0 is a move of (0,5,0). The origin at
  // (100,0,0) must not enter into it: taken as a world position the base point would be (100,5,0).
  setUcs(OdGePoint3d(100, 0, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  run(L"3DMOVE L\n\n5,0,0\n\n");
  ASSERT_EQ(kvedSetCurrentUCS(OdGeMatrix3d::kIdentity), eOk);
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 5, 0), OdGePoint3d(1, 6, 1))) << "5 along the UCS's X\n"
                                                                          << describe(box) << transcript();
}

TEST_F(Move3d, TheDisplacementIsRememberedPerDocumentAndShownInTheUcs) {
  const OdDbObjectId box = addBox(OdGePoint3d(0, 0, 0), 1, 1, 1);
  // The three empty lines end the selection, choose the displacement in place of a base point, and
  // accept the displacement offered.
  run(L"3DMOVE L\n\n\n\n");
  EXPECT_EQ(timesPrinted(L"\n指定位移 <0.0000, 0.0000, 0.0000>: "), 1u) << transcript();
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1))) << "a zero displacement";

  run(L"3DMOVE L\n\nD\n10,0,0\n");
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(10, 0, 0), OdGePoint3d(11, 1, 1))) << describe(box);
  run(L"3DMOVE L\n\n\n\n");
  EXPECT_EQ(timesPrinted(L"\n指定位移 <10.0000, 0.0000, 0.0000>: "), 1u) << transcript();
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(20, 0, 0), OdGePoint3d(21, 1, 1))) << "Enter takes the remembered one";

  // A UCS turned 90 degrees about Z shows the world's X as its -Y.
  setUcs(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  // Earlier runs printed displacement prompts too, so each count below starts from an empty
  // transcript.
  zarnCommandLine().clear();
  run(L"3DMOVE L\n\n\n\n");
  // The remembered value is the world's (10,0,0). With the UCS's X on the world's Y and its Y on
  // the world's -X, it reads (0,-10,0).
  EXPECT_EQ(timesPrinted(L"\n指定位移 <0.0000, -10.0000, 0.0000>: "), 1u) << transcript();
  ASSERT_EQ(kvedSetCurrentUCS(OdGeMatrix3d::kIdentity), eOk);

  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* first = documents->curDocument();
  documents->newDocument(L"Drawing2.dwg");
  zarnCommandLine().clear();
  // L needs something to select, and the new document has nothing of the first one's.
  addBox(OdGePoint3d(0, 0, 0), 1, 1, 1);
  run(L"3DMOVE L\n\n\n\n");
  EXPECT_EQ(timesPrinted(L"<0.0000, 0.0000, 0.0000>"), 1u) << "another document starts afresh";
  documents->activateDocument(first);
  zarnCommandLine().clear();
  // Back in the first document the offer is 10 again, so the other document's run has not
  // overwritten it.
  run(L"3DMOVE L\n\n\n\n");
  EXPECT_EQ(timesPrinted(L"<10.0000, 0.0000, 0.0000>"), 1u) << transcript();
}

TEST_F(Move3d, ADisplacementInARotatedUcsIsTakenInIt) {
  const OdDbObjectId box = addBox(OdGePoint3d(0, 0, 0), 1, 1, 1);
  // The typed 0,-10,0 runs against the UCS's Y, which is the world's -X, so the box moves by
  // (10,0,0). The UCS's origin at x = 5 adds nothing, since a displacement is a direction and not
  // a place.
  setUcs(OdGePoint3d(5, 0, 0), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
  run(L"3DMOVE L\n\n\n0,-10,0\n");
  ASSERT_EQ(kvedSetCurrentUCS(OdGeMatrix3d::kIdentity), eOk);
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(10, 0, 0), OdGePoint3d(11, 1, 1))) << describe(box);
}

struct CancelCase {
  const char* name;
  const wchar_t* answers;
};
std::ostream& operator<<(std::ostream& out, const CancelCase& c) { return out << c.name; }

// Each script runs out at the prompt its name gives; the last two part ways after the selection,
// one giving a base point and the other Enter.
const CancelCase kCancelCases[] = {
    {"AtTheSelection", L"3DMOVE L\n"},
    {"AtTheBasePoint", L"3DMOVE L\n\n"},
    {"AtTheSecondPoint", L"3DMOVE L\n\n1,1,1\n"},
    {"AtTheDisplacement", L"3DMOVE L\n\n\n"},
};

class Move3dCancel : public TransformCommand, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(Move3dCancel, MovesNothingAndKeepsTheRememberedDisplacement) {
  const OdDbObjectId box = addBox(OdGePoint3d(0, 0, 0), 1, 1, 1);
  // Moves the box by 3 and stores that displacement, so that the cancelled command has both a
  // position and a remembered value it could spoil.
  run(L"3DMOVE L\n\n\n3,0,0\n");
  run(GetParam().answers);
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(3, 0, 0), OdGePoint3d(4, 1, 1))) << describe(box);
  zarnCommandLine().clear();
  // Enter accepts the displacement offered, so the prompt shows what survived the cancel. This
  // moves the box again, which is why its extents are checked before.
  run(L"3DMOVE L\n\n\n\n");
  EXPECT_EQ(timesPrinted(L"<3.0000, 0.0000, 0.0000>"), 1u) << transcript();
}

INSTANTIATE_TEST_SUITE_P(Prompts, Move3dCancel, ::testing::ValuesIn(kCancelCases),
                         [](const ::testing::TestParamInfo<CancelCase>& info) { return info.param.name; });

// Places a text along a half circle of radius 5 and ties it to that arc. The arc goes into model
// space first because the text stores the id it gets there.
class Move3dText : public TransformCommand {
 protected:
  void SetUp() override {
    TransformCommand::SetUp();
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(OdGePoint3d(0, 0, 0));
    arc->setRadius(5);
    arc->setEndAngle(kPi);
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    arcId = space->appendOdDbEntity(arc);
    OdDbArcAlignedTextPtr text = OdDbArcAlignedText::createObject();
    text->setTextString(L"along");
    text->setCenter(OdGePoint3d(0, 0, 0));
    text->setRadius(5);
    text->setArcId(arcId);
    textId = space->appendOdDbEntity(text);
  }
  // Opens the text afresh, so the answer is what the command left in the drawing.
  OdDbObjectId arcOfText() {
    OdDbArcAlignedTextPtr text = textId.safeOpenObject();
    return text->arcId();
  }
  OdDbObjectId arcId, textId;
};

TEST_F(Move3dText, MovedWithItsArcItKeepsIt) {
  run(L"3DMOVE ALL\n\n0,0,0\n0,0,7\n");
  EXPECT_EQ(arcOfText(), arcId);
  // The low corner of the text's extents was at z = -5, and the lift of 7 brings it to 2.
  EXPECT_TRUE(extentsOf(textId).minPoint().isEqualTo(OdGePoint3d(-5, -5, 2)));
}

TEST_F(Move3dText, MovedAloneItLetsGoOfTheArc) {
  // The text stands at the arc's centre; a crossing there finds the text only.
  run(L"3DMOVE C -6,-6 6,-4.5\n\n0,0,0\n0,0,7\n");
  EXPECT_TRUE(arcOfText().isNull()) << transcript();
  // The arc lies in the half with y of 0 and above, outside the window from y = -6 to -4.5, so it
  // is not selected and stays at z = 0.
  EXPECT_TRUE(extentsOf(arcId).minPoint().z == 0.0);
}

}  // namespace
