// CONVTONURBS end to end: surfaces and solids made NURBS surfaces with
// their sources' properties, invalid and locked objects reported, and the
// guard against very dense splines.
#include "MeshTestSupport.h"

#include <sculptor/mesh/ConvtoNurbsCommand.h>

#include <kitbase/ui/KvSelectMessageboxDlg.h>
#include <kitbase/utils/DialogFlags.h>

#include <host/CommandProcessor.h>
#include <host/Selection.h>
#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <mfc/UserInput.h>
#include <mfc/WinStyles.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbSpline.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/GeDoubleArray.h>

#include <cmath>

using namespace meshtest;

namespace {

OdDbObjectId appendNurbsSource(OdDbEntityPtr entity) {
  // Model space is open for write only during this call. The entity stays open in the caller's
  // pointer, so a test may still set its layer and colour before releasing it.
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(entity.get());
}

// The curve extruded by 5 along Z.
OdDbObjectId addExtruded(OdDbEntityPtr curve) {
  // The curve itself is never posted; the surface alone enters the drawing. A selection of
  // everything therefore does not meet the profile as a further object.
  OdDbExtrudedSurfacePtr surface = OdDbExtrudedSurface::createObject();
  OdDbSweepOptions options;
  EXPECT_EQ(surface->createExtrudedSurface(curve.get(), OdGeVector3d(0, 0, 5), options), eOk);
  const OdDbObjectId id = appendNurbsSource(surface);
  surface.release();
  return id;
}

// Handed back without being posted: it serves as a profile to extrude or, appended by the caller,
// as an object the command cannot convert.
OdDbEntityPtr lineOfTen() {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  return line;
}

// A wavy spline of 200 control points.
OdDbEntityPtr denseSpline() {
  OdGePoint3dArray points;
  for (int i = 0; i < 200; ++i) points.append(OdGePoint3d(i, std::sin(i * 0.3), 0));
  OdGeDoubleArray knots;
  OdGeDoubleArray weights;
  OdDbSplinePtr spline = OdDbSpline::createObject();
  const int degree = 3;
  // A spline needs 200 + 3 + 1 = 204 knots. The first four are 0 and the last four 197, which ties
  // the curve to its end points; between them index 4 gives 1 and index 199 gives 196, so the row
  // never decreases.
  for (int i = 0; i < 200 + degree + 1; ++i)
    knots.append(i <= degree ? 0.0 : i >= 200 ? 200.0 - degree : static_cast<double>(i - degree));
  EXPECT_EQ(spline->setNurbsData(degree, false, false, false, points, knots, weights, 0.0), eOk);
  return spline;
}

// Adds up every NURBS surface in the drawing, so a test can compare one total however many
// surfaces the source was split into.
double nurbsArea() {
  double total = 0.0;
  for (const OdDbObjectId& id : entitiesOf<OdDbNurbSurface>()) {
    OdDbSurfacePtr surface = OdDbSurface::cast(id.openObject().get());
    double area = 0.0;
    surface->getArea(area);
    total += area;
  }
  return total;
}

// Holds DELOBJ at 0, so sources stay unless a test says otherwise, and the stored answer about
// dense splines at 0, so that the question is asked. Both are put right again after each test.
class ConvtoNurbs : public MeshCommand {
 protected:
  void SetUp() override {
    MeshCommand::SetUp();
    // The base SetUp's fatal failure does not end this function by itself; without the check the
    // variable would be read with no proper set-up behind it.
    if (HasFatalFailure()) return;
    delobjBefore = readShort(L"DELOBJ");
    setShort(L"DELOBJ", 0);
    jwutads::SetValueFromReg(L"MoreCtrlPointsDlg", 0);
  }
  void TearDown() override {
    zarnClearModalHandlers();
    jwutads::SetValueFromReg(L"MoreCtrlPointsDlg", 0);
    setShort(L"DELOBJ", delobjBefore);
    MeshCommand::TearDown();
  }
  short delobjBefore = 1;
};

// The line of 10 extruded by 5 has an area of 50, which the NURBS surface must keep.
TEST_F(ConvtoNurbs, AnExtrudedLineBecomesANurbsSurfaceOfItsArea) {
  addExtruded(lineOfTen());
  run(L"CONVTONURBS L\n\n");
  ASSERT_EQ(entitiesOf<OdDbNurbSurface>().size(), 1u) << transcript();
  EXPECT_NEAR(nurbsArea(), 50, 1e-6);
  EXPECT_EQ(entitiesOf<OdDbExtrudedSurface>().size(), 1u) << "DELOBJ 0 keeps the source";
}

TEST_F(ConvtoNurbs, ASolidGivesANurbsSurfacePerFaceWithItsLayerAndColour) {
  OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"Shells");
  const OdDbObjectId layerId = layers->add(layer);
  // Both the record and the table are released before the layer is used, so neither is still open
  // for write when the command runs.
  layer.release();
  layers.release();
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(box->createBox(10, 10, 10), eOk);
  // Posted first and then given its layer and colour through the same pointer, which is released
  // before the command opens the solid.
  appendNurbsSource(box);
  box->setLayer(layerId);
  box->setColorIndex(4);
  box.release();
  setShort(L"DELOBJ", 1);
  run(L"CONVTONURBS L\n\n");
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbNurbSurface>();
  // One surface for each side of the box. Each covers 10 x 10, which makes the total of 600
  // checked below.
  ASSERT_EQ(made.size(), 6u) << transcript();
  for (const OdDbObjectId& id : made) {
    OdDbEntityPtr nurbs = OdDbEntity::cast(id.openObject().get());
    EXPECT_EQ(nurbs->layerId(), layerId);
    EXPECT_EQ(nurbs->colorIndex(), 4);
  }
  EXPECT_NEAR(nurbsArea(), 600, 1e-6);
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty()) << "DELOBJ 1 erases the solid";
}

