// CONVTOMESH end to end: primitive solids rebuilt as mesh primitives of
// their dimensions and placement, everything else faceted, the polyface
// and polygon meshes' faces, what counts as convertible, the non-primitive
// question, pick-first and DELOBJ.
#include "MeshTestSupport.h"

#include <sculptor/mesh/ConvtoMeshCommand.h>

#include <kitbase/ui/KvSelectMessageboxDlg.h>
#include <kitbase/utils/DialogFlags.h>

#include <host/CommandProcessor.h>
#include <host/PlotDeskServices.h>
#include <host/Selection.h>
#include <host/ui/KvUiTaskDialog.h>
#include <testing/TestLanguage.h>
#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <mfc/UserInput.h>
#include <mfc/WinStyles.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbPolyline.h>

#include <array>
#include <cmath>
#include <functional>

using namespace meshtest;

namespace {

// Posted and closed: the smart pointer given up here.
OdDbObjectId postToModelSpace(OdDbEntityPtr entity) {
  // The record is open for write only while this call lasts. The entity itself stays open in the
  // caller's own pointer, so a caller must release that before it or the command opens the entity
  // again by id.
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(entity.get());
}

using Make = std::function<OdResult(OdDb3dSolid&)>;

// The solid is filled by make, posted, and then opened a second time by id to take its colour. A
// failing make is recorded but does not stop the helper, so the test goes on with whatever solid
// was left.
OdDbObjectId addSolid(const Make& make, OdUInt16 color = 256) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(make(*solid), eOk);
  const OdDbObjectId id = postToModelSpace(solid);
  // Has to come before the open for write below, which would otherwise meet the solid still open
  // in this pointer.
  solid.release();
  OdDbEntityPtr posted = id.safeOpenObject(OdDb::kForWrite);
  posted->setColorIndex(color);
  return id;
}

OdDbObjectId addBox10(const OdGeVector3d& at = OdGeVector3d()) {
  return addSolid([at](OdDb3dSolid& s) { return s.createBox(10, 10, 10, OdGeMatrix3d::translation(at)); });
}

// Two boxes joined: no primitive any more.
OdDbObjectId addJoinedBoxes() {
  // The second box is shifted by half its length, so the two overlap in 5 x 10 x 10. The union
  // holds 1000 + 1000 - 500 = 1500, the volume the faceting test expects.
  return addSolid([](OdDb3dSolid& s) {
    OdDb3dSolidPtr other = OdDb3dSolid::createObject();
    other->createBox(10, 10, 10, OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0)));
    s.createBox(10, 10, 10);
    return s.booleanOper(OdDb::kBoolUnite, other.get());
  });
}

OdGeExtents3d extentsOfEntity(const OdDbObjectId& id) {
  OdGeExtents3d extents;
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
  entity->getGeomExtents(extents);
  return extents;
}

// Puts the settings the command reads at known values for each test and writes the old ones back
// afterwards. The base fixture is set up first and torn down last, so the variables are read and
// written while its drawing is there.
class ConvtoMesh : public MeshCommand {
 protected:
  void SetUp() override {
    MeshCommand::SetUp();
    // A fatal failure in the base SetUp ends only that function, so it has to be asked for here.
    // On this way out divisionsBefore is still empty.
    if (HasFatalFailure()) return;
    delobjBefore = readShort(L"DELOBJ");
    // Each old value is pushed in the order of kBoxDivisions, which is how TearDown pairs the two
    // by index.
    for (const wchar_t* name : kBoxDivisions) {
      divisionsBefore.push_back(readShort(name));
      setShort(name, 2);
    }
    setShort(L"DELOBJ", 0);
    // The flag is stored outside the drawing and outlives a test. With 0 the question is asked; a
    // 1 left by an earlier test would answer it silently, hence the reset here and again in
    // TearDown.
    jwutads::SetValueFromReg(L"To3dMeshWarnningDialog", 0);
  }
  void TearDown() override {
    // Drops a handler whose dialog never came up, so that it cannot answer a dialog of the next
    // test.
    zarnClearModalHandlers();
    jwutads::SetValueFromReg(L"To3dMeshWarnningDialog", 0);
    setShort(L"DELOBJ", delobjBefore);
    // Runs over what was saved, not over the names, so nothing is written back when SetUp stopped
    // before saving.
    for (size_t i = 0; i < divisionsBefore.size(); ++i) setShort(kBoxDivisions[i], divisionsBefore[i]);
    MeshCommand::TearDown();
  }
  // The value TearDown writes when SetUp ended before reading the variable.
  short delobjBefore = 1;
  static constexpr const wchar_t* kBoxDivisions[] = {L"DIVMESHBOXLENGTH", L"DIVMESHBOXWIDTH", L"DIVMESHBOXHEIGHT"};
  std::vector<short> divisionsBefore;
  // CONVTOMESH in-process (not a script) on the answers.
  static int runConvert(const wchar_t* answers) {
    // The answers are queued first because execute reads them as it prompts. In "L\n\n" the L
    // picks the last object and the empty answer ends the selection. Run this way, the command can
    // show its dialogs and its result code reaches the test, which the script runs do not give.
    zarnEditorInput().queue(answers);
    CKvConvtoMeshCmd command;
    return command.execute();
  }
};

