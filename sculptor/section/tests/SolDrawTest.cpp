// SOLDRAW at the command line: the profiles of the model's solids drawn
// into SOLVIEW's viewports, each view's edges on its own layers and seen
// where the view looks from, the solids' layers frozen there, and what is
// not a SOLVIEW viewport passed over with a word.
#include "../../solidedit/tests/BooleanTestSupport.h"

#include <sculptor/section/SolDrawCommand.h>

#include <host/Coordinates.h>
#include <host/SysVars.h>
#include <testing/TestLanguage.h>
#include <testing/Python.h>

#include <drawing/DbCurve.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbViewport.h>

#include <string>
#include <vector>

using namespace booleantest;

namespace {

// A plan view (viewport 2, target under 100,100) and the view folded out
// over its top edge (viewport 3), seen from +Y.
const wchar_t kTwoViews[] =
    L"SOLVIEW\nU\nW\n\n100,100\n\n50,50\n150,150\nPlan\n"
    L"O\n100,150\n100,220\n\n50,190\n150,250\nBack\n\n";
// Both viewports and everything else of paper space in one window.
const wchar_t kDrawAll[] = L"SOLDRAW\nW 0,0 200,300\n\n";

class SolDraw : public BooleanCommand {
 protected:
  static OdDbObjectId layer(const wchar_t* name) {
    OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject();
    return layers->getAt(name);
  }

  static std::vector<OdDbObjectId> views() {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(db()->getPaperSpaceId().openObject().get());
    for (const OdDbObjectId& id : paper->entityIds()) {
      OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject().get());
      if (!viewport.isNull() && viewport->number() > 1) ids.push_back(id);
    }
    return ids;
  }

  static bool frozenIn(const OdDbObjectId& viewportId, const wchar_t* layerName) {
    OdDbViewportPtr viewport = OdDbViewport::cast(viewportId.openObject().get());
    return viewport->isLayerFrozenInViewport(layer(layerName));
  }

  // The curves of model space on the layer.
  static std::vector<OdDbObjectId> curvesOn(const wchar_t* layerName) {
    std::vector<OdDbObjectId> ids;
    for (const OdDbObjectId& id : entitiesOf<OdDbCurve>()) {
      OdDbEntityPtr curve = OdDbEntity::cast(id.openObject().get());
      if (curve->layerId() == layer(layerName)) ids.push_back(id);
    }
    return ids;
  }

  // The box round the curves on the layer.
  static OdGeExtents3d extentsOn(const wchar_t* layerName) {
    OdGeExtents3d all;
    for (const OdDbObjectId& id : curvesOn(layerName)) all.addExt(extentsOf(id));
    return all;
  }

  static void expectBox(const OdGeExtents3d& box, const OdGePoint3d& low, const OdGePoint3d& high) {
    EXPECT_TRUE(box.minPoint().isEqualTo(low, OdGeTol(1e-6))) << box.minPoint().x << "," << box.minPoint().y << "," << box.minPoint().z;
    EXPECT_TRUE(box.maxPoint().isEqualTo(high, OdGeTol(1e-6))) << box.maxPoint().x << "," << box.maxPoint().y << "," << box.maxPoint().z;
  }

  static short shortVariable(const wchar_t* name) {
    resbuf value{};
    kvedGetVar(name, &value);
    return value.resval.rint;
  }
};