// What the second run selects and the message it must print. Without extra lines nothing in the
// selection is convertible, which has a message of its own instead of a count.
struct InvalidCase {
  const char* name;
  int extraLines;
  const wchar_t* message;
};

std::ostream& operator<<(std::ostream& out, const InvalidCase& c) { return out << c.name; }

class ConvtoNurbsInvalid : public ConvtoNurbs, public ::testing::WithParamInterface<InvalidCase> {};

// The first run is preparation: it makes the NURBS surface that the second one must reject.
TEST_P(ConvtoNurbsInvalid, ANurbsSurfaceCountsAsInvalid) {
  addExtruded(lineOfTen());
  run(L"CONVTONURBS L\n\n");
  // Removes the first run's output, so that the message looked for can only come from the second.
  zarnCommandLine().clear();
  for (int i = 0; i < GetParam().extraLines; ++i) appendNurbsSource(lineOfTen());
  // The NURBS surface alone (the last object), or everything: the
  // extruded surface kept by DELOBJ 0, the NURBS surface and the line.
  std::vector<std::wstring> lines = {L"CONVTONURBS"};
  lines.push_back(GetParam().extraLines == 0 ? L"L" : L"ALL");
  lines.push_back(L"");
  zarnRunScriptFile(lines);
  EXPECT_TRUE(printed(GetParam().message)) << transcript();
}

