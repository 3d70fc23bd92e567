// Regions and surfaces in a saved drawing: they come back, and an
// independent reader (ezdxf) reads the file without complaint.
#include "ProfileTestSupport.h"

#include <drawing/Db.h>
#include <drawing/DbBody.h>
#include <drawing/DbMemoryFiler.h>
#include <drawing/DbExtrudedSurface.h>
#include <drawing/DbLoftedSurface.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbRevolvedSurface.h>
#include <drawing/DbSweptSurface.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Holds one new drawing with seven entities in model space: a region, then plane, extruded, swept,
// NURBS, revolved and lofted surfaces. SetUp passes each through add, which records its area as it
// appends it, so entry i of m_areas belongs to the i-th entity appended. The tests save this
// drawing into a folder of their own and compare what is read back by that position, so the order
// of the add calls matters only in that both lists share it.
class ModelerDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the folder, because the tests reuse file names such as
    // drawing.dxf; sharing one folder would let them overwrite each other. Whatever an earlier run
    // left there is removed first.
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
    // Converted before add(extruded), since add closes the entity once it is in the drawing.
    OdDbNurbSurfaceArray nurbs;
    ASSERT_EQ(extruded->convertToNurbSurface(nurbs), eOk);
    add(region);
    add(plane);
    add(extruded);
    add(swept);
    add(nurbs[0]);
    OdDbRevolvedSurfacePtr revolved = OdDbRevolvedSurface::createObject();
    OdDbRevolveOptions revolveOptions;
    ASSERT_EQ(revolved->createRevolvedSurface(lineOf({10, 0, 0}, {10, 6, 0}).get(), OdGePoint3d(8, 0, 0),
                                              OdGeVector3d::kYAxis, kHalfPi, 0, revolveOptions),
              eOk);
    add(revolved);
    OdDbLoftedSurfacePtr lofted = OdDbLoftedSurface::createObject();
    OdDbLoftOptions loftOptions;
    OdDbLinePtr low = lineOf({20, 0, 0}, {30, 0, 0}), high = lineOf({20, 5, 5}, {30, 5, 5});
    // The array holds bare pointers, so low and high must stay in scope until the loft is made.
    OdArray<OdDbEntity*> sections;
    sections.append(low.get());
    sections.append(high.get());
    ASSERT_EQ(lofted->createLoftedSurface(sections, OdArray<OdDbEntity*>(), nullptr, loftOptions), eOk);
    add(lofted);
  }

  // Takes a region or a surface only: whatever is not a region is cast to a surface and used
  // without a check. The area is measured while the entity is still outside the drawing, so it is
  // the value from before any filing.
  void add(OdDbEntity* entity) {
    double area = 0.0;
    if (OdDbRegion* region = OdDbRegion::cast(entity).get())
      region->getArea(area);
    else
      OdDbSurface::cast(entity)->getArea(area);
    m_areas.push_back(area);
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(entity);
    // Closed so that the entity is not left open for writing when a test saves the drawing.
    entity->close();
  }

  std::string path(const std::string& name) const { return m_folder + "/" + name; }

  OdDbDatabasePtr db;
  // Areas in the order of appending, matched by index against the order in which model space is
  // walked after reading.
  std::vector<double> m_areas;

 private:
  std::string m_folder;
};

// Runs the same check over both file names: save, read into a separate database, then walk model
// space and compare the areas one by one with those recorded in SetUp.
TEST_F(ModelerDrawing, RegionsAndSurfacesComeBack) {
  for (const char* name : {"drawing.dxf", "drawing.dwg"}) {
    SCOPED_TRACE(name);
    db->writeFile(OdString(path(name).c_str()));
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(OdString(path(name).c_str()));
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
    size_t index = 0;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step(), ++index) {
      OdDbEntityPtr entity = it->objectId().safeOpenObject();
      // An entity that is neither region nor surface leaves this at 0 and so fails the comparison
      // with the recorded area.
      double area = 0.0;
      if (OdDbRegionPtr region = OdDbRegion::cast(entity.get())) {
        ASSERT_EQ(region->getArea(area), eOk);
      } else if (OdDbSurfacePtr surface = OdDbSurface::cast(entity.get())) {
        ASSERT_EQ(surface->getArea(area), eOk);
      }
      // More entities than were saved would index past the end of m_areas, so this stops the test;
      // fewer are caught by the count after the loop.
      ASSERT_LT(index, m_areas.size());
      EXPECT_NEAR(area, m_areas[index], 1e-9);
    }
    EXPECT_EQ(index, m_areas.size());
  }
}