// One solid and what its mesh must measure. make places the solid as well as sizing it, so the
// same row tests both dimensions and placement.
struct PrimitiveCase {
  const char* name;
  Make make;
  // For the box with 2 divisions each way these are the 3 x 3 x 3 grid points less the one inside,
  // 26, and 6 sides of 2 x 2 quads, 24. The torus has as many vertices as faces, as a closed ring
  // of quads must.
  OdInt32 vertices, faces;
  // The volume of the mesh, not of the curved solid. The cylinder's is a prism over a regular
  // octagon in a circle of radius 3: 8 / 2 * 9 * sin 45° is about 25.46, times the height 12 about
  // 305.5; the cone's is a third of that. The pyramid's base is a square of diagonal 10, area 50,
  // so 12 * 50 / 3 = 200.
  double volume;  // 0: not checked
  bool flat;      // flat faces only: the same extents as the solid
};

// Lets GoogleTest print a failing case by its name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const PrimitiveCase& c) { return out << c.name; }

class ConvtoMeshPrimitives : public ConvtoMesh, public ::testing::WithParamInterface<PrimitiveCase> {};

// Placed away from the origin and turned, so that a mesh left where the
// primitive was made would not match.
const OdGeMatrix3d kPlace = OdGeMatrix3d::translation(OdGeVector3d(40, -20, 7)) *
                            OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis);

// The solid gets colour 3, different from addSolid's default, so that a mesh with colour 3 must
// have taken it from the source. Counts and volume show the dimensions, the comparison of centres
// and corners shows the placement.
TEST_P(ConvtoMeshPrimitives, RebuiltWithItsDimensionsWhereTheSolidStands) {
  const PrimitiveCase& c = GetParam();
  const OdDbObjectId solidId = addSolid(c.make, 3);
  const OdGeExtents3d solidExtents = extentsOfEntity(solidId);
  run(L"CONVTOMESH L\n\n");
  MeshMeasure mesh;
  // Fatal, because everything below reads the measure this call fills and takes the first mesh of
  // the drawing.
  ASSERT_TRUE(theOnlyMesh(mesh));
  EXPECT_EQ(mesh.vertices, c.vertices);
  EXPECT_EQ(mesh.faces, c.faces);
  EXPECT_EQ(mesh.level, 1) << "the level without a stored smoothness";
  EXPECT_TRUE(mesh.closedOutward);
  // The tolerance is relative: for the box's 6000 it allows 6e-6.
  if (c.volume > 0) { EXPECT_NEAR(mesh.volume, c.volume, 1e-9 * c.volume); }
  // Curved primitives are inscribed: their corners turn with the solid
  // while its extents do not, but both stay centred alike.
  const auto middle = [](const OdGeExtents3d& e) { return e.minPoint() + (e.maxPoint() - e.minPoint()) / 2.0; };
  // The corners, not the smoothed mesh its extents give.
  OdGeExtents3d corners;
  // Starting from empty extents, each corner widens them, so they end as the box around the
  // control points.
  for (const OdGePoint3d& p : mesh.points) corners.addPoint(p);
  EXPECT_POINT_WITHIN(middle(solidExtents), middle(corners), 1e-6);
  // A flat-faced solid has its extreme points at corners the mesh shares, so both ends of the
  // extents must agree and not just their middle.
  if (c.flat) {
    EXPECT_POINT_WITHIN(solidExtents.minPoint(), corners.minPoint(), 1e-6);
    EXPECT_POINT_WITHIN(solidExtents.maxPoint(), corners.maxPoint(), 1e-6);
  }
  // Taking the front element relies on theOnlyMesh having found exactly one mesh above.
  OdDbEntityPtr made = OdDbEntity::cast(entitiesOf<OdDbSubDMesh>().front().openObject().get());
  EXPECT_EQ(made->colorIndex(), 3) << "the solid's properties";
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << "DELOBJ 0 keeps the source";
}

