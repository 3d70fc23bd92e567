// Section objects: the line they accept, jogs, the settings and manager a
// drawing gives them, unique names, and files read back by the drawing
// library and by an independent reader.
#include <drawing/Db.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbSection.h>
#include <drawing/GePlane.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Lets the tests write a section's line as a braced list of points.
OdGePoint3dArray pointsOf(std::initializer_list<OdGePoint3d> points) {
  OdGePoint3dArray array;
  for (const OdGePoint3d& p : points)
    array.append(p);
  return array;
}

// Tries each line on a section that already has a valid one, so a refusal must both report an
// error and leave the earlier two points in place. Points are compared as seen along the vertical,
// which is why two that differ just in z count as repeated.
TEST(SectionLine, RefusesLinesThatCloseCrossOrFoldBack) {
  struct Case {
    const char* name;
    OdGePoint3dArray vertices;
    bool accepted;
  } cases[] = {
      {"two points", pointsOf({{0, 0, 0}, {10, 0, 0}}), true},
      {"a jogged line", pointsOf({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {10, 5, 0}}), true},
      {"one point", pointsOf({{0, 0, 0}}), false},
      {"repeated point", pointsOf({{0, 0, 0}, {0, 0, 0}, {5, 0, 0}}), false},
      {"points apart only along the vertical", pointsOf({{0, 0, 0}, {0, 0, 5}}), false},
      {"closed", pointsOf({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 0, 0}}), false},
      {"crossing itself", pointsOf({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {5, -5, 0}}), false},
      {"folding back", pointsOf({{0, 0, 0}, {10, 0, 0}, {5, 0, 0}}), false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbSectionPtr section = OdDbSection::createObject();
    // A starting line that none of the cases uses, for a refused one to fall back on.
    ASSERT_EQ(section->setVertices(pointsOf({{-1, -1, 0}, {-2, -1, 0}})), eOk);
    EXPECT_EQ(section->setVertices(test.vertices) == eOk, test.accepted);
    EXPECT_EQ(section->numVertices(), test.accepted ? static_cast<int>(test.vertices.size()) : 2);
  }
  OdDbSectionPtr section = OdDbSection::createObject();
  ASSERT_EQ(section->setVertices(pointsOf({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}})), eOk);
  // Index 3 equals the number of vertices, so this would add a point at the end. The new segment
  // from (10, 5) to (5, -5) would meet the first one at (7.5, 0).
  EXPECT_EQ(section->addVertex(3, OdGePoint3d(5, -5, 0)), eInvalidInput) << "would cross the first segment";
  // Moving the last point to the origin would send the second segment straight back over the
  // first.
  EXPECT_EQ(section->setVertex(2, OdGePoint3d(0, 0, 0)), eInvalidInput) << "would fold back";
  EXPECT_EQ(section->setVertex(5, OdGePoint3d(0, 0, 0)), eInvalidIndex);
  // The three refused edits must leave the line as it was.
  EXPECT_EQ(section->numVertices(), 3);
}

TEST(SectionLine, TheViewingSideAndThePlane) {
  OdDbSectionPtr section = OdDbSection::createObject();
  ASSERT_EQ(section->setVertices(pointsOf({{0, 0, 0}, {10, 0, 0}})), eOk);
  // The default side: for a line along +X with Z as the vertical, the view is along +Y.
  EXPECT_TRUE(section->viewingDirection().isEqualTo(OdGeVector3d::kYAxis));
  // The direction is neither of unit length nor at right angles to the vertical. It merely picks a
  // side of the line, and the direction read back is the unit vector -Y.
  ASSERT_EQ(section->setViewingDirection(OdGeVector3d(0, -3, 1)), eOk);
  EXPECT_TRUE(section->viewingDirection().isEqualTo(-OdGeVector3d::kYAxis));
  OdGePlane plane;
  ASSERT_EQ(section->plane(plane), eOk);
  // The plane's normal follows the viewing side, not the order of the line's points.
  EXPECT_TRUE(plane.normal().isEqualTo(-OdGeVector3d::kYAxis));
  // A value outside the states, forced in by the cast, has to be refused instead of stored.
  EXPECT_EQ(section->setState(static_cast<OdDbSection::State>(3)), eInvalidInput);
  EXPECT_EQ(section->setHeight(OdDbSection::kHeightAboveSectionLine, -1), eInvalidInput);
}

