// CVSHOW and CVHIDE end to end: the control-vertex display of preselected
// and picked splines and NURBS surfaces, what CVSHOW reports of invalid and
// locked objects, CVHIDE over the whole drawing, and undo.
#include "MeshTestSupport.h"

#include <drawing/DbAdsName.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbHelix.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbSpline.h>

#include <vector>

using namespace meshtest;

namespace cvvisibilitytest {

// Takes over a freshly made entity and closes it once model space has it. From then on the raw
// pointer must not be used, only the returned id, and commands can open the entity because nothing
// here still holds it open.
OdDbObjectId postEntity(OdDbEntity* entity) {
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = space->appendOdDbEntity(entity);
  entity->close();
  return id;
}

// A quadratic from (x, 0) over three control points.
OdDbObjectId postSpline(double x) {
  // The points are (x, 0), (x + 5, 5) and (x + 10, 0). At parameter 0.5 the curve is at height
  // 0.25 * 0 + 0.5 * 5 + 0.25 * 0 = 2.5, so postSpline(40) can be picked at 45,2.5.
  OdGePoint3dArray points;
  for (int i = 0; i < 3; ++i) points.append(OdGePoint3d(x + i * 5.0, (i % 2) * 5.0, 0));
  OdGeDoubleArray knots;
  // Three control points of degree 2 need 3 + 2 + 1 = 6 knots.
  for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) knots.append(k);
  auto* spline = new OdDbSpline;
  EXPECT_EQ(spline->setNurbsData(2, false, false, false, points, knots, OdGeDoubleArray()), eOk);
  return postEntity(spline);
}

// A flat patch of degree 1 both ways, from (100, 0) to (110, 10), well clear of the splines and
// lines in these tests.
OdDbObjectId postSurface() {
  OdGePoint3dArray points;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) points.append(OdGePoint3d(100 + i * 10.0, j * 10.0, 0));
  OdGeDoubleArray flat;
  for (double k : {0.0, 0.0, 1.0, 1.0}) flat.append(k);
  OdDbNurbSurfacePtr surface = OdDbNurbSurface::createObject();
  EXPECT_EQ(surface->set(1, 1, false, 2, 2, points, {}, OdGeKnotVector(flat), OdGeKnotVector(flat)), eOk);
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(surface.get());
}

// Takes the id of a spline or a surface only. A helix is read by the first branch, since it casts
// to a spline; whatever fails that cast is taken for a surface.
bool shown(const OdDbObjectId& id) {
  OdDbObjectPtr object = id.openObject();
  if (const OdDbSpline* spline = OdDbSpline::cast(object).get()) return spline->cvFrame();
  return isShowCVHull(OdDbNurbSurface::cast(object).get());
}

// Makes the given objects the pickfirst set, which the next command finds as its preselection.
void preselect(const std::vector<OdDbObjectId>& ids) {
  AdsName set = {0, 0};
  for (const OdDbObjectId& id : ids) {
    AdsName name = {0, 0};
    oddbGetAdsName(name, id);
    // With no set yet, both halves of the name are 0 and the null argument makes a new set; each
    // later entity joins that same set.
    kvedSSAdd(name, set[0] || set[1] ? set : nullptr, set);
  }
  ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
  kvedSSFree(set);
}

// The entity moves to the new layer before the layer is locked, because an entity on a locked
// layer can't be opened for write the ordinary way. The record and the table are released first so
// that the record can be opened again for the lock.
void lockLayerOf(const OdDbObjectId& id) {
  OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"Locked");
  const OdDbObjectId layerId = layers->add(layer);
  layer.release();
  layers.release();
  OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite))->setLayer(layerId);
  OdDbLayerTableRecordPtr(layerId.safeOpenObject(OdDb::kForWrite))->setIsLocked(true);
}

// Preselection reaches a command only while PICKFIRST is 1, so the fixture sets it and gives the
// old value back.
class CvShowHide : public MeshCommand {
 protected:
  void SetUp() override {
    MeshCommand::SetUp();
    if (HasFatalFailure()) return;
    pickFirstBefore = readShort(L"PICKFIRST");
    setShort(L"PICKFIRST", 1);
  }
  void TearDown() override {
    setShort(L"PICKFIRST", pickFirstBefore);
    MeshCommand::TearDown();
  }
  // TearDown runs even when SetUp returned early, and then writes this initial value.
  short pickFirstBefore = 1;
};

TEST_F(CvShowHide, TwoPreselectedSplinesAreShownWithOneLine) {
  const OdDbObjectId a = postSpline(0), b = postSpline(20);
  preselect({a, b});
  run(L"CVSHOW\n");
  EXPECT_TRUE(shown(a));
  EXPECT_TRUE(shown(b));
  EXPECT_EQ(zarnCommandLine().text().find(L"\n找到 2 个有效对象。\n") != std::wstring::npos, true) << transcript();
  EXPECT_FALSE(printed(L"找到了")) << "only the count of valid objects";
  // Both preselected objects are usable, so the command must finish without a selection prompt.
  EXPECT_EQ(timesAsked(L"kvedSSGet"), 0) << transcript();

  run(L"U\n");
  EXPECT_FALSE(shown(a)) << "undone";
}