TEST_F(ModelerDrawing, AnIndependentReaderReadsThem) {
  db->writeFile(OdString(path("drawing.dxf").c_str()));
  // ZARN_DXF_LISTER is joined to its neighbours as adjacent string literals, so it has to expand
  // to one. The lister's output goes to one file and its complaints to another, which is printed
  // if it exits with anything but 0.
  const std::string command = ztesting::python3() + " '" ZARN_DXF_LISTER "' '" + path("drawing.dxf") + "' >'" +
                              path("listed") + "' 2>'" + path("problems") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(path("problems")).rdbuf();
  std::stringstream listed;
  // The newline put in front lets the first line match too: each type is sought as newline, name,
  // space, so that a name inside a longer word does not count.
  listed << "\n" << std::ifstream(path("listed")).rdbuf();
  // Lines are "TYPE HANDLE LAYER".
  for (const char* type : {"REGION", "PLANESURFACE", "EXTRUDEDSURFACE", "SWEPTSURFACE", "NURBSURFACE", "REVOLVEDSURFACE",
                           "LOFTEDSURFACE"})
    EXPECT_NE(listed.str().find("\n" + std::string(type) + " "), std::string::npos) << type << " in" << listed.str();
}

// A body (a box's modeler data) saved comes back a body whose faces make
// the box's surface, and the independent reader finds it.
TEST_F(ModelerDrawing, BodiesComeBackAndAreRead) {
  OdDb3dSolidPtr box = OdDb3dSolid::createObject();
  ASSERT_EQ(box->createBox(10, 10, 10), eOk);
  // The solid's own DXF fields are the body's input: they are written to memory and read back by
  // an object of the other class, with no file between.
  OdDbDxfMemoryFilerPtr fields = OdDbDxfMemoryFiler::createObject();
  box->dxfOutFields(fields);
  // Puts the filer back at its first field; without it the body would start reading where the
  // solid stopped writing.
  fields->rewind();
  OdDbBodyPtr body = OdDbBody::createObject();
  ASSERT_EQ(body->dxfInFields(fields), eOk);
  {
    // The block ends the hold on model space before the drawing is saved.
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(body);
  }
  body->close();
  for (const char* name : {"drawing.dxf", "drawing.dwg"}) {
    SCOPED_TRACE(name);
    db->writeFile(OdString(path(name).c_str()));
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(OdString(path(name).c_str()));
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
    // The fixture's seven entities are in the drawing as well, so everything that is not a body is
    // skipped and exactly one must remain.
    int bodies = 0;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->objectId().safeOpenObject();
      // The smart pointer that cast returns is gone after this statement; the bare pointer stays
      // valid because entity still holds the object.
      const OdDbBody* readBody = OdDbBody::cast(entity.get()).get();
      if (!readBody)
        continue;
      ++bodies;
      // createFrom hands over a new surface through this pointer, and the test deletes it after
      // measuring.
      OdDbSurface* faces = nullptr;
      ASSERT_EQ(OdDbSurface::createFrom(readBody, faces), eOk);
      double area = 0.0;
      faces->getArea(area);
      delete faces;
      // Six faces of 10 by 10 make 600.
      EXPECT_NEAR(area, 600, 1e-6);
    }
    EXPECT_EQ(bodies, 1);
  }
  // The lister reads the drawing.dxf left by the first pass of the loop.
  const std::string command = ztesting::python3() + " '" ZARN_DXF_LISTER "' '" + path("drawing.dxf") + "' >'" +
                              path("listed") + "' 2>'" + path("problems") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(path("problems")).rdbuf();
  std::stringstream listed;
  listed << "\n" << std::ifstream(path("listed")).rdbuf();
  EXPECT_NE(listed.str().find("\nBODY "), std::string::npos) << listed.str();
}

// Every option away from its default; the surfaces keep them as given.
OdDbSweepOptions unusualOptions(double twist) {
  // The twist is a parameter because the extruded surface is made with one and the swept surface
  // without.
  OdDbSweepOptions options;
  options.setDraftAngle(0.1);
  options.setStartDraftDist(0.5);
  options.setEndDraftDist(0.25);
  options.setTwistAngle(twist);
  options.setScaleFactor(0.8);
  options.setAlignAngle(0.2);
  options.setAlign(OdDbSweepOptions::kAlignSweepEntityToPath);
  options.setMiterOption(OdDbSweepOptions::kCrimpMiter);
  options.setAlignStart(false);  // not the default
  options.setBasePoint(OdGePoint3d(1, 2, 3));
  options.setBank(true);
  options.setCheckIntersections(false);
  options.setTwistRefVec(OdGeVector3d(0, 1, 0));
  options.setSweepEntityTransform(OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)));
  options.setPathTransform(OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis));
  return options;
}

// The options drawing files write; with all, the ones copies and undo keep too.
void expectSameOptions(const OdDbSweepOptions& read, const OdDbSweepOptions& written, bool all) {
  // These are exact comparisons, doubles included: a value such as 0.1 has to come back from the
  // file's text as the very same double.
  EXPECT_EQ(read.draftAngle(), written.draftAngle());
  EXPECT_EQ(read.startDraftDist(), written.startDraftDist());
  EXPECT_EQ(read.endDraftDist(), written.endDraftDist());
  EXPECT_EQ(read.twistAngle(), written.twistAngle());
  EXPECT_EQ(read.scaleFactor(), written.scaleFactor());
  EXPECT_EQ(read.alignAngle(), written.alignAngle());
  EXPECT_EQ(read.align(), written.align());
  EXPECT_EQ(read.alignStart(), written.alignStart());
  EXPECT_EQ(read.bank(), written.bank());
  EXPECT_EQ(read.twistRefVec(), written.twistRefVec());
  EXPECT_EQ(read.sweepEntityTransform(), written.sweepEntityTransform());
  EXPECT_EQ(read.pathTransform(), written.pathTransform());
  if (all) {
    EXPECT_EQ(read.miterOption(), written.miterOption());
    EXPECT_EQ(read.basePoint(), written.basePoint());
    EXPECT_EQ(read.checkIntersections(), written.checkIntersections());
  }
}

