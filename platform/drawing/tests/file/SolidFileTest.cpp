// Solids, meshes and faces of a saved drawing come back as they were; a
// solid whose modeler data was damaged is left out, with a line saying so.
#include "DrawingFileTestSupport.h"

#include <drawing/Db3dSolid.h>
#include <drawing/DbBody.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>
#include <drawing/DbFace.h>
#include <drawing/DbSubDMesh.h>
#include <win32/Utf16.h>

#include <cmath>
#include <iterator>
#include <sstream>

namespace {


class SolidFileTest : public DrawingFileTest {
 protected:
  // The entities of the class in model space.
  static std::vector<OdDbObjectId> entitiesOf(OdDbDatabase* database, const OdRxClass* type) {
    std::vector<OdDbObjectId> ids;
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      if (it->objectId().safeOpenObject()->isA() == type)
        ids.push_back(it->objectId());
    }
    return ids;
  }

  static double volumeOf(const OdDb3dSolid& solid, OdGeExtents3d& extents) { return measuredVolume(solid, extents); }
  void openFacesAreSheets(const std::string& file);
};

TEST_F(SolidFileTest, ASolidComesBackWithItsBodyRecordAndFlags) {
  OdDbDatabasePtr read = reopen(db, "solids.dxf");
  const auto before = entitiesOf(db, OdDb3dSolid::desc());
  const auto after = entitiesOf(read, OdDb3dSolid::desc());
  ASSERT_EQ(after.size(), before.size());
  ASSERT_FALSE(before.empty());
  for (size_t i = 0; i < before.size(); ++i) {
    OdDb3dSolidPtr original = before[i].safeOpenObject();
    OdDb3dSolidPtr copy = after[i].safeOpenObject();
    EXPECT_EQ(copy->isNull(), original->isNull());
    EXPECT_EQ(copy->numFaces(), original->numFaces());
    EXPECT_EQ(copy->recordHistory(), original->recordHistory());
    EXPECT_TRUE(copy->primitive() == original->primitive());
    if (original->isNull())
      continue;
    OdGeExtents3d originalExtents, copyExtents;
    EXPECT_DOUBLE_EQ(volumeOf(*copy, copyExtents), volumeOf(*original, originalExtents));
    EXPECT_EQ(copyExtents.minPoint(), originalExtents.minPoint());
    EXPECT_EQ(copyExtents.maxPoint(), originalExtents.maxPoint());
  }
}

TEST_F(SolidFileTest, MeshesAndFacesComeBack) {
  OdDbDatabasePtr read = reopen(db, "meshes.dxf");
  const auto meshes = entitiesOf(read, OdDbSubDMesh::desc());
  ASSERT_EQ(meshes.size(), 1u);
  OdDbSubDMeshPtr mesh = meshes[0].safeOpenObject();
  OdInt32 vertices = 0, faces = 0;
  mesh->numOfVertices(vertices);
  mesh->numOfFaces(faces);
  EXPECT_EQ(vertices, 24);
  EXPECT_EQ(faces, 22);
  EXPECT_EQ(mesh->subDLevel(), 1);

  const auto faceIds = entitiesOf(read, OdDbFace::desc());
  ASSERT_EQ(faceIds.size(), 1u);
  OdDbFacePtr face = faceIds[0].safeOpenObject();
  OdGePoint3d corner;
  face->getVertexAt(2, corner);
  EXPECT_EQ(corner, OdGePoint3d(4, 3, 2.5));
  bool visible = true;
  face->isEdgeVisibleAt(1, visible);
  EXPECT_FALSE(visible);
}

