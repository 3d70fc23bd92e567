// SOLIDEDIT's Face level on a box 0..10 picked at 5,5 in the plan view (its
// top face): each option against its closed form, its refusals and their
// messages, and the record-history rule around an edit.
#include "SolidEditTestSupport.h"

#include <sculptor/frame/tests/BoxTestSupport.h>

#include <host/CommandProcessor.h>
#include <host/CommandContext.h>
#include <host/Coordinates.h>

#include <drawing/DbCircle.h>
#include <drawing/DbDatabaseReactor.h>
#include <drawing/RxObjectImpl.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbMaterial.h>
#include <drawing/DbLeader.h>
#include <drawing/DbText.h>
#include <drawing/GeAngle.h>

#include <cmath>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

using namespace soliedittest;

namespace {

struct FaceCase {
  const char* name;
  // After "Face\n"; the box is made first, then `extra` (may be null).
  const wchar_t* answers;
  int status;
  double volume;
  std::vector<std::pair<const wchar_t*, size_t>> messages;  // text, times printed
  std::function<void()> extra = nullptr;
};

std::ostream& operator<<(std::ostream& out, const FaceCase& c) { return out << c.name; }

class SolidEditFace : public SolidEdit, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(SolidEditFace, GivesTheClosedForm) {
  const FaceCase& c = GetParam();
  setShort(L"SOLIDCHECK", 0);
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  if (c.extra)
    c.extra();
  const std::wstring answers = std::wstring(L"Face\n") + c.answers;
  EXPECT_EQ(solidedit(answers.c_str()), c.status) << transcript();
  EXPECT_NEAR(volumeOf(box), c.volume, 1e-6 * c.volume) << transcript();
  for (const auto& [text, times] : c.messages)
    EXPECT_EQ(timesPrinted(text), times) << transcript();
  EXPECT_FALSE(isHighlighted(box));
}

// An end angle of -atan(1/2) about +Y through the top's left edge lifts
// the top's right edge by 5: 1000 + 10 * 10 * 5 / 2.
const double kTurnedUp = 1250;

INSTANTIATE_TEST_SUITE_P(
    Options, SolidEditFace,
    ::testing::Values(
        FaceCase{"ExtrudeByHeight", L"Extrude\n5,5\n\n5\n0\neXit\neXit\n", RTNONE, 1500, {}},
        FaceCase{"ExtrudeInwards", L"Extrude\n5,5\n\n-4\n\neXit\neXit\n", RTNONE, 600, {}},
        FaceCase{"ExtrudeTaperRightAngleRefused",
                 L"Extrude\n5,5\n\n5\n90\n-90\n0\neXit\neXit\n",
                 RTNONE,
                 1500,
                 {{L"\n角度必须大于 -90 度且小于 90 度。", 2}}},
        // Almost square: the extrusion so thin that it still stands.
        FaceCase{"ExtrudeTaperJustBelowRightAngle",
                 L"Extrude\n5,5\n\n0.000001\n89.9999\neXit\neXit\n",
                 RTNONE,
                 1000.0000889,
                 {{L"\n角度必须大于 -90 度且小于 90 度。", 0}}},
        // A taper that closes the top before the height: refused, ends SOLIDEDIT.
        FaceCase{"ExtrudeFailing",
                 L"Extrude\n5,5\n\n20\n45\n",
                 RTCAN,
                 1000,
                 {{L"\n不能拉伸非平面，操作将被忽略。", 1}}},
        FaceCase{"ExtrudeAlongALine", L"Extrude\n5,5\n\nP\n5,5\neXit\neXit\n", RTNONE, 1500, {},
                 [] { addLine({5, 5, 10}, {5, 5, 15}); }},
        // A path in the face's own plane sweeps nothing: the mark is taken
        // back and the Face prompt comes again.
        FaceCase{"ExtrudeAlongAFlatLineFails", L"Extrude\n5,5\n\nP\n5,5\neXit\nUndo\neXit\n", RTNONE, 1000,
                 {{L"\n命令已完全放弃。", 1}}, [] { addLine({0, 5, 10}, {10, 5, 10}); }},
        FaceCase{"ExtrudeAlongALeader",
                 L"Extrude\n5,5\n\nP\n-5,5\n",
                 RTCAN,
                 1000,
                 {{L"\n路径对象的类型无效。", 1}, {L"\n无法沿该路径拉伸。", 1}},
                 [] {
                   OdDbLeaderPtr leader = OdDbLeader::createObject();
                   leader->appendVertex(OdGePoint3d(-5, 0, 10));
                   leader->appendVertex(OdGePoint3d(-5, 10, 10));
                   post(leader);
                 }},
        FaceCase{"MoveByTwoPoints", L"Move\n5,5\n\n0,0,0\n0,0,3\neXit\neXit\n", RTNONE, 1300, {}},
        FaceCase{"MoveEnterTakesTheFirstPoint", L"Move\n5,5\n\n0,0,3\n\neXit\neXit\n", RTNONE, 1300, {}},
        FaceCase{"MoveByNothing",
                 L"Move\n5,5\n\n1,1,1\n1,1,1\neXit\neXit\n",
                 RTNONE,
                 1000,
                 {{L"\n零位移矢量，不修改。", 1}}},
        FaceCase{"RotateByTwoPoints", L"Rotate\n5,5\n\n0,0,10\n0,10,10\n-26.56505117707799\neXit\neXit\n", RTNONE,
                 kTurnedUp, {}},
        FaceCase{"RotateEnterAsksTwoPoints",
                 L"Rotate\n5,5\n\n\n0,0,10\n0,10,10\n-26.56505117707799\neXit\neXit\n",
                 RTNONE,
                 kTurnedUp,
                 {{L"\n在旋转轴上指定第一个点: ", 1}}},
        FaceCase{"RotateAboutYaxis", L"Rotate\n5,5\n\nY\n0,0,10\n-26.56505117707799\neXit\neXit\n", RTNONE,
                 kTurnedUp, {}},
        // Reference 30, end 3.43...: the face turns by end less reference.
        FaceCase{"RotateByReference", L"Rotate\n5,5\n\nY\n0,0,10\nR\n30\n3.43494882292201\neXit\neXit\n", RTNONE,
                 kTurnedUp, {}},
        FaceCase{"RotateAboutACirclesNormal", L"Rotate\n5,5\n\nA\n-2,0\n-26.56505117707799\neXit\neXit\n", RTNONE,
                 kTurnedUp, {},
                 [] {
                   OdDbCirclePtr circle = OdDbCircle::createObject();
                   circle->setCenter(OdGePoint3d(0, 0, 10));
                   circle->setRadius(2);
                   circle->setNormal(OdGeVector3d(0, 1, 0));
                   post(circle);
                 }},
        FaceCase{"RotateAboutTheView", L"Rotate\n5,5\n\nV\n\n30\neXit\neXit\n", RTNONE, 1000, {}},
        FaceCase{"RotateAboutAText",
                 L"Rotate\n5,5\n\nA\n-20,-20\neXit\neXit\n",
                 RTNONE,
                 1000,
                 {{L"\n不能用图元作为旋转轴。", 1}},
                 [] {
                   OdDbTextPtr text = OdDbText::createObject();
                   text->setPosition(OdGePoint3d(-20, -20, 0));
                   text->setHeight(1);
                   text->setTextString(L"axis");
                   post(text);
                 }},
        FaceCase{"RotateAboutAPoint",
                 L"Rotate\n5,5\n\n0,0,10\n0,0,10\n30\neXit\neXit\n",
                 RTNONE,
                 1000,
                 {{L"\n零旋转角度，不修改。", 1}}},
        FaceCase{"OffsetLimitedByTheLargestExtent",
                 L"Offset\n5,5\n\n-5\n-6\n-4.9\neXit\neXit\n",
                 RTNONE,
                 510,
                 {{L"\n偏移距离必须大于-5.000000。", 2}}},
        FaceCase{"TaperZeroAndEnterAskedAgain",
                 L"Taper\n5,5\n\n0,0,10\n10,0,10\n0\n\n20\neXit\neXit\n",
                 RTNONE,
                 1000 - 500 * std::tan(20 * kPi / 180),
                 {{L"\n倾斜角度必须在 -", 1}, {L"\n需要有效的数值角度或两点。\n", 1}}},
        // The modeler's refusals are told; the solid stays as it was.
        FaceCase{"DeleteAFaceThatCannotGo", L"Delete\n5,5\n\neXit\neXit\n", RTNONE, 1000,
                 {{L"\n实体无法进行此修改，保持原样。", 1}}},
        FaceCase{"TaperAboutTheFacesOwnNormal", L"Taper\n5,5\n\n0,0,10\n0,0,20\n10\neXit\neXit\n", RTNONE, 1000,
                 {{L"\n实体无法进行此修改，保持原样。", 1}}},
        FaceCase{"CopyMakesARegion", L"Copy\n5,5\n\n0,0,0\n20,0,0\neXit\neXit\n", RTNONE, 1000, {}}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return info.param.name; });

TEST_F(SolidEdit, DeleteTakesAChamferAway) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  {
    // The edge at x = 10, z = 10 cut off by 2 both ways.
    OdDb3dSolidPtr wedge = OdDb3dSolid::createObject();
    ASSERT_EQ(wedge->createWedge(2, 10, 2), eOk);
    wedge->transformBy(OdGeMatrix3d::translation(OdGeVector3d(9, 5, 9)) * OdGeMatrix3d::rotation(kPi, OdGeVector3d::kYAxis));
    OdDb3dSolidPtr solid = OdDb3dSolid::cast(box.openObject(OdDb::kForWrite).get());
    ASSERT_EQ(solid->booleanOper(OdDb::kBoolSubtract, wedge.get()), eOk);
  }
  ASSERT_NEAR(volumeOf(box), 980, 1e-6);
  EXPECT_EQ(solidedit(L"Face\nDelete\n9,5\n\neXit\neXit\n"), RTNONE) << transcript();
  EXPECT_NEAR(volumeOf(box), 1000, 1e-6);
}

