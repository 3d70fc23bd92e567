// PLANESURF and THICKEN typed at the command line of an in-process host:
// the planar surfaces and the thickened solids against closed forms, the
// refused corners and objects, and the thickness input with its memory.
#include "ExtrudeTestSupport.h"

#include <sculptor/profiles/ThickenCommand.h>

#include <kitbase/ui/KvSelectMessageboxDlg.h>
#include <kitbase/utils/KvGlobalVarManager.h>
#include <kitbase/utils/PostToDb.h>
#include <host/Documents.h>
#include <host/Selection.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbCircle.h>
#include <drawing/DbDatabaseReactor.h>
#include <drawing/DbFace.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbSubDMesh.h>
#include <mfc/UserInput.h>
#include <mfc/WinStyles.h>

#include <host/CommandProcessor.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

using namespace boxtest;
using namespace extrudetest;

namespace {

using SurfaceCommands = ExtrudeCommand;

double surfaceArea(const OdDbObjectId& id) {
  OdDbSurfacePtr surface = OdDbSurface::cast(id.openObject().get());
  double area = -1;
  if (!surface.isNull()) surface->getArea(area);
  return area;
}

struct CornerCase {
  const char* name;
  const wchar_t* answers;
  const wchar_t* refusal;
};

std::ostream& operator<<(std::ostream& out, const CornerCase& c) { return out << c.name; }

const CornerCase kCornerCases[] = {
    {"TwoCorners", L"0,50 10,55", nullptr},
    {"CornerAboveThePlaneIsProjected", L"0,50 10,55,7", nullptr},
    {"CoincidentCornerAskedAgain", L"0,50\n0,50\n10,55", L"\n点重合。"},
    {"CornerOnTheXLineAskedAgain", L"0,50\n10,50\n10,55", L"\n点无效。 曲面必须具有非零面积。"},
    {"CornerOnTheYLineAskedAgain", L"0,50\n0,55\n10,55", L"\n点无效。 曲面必须具有非零面积。"},
    // Text that is no point is refused, and the corner asked again.
    {"OtherInputAskedAgain", L"0,50\nabc\n10,55", nullptr},
};

class PlanesurfCorners : public SurfaceCommands, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(PlanesurfCorners, MakeTheTenByFiveSurface) {
  const CornerCase& c = GetParam();
  std::wstring script = L"PLANESURF ";
  script += c.answers;
  script += L"\n";
  run(script.c_str());
  const std::vector<OdDbObjectId> surfaces = entitiesOf<OdDbPlaneSurface>();
  ASSERT_EQ(surfaces.size(), 1u) << transcript();
  EXPECT_NEAR(surfaceArea(surfaces.front()), 50, 1e-9);
  const OdGeExtents3d extents = extentsOf(surfaces.front());
  EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(0, 50, 0))) << transcript();
  EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(10, 55, 0)));
  if (c.refusal) { EXPECT_EQ(timesPrinted(c.refusal), 1u) << transcript(); }
}

INSTANTIATE_TEST_SUITE_P(Rectangle, PlanesurfCorners, ::testing::ValuesIn(kCornerCases),
                         [](const ::testing::TestParamInfo<CornerCase>& info) { return info.param.name; });

struct ObjectsCase {
  const char* name;
  const wchar_t* drawn;
  short associativity;
  size_t surfaces;
  double area;           // of them all
  size_t sourcesLeft;    // curves left with DELOBJ 1
  const wchar_t* message;
};

std::ostream& operator<<(std::ostream& out, const ObjectsCase& c) { return out << c.name; }

