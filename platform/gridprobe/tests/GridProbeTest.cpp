// GRIDPROBE end to end in a host: a primitive solid's dimensions edited in
// kitbase's property list through the dialog lines a script gives.
#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/EditorInput.h>
#include <host/Host.h>
#include <host/ModuleLoader.h>

#include <drawing/Db.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbLine.h>
#include <drawing/GeMatrix3d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Runs GRIDPROBE inside the test process, on solids put straight into model space. Each test
// queues a script's lines as the user's input, runs them, and then looks at the command line's
// text and at the solid opened again by its id. The session has to exist before the modules are
// loaded and outlive them, since they register their commands with the host.
class GridProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session = std::make_unique<ZarnSession>();
    // kitbase comes first because gridprobe builds its dialog from kitbase's property list.
    ASSERT_TRUE(loader.load(L"kitbase"));
    ASSERT_TRUE(loader.load(L"gridprobe"));
    db = kvDocManagerPtr()->curDocument()->database();
  }
  void TearDown() override {
    // Unloading lets gridprobe take its command off the stack while the session still exists.
    loader.unloadAll();
    session.reset();
  }
  // The callback gives the solid its shape before it joins model space. Only the id is returned,
  // and the pointers end here, so the command can open the solid itself.
  OdDbObjectId addSolid(const std::function<OdResult(OdDb3dSolid*)>& make) {
    OdSmartPtr<OdDb3dSolid> solid = OdDb3dSolid::createObject();
    EXPECT_EQ(make(static_cast<OdDb3dSolid*>(solid.get())), eOk);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDb::kForWrite);
    return space->appendOdDbEntity(static_cast<OdDb3dSolid*>(solid.get()));
  }
  // Volume and extents of the solid now.
  double volumeOf(const OdDbObjectId& id, OdGeExtents3d& extents) {
    OdSmartPtr<OdDb3dSolid> solid = id.openObject(OdDb::kForRead);
    double volume = 0.0, m[3], p[3], r[3], g[3];
    OdGePoint3d centroid;
    OdGeVector3d axes[3];
    static_cast<OdDb3dSolid*>(solid.get())->getMassProp(volume, centroid, m, p, r, axes, g, extents);
    return volume;
  }
  void run(const std::wstring& lines) {
    // Cleared before each run, so a search in the text sees only what this run printed.
    zarnCommandLine().clear();
    zarnEditorInput().queue(lines.c_str());
    zarnRunScript();
  }

  std::unique_ptr<ZarnSession> session;
  ZarnModuleLoader loader;
  // Belongs to the session's document and is not deleted here.
  OdDbDatabase* db = nullptr;
};

TEST_F(GridProbeTest, TypedHeightRebuildsTheBoxKeepingItsBase) {
  const OdDbObjectId box = addSolid([](OdDb3dSolid* s) {
    // Centred at Z 15, the box spans 0 to 30. At height 40 its centre must move up to 20; left at
    // 15, it would span -5 to 35 and fail the checks on Z below.
    return s->createBox(10, 20, 30, OdGeMatrix3d::translation(OdGeVector3d(5, 10, 15)));
  });
  run(L"GRIDPROBE\nL\n\nclickat 2000 200 73\ntype 1026 40\nkey Enter\nok\n");
  EXPECT_NE(zarnCommandLine().text().find(L"Changed Height to 40"), std::wstring::npos) << zarnCommandLine().text();
  OdGeExtents3d extents;
  EXPECT_NEAR(volumeOf(box, extents), 8000.0, 1e-6);
  EXPECT_NEAR(extents.minPoint().z, 0.0, 1e-6);
  EXPECT_NEAR(extents.maxPoint().z, 40.0, 1e-6);
  EXPECT_NEAR(extents.maxPoint().y, 20.0, 1e-6);
}

TEST_F(GridProbeTest, SphereKeepsItsCentreAndRefusesText) {
  const OdDbObjectId sphere = addSolid([](OdDb3dSolid* s) {
    return s->createSphere(5, OdGeMatrix3d::translation(OdGeVector3d(50, 0, 0)));
  });
  run(L"GRIDPROBE\nL\n\nclickat 2000 200 31\ntype 1024 6\nkey Enter\nok\n");
  EXPECT_NE(zarnCommandLine().text().find(L"Changed Radius to 6"), std::wstring::npos) << zarnCommandLine().text();
  // The text is refused, so OK returns the old radius. The checks below still expect radius 6 from
  // the first run: 50 - 6 = 44 and 50 + 6 = 56.
  run(L"GRIDPROBE\nL\n\nclickat 2000 200 31\ntype 1024 abc\nkey Enter\nok\n");
  EXPECT_EQ(zarnCommandLine().text().find(L"Changed"), std::wstring::npos) << zarnCommandLine().text();
  OdGeExtents3d extents;
  EXPECT_NEAR(volumeOf(sphere, extents), 288 * M_PI, 1e-3);
  EXPECT_NEAR(extents.minPoint().x, 44.0, 1e-3);
  EXPECT_NEAR(extents.maxPoint().x, 56.0, 1e-3);
}

TEST_F(GridProbeTest, CancelChangesNothing) {
  const OdDbObjectId box = addSolid([](OdDb3dSolid* s) { return s->createBox(10, 20, 30); });
  // Enter comes before the cancel, so the typed height must be dropped with the dialog. The volume
  // stays 10 x 20 x 30 = 6000.
  run(L"GRIDPROBE\nL\n\nclickat 2000 200 73\ntype 1026 40\nkey Enter\ncancel\n");
  OdGeExtents3d extents;
  EXPECT_NEAR(volumeOf(box, extents), 6000.0, 1e-6);
}

TEST_F(GridProbeTest, NoPrimitiveSaysSoAndShowsNothing) {
  {
    // The line makes the selection non-empty; with nothing selected the command could end before
    // its message. The block lets go of the line and model space before the command runs.
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    static_cast<OdDbLine*>(line.get())->setEndPoint(OdGePoint3d(1, 0, 0));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDb::kForWrite);
    space->appendOdDbEntity(static_cast<OdDbLine*>(line.get()));
  }
  // No dialog lines follow the selection, because the command must end before it shows one.
  run(L"GRIDPROBE\nALL\n\n");
  EXPECT_NE(zarnCommandLine().text().find(L"No primitive solid selected."), std::wstring::npos);
}

}  // namespace