TEST_F(SolidEdit, CopyPostsTheFaceMoved) {
  addBox({0, 0, 0}, {10, 10, 10});
  EXPECT_EQ(solidedit(L"Face\nCopy\n5,5\n\n0,0,0\n20,0,0\neXit\neXit\n"), RTNONE) << transcript();
  const std::vector<OdDbObjectId> regions = entitiesOf<OdDbRegion>();
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_NEAR(areaOf(regions[0]), 100, 1e-9);
  const OdGeExtents3d extents = extentsOf(regions[0]);
  EXPECT_NEAR(extents.minPoint().x, 20, 1e-9);
  EXPECT_NEAR(extents.minPoint().z, 10, 1e-9);
}

// Refuses every open after the first face copy is in the drawing, so that
// the second copy cannot be appended.
class SecondCopyRefused : public OdDbDatabaseReactor {
 public:
  void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override {
    if (OdDbRegion::cast(object).get() && ++appended == 1)
      const_cast<OdDbDatabase*>(database)->failNextOpen(eLockViolation);
  }
  int appended = 0;
};

TEST_F(SolidEdit, CopyUndoesTheCopiesMadeWhenOneFails) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  OdStaticRxObject<SecondCopyRefused> reactor;
  db()->addReactor(&reactor);
  const int status = solidedit(L"Face\nCopy\n5,5\nALL\n\n0,0,0\n20,0,0\neXit\neXit\n");
  db()->removeReactor(&reactor);
  EXPECT_EQ(status, RTNONE) << transcript();
  EXPECT_GE(reactor.appended, 1);
  EXPECT_TRUE(entitiesOf<OdDbRegion>().empty()) << "the first copy is undone";
  EXPECT_EQ(timesPrinted(L"\n命令已完全放弃。"), 1u) << transcript();
  EXPECT_NEAR(volumeOf(box), 1000, 1e-9);
}