// Divisions: box 2 each way (set by the fixture), the others at the
// variables' defaults.
const PrimitiveCase kPrimitives[] = {
    {"Box", [](OdDb3dSolid& s) { return s.createBox(10, 20, 30, kPlace); }, 26, 24, 6000, true},
    {"Sphere", [](OdDb3dSolid& s) { return s.createSphere(5, kPlace); }, 62, 72, 0, false},
    {"Cylinder", [](OdDb3dSolid& s) { return s.createFrustum(12, 3, 3, 3, kPlace); }, 66, 72,
     12 * 8 / 2.0 * 9 * std::sin(kPi / 4), false},
    {"Cone", [](OdDb3dSolid& s) { return s.createFrustum(12, 3, 3, 0, kPlace); }, 42, 48,
     12 / 3.0 * 8 / 2.0 * 9 * std::sin(kPi / 4), false},
    // The mesh's first corner lies on +X, the solid's at a quarter turn's half.
    {"Pyramid", [](OdDb3dSolid& s) { return s.createPyramid(12, 4, 5, 0, kPlace); }, 62, 72, 200, true},
    {"Wedge", [](OdDb3dSolid& s) { return s.createWedge(10, 20, 30, kPlace); }, 74, 81, 3000, true},
    {"Torus", [](OdDb3dSolid& s) { return s.createTorus(10, 2, kPlace); }, 64, 64, 0, false},
};

// The generator turns each case's name into the test's suffix, so the names in the table must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(EachPrimitive, ConvtoMeshPrimitives, ::testing::ValuesIn(kPrimitives),
                         [](const auto& info) { return std::string(info.param.name); });

// The same size of box is converted twice with the variables changed in between: 2 divisions each
// way give 26 vertices, 1 gives the 8 corners alone. A value kept from the first run would show as
// 26 twice.
TEST_F(ConvtoMesh, TheDivisionsAreReadAnewForEachSolid) {
  addBox10();
  run(L"CONVTOMESH L\n\n");
  setShort(L"DIVMESHBOXLENGTH", 1);
  setShort(L"DIVMESHBOXWIDTH", 1);
  setShort(L"DIVMESHBOXHEIGHT", 1);
  // Added only after the first run. L takes the newest object, which would otherwise be the mesh
  // just made.
  addBox10(OdGeVector3d(50, 0, 0));
  run(L"CONVTOMESH L\n\n");
  const std::vector<MeshMeasure> meshes = postedMeshes();
  ASSERT_EQ(meshes.size(), 2u) << transcript();
  EXPECT_EQ(meshes[0].vertices, 26);
  EXPECT_EQ(meshes[1].vertices, 8);
}

// Two runs over one solid with the flag at 1: the script must leave it alone, the in-process run
// must facet it. As the first posts no mesh, L still means the solid in the second.
TEST_F(ConvtoMesh, ASolidThatIsNoPrimitiveIsFacetedOnceTheQuestionIsSettled) {
  addJoinedBoxes();
  // From a script nothing is converted, whatever the flag holds.
  jwutads::SetValueFromReg(L"To3dMeshWarnningDialog", 1);
  zarnRunScriptFile({L"CONVTOMESH", L"L", L""});
  EXPECT_TRUE(postedMeshes().empty()) << transcript();
  // Forgets dialogs recorded so far, so that the check for none speaks of the next run alone.
  zarnClearModalRecords();
  ASSERT_EQ(runConvert(L"L\n\n"), RTNORM) << transcript();
  EXPECT_TRUE(zarnModalRecords().empty()) << "the flag answers without asking";
  MeshMeasure mesh;
  ASSERT_TRUE(theOnlyMesh(mesh));
  EXPECT_TRUE(mesh.closedOutward);
  // The union's 1500; counting the overlap twice would give 2000.
  EXPECT_NEAR(mesh.volume, 1500, 1e-6);
}

