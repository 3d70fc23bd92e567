/*
 * Builds a fresh drawing before a layer test runs and checks afterwards that the test left no
 * object open. SetUp fills the drawing through the add helpers, which tests also call for further
 * records, and stores the ids they return in the fixture's fields. A helper holds its objects in
 * smart pointers that close them on return; a test reaches a record again by passing its id to
 * open. Tests that go through a file take a folder, reopen the drawing from it and look layers up
 * there by name.
 */
#pragma once
// A drawing with layers, a linetype and a paper-space layout of two
// viewports (after the layout's own viewport 1, which a new drawing has),
// for the layer tests.
#include <gtest/gtest.h>
#include <drawing/Db.h>

#include <testing/TestSupport.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = oddbHostApplicationServices()->createDatabase(true);
    walls = addLayer(L"Walls");
    doors = addLayer(L"Doors");
    dashed = addLinetype(L"Dashed");
    // Looked up before the two viewports below are appended, while the layout has only its own.
    paperViewport = paperSpaceViewport();
    first = addViewport(OdGePoint3d(50, 50, 0));
    second = addViewport(OdGePoint3d(150, 50, 0));
    // A fatal failure here skips the test body, so an object still open in TearDown was left by
    // the test and not by the set-up.
    ASSERT_EQ(db->numOpenObjects(), 0);
  }
  void TearDown() override {
    // TearDown runs even when SetUp stopped early, so the drawing may not exist.
    if (db) {
      EXPECT_EQ(db->numOpenObjects(), 0) << "an object was left open";
    }
  }

  OdDbObjectId addLayer(const OdString& name) {
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    // The name is set before the record is added, because the table finds its records by name.
    layer->setName(name);
    return table->add(layer);
  }
  OdDbObjectId addLinetype(const OdString& name) {
    OdDbLinetypeTablePtr table = db->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
    linetype->setName(name);
    return table->add(linetype);
  }
  OdDbObjectId addViewport(const OdGePoint3d& centre) {
    OdDbBlockTableRecordPtr paper = db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    // At 80 by 60, the viewport centred on (50, 50) spans x from 10 to 90 and the one on (150, 50)
    // from 110 to 190, so the two do not overlap.
    viewport->setCenterPoint(centre);
    viewport->setWidth(80);
    viewport->setHeight(60);
    return paper->appendOdDbEntity(viewport);
  }
  // The layout's own viewport, number 1, which a new drawing has.
  OdDbObjectId paperSpaceViewport() {
    OdDbBlockTableRecordPtr paper = db->getPaperSpaceId().safeOpenObject();
    OdDbLayoutPtr layout = paper->getLayoutId().safeOpenObject();
    const OdDbObjectIdArray viewports = layout->getViewportArray();
    // A layout without viewports gives a null id instead of an index past the end.
    return viewports.isEmpty() ? OdDbObjectId() : viewports[0];
  }
  // An external-reference block of the name.
  OdDbObjectId addXrefBlock(const OdString& name, const OdString& path) {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    block->setPathName(path);
    return table->add(block);
  }
  OdDbObjectId addXrefLayer(const OdDbObjectId& block, const OdString& name) {
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id;
    // The id comes back through the last argument. A failure is reported but does not stop the
    // test, which goes on with whatever id holds.
    EXPECT_EQ(table->addXrefDependentLayer(block, name, id), eOk);
    return id;
  }
  OdDbLayerTableRecordPtr open(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead) {
    // Used as a temporary, as in open(walls)->isInUse(), the object closes again at the end of the
    // statement.
    return id.safeOpenObject(mode);
  }

  // A folder of the test's own for its files.
  std::string folder() {
    // Test information exists only while a test is running, its SetUp and TearDown included, so
    // the folder cannot be asked for elsewhere.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = zarnTestTempDir() + "/" + test->test_suite_name() + "." + test->name();
    std::error_code error;
    // Removing a path that does not exist is no error, so this clears what an earlier run left. It
    // also means that a second call in one test empties the folder.
    std::filesystem::remove_all(path, error);
    // create_directories returns false for a folder that already exists, so a true result proves a
    // new, empty one.
    EXPECT_TRUE(!error && std::filesystem::create_directories(path, error)) << path << ": " << error.message();
    return path;
  }
  // The drawing saved as DXF and read back.
  OdDbDatabasePtr reopen(const std::string& file) {
    db->writeFile(OdString(file.c_str()));
    // The drawing read back is a separate one with ids of its own, so the fixture's ids do not
    // apply there; layerIn finds its layers by name.
    return oddbHostApplicationServices()->readFile(OdString(file.c_str()));
  }
  // The layer of the name in another drawing.
  static OdDbObjectId layerIn(OdDbDatabase* database, const OdString& name) {
    OdDbLayerTablePtr table = database->getLayerTableId().safeOpenObject();
    return table->getAt(name);
  }

  OdDbDatabasePtr db;
  // Ids are kept instead of pointers, because a pointer held in a field would keep its object open
  // and fail the check in TearDown.
  OdDbObjectId walls, doors, dashed;
  OdDbObjectId paperViewport, first, second;
};