TEST_F(SolidEdit, ExtrudeSharesItsTaperWithExtrude) {
  remember(L"EXTRUDE_Taper", 0.0);
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  EXPECT_EQ(solidedit(L"Face\nExtrude\n5,5\n\n2\n45\neXit\neXit\n"), RTNONE) << transcript();
  EXPECT_NEAR(remembered(L"EXTRUDE_Taper"), kPi / 4, 1e-12);
  // Enter takes it: a second frustum 6 by 6 narrowing to 2 by 2 over 2.
  EXPECT_EQ(solidedit(L"Face\nExtrude\n5,5\n\n2\n\neXit\neXit\n"), RTNONE) << transcript();
  EXPECT_TRUE(printed(L"<45>")) << transcript();
  EXPECT_NEAR(volumeOf(box), 1000 + 2.0 / 3 * (100 + 36 + 60) + 2.0 / 3 * (36 + 4 + 12), 1e-6);
  // EXTRUDE offers it too.
  zarnCommandLine().clear();
  addLine({50, 0, 0}, {60, 0, 0});
  run(L"EXTRUDE L\n\nT\n");
  EXPECT_TRUE(printed(L"<45>")) << transcript();
}

// A done edit leaves the record-history flag false; a refused one puts it back.
TEST_F(SolidEdit, RecordHistoryAfterDoneAndRefusedEdits) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  setHistory(box, true);
  EXPECT_EQ(solidedit(L"Face\nMove\n5,5\n\n1,1,1\n1,1,1\neXit\neXit\n"), RTNONE);
  EXPECT_TRUE(historyOf(box)) << "refused";
  EXPECT_EQ(solidedit(L"Face\nMove\n5,5\n\n0,0,1\n\neXit\neXit\n"), RTNONE);
  EXPECT_FALSE(historyOf(box)) << "done";
}