// One way of answering the question about non-primitive objects, with the meshes and the stored
// flag it must leave. The rows show that the flag becomes 1 when the box is ticked and the mesh is
// created, and stays 0 otherwise.
struct QuestionCase {
  const char* name;
  // Counted from the first item: 0 is chosen with Space alone, 1 needs one press of Down before
  // it.
  int item;  // -1 cancels
  bool tick;
  size_t meshes;
  DWORD flagAfter;
};

std::ostream& operator<<(std::ostream& out, const QuestionCase& c) { return out << c.name; }

class ConvtoMeshQuestion : public ConvtoMesh, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(ConvtoMeshQuestion, TheAnswerDecides) {
  const QuestionCase& c = GetParam();
  addJoinedBoxes();
  std::wstring title;
  // Queued before the command runs, because the dialog is modal and execute does not return until
  // it ends. The handler works inside that call, and the title it writes is read afterwards. A
  // failed ASSERT in here leaves only the handler, not the test.
  zarnQueueModalHandler([&c, &title](CDialog& live) {
    auto* box = dynamic_cast<CKvSelectMessageboxDlg*>(&live);
    ASSERT_NE(box, nullptr);
    title = box->GetTitleText().GetString();
    if (c.item < 0) {
      live.EndDialog(IDCANCEL);
      return;
    }
    // The box is ticked before any item is chosen, since the Space below is the handler's last act
    // and the answer counts with the tick as it stands then.
    if (c.tick) {
      ZarnDialogDriver driver(live);
      ASSERT_TRUE(driver.check(CKvSelectMessageboxDlg::kCheckBoxId, BST_CHECKED));
    }
    for (int i = 0; i < c.item; ++i) zarnPressKey(VK_DOWN, live.m_hWnd);
    zarnPressKey(VK_SPACE, live.m_hWnd);
  });
  // The command returns RTNORM for every row, refusal and cancel included, so the number of meshes
  // is what tells the answers apart.
  ASSERT_EQ(runConvert(L"L\n\n"), RTNORM) << transcript();
  EXPECT_EQ(title, L"平滑网格 - 选定了非图元对象");
  EXPECT_EQ(postedMeshes().size(), c.meshes);
  // Starts at a value no row expects, so a read that fills nothing fails the comparison below.
  DWORD flag = 7;
  jwutads::GetValueFromReg(L"To3dMeshWarnningDialog", flag);
  EXPECT_EQ(flag, c.flagAfter);
}