// A 10 cube at the origin and, hidden under it from above, a small box.
TEST_F(SolDraw, EachViewGetsTheProfilesSeenAlongItsDirectionOnItsLayers) {
  const ScopedLanguage english("en");
  addBox(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 10));
  addBox(OdGePoint3d(2, 2, -5), OdGePoint3d(4, 4, -2));
  run(kTwoViews);
  ASSERT_EQ(views().size(), 2u) << transcript();
  const OdDbObjectId plan = views()[0], back = views()[1];
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(plan.openObject(OdDb::kForWrite).get());
    OdDbObjectIdArray frozen;
    frozen.append(layer(L"Plan-VIS"));
    viewport->freezeLayersInViewport(frozen);
  }
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(160, 10, 0));
  line->setEndPoint(OdGePoint3d(190, 10, 0));
  {
    OdDbBlockTableRecordPtr paper = db()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    paper->appendOdDbEntity(line);
  }
  line.release();
  zarnCommandLine().clear();
  run(kDrawAll);
  EXPECT_EQ(timesPrinted(L"\nNon-viewport entity ignored."), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n2 solids selected."), 2u) << transcript();
  // From above: the cube's square on the plane through the origin; the
  // small box's square hidden inside it.
  expectBox(extentsOn(L"Plan-VIS"), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0));
  ASSERT_FALSE(curvesOn(L"Plan-HID").empty()) << transcript();
  expectBox(extentsOn(L"Plan-HID"), OdGePoint3d(2, 2, 0), OdGePoint3d(4, 4, 0));
  // From +Y: both boxes in full, nothing hidden.
  expectBox(extentsOn(L"Back-VIS"), OdGePoint3d(0, 0, -5), OdGePoint3d(10, 0, 10));
  EXPECT_TRUE(curvesOn(L"Back-HID").empty());
  for (const OdDbObjectId& view : {plan, back}) EXPECT_TRUE(frozenIn(view, L"0"));
  EXPECT_FALSE(frozenIn(plan, L"Plan-VIS")) << "thawed where it is drawn";
  EXPECT_TRUE(frozenIn(back, L"Plan-VIS"));
  for (const OdDbObjectId& id : curvesOn(L"Back-VIS")) {
    OdDbEntityPtr curve = OdDbEntity::cast(id.openObject().get());
    EXPECT_EQ(curve->colorIndex(), 256);
    EXPECT_EQ(curve->linetypeId(), db()->getLinetypeByLayerId());
    EXPECT_EQ(curve->lineWeight(), OdDb::kLnWtByLayer);
  }
  EXPECT_FALSE(db()->getTILEMODE());
  EXPECT_EQ(shortVariable(L"CVPORT"), 1) << "ends in paper space";

  // A second run draws every edge again.
  const size_t before = curvesOn(L"Back-VIS").size();
  run(kDrawAll);
  EXPECT_EQ(curvesOn(L"Back-VIS").size(), 2 * before);
}

// A view of the current UCS, turned and moved away from the world's: drawn
// from the front, the cube's square on the plane through the origin.
TEST_F(SolDraw, AViewOfATurnedAndMovedUcsIsDrawnAlongThatUcsZ) {
  addBox(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 10));
  OdGeMatrix3d ucs;
  ucs.setCoordSystem(OdGePoint3d(100, 50, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, -OdGeVector3d::kYAxis);
  ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
  run(L"SOLVIEW\nU\nC\n\n100,100\n\n50,50\n150,150\nFront\n\n");
  ASSERT_EQ(views().size(), 1u) << transcript();
  run(kDrawAll);
  ASSERT_FALSE(curvesOn(L"Front-VIS").empty()) << transcript();
  expectBox(extentsOn(L"Front-VIS"), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 10));
  EXPECT_TRUE(curvesOn(L"Front-HID").empty());
}

TEST_F(SolDraw, SolidsOnLayersThatAreOffAreLeftOutFrozenOnesNot) {
  const ScopedLanguage english("en");
  const OdDbObjectId off = addBox(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 10));
  const OdDbObjectId frozen = addBox(OdGePoint3d(20, 0, 0), OdGePoint3d(30, 10, 10));
  {
    OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    for (auto [name, solid, isOff] : {std::tuple{L"Off", off, true}, {L"Frozen", frozen, false}}) {
      OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
      record->setName(name);
      record->setIsOff(isOff);
      record->setIsFrozen(!isOff);
      putOnLayer(solid, layers->add(record));
    }
  }
  run(L"SOLVIEW\nU\nW\n\n100,100\n\n50,50\n150,150\nPlan\n\n");
  zarnCommandLine().clear();
  run(L"SOLDRAW\nW 0,0 200,300\n\n");
  EXPECT_TRUE(printed(L"\n1 solids selected.")) << transcript();
  expectBox(extentsOn(L"Plan-VIS"), OdGePoint3d(20, 0, 0), OdGePoint3d(30, 10, 0));
  EXPECT_TRUE(frozenIn(views()[0], L"Frozen"));
  EXPECT_FALSE(frozenIn(views()[0], L"Off"));
}