TEST(SectionLine, AJogBendsTheLineAtThePointAndSlicesTakeNone) {
  OdDbSectionPtr section = OdDbSection::createObject();
  ASSERT_EQ(section->setVertices(pointsOf({{0, 0, 0}, {10, 0, 0}})), eOk);
  // The line from (0, 0) to (10, 0) becomes (0, 0), (4, 0), (4, d), (10, d): two points are added,
  // and the rest of the line is shifted by some step d.
  ASSERT_EQ(section->createJog(OdGePoint3d(4, 0, 0)), eOk);
  OdGePoint3dArray vertices;
  section->getVertices(vertices);
  ASSERT_EQ(vertices.size(), 4u);
  EXPECT_TRUE(vertices[1].isEqualTo(OdGePoint3d(4, 0, 0)));
  EXPECT_NEAR(vertices[2].x, 4, 1e-12);
  EXPECT_GT(vertices[2].y, 0) << "stepped along the viewing direction";
  EXPECT_NEAR(vertices[3].x, 10, 1e-12);
  EXPECT_NEAR(vertices[3].y, vertices[2].y, 1e-12);
  // A point 3 off the line on the side away from the step, so it lies on none of the three
  // segments.
  EXPECT_EQ(section->createJog(OdGePoint3d(4, -3, 0)), ePointNotOnEntity);
  EXPECT_EQ(section->createJog(OdGePoint3d(0, 0, 0)), eDegenerateGeometry) << "no room at the line's end";
  ASSERT_EQ(section->setIsSlice(true), eOk);
  // The point (2, 0, 0) is on the first segment with room on both sides, so being a slice is what
  // rules the jog out.
  EXPECT_EQ(section->createJog(OdGePoint3d(2, 0, 0)), eNotApplicable);
}

// Gives each test an empty folder named after it, so that tests do not delete one another's files,
// and a new database to go with it.
class SectionDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = zarnTestTempDir() + "/SectionDrawing." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A fatal failure in SetUp keeps the test's body from running, so nothing is written to a
    // folder that is not there.
    ASSERT_EQ(std::system(("rm -rf '" + m_folder + "' && mkdir -p '" + m_folder + "'").c_str()), 0);
    db = oddbHostApplicationServices()->createDatabase(true);
  }

  // The values set here are the ones SectionsComeBackFromFiles expects to read, so the two have to
  // be changed together. An empty name leaves the section's name untouched.
  OdDbObjectId addSection(const OdString& name) {
    OdDbSectionPtr section = OdDbSection::createObject();
    section->setDatabaseDefaults(db);
    EXPECT_EQ(section->setVertices(pointsOf({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}})), eOk);
    if (!name.isEmpty())
      section->setName(name);
    section->setState(OdDbSection::kVolume);
    section->setHeight(OdDbSection::kHeightAboveSectionLine, 7);
    section->setHeight(OdDbSection::kHeightBelowSectionLine, 2);
    section->setVerticalDirection(OdGeVector3d::kZAxis);
    // The side opposite to the default for this line, so that a direction lost in a file would
    // show.
    section->setViewingDirection(-OdGeVector3d::kYAxis);
    // A line that is already bent keeps its three points when the section becomes a slice; it is
    // new jogs that slices refuse.
    section->setIsSlice(true);
    section->setThicknesDepth(4);
    section->enableLiveSection(true);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return model->appendOdDbEntity(section);
  }

  std::string path(const std::string& name) const { return m_folder + "/" + name; }

  OdDbDatabasePtr db;

 private:
  std::string m_folder;
};