// A displacement typed alone runs along the UCS axes from nowhere: the UCS
// origin does not add to it.
TEST_F(SolidEdit, MoveByATypedDisplacementInAMovedUcs) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  OdGeMatrix3d before;
  ASSERT_EQ(kvedGetCurrentUCS(before), eOk);
  // Raised by 50 and turned a quarter about Z: UCS x is world Y.
  OdGeMatrix3d ucs;
  ucs.setCoordSystem(OdGePoint3d(0, 0, 50), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
  ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
  // The top face picked at world 5,5 (UCS 5,-5); moved up by 3.
  EXPECT_EQ(solidedit(L"Face\nMove\n5,-5\n\n0,0,3\n\neXit\neXit\n"), RTNONE) << transcript();
  EXPECT_NEAR(volumeOf(box), 1300, 1e-6) << transcript();
  kvedSetCurrentUCS(before);
}

// Axes and points of Rotate and Taper are read in the current UCS. Here
// UCS (a, b, c) is world (-b, a, 50 + c): its X axis is the world's Y.
// The top of a box 10 by 20 turned down about a line along world Y through
// (0, 0, 10) loses a wedge 10 long, 10 tan 10 degrees deep and 20 wide.
// Tapered with the pull along world Y, it turns about world X instead,
// where the top meets the plane y = 0: the wedge is 20 long and 10 wide.
TEST_F(SolidEdit, RotateAndTaperAxesInATurnedUcs) {
  OdGeMatrix3d before;
  ASSERT_EQ(kvedGetCurrentUCS(before), eOk);
  OdGeMatrix3d ucs;
  ucs.setCoordSystem(OdGePoint3d(0, 0, 50), OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis, OdGeVector3d::kZAxis);
  ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
  const double slope = std::tan(10 * kPi / 180);
  const struct {
    const wchar_t* answers;
    double volume;
    OdGePoint3d max;
  } cases[] = {
      {L"Face\nRotate\n5,-5\n\nX\n0,0,-40\n10\neXit\neXit\n", 2000 - 0.5 * 10 * 10 * slope * 20, {10, 20, 10}},
      {L"Face\nRotate\n5,-5\n\n0,0,-40\n1,0,-40\n10\neXit\neXit\n", 2000 - 0.5 * 10 * 10 * slope * 20,
       {10, 20, 10}},
      {L"Face\nRotate\n5,-5\n\nX\n0,0,-40\nR\n0\n10\neXit\neXit\n", 2000 - 0.5 * 10 * 10 * slope * 20,
       {10, 20, 10}},
      {L"Face\nTaper\n5,-5\n\n0,0,-40\n1,0,-40\n10\neXit\neXit\n", 2000 - 0.5 * 20 * 20 * slope * 10,
       {10, 20, 10}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::string(test.answers, test.answers + wcslen(test.answers)));
    const OdDbObjectId box = addBox({0, 0, 0}, {10, 20, 10});
    EXPECT_EQ(solidedit(test.answers), RTNONE) << transcript();
    EXPECT_NEAR(volumeOf(box), test.volume, 1e-6) << transcript();
    const OdGePoint3d max = extentsOf(box).maxPoint();
    EXPECT_TRUE(max.isEqualTo(test.max, OdGeTol(1e-9))) << max.x << "," << max.y << "," << max.z;
    OdDbObjectPtr gone = box.openObject(OdDb::kForWrite);
    gone->erase();
  }
  kvedSetCurrentUCS(before);
}