const ObjectsCase kObjectsCases[] = {
    {"CircleAndPolylineErased", L"CIRCLE 0,0 1\nPLINE 10,0 14,0 14,3 C\n", 0, 2, kPi + 6, 0, nullptr},
    {"CircleAndPolylineKeptWhenAssociative", L"CIRCLE 0,0 1\nPLINE 10,0 14,0 14,3 C\n", 1, 2, kPi + 6, 2, nullptr},
    {"ThreeLinesMakeATriangle", L"LINE 0,0 4,0\n\nLINE 4,0 4,3\n\nLINE 4,3 0,0\n\n", 0, 1, 6, 0, nullptr},
    {"OpenArcAlone", L"ARC 0,0 1,1 2,0\n", 0, 0, 0, 1, L"\n不能转换打开曲线。"},
    {"OpenArcBesideACircleCounted", L"ARC 0,0 1,1 2,0\nCIRCLE 10,0 1\n", 0, 1, kPi, 1,
     L"\n不能转换 1 个对象。"},
    // Lines that bound no surface are no defining objects: they stay and
    // are counted, whether apart from the triangle or touching it.
    {"LineApartFromATriangleStaysAndIsCounted",
     L"LINE 0,0 4,0\n\nLINE 4,0 4,3\n\nLINE 4,3 0,0\n\nLINE 10,0 12,0\n\n", 0, 1, 6, 1,
     L"\n不能转换 1 个对象。"},
    {"TailOnATriangleStaysAndIsCounted",
     L"LINE 0,0 4,0\n\nLINE 4,0 4,3\n\nLINE 4,3 0,0\n\nLINE 4,0 8,0\n\n", 0, 1, 6, 1,
     L"\n不能转换 1 个对象。"},
};

class PlanesurfObjects : public SurfaceCommands, public ::testing::WithParamInterface<ObjectsCase> {};

TEST_P(PlanesurfObjects, ConvertClosedPlanarObjects) {
  const ObjectsCase& c = GetParam();
  ASSERT_EQ(setShort(L"DELOBJ", 1), RTNORM);
  ASSERT_EQ(setShort(L"SURFACEASSOCIATIVITY", c.associativity), RTNORM);
  run(c.drawn);
  const size_t before = numEntities();
  run(L"PLANESURF O ALL\n\n");
  const std::vector<OdDbObjectId> surfaces = entitiesOf<OdDbPlaneSurface>();
  ASSERT_EQ(surfaces.size(), c.surfaces) << transcript();
  double area = 0;
  for (const OdDbObjectId& id : surfaces) area += surfaceArea(id);
  EXPECT_NEAR(area, c.area, 1e-6);
  EXPECT_EQ(numEntities() - surfaces.size(), c.sourcesLeft) << transcript();
  if (c.message) { EXPECT_EQ(timesPrinted(c.message), 1u) << transcript(); }
  EXPECT_FALSE(printed(L"\n不能转换对象。")) << transcript();
  (void)before;
}

INSTANTIATE_TEST_SUITE_P(Objects, PlanesurfObjects, ::testing::ValuesIn(kObjectsCases),
                         [](const ::testing::TestParamInfo<ObjectsCase>& info) { return info.param.name; });

TEST_F(SurfaceCommands, EnterAtTheFirstCornerSelectsObjects) {
  ASSERT_EQ(setShort(L"DELOBJ", 0), RTNORM);
  run(L"CIRCLE 0,0 2\nPLANESURF\n\nL\n\n");
  const std::vector<OdDbObjectId> surfaces = entitiesOf<OdDbPlaneSurface>();
  ASSERT_EQ(surfaces.size(), 1u) << transcript();
  EXPECT_NEAR(surfaceArea(surfaces.front()), 4 * kPi, 1e-6);
  EXPECT_EQ(entitiesOf<OdDbCircle>().size(), 1u) << "DELOBJ 0 keeps the circle";
}