// A solid whose modeler data was cut short is kept as it came, not drawn
// or measured, as OPEN says, and saved back so; the others read as ever.
TEST_F(SolidFileTest, ASolidWithDamagedModelerDataIsKeptAndTold) {
  db->writeFile(wide(path("good.dxf")));
  std::string text = zarnReadFile(path("good.dxf"));
  // Cut the solid's data lines short: keep the first ten of them (each a
  // group code line and a value line, after the marker and the version).
  const size_t data = text.find("AcDbModelerGeometry\n 70\n1\n");
  ASSERT_NE(data, std::string::npos);
  size_t cut = data;
  for (int line = 0; line < 3 + 2 * 10; ++line)
    cut = text.find('\n', cut) + 1;
  const size_t rest = text.find("100\nAcDb3dSolid\n", cut);
  ASSERT_NE(rest, std::string::npos);
  text.erase(cut, rest - cut);
  const std::string kept = text.substr(data, cut - data);
  ASSERT_TRUE(zarnWriteFile(path("bad.dxf"), text));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("bad.dxf")));
  EXPECT_TRUE(droppedLines(read).empty());
  const auto notices = oddbFileNotices(read);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(zarnToUtf8(notices[0].str()), "Kept but not drawn or measured (modeler data that cannot be read): 1 3DSOLID.");
  EXPECT_EQ(entitiesOf(read, OdDb3dSolid::desc()).size(), entitiesOf(db, OdDb3dSolid::desc()).size());
  EXPECT_EQ(read->numOpenObjects(), 0);
  read->writeFile(wide(path("saved.dxf")));
  EXPECT_NE(zarnReadFile(path("saved.dxf")).find(kept + "100\nAcDb3dSolid\n"), std::string::npos);
}

// Records that parse and still give no solid (damage_modeler_data.py, as
// ezdxf writes them: a vertex off its edges, a face on a curve, a loop
// running into another, a circle off its cylinder, an edge ending on the
// wrong vertex) are kept as read, not drawn or measured, as OPEN says in
// one line; saved, each keeps its data as it came, and the drawing's other
// solids read as ever.
TEST_F(SolidFileTest, RecordsThatGiveNoSolidAreKeptAndTold) {
  OdDbDatabasePtr ours = oddbHostApplicationServices()->createDatabase(true);
  {
    OdDbBlockTableRecordPtr model = ours->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (int i = 0; i < 7; ++i) {
      OdDb3dSolidPtr cylinder = OdDb3dSolid::createObject();
      ASSERT_EQ(cylinder->createFrustum(10, 2, 2, 2, OdGeMatrix3d::translation(OdGeVector3d(10.0 * i, 0, 0))), eOk);
      model->appendOdDbEntity(cylinder);
    }
  }
  ours->writeFile(wide(path("ours.dxf")));
  const ScriptRun damaged = runScript(ZARN_DXF_FIXTURES "/foreign/damage_modeler_data.py",
                                      "'" + path("ours.dxf") + "' '" + path("damaged.dxf") + "'");
  ASSERT_EQ(damaged.exitCode, 0) << damaged.err;
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("damaged.dxf")));
  EXPECT_TRUE(droppedLines(read).empty());
  const auto notices = oddbFileNotices(read);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(zarnToUtf8(notices[0].str()), "Kept but not drawn or measured (modeler data that cannot be read): 5 3DSOLID.");
  const std::vector<OdDbObjectId> solids = entitiesOf(read, OdDb3dSolid::desc());
  ASSERT_EQ(solids.size(), 7u);
  for (size_t i = 0; i < solids.size(); ++i) {
    OdGeExtents3d extents;
    OdResult measured = eOk;
    const double volume = measuredVolume(*OdDb3dSolid::cast(solids[i].safeOpenObject().get()), extents, &measured);
    if (i == 0 || i == 6) {
      ASSERT_EQ(measured, eOk) << i;
      EXPECT_NEAR(volume, std::acos(-1.0) * 40, 1e-9 * volume) << i;
    } else {
      EXPECT_NE(measured, eOk) << i;
    }
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
  read->writeFile(wide(path("saved.dxf")));
  const ScriptRun theirs = runScript(ZARN_DXF_FIXTURES "/foreign/list_modeler_data.py", "'" + path("damaged.dxf") + "'");
  const ScriptRun saved = runScript(ZARN_DXF_FIXTURES "/foreign/list_modeler_data.py", "'" + path("saved.dxf") + "'");
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  EXPECT_EQ(saved.out, theirs.out);
}