const QuestionCase kQuestions[] = {
    {"CreateMesh", 0, false, 1, 0},
    {"DoNotConvert", 1, false, 0, 0},
    {"Cancelled", -1, false, 0, 0},
    {"AlwaysConvertTicked", 0, true, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Answers, ConvtoMeshQuestion, ::testing::ValuesIn(kQuestions),
                         [](const auto& info) { return std::string(info.param.name); });

// Vertices are added in the order given, without bulges, so the segments are straight. The outline
// is released after posting so that the command can open it.
OdDbObjectId addPolyline(std::initializer_list<OdGePoint2d> points, bool closed) {
  OdDbPolylinePtr outline = OdDbPolyline::createObject();
  unsigned at = 0;
  for (const OdGePoint2d& p : points) outline->addVertexAt(at++, p);
  outline->setClosed(closed);
  const OdDbObjectId id = postToModelSpace(outline);
  outline.release();
  return id;
}

// The three outlines lie apart along X, so the extents tell which was converted: 0 to 10 can only
// be the square. The open outline and the crossing one make the count of 2.
TEST_F(ConvtoMesh, ClosedPolylinesAreFacetedOpenAndSelfCrossingOnesAreInvalid) {
  addPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  addPolyline({{20, 0}, {30, 0}, {30, 10}}, false);
  addPolyline({{40, 0}, {50, 10}, {50, 0}, {40, 10}}, true);  // a bow tie
  run(L"CONVTOMESH ALL\n\n");
  EXPECT_TRUE(printed(L"\n2 个未选定，对象类型无效。\n")) << transcript();
  MeshMeasure mesh;
  ASSERT_TRUE(theOnlyMesh(mesh));
  EXPECT_POINT_WITHIN(OdGePoint3d(0, 0, 0), mesh.extents.minPoint(), 1e-9);
  EXPECT_POINT_WITHIN(OdGePoint3d(10, 10, 0), mesh.extents.maxPoint(), 1e-9);
}

// One run over a box and a line. shown says whether the information dialog must come up, flagAfter
// what must be stored when the command is done.
struct InfoCase {
  const char* name;
  DWORD flagBefore;
  bool fromScript;
  int answer;  // the button that ends the dialog
  // The state of the check box as the dialog ends. It is stored when the dialog ends with Close:
  // the row ending with IDCANCEL is ticked as well and leaves the flag at 0.
  int tick;
  bool shown;
  DWORD flagAfter;
};

std::ostream& operator<<(std::ostream& out, const InfoCase& c) { return out << c.name; }

class ConvtoMeshInvalidInfo : public ConvtoMesh, public ::testing::WithParamInterface<InfoCase> {
 protected:
  // Two of the rows show no dialog, so their queued answer is still waiting here. It is dropped
  // and the stored flag cleared before the base class undoes its own settings.
  void TearDown() override {
    zarnClearTaskDialogAnswers();
    jwutads::SetValueFromReg(L"ConvToMeshDialog", 0);
    ConvtoMesh::TearDown();
  }
};

// A box and a line: the information dialog only tells; the box is
// converted whatever it ends with, and 8121 counts the line.
TEST_P(ConvtoMeshInvalidInfo, TellsWhatCanBeConverted) {
  const InfoCase& c = GetParam();
  jwutads::SetValueFromReg(L"ConvToMeshDialog", c.flagBefore);
  // Earlier records would be counted by the size check below and shift the dialog under test away
  // from index 0.
  zarnClearTaskDialogRecords();
  addBox10();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  postToModelSpace(line);
  line.release();
  // Queued for every row, even where no dialog may appear: should one come up wrongly it is
  // answered and recorded, and the size check reports it.
  zarnQueueTaskDialogAnswer(c.answer, c.tick);
  // Both branches select everything, here the box and the line. The script has no result to check;
  // the in-process run must end with RTNORM in spite of the rejected line.
  if (c.fromScript)
    zarnRunScriptFile({L"CONVTOMESH", L"ALL", L""});
  else
    EXPECT_EQ(runConvert(L"ALL\n\n"), RTNORM);
  EXPECT_EQ(postedMeshes().size(), 1u) << transcript();
  EXPECT_TRUE(printed(L"\n1 个未选定，对象类型无效。\n")) << transcript();
  const std::vector<ZarnTaskDialogRecord> shown = zarnTaskDialogRecords();
  // Fatal, since the block below indexes the first record.
  ASSERT_EQ(shown.size(), c.shown ? 1u : 0u);
  if (c.shown) {
    EXPECT_EQ(shown[0].title, L"平滑网格 - 无效选择");
    EXPECT_EQ(shown[0].mainInstruction, L"选定对象中至少有一个对象不可用于创建平滑网格。");
    EXPECT_EQ(shown[0].content, L"只能从三维实体、三维曲面、三维面、多边形网格、多面网格、面域和闭合多段线中创建平滑网格。");
    EXPECT_EQ(shown[0].verificationText, L"不再显示此消息");
    EXPECT_FALSE(shown[0].verificationShownChecked);
    EXPECT_EQ(shown[0].commonButtons, TDCBF_CLOSE_BUTTON);
    EXPECT_EQ(shown[0].options, 40);
    EXPECT_EQ(shown[0].width, 160);
  }
  DWORD flag = 7;
  jwutads::GetValueFromReg(L"ConvToMeshDialog", flag);
  EXPECT_EQ(flag, c.flagAfter);
}

// The first three rows differ in button and tick only, and just Close with the tick stores 1. The
// fourth starts at 1 and must stay silent, the fifth starts at 0 and must stay silent because it
// comes from a script.
INSTANTIATE_TEST_SUITE_P(Cases, ConvtoMeshInvalidInfo,
                         ::testing::Values(InfoCase{"ClosedTicked", 0, false, IDCLOSE, 1, true, 1},
                                           InfoCase{"ClosedUnticked", 0, false, IDCLOSE, 0, true, 0},
                                           InfoCase{"EscapeTicked", 0, false, IDCANCEL, 1, true, 0},
                                           InfoCase{"NotShownAgain", 1, false, IDCLOSE, 0, false, 1},
                                           InfoCase{"NotFromAScript", 0, true, IDCLOSE, 1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Arcs are met where they truly cross, not along chords.
TEST_F(ConvtoMesh, AnArcCrossedByAnotherSegmentIsInvalidAHalfDiscIsNot) {
  // The bulge belongs to the segment that starts at the vertex. It is the tangent of a quarter of
  // the arc's angle, so 1 is a half circle, running counterclockwise, and 0 a straight line.
  struct Bulged {
    double x, y, bulge;
  };
  const auto add = [](std::initializer_list<Bulged> vertices) {
    OdDbPolylinePtr outline = OdDbPolyline::createObject();
    unsigned at = 0;
    for (const Bulged& v : vertices) outline->addVertexAt(at++, OdGePoint2d(v.x, v.y), v.bulge);
    outline->setClosed(true);
    postToModelSpace(outline);
    outline.release();
  };
  // The arc has its centre at 65,0 and radius 5. The line from 70,0 to 65,-8 leaves the circle
  // again near 67.2,-4.5, and the line on to 60,0 cuts it likewise. Taken by chords the outline
  // would be a plain triangle and pass.
  add({{60, 0, 1}, {70, 0, 0}, {65, -8, 0}});  // the line back from 70,0 cuts the half circle below
  // Two vertices suffice: the arc goes out and the closing segment comes back along y = 0. They
  // share both end points, which must not count as a crossing.
  add({{80, 0, 1}, {90, 0, 0}});                // a half disc: its arc and chord meet at their ends
  run(L"CONVTOMESH ALL\n\n");
  EXPECT_TRUE(printed(L"\n1 个未选定，对象类型无效。\n")) << transcript();
  MeshMeasure mesh;
  ASSERT_TRUE(theOnlyMesh(mesh));
  // The half disc starts at x = 80 and the rejected outline at 60, so this tells which one was
  // converted.
  EXPECT_GT(mesh.extents.minPoint().x, 79) << "the half disc's";
  // The arc's lowest point is 85,-5. The bound leaves 0.1 for facets that cut the arc short, while
  // a mesh of the chord alone would stay at y = 0.
  EXPECT_LT(mesh.extents.minPoint().y, -4.9) << "below its chord";
}

// In English: the information dialog's texts and the count of the line.
TEST_F(ConvtoMesh, TellsTheInvalidSelectionInEnglish) {
  // A named object, so that it stands until the end of the test and covers the prompt, the dialog
  // and the printed count.
  const ScopedLanguage english("en");
  // Must be 0 for the dialog to appear at all. The answer queued below leaves the box unticked, so
  // the flag is still 0 for later tests.
  jwutads::SetValueFromReg(L"ConvToMeshDialog", 0);
  zarnClearTaskDialogRecords();
  addBox10();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  postToModelSpace(line);
  line.release();
  zarnQueueTaskDialogAnswer(IDCLOSE, 0);
  EXPECT_EQ(runConvert(L"ALL\n\n"), RTNORM);
  EXPECT_TRUE(printed(L"\nSelect objects to convert: ")) << transcript();
  EXPECT_TRUE(printed(L"\n1 were not selected: invalid object type.\n")) << transcript();
  const std::vector<ZarnTaskDialogRecord> shown = zarnTaskDialogRecords();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, L"Smooth Mesh - Invalid Selection");
  EXPECT_EQ(shown[0].mainInstruction, L"At least one of the selected objects cannot be used to create a smooth mesh.");
  EXPECT_EQ(shown[0].verificationText, L"Do not show this message again");
}

// With no convertible object in the set the command does not give up but starts the selection
// over. The queue holds answers for one selection, so the second one ends the command.
TEST_F(ConvtoMesh, OnlyLinesAreInvalidAndTheSelectionIsAskedAgain) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  postToModelSpace(line);
  line.release();
  EXPECT_EQ(runConvert(L"L\n\n"), RTCAN) << "the input runs out at the second prompt";
  EXPECT_EQ(timesPrinted(L"\n对象类型无效。\n"), 1u) << transcript();
  // Twice in the first pass (before and after the pick), once in the next.
  EXPECT_EQ(timesPrinted(L"\n选择要转换的对象: "), 3u) << transcript();
  EXPECT_TRUE(postedMeshes().empty());
}

// L is given twice within one selection. A set that kept the box twice would give two meshes on
// the same spot.
TEST_F(ConvtoMesh, TheSameObjectTwiceIsConvertedOnce) {
  addBox10();
  run(L"CONVTOMESH L L\n\n");
  EXPECT_EQ(postedMeshes().size(), 1u) << transcript();
}

// A polyface mesh of the points and face records, posted.
void postPolyface(std::initializer_list<OdGePoint3d> points, std::initializer_list<std::array<OdInt16, 4>> records) {
  // Filled before it is posted: the drawing then takes its vertices.
  OdDbPolyFaceMeshPtr polyface = OdDbPolyFaceMesh::createObject();
  for (const OdGePoint3d& p : points)
    polyface->appendVertex(new OdDbPolyFaceMeshVertex(p));
  // A record names vertices by their place in points, counting from 1, and 0 marks a corner not
  // used. All four places are written, so a triangle is given with a closing 0.
  for (const auto& record : records) {
    OdDbFaceRecord* face = new OdDbFaceRecord;
    for (OdUInt16 c = 0; c < 4; ++c) face->setVertexAt(c, record[c]);
    polyface->appendFaceRecord(face);
  }
  postToModelSpace(polyface);
  polyface.release();
}

// The face list of the one mesh of the drawing (empty when there is none
// or more).
std::vector<OdInt32> theMeshFaces() {
  // The list runs face by face: the number of corners, then that many vertex indices counted from
  // 0. Thus 3, 0, 1, 2 is one triangle.
  const std::vector<OdDbObjectId> meshes = entitiesOf<OdDbSubDMesh>();
  // The empty list differs from what every caller expects, so a missing or an extra mesh fails the
  // comparison there.
  if (meshes.size() != 1) return {};
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::cast(meshes.front().openObject().get());
  OdInt32Array faces;
  mesh->getFaceArray(faces);
  return std::vector<OdInt32>(faces.begin(), faces.end());
}

// In 1 2 3 -1 the last corner is vertex 1 once its sign is dropped; being named already it adds
// nothing, which leaves the triangle 0 1 2. The record 1 2 0 0 has two corners and gives no face.
TEST_F(ConvtoMesh, PolyfaceRecordsDropTheirSignsAndShortRecordsAreSkipped) {
  postPolyface({OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, 3, 0)}, {{1, 2, 3, -1}, {1, 2, 0, 0}});
  run(L"CONVTOMESH L\n\n");
  EXPECT_EQ(theMeshFaces(), (std::vector<OdInt32>{3, 0, 1, 2})) << transcript();
}

// A damaged file's records may name vertices the mesh lacks: those corners
// are passed over as the mesh is drawn, and the rest is converted.
TEST_F(ConvtoMesh, PolyfaceCornersNamingNoVertexArePassedOver) {
  // The mesh has four vertices. The first record is whole; 1 9 3 4 loses its 9 and becomes the
  // triangle 0 2 3; 2 300 4 0 keeps two corners and is dropped.
  postPolyface({OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 3, 0), OdGePoint3d(0, 3, 0)},
               {{1, 2, 3, 0}, {1, 9, 3, 4}, {2, 300, 4, 0}});
  run(L"CONVTOMESH L\n\n");
  EXPECT_EQ(theMeshFaces(), (std::vector<OdInt32>{3, 0, 1, 2, 3, 0, 2, 3})) << transcript();
}