TEST_F(SurfaceCommands, PickfirstObjectsAreConvertedWithoutTheCornerPrompt) {
  ASSERT_EQ(setShort(L"DELOBJ", 0), RTNORM);
  run(L"CIRCLE 0,0 2\n");
  AdsName set = {0, 0}, name = {0, 0};
  oddbGetAdsName(name, entitiesOf<OdDbCircle>().front());
  kvedSSAdd(name, set, set);
  ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
  kvedSSFree(set);
  run(L"PLANESURF\n");
  EXPECT_EQ(entitiesOf<OdDbPlaneSurface>().size(), 1u) << transcript();
  EXPECT_FALSE(printed(L"\n指定第一个角点或 [对象(O)] <对象>: ")) << transcript();
}

TEST_F(SurfaceCommands, NonPlanarFaceIsRefusedAtSelection) {
  OdDbEntity* face = new OdDbFace;
  const OdGePoint3d corners[4] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 3}, {0, 4, 0}};
  for (OdUInt16 i = 0; i < 4; ++i) static_cast<OdDbFace*>(face)->setVertexAt(i, corners[i]);
  ASSERT_FALSE(jwutads::postToDb(face).isNull());
  run(L"PLANESURF O L\n\n");
  EXPECT_EQ(timesPrinted(L"\n不能转换非平面曲线。"), 1u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDbPlaneSurface>().empty());
}

// THICKEN.

struct ThickenCase {
  const char* name;
  const wchar_t* answer;
  double zMin, zMax;
};

std::ostream& operator<<(std::ostream& out, const ThickenCase& c) { return out << c.name; }

const ThickenCase kThickenCases[] = {
    {"AlongTheNormal", L"2", 0, 2},
    {"AgainstTheNormal", L"-2", -2, 0},
};

class ThickenPlane : public SurfaceCommands, public ::testing::WithParamInterface<ThickenCase> {};

TEST_P(ThickenPlane, VolumeIsAreaTimesThickness) {
  const ThickenCase& c = GetParam();
  ASSERT_EQ(setShort(L"DELOBJ", 0), RTNORM);
  run(L"PLANESURF 0,50 10,55\n");
  std::wstring script = L"THICKEN L\n\n";
  script += c.answer;
  script += L"\n";
  run(script.c_str());
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_NEAR(volumeOf(solids.front()), 100, 1e-6);
  const OdGeExtents3d extents = extentsOf(solids.front());
  EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(0, 50, c.zMin), OdGeTol(1e-6))) << transcript();
  EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(10, 55, c.zMax), OdGeTol(1e-6)));
  EXPECT_EQ(entitiesOf<OdDbPlaneSurface>().size(), 1u) << "DELOBJ 0 keeps the surface";
}

INSTANTIATE_TEST_SUITE_P(Thickness, ThickenPlane, ::testing::ValuesIn(kThickenCases),
                         [](const ::testing::TestParamInfo<ThickenCase>& info) { return info.param.name; });

TEST_F(SurfaceCommands, ThickenWithNothingRememberedAndEnterMakesNothing) {
  run(L"PLANESURF 0,0 10,5\nPLANESURF 20,0 30,5\n");
  run(L"THICKEN ALL\n\n\n");
  EXPECT_EQ(timesPrinted(L"\n建模操作错误:"), 2u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n有 2 个曲面不能以指定值加厚。对象自交。"), 1u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
  EXPECT_EQ(entitiesOf<OdDbPlaneSurface>().size(), 2u);
}

// A quarter cylinder of radius 1 thickened by 3 towards its axis passes
// through itself: counted, the surface kept, no solid, nothing remembered;
// the other way it thickens.
TEST_F(SurfaceCommands, ThickeningThroughItselfIsCounted) {
  ASSERT_EQ(setShort(L"DELOBJ", 1), RTNORM);
  zarnClearQuit();
  for (const wchar_t* thickness : {L"3", L"-3"}) {
    run(L"ERASE ALL\n\nARC 1,0 0.7071067811865476,0.7071067811865476 0,1\n");
    run(L"EXTRUDE L\n\n4\n");
    ASSERT_EQ(entitiesOf<OdDbSurface>().size(), 1u) << transcript();
    std::wstring script = L"THICKEN L\n\n";
    script += thickness;
    script += L"\n";
    run(script.c_str());
  }
  EXPECT_EQ(timesPrinted(L"\n有 1 个曲面不能以指定值加厚。对象自交。"), 1u) << transcript();
  // The run of a script that asked for it fails, once.
  ASSERT_EQ(zarnRunFailures().size(), 1u);
  EXPECT_EQ(zarnRunFailures()[0].rfind(L"THICKEN 对 1 个选定对象失败", 0), 0u);
  const bool lastFailed = entitiesOf<OdDb3dSolid>().empty();
  EXPECT_EQ(entitiesOf<OdDbSurface>().size(), lastFailed ? 1u : 0u) << "a failed surface stays";
  EXPECT_NEAR(remembered(L"Thickness"), lastFailed ? 3 : -3, 1e-12) << "only a run without failures is remembered";
}

// Makes the next open fail as soon as a surface is erased: a solid posted
// after its surface went would find the drawing shut.
class OpenFailsAfterSurfaceErased : public OdDbDatabaseReactor {
 public:
  void objectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased) override {
    if (erased && OdDbSurface::cast(object).get()) const_cast<OdDbDatabase*>(database)->failNextOpen(eLockViolation);
  }
};