template <class Surface>
OdDbSweepOptions optionsOf(OdDbDatabase* database, const OdDbObjectId& id) {
  // An id belongs to the database that issued it. Its handle is what the file keeps, so the object
  // is looked up in the reopened drawing by handle.
  OdSmartPtr<Surface> surface = database->getOdDbObjectId(id.getHandle()).safeOpenObject();
  return surface->getSweepOptions();
}

// Follows the options through three stages: a clone, a DXF file read back, and a second save of
// the drawing read, whose text must equal the first. The first file is edited between writing and
// reading to give the swept surface a twist.
TEST_F(ModelerDrawing, SurfacesKeepEverySweepOptionTheyWrite) {
  OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
  const OdDbSweepOptions extrudedOptions = unusualOptions(0.3);
  // The modeler sweeps along a path without a twist; the file gives one below.
  const OdDbSweepOptions sweptOptions = unusualOptions(0.0);
  OdDbExtrudedSurfacePtr extruded = OdDbExtrudedSurface::createObject();
  // The create calls get a copy, so the expected options stay as they were whatever the call does
  // to its argument.
  OdDbSweepOptions given = extrudedOptions;
  ASSERT_EQ(extruded->createExtrudedSurface(circleOf(OdGePoint3d(), 1).get(), OdGeVector3d(0, 0, 3), given), eOk);
  OdDbSweptSurfacePtr swept = OdDbSweptSurface::createObject();
  given = sweptOptions;
  ASSERT_EQ(swept->createSweptSurface(circleOf(OdGePoint3d(), 1).get(), lineOf({0, 0, 0}, {0, 0, 4}).get(), given),
            eOk);
  // Copies and undo file them through the binary filer.
  expectSameOptions(OdDbExtrudedSurface::cast(extruded->clone())->getSweepOptions(), extrudedOptions, true);
  expectSameOptions(OdDbSweptSurface::cast(swept->clone())->getSweepOptions(), sweptOptions, true);
  OdDbObjectId extrudedId, sweptId;
  {
    OdDbBlockTableRecordPtr model = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    extrudedId = model->appendOdDbEntity(extruded);
    sweptId = model->appendOdDbEntity(swept);
  }
  // The ids are enough from here on; the pointers let go of the entities before the drawing is
  // written.
  extruded.release();
  swept.release();
  drawing->writeFile(OdString(path("first.dxf").c_str()));
  std::string first;
  {
    // The block closes the file before the same path is written again below.
    std::ifstream file(path("first.dxf"));
    first.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  // The swept surface's twist, which the modeler does not make.
  const size_t sweptAt = first.find("SWEPTSURFACE\n  5\n");
  const std::string noTwist = "\n 45\n0.0\n";
  // Searching from the swept surface on leaves the earlier text alone. If the surface itself was
  // not found, sweptAt is npos, this search fails as well, and the next line catches both.
  const size_t twistAt = first.find(noTwist, sweptAt);
  ASSERT_NE(twistAt, std::string::npos);
  first.replace(twistAt, noTwist.size(), "\n 45\n0.3\n");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before it is read.
  std::ofstream(path("first.dxf")) << first;
  OdDbSweepOptions twisted = sweptOptions;
  twisted.setTwistAngle(0.3);

  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(OdString(path("first.dxf").c_str()));
  expectSameOptions(optionsOf<OdDbExtrudedSurface>(read, extrudedId), extrudedOptions, false);
  expectSameOptions(optionsOf<OdDbSweptSurface>(read, sweptId), twisted, false);
  read->writeFile(OdString(path("second.dxf").c_str()));
  std::stringstream second;
  second << std::ifstream(path("second.dxf")).rdbuf();
  // The surfaces read are made anew of their modeler data, whose curved
  // faces may reach an ulp farther or nearer than the ones it was written
  // of: the drawing's extents aside, every value is the same.
  const auto withoutExtents = [](std::string text) {
    // Each variable is cut from its name up to the next group 9, which starts the next header
    // variable; a variable that is absent is passed over.
    for (const char* variable : {"$EXTMIN\n", "$EXTMAX\n"}) {
      const size_t at = text.find(variable);
      if (at != std::string::npos)
        text.erase(at, text.find("\n  9\n", at) - at);
    }
    return text;
  };
  // The text compared with is the edited one, so the twist of 0.3 must be written out again
  // exactly so. Comparing inside EXPECT_TRUE keeps a failure from printing both drawings in full.
  EXPECT_TRUE(withoutExtents(second.str()) == withoutExtents(first)) << "a second save of the reopened drawing is the same text";
}

}  // namespace