TEST_F(CvShowHide, WhatIsNotASplineIsReportedAndAskedAgain) {
  struct Case {
    const char* what;
    bool preselectLine;
    std::vector<std::wstring> printedInOrder;
  } cases[] = {
      {"a preselected line", true, {L"\n找到了 1 个对象\n", L"\n1 个对象无效\n", L"\n0 个对象位于锁定图层上。\n",
                                    L"\n找到 1 个有效对象。\n"}},
      {"a line picked at the prompt", false, {L"\n对象类型无效。\n", L"\n找到 1 个有效对象。\n"}},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that messages of the case before can't satisfy the search below.
    zarnCommandLine().clear();
    zarnClearPromptLog();
    const OdDbObjectId line = postEntity(new OdDbLine(OdGePoint3d(0, 50, 0), OdGePoint3d(20, 50, 0)));
    const OdDbObjectId spline = postSpline(40);
    if (c.preselectLine) {
      preselect({line});
      run(L"CVSHOW\n45,2.5\n\n");
    } else {
      // 10,50 is on the line, which must be refused; 45,2.5 is the middle of the spline.
      run(L"CVSHOW\n10,50\n\n45,2.5\n\n");
    }
    const std::wstring text = zarnCommandLine().text();
    size_t at = 0;
    for (const std::wstring& expected : c.printedInOrder) {
      const size_t found = text.find(expected, at);
      ASSERT_NE(found, std::wstring::npos) << c.what << ": " << transcript();
      // The next search starts at the match, not after it, so two neighbouring messages may share
      // one newline.
      at = found;
    }
    EXPECT_TRUE(shown(spline)) << c.what;
    // Both cases use the same places, so the picks of the next one must not meet these objects.
    OdDbEntityPtr(spline.safeOpenObject(OdDb::kForWrite))->erase();
    OdDbEntityPtr(line.safeOpenObject(OdDb::kForWrite))->erase();
  }
}

TEST_F(CvShowHide, APreselectedSplineOnALockedLayerIsPassedOver) {
  const OdDbObjectId locked = postSpline(0);
  lockLayerOf(locked);
  const OdDbObjectId free = postSpline(40);
  preselect({locked});
  // The preselection leaves nothing usable, so the command asks, and the pick finds the free
  // spline; the locked one reaches only from x = 0 to 10.
  run(L"CVSHOW\n45,2.5\n\n");
  EXPECT_FALSE(shown(locked));
  EXPECT_TRUE(shown(free));
  EXPECT_TRUE(printed(L"\n1 个对象位于锁定图层上。\n")) << transcript();
  EXPECT_TRUE(printed(L"\n0 个对象无效\n"));
}

TEST_F(CvShowHide, CancelChangesNothing) {
  const OdDbObjectId spline = postSpline(0);
  // No answer is queued for the selection prompt, which ends the command as a cancel.
  run(L"CVSHOW\n");
  EXPECT_FALSE(shown(spline));
}

TEST_F(CvShowHide, CvhideHidesEverySplineHelixAndSurfaceWithoutAWord) {
  const OdDbObjectId a = postSpline(0), b = postSpline(20), surface = postSurface();
  OdDbHelixPtr made = OdDbHelix::createObject();
  made->setAxisPoint(OdGePoint3d(200, 0, 0));
  made->setStartPoint(OdGePoint3d(205, 0, 0));
  made->setBaseRadius(5);
  made->setTopRadius(5);
  made->setHeight(10);
  made->setTurns(2);
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId helix = space->appendOdDbEntity(made.get());
  // The helix and model space are closed here, before postEntity and the commands open them.
  made.release();
  space.release();
  // An object without control vertices, which CVHIDE has to pass over in silence.
  const OdDbObjectId line = postEntity(new OdDbLine(OdGePoint3d(0, 50, 0), OdGePoint3d(20, 50, 0)));
  (void)line;
  preselect({a, b, surface, helix});
  run(L"CVSHOW\n");
  // Without this the checks after CVHIDE would pass on objects that were never shown.
  ASSERT_TRUE(shown(a) && shown(b) && shown(surface) && shown(helix)) << transcript();
  // CVSHOW has printed its own count, which would break the last check.
  zarnCommandLine().clear();
  zarnClearPromptLog();
  run(L"CVHIDE\n");
  EXPECT_FALSE(shown(a));
  EXPECT_FALSE(shown(b));
  EXPECT_FALSE(shown(surface));
  EXPECT_FALSE(shown(helix));
  EXPECT_EQ(timesAsked(L"kvedSSGet"), 0);
  EXPECT_EQ(zarnCommandLine().text().find(L"找到"), std::wstring::npos) << transcript();
}

}  // namespace cvvisibilitytest
