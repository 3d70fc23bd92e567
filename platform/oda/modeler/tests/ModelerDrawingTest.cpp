// Regions and surfaces in a saved drawing: they come back, and an
// independent reader (ezdxf) reads the file without complaint.
#include "ProfileTestSupport.h"

#include <oda/Db.h>
#include <oda/DbExtrudedSurface.h>
#include <oda/DbNurbSurface.h>
#include <oda/DbPlaneSurface.h>
#include <oda/DbSweptSurface.h>
#include <testing/TestSupport.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Builds a drawing from a region and four kinds of surface and notes each one's area in m_areas as
// it goes in. The tests write db into m_folder and look at what comes back; areas are compared by
// position, so every entity must go in through add().
class ModelerDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name is part of the folder, so tests that run side by side do not overwrite
    // each other's drawings.
    m_folder = zarnTestTempDir() + "/ModelerDrawing." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_EQ(std::system(("rm -rf '" + m_folder + "' && mkdir -p '" + m_folder + "'").c_str()), 0);
    db = oddbHostApplicationServices()->createDatabase(true);

    OdDbSweepOptions options;
    OdDbRegionPtr region = regionOf({squareOf(10)});
    OdDbPlaneSurfacePtr plane = OdDbPlaneSurface::createObject();
    ASSERT_EQ(plane->createFromRegion(regionOf({circleOf(OdGePoint3d(20, 0, 0), 2)}).get()), eOk);
    OdDbExtrudedSurfacePtr extruded = OdDbExtrudedSurface::createObject();
    ASSERT_EQ(extruded->createExtrudedSurface(lineOf({0, 20, 0}, {5, 20, 0}).get(), OdGeVector3d(0, 0, 3), options),
              eOk);
    OdDbSweptSurfacePtr swept = OdDbSweptSurface::createObject();
    ASSERT_EQ(swept->createSweptSurface(lineOf({0, 30, 0}, {5, 30, 0}).get(), lineOf({0, 0, 0}, {0, 0, 4}).get(),
                                        options),
              eOk);
    OdDbNurbSurfaceArray nurbs;
    // Converted while extruded is still outside the database, since add() closes it. The line of
    // length 5 pushed by 3 gives the extruded surface an area of 15.
    ASSERT_EQ(extruded->convertToNurbSurface(nurbs), eOk);
    add(region);
    add(plane);
    add(extruded);
    add(swept);
    add(nurbs[0]);
  }

  // Measures the entity before it is appended and closed, because a resident object has to be open
  // to be read.
  void add(OdDbEntity* entity) {
    double area = 0.0;
    if (OdDbRegion* region = OdDbRegion::cast(entity).get())
      region->getArea(area);
    else
      OdDbSurface::cast(entity)->getArea(area);
    m_areas.push_back(area);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(entity);
    entity->close();
  }

  std::string path(const std::string& name) const { return m_folder + "/" + name; }

  OdDbDatabasePtr db;
  std::vector<double> m_areas;

 private:
  std::string m_folder;
};

TEST_F(ModelerDrawing, RegionsAndSurfacesComeBack) {
  for (const char* name : {"drawing.dxf", "drawing.dwg"}) {
    SCOPED_TRACE(name);
    db->writeFile(OdString(path(name).c_str()));
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(OdString(path(name).c_str()));
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
    size_t index = 0;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step(), ++index) {
      OdDbEntityPtr entity = it->objectId().safeOpenObject();
      double area = 0.0;
      if (OdDbRegionPtr region = OdDbRegion::cast(entity.get())) {
        ASSERT_EQ(region->getArea(area), eOk);
      } else if (OdDbSurfacePtr surface = OdDbSurface::cast(entity.get())) {
        ASSERT_EQ(surface->getArea(area), eOk);
      }
      // Stops before m_areas is indexed past its end when the file holds more entities than were
      // added; the check after the loop catches fewer.
      ASSERT_LT(index, m_areas.size());
      EXPECT_NEAR(area, m_areas[index], 1e-9);
    }
    EXPECT_EQ(index, m_areas.size());
  }
}

TEST_F(ModelerDrawing, AnIndependentReaderReadsThem) {
  db->writeFile(OdString(path("drawing.dxf").c_str()));
  const std::string command = "/usr/bin/python3 '" ZARN_DXF_LISTER "' '" + path("drawing.dxf") + "' >'" +
                              path("listed") + "' 2>'" + path("problems") + "'";
  // A nonzero exit status fails the test and prints what the script sent to its error output.
  ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(path("problems")).rdbuf();
  std::stringstream listed;
  // The leading newline lets the first line match too, since each type is sought as newline, type,
  // space, so that it matches only at the start of a line.
  listed << "\n" << std::ifstream(path("listed")).rdbuf();
  // Lines are "TYPE HANDLE LAYER".
  for (const char* type : {"REGION", "PLANESURFACE", "EXTRUDEDSURFACE", "SWEPTSURFACE", "NURBSURFACE"})
    EXPECT_NE(listed.str().find("\n" + std::string(type) + " "), std::string::npos) << type << " in" << listed.str();
}

}  // namespace