// DELOBJ erases a surface only once its solid is in the drawing.
TEST_F(SurfaceCommands, SurfaceIsErasedOnlyAfterItsSolidIsPosted) {
  ASSERT_EQ(setShort(L"DELOBJ", 1), RTNORM);
  run(L"PLANESURF 0,0 10,5\n");
  OdStaticRxObject<OpenFailsAfterSurfaceErased> reactor;
  db()->addReactor(&reactor);
  run(L"THICKEN L\n\n2\n");
  db()->removeReactor(&reactor);
  db()->failNextOpen(eOk);
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  const size_t surfaces = entitiesOf<OdDbPlaneSurface>().size();
  ASSERT_EQ(solids.size() + surfaces, 1u) << "the surface or its solid stays\n" << transcript();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_NEAR(volumeOf(solids.front()), 100, 1e-6);
}

TEST_F(SurfaceCommands, SurfacePickedTwiceIsThickenedOnce) {
  ASSERT_EQ(setShort(L"DELOBJ", 0), RTNORM);
  run(L"PLANESURF 0,0 10,5\nTHICKEN L L\n\n2\n");
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << transcript();
}

// A thickness of nothing is refused saying so and asked again; the
// thickness given then makes the solid.
TEST_F(SurfaceCommands, ThickenZeroIsToldAndAskedAgain) {
  ASSERT_EQ(setShort(L"DELOBJ", 0), RTNORM);
  run(L"PLANESURF 0,0 10,5\n");
  for (const wchar_t* script : {L"THICKEN L\n\n0\n", L"THICKEN L\n\n0.00000001\n"}) {
    zarnCommandLine().clear();
    run(script);
    EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty()) << transcript();
    EXPECT_EQ(entitiesOf<OdDbPlaneSurface>().size(), 1u);
    EXPECT_EQ(timesPrinted(L"\n值必须非零。"), 1u) << transcript();
  }
  EXPECT_FALSE(printed(L"\n建模操作错误:"));
  run(L"THICKEN L\n\n0\n2\n");
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_NEAR(volumeOf(solids.front()), 100, 1e-6);
}

TEST_F(SurfaceCommands, ThicknessIsRememberedAndDelobjErasesWithoutAQuestion) {
  ASSERT_EQ(setShort(L"DELOBJ", -1), RTNORM);
  run(L"PLANESURF 0,0 10,5\nTHICKEN L\n\n3\n");
  EXPECT_NEAR(remembered(L"Thickness"), 3, 1e-12);
  EXPECT_TRUE(entitiesOf<OdDbPlaneSurface>().empty()) << transcript();
  run(L"PLANESURF 20,0 30,5\nTHICKEN L\n\n\n");
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size(), 2u) << transcript();
  EXPECT_NEAR(volumeOf(solids.back()), 150, 1e-6);
  EXPECT_TRUE(printed(L"指定厚度 <3.0000>: ")) << transcript();
}