// A vertex named twice in a record (PFACE takes 1 1 2 3; ezdxf writes a
// face with a repeated point so) is a corner once; a record left with two
// corners makes no face.
TEST_F(ConvtoMesh, PolyfaceFacesNameEachVertexOnce) {
  // 1 1 3 4 becomes the triangle 0 2 3, 2 2 3 0 is left with two corners and vanishes, and 1 2 3 4
  // stays a quad, so the list changes from a count of 3 to one of 4.
  postPolyface({OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 3, 0), OdGePoint3d(0, 3, 0)},
               {{1, 1, 3, 4}, {2, 2, 3, 0}, {1, 2, 3, 4}});
  run(L"CONVTOMESH L\n\n");
  EXPECT_EQ(theMeshFaces(), (std::vector<OdInt32>{3, 0, 2, 3, 4, 0, 1, 2, 3})) << transcript();
}

// Escape while the vertices are read: what was read makes no mesh, and
// the source stays whatever DELOBJ says.
TEST_F(ConvtoMesh, AUserBreakWhileReadingVerticesConvertsNothing) {
  OdDbPolygonMeshPtr grid = OdDbPolygonMesh::createObject();
  grid->setMSize(2);
  grid->setNSize(2);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) grid->appendVertex(new OdDbPolygonMeshVertex(OdGePoint3d(i, j, 0)));
  postToModelSpace(grid);
  grid.release();
  // With 0 the source would stay in any case. At 1 its survival shows that the break prevented the
  // erasing.
  setShort(L"DELOBJ", 1);
  zarnSetUserBreak(true);
  run(L"CONVTOMESH L\n\n");
  // Cleared before the checks and the second run; left on, it would stop that run and those of
  // later tests too.
  zarnSetUserBreak(false);
  EXPECT_TRUE(postedMeshes().empty()) << transcript();
  EXPECT_EQ(entitiesOf<OdDbPolygonMesh>().size(), 1u) << "the source stays";
  // The broken run posted nothing, so L still finds the grid. Its conversion now proves that the
  // break, not the grid, was the reason for the empty result.
  run(L"CONVTOMESH L\n\n");
  EXPECT_EQ(postedMeshes().size(), 1u) << "converted once the break is over" << transcript();
}