// A drawing of an earlier build, its solids, surface and region in the
// kernel's own text, opens whole; saved, it holds the standard modeler
// text, which ezdxf loads and we read back to the same measures.
TEST_F(SolidFileTest, DrawingsOfEarlierBuildsOpenWholeAndSaveTheStandardText) {
  const std::string file = ZARN_DXF_FIXTURES "/drawings/solids.dxf";
  ASSERT_NE(zarnReadFile(file).find("AcDbModelerGeometry\n 70\n1\n  1\n\n  1\n\\^ L\\^ [Z K0/"), std::string::npos)
      << "the kernel's text (\"CASCADE Topology\")";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_TRUE(droppedLines(read).empty());
  EXPECT_TRUE(oddbFileNotices(read).empty());
  // Each modeler entity's area (its volume for a solid) and extents.
  const auto measures = [](OdDbDatabase* database) {
    std::vector<std::pair<double, OdGeExtents3d>> found;
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->objectId().safeOpenObject();
      double measure = 0.0;
      OdGeExtents3d extents;
      if (OdDb3dSolid* solid = OdDb3dSolid::cast(entity.get()))
        measure = measuredVolume(*solid, extents);
      else if (OdDbRegion* region = OdDbRegion::cast(entity.get()))
        EXPECT_EQ(region->getArea(measure), eOk);
      else if (OdDbSurface* surface = OdDbSurface::cast(entity.get()))
        EXPECT_EQ(surface->getArea(measure), eOk);
      else
        continue;
      EXPECT_EQ(entity->getGeomExtents(extents), eOk);
      found.emplace_back(measure, extents);
    }
    return found;
  };
  const auto before = measures(read);
  ASSERT_EQ(before.size(), 4u);
  for (const auto& [measure, extents] : before)
    EXPECT_GT(measure, 0.0);
  read->writeFile(wide(path("saved.dxf")));
  EXPECT_EQ(zarnReadFile(path("saved.dxf")).find("\\^ L\\^ [Z K0/"), std::string::npos) << "no kernel's text";
  const ScriptRun loaded = runScript(ZARN_DXF_FIXTURES "/foreign/load_modeler_data.py", "'" + path("saved.dxf") + "'");
  ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
  EXPECT_EQ(loaded.out.find(" error "), std::string::npos) << loaded.out;
  EXPECT_EQ(std::count(loaded.out.begin(), loaded.out.end(), '\n'), 5) << loaded.out;
  OdDbDatabasePtr again = oddbHostApplicationServices()->readFile(wide(path("saved.dxf")));
  EXPECT_TRUE(oddbFileNotices(again).empty());
  const auto after = measures(again);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(after[i].first, before[i].first, 1e-9 * before[i].first) << i;
    EXPECT_TRUE(after[i].second.minPoint().isEqualTo(before[i].second.minPoint(), OdGeTol(1e-9))) << i;
    EXPECT_TRUE(after[i].second.maxPoint().isEqualTo(before[i].second.maxPoint(), OdGeTol(1e-9))) << i;
  }
}