TEST_F(SurfaceCommands, ThickenWithoutSurfacesSaysSo) {
  run(L"CIRCLE 0,0 1\nTHICKEN L\n\n");
  EXPECT_EQ(timesPrinted(L"\n已过滤 1 个\n"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n未选定曲面。"), 1u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
}

TEST_F(SurfaceCommands, ThicknessBelongsToTheDocument) {
  ASSERT_EQ(setShort(L"DELOBJ", 0), RTNORM);
  run(L"PLANESURF 0,0 10,5\nTHICKEN L\n\n3\n");
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* first = documents->curDocument();
  documents->newDocument(L"Drawing2.dwg");
  zarnCommandLine().clear();
  run(L"PLANESURF 0,0 10,5\nTHICKEN L\n\n");
  EXPECT_TRUE(printed(L"指定厚度 <0.0000>: ")) << transcript();
  documents->activateDocument(first);
  zarnCommandLine().clear();
  run(L"PLANESURF 20,0 30,5\nTHICKEN L\n\n\n");
  EXPECT_TRUE(printed(L"指定厚度 <3.0000>: ")) << transcript();
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 2u);
}

TEST_F(SurfaceCommands, LargeThicknessesOfferedInScientificNotation) {
  struct Case {
    double thickness;
    bool scientific;
  };
  ASSERT_EQ(setShort(L"LUNITS", 2), RTNORM);
  run(L"PLANESURF 0,0 10,5\n");
  for (const Case& c : {Case{1e11, true}, Case{-1e10, true}, Case{5e10, false}, Case{-5e10, true}}) {
    KvGlobalVarManager* values = KvGlobalVarManager::instance();
    ASSERT_NE(values, nullptr);
    values->reg(2, L"Thickness");
    values->set(L"Thickness", c.thickness);
    zarnCommandLine().clear();
    run(L"THICKEN L\n\n");
    const std::string shown = transcript();
    const size_t prompt = shown.find("<");
    ASSERT_NE(prompt, std::string::npos) << shown;
    EXPECT_EQ(shown.find("E+", prompt) != std::string::npos, c.scientific) << c.thickness << shown;
  }
}

TEST_F(SurfaceCommands, PickfirstWithoutSurfacesEndsWithoutAPrompt) {
  run(L"CIRCLE 0,0 1\n");
  AdsName set = {0, 0}, name = {0, 0};
  oddbGetAdsName(name, entitiesOf<OdDbCircle>().front());
  kvedSSAdd(name, set, set);
  ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
  kvedSSFree(set);
  run(L"THICKEN\n");
  EXPECT_EQ(timesPrinted(L"找到 1 个\n"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n已过滤 1 个\n"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n未选定曲面。"), 1u) << transcript();
  EXPECT_FALSE(printed(L"\n选择要加厚的曲面: "));
}

// A pickfirst set whose surfaces all lie on a locked layer: the counts,
// then the selection prompt.
TEST_F(SurfaceCommands, PickfirstOnALockedLayerLeadsToTheSelectionPrompt) {
  run(L"PLANESURF 0,0 10,5\n");
  const OdDbObjectId surface = entitiesOf<OdDbPlaneSurface>().front();
  {
    OdDbLayerTablePtr table = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    auto* layer = new OdDbLayerTableRecord;
    layer->setName(L"Locked");
    layer->setIsLocked(true);
    const OdDbObjectId layerId = table->add(layer);
    layer->close();
    OdDbEntityPtr entity = surface.safeOpenObject(OdDb::kForWrite);
    entity->setLayer(layerId);
  }
  AdsName set = {0, 0}, name = {0, 0};
  oddbGetAdsName(name, surface);
  kvedSSAdd(name, set, set);
  ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
  kvedSSFree(set);
  run(L"THICKEN\n");
  EXPECT_EQ(timesPrinted(L"找到 1 个\n"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n1个在锁定的图层上。"), 1u) << transcript();
  EXPECT_TRUE(printed(L"\n选择要加厚的曲面: ")) << transcript();
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
}

TEST_F(SurfaceCommands, CancelAtEachPromptChangesNothing) {
  run(L"PLANESURF 0,0 10,5\n");
  for (const wchar_t* script : {L"THICKEN", L"THICKEN L\n\n", L"PLANESURF", L"PLANESURF 0,0", L"PLANESURF O"}) {
    run(script);
    EXPECT_EQ(numEntities(), 1u) << transcript();
  }
}

// THICKEN of meshes: the question, and what each answer does.

// A flat open mesh of one square face, side 10, at the height z.
OdDbObjectId addSquareMesh(double x0, double z, OdUInt16 colorIndex = 256) {
  OdGePoint3dArray points;
  for (const OdGePoint3d& p : {OdGePoint3d(x0, 0, z), OdGePoint3d(x0 + 10, 0, z), OdGePoint3d(x0 + 10, 10, z),
                               OdGePoint3d(x0, 10, z)})
    points.append(p);
  OdInt32Array faces;
  for (OdInt32 value : {4, 0, 1, 2, 3}) faces.append(value);
  OdDbSubDMesh* mesh = new OdDbSubDMesh;
  EXPECT_EQ(mesh->setSubDMesh(points, faces, 0), eOk);
  mesh->setDatabaseDefaults(nullptr);  // the working drawing's, so the append keeps the colour
  mesh->setColorIndex(colorIndex);
  OdDbEntity* entity = mesh;
  return jwutads::postToDb(entity);
}

struct MeshQuestionShown {
  std::wstring title, instruction, description;
  std::vector<std::wstring> items;
};

// Answers the mesh question with `item` (-1 cancels), recording what it showed.
void answerMeshQuestion(int item, MeshQuestionShown* shown = nullptr) {
  zarnQueueModalHandler([item, shown](CDialog& live) {
    auto* box = dynamic_cast<CKvSelectMessageboxDlg*>(&live);
    ASSERT_NE(box, nullptr);
    if (shown) {
      shown->title = box->GetTitleText().GetString();
      shown->instruction = box->GetWarnningText().GetString();
      shown->description = box->GetWarnningDescription().GetString();
      for (int i = 0; i < box->GetItemCount(); ++i) shown->items.push_back(box->GetItemTitle(i).GetString());
    }
    if (item < 0) {
      live.EndDialog(IDCANCEL);
      return;
    }
    for (int i = 0; i < item; ++i) zarnPressKey(VK_DOWN, live.m_hWnd);
    zarnPressKey(VK_SPACE, live.m_hWnd);
  });
}

// A filtered selection keeps surfaces and meshes and nothing else; what
// cannot be opened stays too.
TEST_F(SurfaceCommands, ThickenSelectionFilterRefusesAllButSurfacesAndMeshes) {
  run(L"PLANESURF 0,0 10,5\nCIRCLE 20,0 1\n");
  const OdDbObjectId mesh = addSquareMesh(40, 0);
  CKvThickenCmd command;
  EXPECT_FALSE(command.isSSGetFilterObject(entitiesOf<OdDbPlaneSurface>().front()));
  EXPECT_FALSE(command.isSSGetFilterObject(mesh));
  EXPECT_TRUE(command.isSSGetFilterObject(entitiesOf<OdDbCircle>().front()));
  EXPECT_FALSE(command.isSSGetFilterObject(OdDbObjectId()));
}

// Faceted, the square becomes a surface thickened by half the thickness on
// each side; the solid takes the mesh's colour and the converted surface goes.
TEST_F(SurfaceCommands, FacetedMeshIsThickenedOnBothSides) {
  for (short delobj : {0, 1}) {
    SCOPED_TRACE(delobj);
    run(L"ERASE ALL\n\n");
    ASSERT_EQ(setShort(L"DELOBJ", delobj), RTNORM);
    addSquareMesh(0, 0, 3);
    MeshQuestionShown shown;
    answerMeshQuestion(2, &shown);
    zarnCommandLine().clear();
    run(L"THICKEN L\n\n2\n");
    EXPECT_EQ(zarnQueuedModalHandlers(), 0u) << "the mesh question was asked";
    EXPECT_EQ(shown.title, L"网格 - 转换为三维实体或曲面？");
    EXPECT_EQ(shown.instruction, L"选择集中的对象不支持 THICKEN 命令。希望执行什么操作？");
    EXPECT_EQ(shown.description.rfind(L"Tessarix 可以尝试", 0), 0u) << "the product's title first";
    ASSERT_EQ(shown.items.size(), 3u);
    EXPECT_EQ(shown.items[0], L"从选择集中过滤网格对象\n完成该操作后，选择集中将仅留下有效对象。");
    const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
    ASSERT_EQ(solids.size(), 1u) << transcript();
    EXPECT_NEAR(volumeOf(solids.front()), 200, 1e-6);
    const OdGeExtents3d extents = extentsOf(solids.front());
    EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(0, 0, -1), OdGeTol(1e-6))) << transcript();
    EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(10, 10, 1), OdGeTol(1e-6)));
    OdDbEntityPtr solid = solids.front().openObject();
    EXPECT_EQ(solid->colorIndex(), 3);
    solid.release();
    EXPECT_TRUE(entitiesOf<OdDbSurface>().empty()) << "the converted surface is erased whatever DELOBJ holds";
    EXPECT_EQ(entitiesOf<OdDbSubDMesh>().size(), delobj ? 0u : 1u);
    EXPECT_NEAR(remembered(L"Thickness"), 2, 1e-12);
  }
}