// Escape at each prompt of an option leaves the solid as it was.
TEST_F(SolidEdit, CancelAtEveryPromptChangesNothing) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  setHistory(box, true);
  const wchar_t* const answers[] = {
      L"Face\nExtrude\n",      L"Face\nExtrude\n5,5\n",        L"Face\nExtrude\n5,5\n\n",
      L"Face\nExtrude\n5,5\n\n5\n", L"Face\nExtrude\n5,5\n\nP\n", L"Face\nMove\n5,5\n\n",
      L"Face\nMove\n5,5\n\n0,0,0\n", L"Face\nRotate\n5,5\n\n",    L"Face\nRotate\n5,5\n\n0,0,10\n",
      L"Face\nRotate\n5,5\n\nY\n", L"Face\nRotate\n5,5\n\nY\n0,0,10\n", L"Face\nRotate\n5,5\n\nY\n0,0,10\nR\n",
      L"Face\nRotate\n5,5\n\nY\n0,0,10\nR\n30\n", L"Face\nOffset\n5,5\n\n", L"Face\nTaper\n5,5\n\n",
      L"Face\nTaper\n5,5\n\n0,0,10\n", L"Face\nTaper\n5,5\n\n0,0,10\n10,0,10\n", L"Face\nDelete\n5,5\n",
      L"Face\nCopy\n5,5\n\n",
  };
  for (const wchar_t* text : answers) {
    SCOPED_TRACE(std::string(text, text + std::wcslen(text)));
    EXPECT_EQ(solidedit(text), RTCAN) << transcript();
    EXPECT_NEAR(volumeOf(box), 1000, 1e-9);
    EXPECT_TRUE(historyOf(box));
    EXPECT_FALSE(isHighlighted(box));
    EXPECT_EQ(db()->numOpenObjects(), opensBefore);
  }
  EXPECT_EQ(numEntities(), 1u);
}

// The top face's colour and material.
OdCmColor topColour(const OdDbObjectId& box, OdDbObjectId* material = nullptr) {
  OdDb3dSolidPtr solid = OdDb3dSolid::cast(box.openObject().get());
  for (int i = 1; i <= solid->numFaces(); ++i) {
    OdDbEntityPtr face = solid->subentPtr(OdDbFullSubentPath(OdDb::kFaceSubentType, i));
    OdGeExtents3d extents;
    face->getGeomExtents(extents);
    if (std::abs(extents.minPoint().z - 10) > 1e-9 || std::abs(extents.maxPoint().z - 10) > 1e-9)
      continue;
    OdCmColor colour;
    EXPECT_EQ(solid->getSubentColor(OdDbSubentId(OdDb::kFaceSubentType, i), colour), eOk);
    if (material) {
      EXPECT_EQ(solid->getSubentMaterial(OdDbSubentId(OdDb::kFaceSubentType, i), *material), eOk);
    }
    return colour;
  }
  ADD_FAILURE() << "no top face";
  return OdCmColor();
}

TEST_F(SolidEdit, ColorGivesThePickedFacesTheDialogsColour) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  EXPECT_EQ(solidedit(L"Face\ncoLor\n5,5\n\n1\neXit\neXit\n"), RTNONE) << transcript();
  EXPECT_EQ(topColour(box), OdCmColor::fromIndex(1));
  EXPECT_EQ(solidedit(L"Face\ncoLor\n5,5\n\ncancel\n"), RTCAN) << "a cancelled dialog ends SOLIDEDIT";
  EXPECT_EQ(topColour(box), OdCmColor::fromIndex(1));
  EXPECT_EQ(solidedit(L"Face\ncoLor\n5,5\n\n3\nUndo\neXit\neXit\n"), RTNONE);
  EXPECT_EQ(topColour(box), OdCmColor::fromIndex(1)) << "Undo takes the colour back";
}

// A program gets the colour prompt instead of the dialog.
TEST_F(SolidEdit, ColorCalledByAProgramAsksAtTheCommandLine) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  kvedCurrentCommandContext()->setCalledByProgram(true);
  const int status = solidedit(L"Face\ncoLor\n5,5\n\nT\n255,0,0\neXit\neXit\n");
  kvedCurrentCommandContext()->setCalledByProgram(false);
  EXPECT_EQ(status, RTNONE) << transcript();
  EXPECT_TRUE(printed(L"\n新颜色 \n新颜色 [真彩色(T)/配色系统(CO)] <BYLAYER>: ")) << transcript();
  EXPECT_EQ(topColour(box), OdCmColor::fromRGB(255, 0, 0));
}

OdDbObjectId addMaterial(const wchar_t* name) {
  OdDbDictionaryPtr materials =
      OdDbDictionary::cast(db()->getMaterialDictionaryId(true).openObject(OdDb::kForWrite).get());
  OdDbMaterialPtr material = OdDbMaterial::createObject();
  material->setName(name);
  return materials->setAt(name, material);
}