// Solids another program wrote with flat faces and straight edges alone
// (ezdxf's ACIS text, write_acis_polyhedra.py) are drawn and measured as
// their data says, and saved back with that data as it came; one whose data
// names another kind of surface is kept unread, as OPEN says.
TEST_F(SolidFileTest, AnotherModelersFlatSolidsAreMeasuredAndSavedAsTheyCame) {
  const std::string file = ZARN_DXF_FIXTURES "/foreign/ezdxf/ezdxf_acis_polyhedra.dxf";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  const auto notices = oddbFileNotices(read);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(zarnToUtf8(notices[0].str()), "Kept but not drawn or measured (modeler data that cannot be read): 1 3DSOLID.");
  const std::vector<OdDbObjectId> solids = entitiesOf(read, OdDb3dSolid::desc());
  ASSERT_EQ(solids.size(), 3u);
  // The box 2 x 3 x 4 turned 30 degrees about z, its centre at (1, 0, 0)
  // turned, then moved by (5, 6, 7); the writer gives the turn to six digits.
  const double c = std::sqrt(3.0) / 2, s = 0.5;
  const OdGePoint3d centre(c + 5, s + 6, 7);
  const OdGeVector3d half(1 * c + 1.5 * s, 1 * s + 1.5 * c, 2);
  OdGeExtents3d extents;
  EXPECT_NEAR(volumeOf(*OdDb3dSolid::cast(solids[0].safeOpenObject().get()), extents), 24.0, 1e-4);
  EXPECT_TRUE(extents.minPoint().isEqualTo(centre - half, OdGeTol(1e-5))) << extents.minPoint().x;
  EXPECT_TRUE(extents.maxPoint().isEqualTo(centre + half, OdGeTol(1e-5))) << extents.maxPoint().x;
  // The L of 6 x 2 and 2 x 3 more, 3 high.
  EXPECT_NEAR(volumeOf(*OdDb3dSolid::cast(solids[1].safeOpenObject().get()), extents), (6 * 2 + 2 * 3) * 3.0, 1e-9);
  EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(6, 5, 3)));
  OdResult measured = eOk;
  measuredVolume(*OdDb3dSolid::cast(solids[2].safeOpenObject().get()), extents, &measured);
  EXPECT_NE(measured, eOk);
  EXPECT_EQ(read->numOpenObjects(), 0);
  // Each solid's data lines, from its marker to the next marker or object,
  // as the file had them.
  const auto dataOf = [](const std::string& text) {
    std::vector<std::string> data;
    for (size_t at = text.find("AcDbModelerGeometry\n"); at != std::string::npos;
         at = text.find("AcDbModelerGeometry\n", at + 1))
      data.push_back(text.substr(at, std::min(text.find("\n100\n", at), text.find("\n  0\n", at)) - at));
    return data;
  };
  read->writeFile(wide(path("saved.dxf")));
  const std::vector<std::string> saved = dataOf(zarnReadFile(path("saved.dxf")));
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_TRUE(saved == dataOf(zarnReadFile(file)));
}

// Solids another program wrote with curved faces (write_acis_curved.py: a
// cylinder placed and turned, a sphere, a torus, a frustum, a dome), as
// the text of release 2000 and the binary records of release 2013: drawn
// and measured as closed form says, and saved with their data as it came,
// which ezdxf reads from our copy.
TEST_F(SolidFileTest, AnotherModelersCurvedSolidsAreMeasuredAndSavedAsTheyCame) {
  const double pi = std::acos(-1.0);
  const struct {
    double volume;
    OdGePoint3d low, high;
  } expected[] = {
      {pi * 25 * 10, {15, 20, 35}, {25, 30, 45}},
      {4.0 / 3 * pi * 27, {-2, -1, 0}, {4, 5, 6}},
      {2 * pi * pi * 5, {-6, -6, -1}, {6, 6, 1}},
      {pi * 4 / 3 * (9 + 3 + 1), {-3, -3, 0}, {3, 3, 4}},
      {2.0 / 3 * pi * 8, {-2, -2, 0}, {2, 2, 2}},
  };
  for (const char* name : {"ezdxf_acis_curved.dxf", "ezdxf_r2013_acis_curved.dxf"}) {
    const std::string file = std::string(ZARN_DXF_FIXTURES "/foreign/ezdxf/") + name;
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
    EXPECT_TRUE(oddbFileNotices(read).empty()) << name << ": " << zarnToUtf8(oddbFileNotices(read)[0].str());
    const std::vector<OdDbObjectId> solids = entitiesOf(read, OdDb3dSolid::desc());
    ASSERT_EQ(solids.size(), std::size(expected)) << name;
    for (size_t i = 0; i < solids.size(); ++i) {
      OdGeExtents3d extents;
      OdResult measured = eNotApplicable;
      const double volume = measuredVolume(*OdDb3dSolid::cast(solids[i].safeOpenObject().get()), extents, &measured);
      ASSERT_EQ(measured, eOk) << name << " solid " << i;
      EXPECT_NEAR(volume, expected[i].volume, 1e-6 * expected[i].volume) << name << " solid " << i;
      // Extents as the drawing gives them may stand off by the display's
      // tolerance, but no more.
      EXPECT_TRUE(extents.minPoint().isEqualTo(expected[i].low, OdGeTol(1e-3))) << name << " solid " << i;
      EXPECT_TRUE(extents.maxPoint().isEqualTo(expected[i].high, OdGeTol(1e-3))) << name << " solid " << i;
    }
    EXPECT_EQ(read->numOpenObjects(), 0);
    read->writeFile(wide(path(std::string("saved ") + name)));
    const ScriptRun theirs = runScript(ZARN_DXF_FIXTURES "/foreign/list_modeler_data.py", "'" + file + "'");
    const ScriptRun ours =
        runScript(ZARN_DXF_FIXTURES "/foreign/list_modeler_data.py", "'" + path(std::string("saved ") + name) + "'");
    ASSERT_EQ(ours.exitCode, 0) << ours.err;
    // The same data for every solid, whatever the handles (and the
    // release: we write 2010 where no binary record was read).
    const auto data = [](const std::string& listing) {
      std::vector<std::string> lines;
      std::istringstream text(listing);
      for (std::string line; std::getline(text, line);)
        if (line.find(" in ") != std::string::npos)
          lines.push_back(line.substr(line.find(" in ")));
      return lines;
    };
    EXPECT_EQ(data(ours.out), data(theirs.out)) << name;
    EXPECT_EQ(data(ours.out).size(), std::size(expected));
  }
}