// A surface converted from a mesh goes only once its solid is in the
// drawing.
TEST_F(SurfaceCommands, ConvertedSurfaceIsErasedOnlyAfterItsSolidIsPosted) {
  ASSERT_EQ(setShort(L"DELOBJ", 0), RTNORM);
  addSquareMesh(0, 0, 3);
  answerMeshQuestion(2);
  OdStaticRxObject<OpenFailsAfterSurfaceErased> reactor;
  db()->addReactor(&reactor);
  run(L"THICKEN L\n\n2\n");
  db()->removeReactor(&reactor);
  db()->failNextOpen(eOk);
  EXPECT_EQ(zarnQueuedModalHandlers(), 0u) << "the mesh question was asked";
  const std::vector<OdDbObjectId> solids = entitiesOf<OdDb3dSolid>();
  ASSERT_EQ(solids.size() + entitiesOf<OdDbSurface>().size(), 1u) << "the surface or its solid stays\n"
                                                                    << transcript();
  ASSERT_EQ(solids.size(), 1u) << transcript();
  EXPECT_NEAR(volumeOf(solids.front()), 200, 1e-6);
}

// Smooth conversion with DELOBJ 0 keeps the meshes; a surface the modeler
// cannot thicken stays as converted and is counted.
TEST_F(SurfaceCommands, SmoothConversionKeepsMeshesAndCountsFailures) {
  ASSERT_EQ(setShort(L"DELOBJ", 0), RTNORM);
  addSquareMesh(0, 0);
  addSquareMesh(20, 0);
  answerMeshQuestion(1);
  run(L"THICKEN ALL\n\n\n");  // nothing remembered: a thickness of 0 fails
  EXPECT_EQ(zarnQueuedModalHandlers(), 0u) << "the mesh question was asked";
  EXPECT_EQ(timesPrinted(L"\n有 2 个曲面不能以指定值加厚。对象自交。"), 1u) << transcript();
  EXPECT_EQ(entitiesOf<OdDbSurface>().size(), 2u);
  EXPECT_EQ(entitiesOf<OdDbSubDMesh>().size(), 2u);
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
  EXPECT_EQ(remembered(L"Thickness"), 0.0) << "a run with failures is not remembered";
}