TEST_F(SolDraw, WhatIsNoSolviewViewportOrNothingIsPassedOver) {
  const ScopedLanguage english("en");
  // No solids: the view's layers are still reached; the command ends in
  // the viewport.
  run(L"SOLVIEW\nU\nW\n\n100,100\n\n50,50\n150,150\nPlan\n\nMVIEW 160,160 200,200\n");
  zarnCommandLine().clear();
  run(kDrawAll);
  EXPECT_EQ(timesPrinted(L"\nNon-SOLVIEW viewport ignored."), 1u) << transcript();
  EXPECT_TRUE(printed(L"\nNo solids found.")) << transcript();
  EXPECT_NE(shortVariable(L"CVPORT"), 1) << "back in model space";
  EXPECT_TRUE(curvesOn(L"Plan-VIS").empty());
  // Nothing selected, from model space: the layout stays.
  run(L"SETVAR TILEMODE 1\n");
  zarnCommandLine().clear();
  run(L"SOLDRAW\n\n");
  EXPECT_TRUE(printed(L"\nNo entity selected.")) << transcript();
  EXPECT_FALSE(db()->getTILEMODE());
}

// The Chinese texts: a viewport made by another command is passed over.
TEST_F(SolDraw, AnotherCommandsViewportIsIgnoredInChinese) {
  const ScopedLanguage chinese("zh-CN");
  run(L"SETVAR TILEMODE 0\nMVIEW 10,10 50,50\n");
  zarnCommandLine().clear();
  run(L"SOLDRAW\nW 0,0 60,60\n\n");
  EXPECT_TRUE(printed(L"\n选择要绘图的视口...")) << transcript();
  EXPECT_EQ(timesPrinted(L"\n忽略非 SOLVIEW 视口。"), 1u) << transcript();
  EXPECT_TRUE(curvesOn(L"0").empty());
}

}  // namespace

// zarn on a script as a user runs it: a cube, a plan view and the view
// folded out over its top edge, both drawn; the saved drawing read by
// ezdxf: the viewports look where they must and freeze each other's
// layers and the cube's, the markers carry their records and each view's
// layer holds the cube's four outline edges.
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <cstdlib>
#include <sstream>

namespace {

TEST(SolViewScript, ViewsAndProfilesAsADxfReaderSeesThem) {
  const ScopedLanguage english("en");
  const std::string dir = zarnTestTempDir() + "/SolViewScript";
  const std::string drawing = dir + "/views.dxf";
  const std::string out = runZarnScript("SolViewScript",
                                        "BOX 0,0,0 10,10,10\n"
                                        "SOLVIEW\nU\nW\n\n100,100\n\n50,50\n150,150\nPlan\n"
                                        "O\n100,150\n100,220\n\n50,190\n150,250\nBack\n\n"
                                        "SOLDRAW\nW 0,0 200,300\n\n"
                                        "SAVEAS " + drawing + "\n");
  EXPECT_EQ(countOf(out, "2 found"), 1u) << out;
  const std::string command = ztesting::python3() + " '" ZARN_SOLVIEW_LIST "' '" + drawing + "' >'" + dir + "/list' 2>'" +
                              dir + "/errors'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  const std::string listed = zarnReadFile(dir + "/list");
  const char* expected[] = {
      "APPID AME_SOLVIEW",
      "VIEWPORT 2 100.000000 100.000000 100.000000 100.000000 0.000000 0.000000 1.000000 0.000000 "
      "0,Back-DIM,Back-HID,Back-VIS\n",
      "VIEWPORT 3 100.000000 220.000000 100.000000 60.000000 0.000000 1.000000 0.000000 180.000000 "
      "0,Plan-DIM,Plan-HID,Plan-VIS\n",
      "MARKER Plan-HID 1040:2.1|1000:HID\n",
      "MARKER Plan-VIS 1040:2.1|1000:UCS|1005:",
      "MARKER Back-VIS 1040:2.1|1000:TOP|1005:",
      "CURVES Back-VIS 4\n",
      "CURVES Plan-VIS 4\n",
  };
  for (const char* line : expected) EXPECT_NE(listed.find(line), std::string::npos) << line << "\n" << listed;
  EXPECT_EQ(listed.find("CURVES Plan-HID"), std::string::npos) << listed;
}

}  // namespace