// Solids whose standard modeler text was written by hand the way another
// modeler saves it (write_standard_text.py: numbered records in the order
// met, a transform record), a block and a cylinder, open drawn and
// measured as closed form says, and are saved with their data as it came.
TEST_F(SolidFileTest, HandWrittenStandardTextOpens) {
  const std::string file = ZARN_DXF_FIXTURES "/foreign/ezdxf/ezdxf_standard_text.dxf";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_TRUE(oddbFileNotices(read).empty()) << zarnToUtf8(oddbFileNotices(read)[0].str());
  const std::vector<OdDbObjectId> solids = entitiesOf(read, OdDb3dSolid::desc());
  ASSERT_EQ(solids.size(), 2u);
  const double pi = std::acos(-1.0);
  const struct {
    double volume, area;
    OdGePoint3d low, high;
  } expected[] = {
      {6000, 2200, {1, 2, 3}, {11, 22, 33}},
      {pi * 4 * 5, pi * (2 * 2 * 5 + 2 * 4), {-12, -2, 0}, {-8, 2, 5}},
  };
  for (size_t i = 0; i < solids.size(); ++i) {
    OdDb3dSolidPtr solid = solids[i].safeOpenObject();
    OdGeExtents3d extents;
    OdResult measured = eNotApplicable;
    EXPECT_NEAR(measuredVolume(*solid, extents, &measured), expected[i].volume, 1e-9 * expected[i].volume) << i;
    ASSERT_EQ(measured, eOk) << i;
    double area = 0.0;
    ASSERT_EQ(solid->getArea(area), eOk);
    EXPECT_NEAR(area, expected[i].area, 1e-9 * expected[i].area) << i;
    EXPECT_TRUE(extents.minPoint().isEqualTo(expected[i].low, OdGeTol(1e-9))) << i;
    EXPECT_TRUE(extents.maxPoint().isEqualTo(expected[i].high, OdGeTol(1e-9))) << i;
  }
  read->writeFile(wide(path("saved.dxf")));
  const ScriptRun theirs = runScript(ZARN_DXF_FIXTURES "/foreign/list_modeler_data.py", "'" + file + "'");
  const ScriptRun ours = runScript(ZARN_DXF_FIXTURES "/foreign/list_modeler_data.py", "'" + path("saved.dxf") + "'");
  ASSERT_EQ(ours.exitCode, 0) << ours.err;
  EXPECT_EQ(ours.out, theirs.out);
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// A body ezdxf places by a transform record (a cube of side 10 about the
// origin moved by (5, 5, 5), write_placed_cubes.py; the binary form keeps
// the record's values as one literal string) is read through it, as the
// text of release 2010 and as the binary records of 2013 and 2018.
TEST_F(SolidFileTest, AnotherProgramsBodyPlacedByATransformIsReadThroughIt) {
  for (const char* name : {"ezdxf_placed_cube.dxf", "ezdxf_r2013_placed_cube.dxf", "ezdxf_r2018_placed_cube.dxf"}) {
    const std::string file = std::string(ZARN_DXF_FIXTURES "/foreign/ezdxf/") + name;
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
    EXPECT_TRUE(oddbFileNotices(read).empty()) << name << ": " << zarnToUtf8(oddbFileNotices(read)[0].str());
    const std::vector<OdDbObjectId> solids = entitiesOf(read, OdDb3dSolid::desc());
    ASSERT_EQ(solids.size(), 1u) << name;
    OdGeExtents3d extents;
    OdResult measured = eNotApplicable;
    EXPECT_NEAR(measuredVolume(*OdDb3dSolid::cast(solids[0].safeOpenObject().get()), extents, &measured), 1000.0,
                1e-9 * 1000)
        << name;
    ASSERT_EQ(measured, eOk) << name;
    EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(0, 0, 0), OdGeTol(1e-9))) << name;
    EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(10, 10, 10), OdGeTol(1e-9))) << name;
    EXPECT_EQ(read->numOpenObjects(), 0);
  }
}