struct MaterialCase {
  const char* name;
  const wchar_t* answers;  // at the material prompt
  const wchar_t* material;
  std::vector<std::pair<const wchar_t*, size_t>> messages;
};

std::ostream& operator<<(std::ostream& out, const MaterialCase& c) { return out << c.name; }

class SolidEditMaterial : public SolidEdit, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(SolidEditMaterial, NamesTheFacesMaterial) {
  const MaterialCase& c = GetParam();
  for (const wchar_t* name : {L"ByLayer", L"ByBlock", L"Global", L"Steel"})
    addMaterial(name);
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  const std::wstring answers = std::wstring(L"Face\nmAterial\n5,5\n\n") + c.answers + L"eXit\neXit\n";
  EXPECT_EQ(solidedit(answers.c_str()), RTNONE) << transcript();
  OdDbObjectId material;
  topColour(box, &material);
  OdDbMaterialPtr named = OdDbMaterial::cast(material.openObject().get());
  ASSERT_FALSE(named.isNull()) << transcript();
  EXPECT_EQ(named->name(), OdString(c.material));
  for (const auto& [text, times] : c.messages)
    EXPECT_EQ(timesPrinted(text), times) << transcript();
}

INSTANTIATE_TEST_SUITE_P(
    Names, SolidEditMaterial,
    ::testing::Values(MaterialCase{"EnterIsByLayer", L"\n", L"ByLayer", {}},
                      MaterialCase{"ByName", L"  steel \n", L"Steel", {}},
                      MaterialCase{"GlobalByItsLocalWord", L"全局\n", L"Global", {}},
                      MaterialCase{"LessThanRefused", L"<Steel\nSteel\n", L"Steel", {{L"\n材质名无效。", 1}}},
                      MaterialCase{"UnknownRefused", L"Brass\nSteel\n", L"Steel", {{L"\n找不到材质“Brass”。", 1}}}),
    [](const ::testing::TestParamInfo<MaterialCase>& info) { return info.param.name; });

}  // namespace

namespace {

struct RefusedCase {
  const char* name;
  const wchar_t* answers;  // an edit, a refused one, Undo
  double volume;
  size_t refusalsTold;  // times the solid's refusal is printed
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.name; }

class RefusedEdit : public SolidEdit, public ::testing::WithParamInterface<RefusedCase> {};

// A refused edit leaves no undo step of its own behind: the Undo that
// follows takes back the edit made before it.
TEST_P(RefusedEdit, LeavesNoStepForTheNextUndo) {
  const OdDbObjectId box = addBox({0, 0, 0}, {10, 10, 10});
  zarnClearQuit();
  EXPECT_EQ(solidedit(GetParam().answers), RTNONE) << transcript();
  EXPECT_NEAR(volumeOf(box), GetParam().volume, 1e-6) << transcript();
  EXPECT_EQ(timesPrinted(L"\n实体无法进行此修改，保持原样。"), GetParam().refusalsTold) << transcript();
  // Each refusal fails the run of a script.
  ASSERT_EQ(zarnRunFailures().size(), GetParam().refusalsTold);
  for (const std::wstring& reason : zarnRunFailures())
    EXPECT_EQ(reason.rfind(L"SOLIDEDIT 无法修改实体，实体保持原样", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RefusedEdit,
    ::testing::Values(
        // The top moved below the bottom turns the box inside out.
        RefusedCase{"FaceMove", L"Face\nExtrude\n5,5\n\n5\n0\nMove\n5,5\n\n0,0,-30\n\nUndo\neXit\neXit\n", 1000, 1},
        // A wall thicker than the cup's own: the modeler cannot shell it.
        RefusedCase{"BodyShellTooThick", L"Body\nShell\n0,2\n5,5\n\n1\nShell\n0,2\n5,5\n\n6\nUndo\neXit\neXit\n", 1000, 1},
        // A box is one lump: nothing to separate.
        RefusedCase{"BodySeparate", L"Body\nShell\n0,2\n5,5\n\n1\nseParate\n0,2\nUndo\neXit\neXit\n", 1000, 0},
        // Enter at once at the object prompt: nothing imprinted.
        RefusedCase{"BodyImprintOfNothing", L"Body\nShell\n0,2\n5,5\n\n1\nImprint\n0,2\n\nUndo\neXit\neXit\n", 1000, 0}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