TEST_F(SectionDrawing, ANewSectionGetsSettingsAndTheDrawingAManager) {
  OdDbSectionManager* manager = nullptr;
  // The manager comes into being with the first section. Before that the lookup fails and leaves
  // the pointer null.
  EXPECT_EQ(db->getSectionManager(manager), eKeyNotFound);
  EXPECT_EQ(manager, nullptr);
  const OdDbObjectId first = addSection(L"Section Plane (1)");
  OdDbSectionPtr section = first.safeOpenObject();
  EXPECT_FALSE(section->getSettings().isNull());
  EXPECT_EQ(section->getSettings().objectClass(), OdDbSectionSettings::desc());
  section.release();
  ASSERT_EQ(db->getSectionManager(manager), eOk);
  OdString name;
  EXPECT_EQ(manager->getUniqueSectionName(L"Section Plane", name), eOk);
  // The number 1 is taken by the section above, so the next free one is used.
  EXPECT_EQ(name, OdString(L"Section Plane (2)"));
  EXPECT_EQ(manager->sections().size(), 1u);
  EXPECT_EQ(manager->getUniqueSectionName(L"", name), eInvalidInput);
  // The manager was handed out open through a plain pointer, so it has to be closed by hand.
  manager->close();
}

TEST_F(SectionDrawing, SectionsComeBackFromFiles) {
  addSection(L"Cut A");
  for (const char* name : {"drawing.dxf", "drawing.dwg"}) {
    SCOPED_TRACE(name);
    db->writeFile(OdString(path(name).c_str()));
    OdDbDatabasePtr read;
    // An unreadable file is reported by an exception. Catching it puts the error's own description
    // into the failure, and FAIL leaves the test before the null database is used.
    try {
      read = oddbHostApplicationServices()->readFile(OdString(path(name).c_str()));
    } catch (const OdError& error) {
      FAIL() << OdString(error.description()).c_str();
    }
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
    // Without the count, a file that lost its section would skip the checks in the loop and pass.
    int found = 0;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbSectionPtr section = OdDbSection::cast(it->objectId().safeOpenObject().get());
      if (section.isNull())
        continue;
      ++found;
      EXPECT_EQ(section->getName(), OdString(L"Cut A"));
      EXPECT_EQ(section->state(), OdDbSection::kVolume);
      EXPECT_EQ(section->numVertices(), 3);
      OdGePoint3d last;
      section->getVertex(2, last);
      EXPECT_TRUE(last.isEqualTo(OdGePoint3d(10, 5, 0)));
      EXPECT_EQ(section->height(OdDbSection::kHeightAboveSectionLine), 7);
      EXPECT_EQ(section->height(OdDbSection::kHeightBelowSectionLine), 2);
      EXPECT_TRUE(section->viewingDirection().isEqualTo(-OdGeVector3d::kYAxis));
      EXPECT_TRUE(section->isSlice());
      EXPECT_EQ(section->thicknessDepth(), 4);
      EXPECT_TRUE(section->isLiveSectionEnabled());
      EXPECT_EQ(section->getSettings().objectClass(), OdDbSectionSettings::desc());
    }
    EXPECT_EQ(found, 1);
    OdDbSectionManager* manager = nullptr;
    ASSERT_EQ(read->getSectionManager(manager), eOk);
    OdString next;
    manager->getUniqueSectionName(L"Cut A", next);
    // Closed while the database it came from is still alive, as that goes away at the end of this
    // pass.
    manager->close();
    // The number is added to the name asked for, here starting from 1 because the drawing holds a
    // plain Cut A.
    EXPECT_EQ(next, OdString(L"Cut A (1)"));
  }
}

TEST_F(SectionDrawing, AnIndependentReaderFindsTheSectionObject) {
  addSection(L"Section Plane (1)");
  db->writeFile(OdString(path("drawing.dxf").c_str()));
  const std::string command = ztesting::python3() + " '" ZARN_DXF_LISTER "' '" + path("drawing.dxf") + "' >'" +
                              path("listed") + "' 2>'" + path("problems") + "'";
  // The script's error output is shown if it fails.
  ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(path("problems")).rdbuf();
  std::stringstream listed;
  // The leading newline lets the search below match an entry on the first line too. Looking for
  // the name between a line start and a blank keeps it from matching inside a longer word.
  listed << "\n" << std::ifstream(path("listed")).rdbuf();
  EXPECT_NE(listed.str().find("\nSECTIONOBJECT "), std::string::npos) << listed.str();
}

}  // namespace