// A region, a surface and a body another program wrote whose faces do not
// close (write_acis_curved.py: a disc of radius 5, a cylinder's side of
// radius 5 and height 10, a dome's cap of radius 2), as text and as the
// binary records of release 2013, are read as sheets and measured, and
// saved with their data as it came.
TEST_F(SolidFileTest, AnotherModelersOpenFacesAreSheets) {
  for (const char* name : {"ezdxf_acis_sheets.dxf", "ezdxf_r2013_acis_sheets.dxf"})
    openFacesAreSheets(std::string(ZARN_DXF_FIXTURES "/foreign/ezdxf/") + name);
}

// A box 10 x 6 x 4 with an edge rounded to radius 1 (write_acis_splines.py),
// its fillet a rational spline and the arcs about it spline curves, as a
// 3DSOLID and a BODY, in text and in binary records: measured as closed
// form says, with nothing left unread, and saved with their data as it
// came.
TEST_F(SolidFileTest, AnotherModelersSplineSolidsAreMeasuredAndSavedAsTheyCame) {
  const double pi = std::acos(-1.0);
  for (const char* name : {"ezdxf_acis_splines.dxf", "ezdxf_r2013_acis_splines.dxf"}) {
    const std::string file = std::string(ZARN_DXF_FIXTURES "/foreign/ezdxf/") + name;
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
    EXPECT_TRUE(oddbFileNotices(read).empty()) << name << ": " << zarnToUtf8(oddbFileNotices(read)[0].str());
    const std::vector<OdDbObjectId> solids = entitiesOf(read, OdDb3dSolid::desc());
    const std::vector<OdDbObjectId> bodies = entitiesOf(read, OdDbBody::desc());
    ASSERT_EQ(solids.size(), 1u) << name;
    ASSERT_EQ(bodies.size(), 1u) << name;
    OdGeExtents3d extents;
    OdResult measured = eNotApplicable;
    const double volume = measuredVolume(*OdDb3dSolid::cast(solids[0].safeOpenObject().get()), extents, &measured);
    ASSERT_EQ(measured, eOk) << name;
    EXPECT_NEAR(volume, 240 - (1 - pi / 4) * 4, 1e-6 * 240) << name;
    OdGeExtents3d bodyExtents;
    ASSERT_EQ(OdDbBody::cast(bodies[0].safeOpenObject().get())->getGeomExtents(bodyExtents), eOk) << name;
    for (const OdGeExtents3d& box : {extents, bodyExtents}) {
      EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(0, 0, 0), OdGeTol(1e-3))) << name;
      EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(10, 6, 4), OdGeTol(1e-3))) << name;
    }
    EXPECT_EQ(read->numOpenObjects(), 0);
    const std::string saved = path(std::string("saved ") + name);
    read->writeFile(wide(saved));
    const ScriptRun theirs = runScript(ZARN_DXF_FIXTURES "/foreign/list_modeler_data.py", "'" + file + "'");
    const ScriptRun ours = runScript(ZARN_DXF_FIXTURES "/foreign/list_modeler_data.py", "'" + saved + "'");
    ASSERT_EQ(ours.exitCode, 0) << ours.err;
    // The same data, whatever the release (we write 2010 where no binary
    // record was read).
    const auto data = [](const std::string& listing) { return listing.substr(listing.find('\n')); };
    EXPECT_EQ(data(ours.out), data(theirs.out)) << name;
  }
}