// Filtering: the surfaces selected beside the meshes are thickened, the
// meshes stay; with only meshes the selection is asked again.
TEST_F(SurfaceCommands, FilteredMeshesStayAsTheyAre) {
  ASSERT_EQ(setShort(L"DELOBJ", 0), RTNORM);
  const OdDbObjectId mesh = addSquareMesh(0, 0);
  run(L"PLANESURF 20,0 30,5\n");
  answerMeshQuestion(0);
  run(L"THICKEN ALL\n\n2\n");
  EXPECT_EQ(zarnQueuedModalHandlers(), 0u) << "the mesh question was asked";
  EXPECT_EQ(timesPrinted(L"\n已过滤 1 个\n"), 1u) << transcript();
  ASSERT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << transcript();
  EXPECT_NEAR(volumeOf(entitiesOf<OdDb3dSolid>().front()), 100, 1e-6);
  EXPECT_EQ(entitiesOf<OdDbSubDMesh>().front(), mesh);

  run(L"ERASE ALL\n\n");
  addSquareMesh(0, 0);
  zarnCommandLine().clear();
  answerMeshQuestion(0);
  run(L"THICKEN L\n\n");
  EXPECT_EQ(zarnQueuedModalHandlers(), 0u) << "the mesh question was asked";
  const std::wstring shown = zarnCommandLine().text();
  const size_t filtered = shown.find(L"\n已过滤 1 个\n");
  ASSERT_NE(filtered, std::wstring::npos) << transcript();
  EXPECT_NE(shown.find(L"\n选择要加厚的曲面: ", filtered), std::wstring::npos) << "asked again: " << transcript();
  EXPECT_EQ(entitiesOf<OdDbSubDMesh>().size(), 1u);
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty());
}