// With a line added, the second run meets three objects: the extruded surface is valid, the NURBS
// surface and the line are not, hence 2.
INSTANTIATE_TEST_SUITE_P(Counts, ConvtoNurbsInvalid,
                         ::testing::Values(InvalidCase{"OnlyTheNurbsSurface", 0, L"\n对象类型无效。\n"},
                                           InvalidCase{"WithALine", 1, L"\n2 个未选定，对象类型无效。\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three runs on one surface. The script refuses with the flag at 0 and also at 1, while the
// in-process run with the flag at 1 converts without a dialog. Nothing is posted by the refused
// runs, so L means the extruded surface each time.
TEST_F(ConvtoNurbs, DenseSplinesAreAskedAboutAndRefusedFromAScript) {
  addExtruded(denseSpline());
  zarnRunScriptFile({L"CONVTONURBS", L"L", L""});
  EXPECT_TRUE(entitiesOf<OdDbNurbSurface>().empty()) << transcript();
  jwutads::SetValueFromReg(L"MoreCtrlPointsDlg", 1);
  zarnRunScriptFile({L"CONVTONURBS", L"L", L""});
  EXPECT_TRUE(entitiesOf<OdDbNurbSurface>().empty()) << "a script is never asked" << transcript();
  zarnClearModalRecords();
  zarnEditorInput().queue(L"L\n\n");
  CKvConvtoNurbsCmd command;
  command.execute();
  EXPECT_TRUE(zarnModalRecords().empty()) << "the flag answers";
  EXPECT_EQ(entitiesOf<OdDbNurbSurface>().size(), 1u) << transcript();
}

// The order of posting matters: the box converts and the dense surface, coming last, is refused.
// The refusal must neither undo the box's six surfaces nor keep DELOBJ from erasing the box.
TEST_F(ConvtoNurbs, ARefusedLastObjectLeavesTheOthersToDelobj) {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(box->createBox(10, 10, 10), eOk);
  appendNurbsSource(box);
  box.release();
  // Last in the set; a script never converts its dense splines.
  addExtruded(denseSpline());
  setShort(L"DELOBJ", 1);
  zarnRunScriptFile({L"CONVTONURBS", L"ALL", L""});
  EXPECT_EQ(entitiesOf<OdDbNurbSurface>().size(), 6u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty()) << "the converted box is erased as DELOBJ says";
  EXPECT_EQ(entitiesOf<OdDbExtrudedSurface>().size(), 1u) << "the refused surface stays";
}

// One way of answering the question about too many control points. The focus starts on the
// refusing item, so without the tick a bare Space gives no surface and one press of Up is needed
// to continue.
struct DenseAnswerCase {
  const char* name;
  int upPresses;  // from the focused "Cancel the operation"; -1 cancels
  // With the tick the same bare Space gives a surface and stores 1, as the last row shows against
  // the second.
  bool tick;
  size_t surfaces;
  DWORD flagAfter;
};

std::ostream& operator<<(std::ostream& out, const DenseAnswerCase& c) { return out << c.name; }

class ConvtoNurbsDenseQuestion : public ConvtoNurbs, public ::testing::WithParamInterface<DenseAnswerCase> {};

TEST_P(ConvtoNurbsDenseQuestion, TheAnswerDecides) {
  const DenseAnswerCase& c = GetParam();
  addExtruded(denseSpline());
  std::wstring title;
  // Has to be queued before execute, which does not return while the modal dialog is open. The
  // title is copied out because the dialog is gone by the time it is checked.
  zarnQueueModalHandler([&c, &title](CDialog& live) {
    auto* box = dynamic_cast<CKvSelectMessageboxDlg*>(&live);
    ASSERT_NE(box, nullptr);
    title = box->GetTitleText().GetString();
    if (c.upPresses < 0) {
      live.EndDialog(IDCANCEL);
      return;
    }
    if (c.tick) {
      ZarnDialogDriver driver(live);
      ASSERT_TRUE(driver.check(CKvSelectMessageboxDlg::kCheckBoxId, BST_CHECKED));
    }
    for (int i = 0; i < c.upPresses; ++i) zarnPressKey(VK_UP, live.m_hWnd);
    zarnPressKey(VK_SPACE, live.m_hWnd);
  });
  zarnEditorInput().queue(L"L\n\n");
  CKvConvtoNurbsCmd command;
  // A refused or cancelled question makes the command return RTERROR, while a conversion returns
  // RTNORM.
  EXPECT_EQ(command.execute(), c.surfaces ? RTNORM : RTERROR) << "the conversion's result" << transcript();
  EXPECT_EQ(title, L"曲面建模 - 控制点太多");
  EXPECT_EQ(entitiesOf<OdDbNurbSurface>().size(), c.surfaces) << transcript();
  EXPECT_EQ(entitiesOf<OdDbExtrudedSurface>().size(), 1u) << "DELOBJ 0 keeps the source";
  // 7 is no expected value, so a flag that could not be read does not pass for 0 or 1.
  DWORD flag = 7;
  jwutads::GetValueFromReg(L"MoreCtrlPointsDlg", flag);
  EXPECT_EQ(flag, c.flagAfter);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConvtoNurbsDenseQuestion,
                         ::testing::Values(DenseAnswerCase{"Continue", 1, false, 1, 0},
                                           DenseAnswerCase{"CancelTheOperation", 0, false, 0, 0},
                                           DenseAnswerCase{"Cancelled", -1, false, 0, 0},
                                           DenseAnswerCase{"DoNotShowAgainTicked", 0, true, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The locked layer has to be met through the pick-first set, so the surface is selected first and
// its layer locked afterwards.
TEST_F(ConvtoNurbs, PreselectedObjectsOnALockedLayerAreReported) {
  OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"Locked");
  const OdDbObjectId layerId = layers->add(layer);
  layer.release();
  layers.release();
  const OdDbObjectId id = addExtruded(lineOfTen());
  {
    // Scoped so that the surface is closed again before it is selected and converted.
    OdDbEntityPtr surface = id.safeOpenObject(OdDb::kForWrite);
    surface->setLayer(layerId);
  }
  AdsName name = {0, 0}, set = {0, 0};
  oddbGetAdsName(name, id);
  kvedSSAdd(name, nullptr, set);
  ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
  kvedSSFree(set);
  {
    // Locked as the last step, after the surface has been written to and selected. The scope
    // closes the record before the command looks at the layer.
    OdDbLayerTableRecordPtr locked = layerId.safeOpenObject(OdDb::kForWrite);
    locked->setIsLocked(true);
  }
  // An empty answer is all the command gets, so the object it reports can come only from the
  // preselection.
  zarnEditorInput().queue(L"");
  CKvConvtoNurbsCmd command;
  command.execute();
  EXPECT_TRUE(printed(L"\n1 个在锁定的图层上。\n")) << transcript();
  EXPECT_TRUE(entitiesOf<OdDbNurbSurface>().empty());
}

}  // namespace