// For the 3 x 4 grid below: open there are (3 - 1) * (4 - 1) = 6 cells, closed both ways 3 * 4 =
// 12, since the last row and column join the first.
struct GridCase {
  const char* name;
  bool closed;
  OdInt32 faces;
};

class ConvtoMeshGrid : public ConvtoMesh, public ::testing::WithParamInterface<GridCase> {};

TEST_P(ConvtoMeshGrid, AQuadForEachCell) {
  OdDbPolygonMeshPtr grid = OdDbPolygonMesh::createObject();
  grid->setMSize(3);
  grid->setNSize(4);
  if (GetParam().closed) {
    grid->makeMClosed();
    grid->makeNClosed();
  }
  // The N index runs fastest, the order in which the mesh counts its vertices; swapped loops would
  // join the wrong points. The height i * j twists the cells, so they are not flat.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) grid->appendVertex(new OdDbPolygonMeshVertex(OdGePoint3d(i, j, i * j)));
  postToModelSpace(grid);
  grid.release();
  run(L"CONVTOMESH L\n\n");
  MeshMeasure mesh;
  ASSERT_TRUE(theOnlyMesh(mesh));
  // The same for both cases: closing the grid adds faces between the existing vertices and no
  // copies of them.
  EXPECT_EQ(mesh.vertices, 12);
  EXPECT_EQ(mesh.faces, GetParam().faces);
}