TEST_F(SurfaceCommands, CancelledMeshQuestionChangesNothing) {
  addSquareMesh(0, 0);
  run(L"PLANESURF 20,0 30,5\n");
  answerMeshQuestion(-1);
  run(L"THICKEN ALL\n\n");
  EXPECT_EQ(zarnQueuedModalHandlers(), 0u) << "the mesh question was asked";
  EXPECT_EQ(numEntities(), 2u) << transcript();
  EXPECT_EQ(entitiesOf<OdDbSubDMesh>().size(), 1u);
  EXPECT_FALSE(printed(L"指定厚度")) << transcript();
}

// Meshes converted beside selected surfaces: the converted ones on both
// sides, the selected ones on one, with the one thickness.
TEST_F(SurfaceCommands, ConvertedMeshesAndSelectedSurfacesAreBothThickened) {
  ASSERT_EQ(setShort(L"DELOBJ", 1), RTNORM);
  addSquareMesh(0, 0);
  run(L"PLANESURF 20,0 30,5\n");
  answerMeshQuestion(2);
  run(L"THICKEN ALL\n\n2\n");
  EXPECT_EQ(zarnQueuedModalHandlers(), 0u) << "the mesh question was asked";
  std::vector<double> volumes;
  for (const OdDbObjectId& id : entitiesOf<OdDb3dSolid>()) volumes.push_back(volumeOf(id));
  std::sort(volumes.begin(), volumes.end());
  ASSERT_EQ(volumes.size(), 2u) << transcript();
  EXPECT_NEAR(volumes[0], 100, 1e-6);
  EXPECT_NEAR(volumes[1], 200, 1e-6);
  EXPECT_TRUE(entitiesOf<OdDbSurface>().empty());
  EXPECT_TRUE(entitiesOf<OdDbSubDMesh>().empty());
}

}  // namespace