// The same box whose fillet is a rolling-ball blend, a spline that only
// approximates it: kept unread, not drawn or measured, OPEN saying so, and
// saved as it came.
TEST_F(SolidFileTest, AnotherModelersBlendIsKeptAndTold) {
  const std::string file = ZARN_DXF_FIXTURES "/foreign/ezdxf/ezdxf_acis_blend.dxf";
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  const auto notices = oddbFileNotices(read);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(zarnToUtf8(notices[0].str()).find("1 3DSOLID"), std::string::npos) << zarnToUtf8(notices[0].str());
  const std::vector<OdDbObjectId> solids = entitiesOf(read, OdDb3dSolid::desc());
  ASSERT_EQ(solids.size(), 1u);
  OdGeExtents3d extents;
  EXPECT_NE(OdDb3dSolid::cast(solids[0].safeOpenObject().get())->getGeomExtents(extents), eOk);
  EXPECT_EQ(read->numOpenObjects(), 0);
  read->writeFile(wide(path("saved blend.dxf")));
  const ScriptRun theirs = runScript(ZARN_DXF_FIXTURES "/foreign/list_modeler_data.py", "'" + file + "'");
  const ScriptRun ours = runScript(ZARN_DXF_FIXTURES "/foreign/list_modeler_data.py", "'" + path("saved blend.dxf") + "'");
  ASSERT_EQ(ours.exitCode, 0) << ours.err;
  EXPECT_EQ(ours.out.substr(ours.out.find('\n')), theirs.out.substr(theirs.out.find('\n')));
}

void SolidFileTest::openFacesAreSheets(const std::string& file) {
  const double pi = std::acos(-1.0);
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  EXPECT_TRUE(oddbFileNotices(read).empty()) << zarnToUtf8(oddbFileNotices(read)[0].str());
  std::vector<std::string> measured;
  OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->objectId().safeOpenObject();
    double area = 0.0;
    OdGeExtents3d extents;
    if (OdDbRegion* region = OdDbRegion::cast(entity.get())) {
      EXPECT_EQ(region->getArea(area), eOk);
      EXPECT_NEAR(area, pi * 25, 1e-6);
      measured.push_back("region");
    } else if (OdDbSurface* surface = OdDbSurface::cast(entity.get())) {
      EXPECT_EQ(surface->getArea(area), eOk);
      EXPECT_NEAR(area, pi * 100, 1e-6);
      EXPECT_EQ(entity->getGeomExtents(extents), eOk);
      EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(15, 20, 35), OdGeTol(1e-3)));
      EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(25, 30, 45), OdGeTol(1e-3)));
      measured.push_back("surface");
    } else if (OdDbBody* body = OdDbBody::cast(entity.get())) {
      EXPECT_FALSE(body->isNull()) << file;
      // The dome's cap, of radius 2 about the origin.
      EXPECT_EQ(entity->getGeomExtents(extents), eOk) << file;
      EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(-2, -2, 0), OdGeTol(1e-3))) << file;
      EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(2, 2, 2), OdGeTol(1e-3))) << file;
      // A copy (as undo and COPY make) holds the same faces.
      OdDbEntityPtr copy = OdDbEntity::cast(body->clone().get());
      ASSERT_FALSE(copy.isNull());
      EXPECT_FALSE(OdDbBody::cast(copy.get())->isNull()) << file;
      OdGeExtents3d copied;
      EXPECT_EQ(copy->getGeomExtents(copied), eOk) << file;
      EXPECT_TRUE(copied.maxPoint().isEqualTo(extents.maxPoint(), OdGeTol(1e-9))) << file;
      measured.push_back("body");
    }
  }
  model.release();
  EXPECT_EQ(measured, (std::vector<std::string>{"region", "surface", "body"}));
  EXPECT_EQ(read->numOpenObjects(), 0);
  read->writeFile(wide(path("saved.dxf")));
  const ScriptRun theirs = runScript(ZARN_DXF_FIXTURES "/foreign/list_modeler_data.py", "'" + file + "'");
  const ScriptRun ours = runScript(ZARN_DXF_FIXTURES "/foreign/list_modeler_data.py", "'" + path("saved.dxf") + "'");
  ASSERT_EQ(ours.exitCode, 0) << ours.err;
  EXPECT_EQ(ours.out, theirs.out);
}

}  // namespace