INSTANTIATE_TEST_SUITE_P(OpenAndClosed, ConvtoMeshGrid,
                         ::testing::Values(GridCase{"Open", false, 6}, GridCase{"Closed", true, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// The box is selected before the command starts and no answers are queued, so the run can succeed
// only by taking the pick-first set.
TEST_F(ConvtoMesh, PickfirstIsTakenAndClearedAndDelobjOneErasesTheSource) {
  const OdDbObjectId id = addBox10();
  AdsName name = {0, 0}, set = {0, 0};
  oddbGetAdsName(name, id);
  // No existing set is passed in, so the call hands back a new one holding the box. The test frees
  // it once it has been made the pick-first set.
  kvedSSAdd(name, nullptr, set);
  ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
  kvedSSFree(set);
  setShort(L"DELOBJ", 1);
  ASSERT_EQ(runConvert(L""), RTNORM) << transcript();
  EXPECT_FALSE(printed(L"\n选择要转换的对象: ")) << transcript();
  EXPECT_EQ(postedMeshes().size(), 1u);
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty()) << "DELOBJ 1 erases the source";
  AdsName left = {0, 0};
  EXPECT_NE(kvedSSGet(L"I", nullptr, nullptr, nullptr, left), RTNORM) << "the pick-first set is cleared";
}

// At -1 the command asks whether to delete the source. The queued input ends with the selection,
// so that question is cancelled, and the mesh made by then must go while the solid stays.
TEST_F(ConvtoMesh, CancellingTheDeletionQuestionErasesTheMeshes) {
  addBox10();
  setShort(L"DELOBJ", -1);
  runConvert(L"L\n\n");
  EXPECT_TRUE(postedMeshes().empty()) << transcript();
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u);
}

}  // namespace
