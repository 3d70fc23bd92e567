// Filing of the curve classes beyond the drawing-file round trip: the
// binary form read back as written, polylines in files other writers
// make (mesh polylines read as meshes, stray vertices passed over, a
// missing SEQEND made up), and the
// spline's fit-point edits and the circle's inside test.
#include "CurveTestSupport.h"

#include <drawing/DbKeptObject.h>
#include <drawing/DbPolyFaceMesh.h>

#include <drawing/GeCircArc3d.h>
#include <testing/TestSupport.h>
#include <win32/Utf16.h>

#include <cstdlib>

namespace {

// Compares what curve objects hold before and after filing or editing. One test clones entities
// and compares the bytes that object and clone write to a memory filer. Another edits a spline's
// fit points, each step resting on the list the step before it left. The fixture for polyline
// files saves a drawing as DXF, splices hand-written records into its ENTITIES section and reads
// the result back, so the reader meets records that were not written from the drawing itself.
std::vector<OdUInt8> bytesOf(const OdDbObject* object) {
  OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject();
  object->dwgOutFields(filer);
  return filer->bytes();
}

TEST(DbCurveFilingTest, TheBinaryFormReadsBackAsWritten) {
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  ellipse->set(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0.6, 0.8), OdGeVector3d(2, 0, 0), 0.3, 1.0, 2.0);
  OdDbSplinePtr spline = OdDbSpline::createObject();
  spline->setFitData(OdGePoint3dArray{{0, 0, 0}, {1, 1, 0}, {2, 0, 1}}, 3, 0.01, OdGeVector3d(1, 0, 0),
                     OdGeVector3d());
  spline->setCvFrame(true);
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setUnitDir(OdGeVector3d(0, 1, 1));
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setBasePoint(OdGePoint3d(4, 4, 4));
  const OdDbObject* objects[] = {ellipse.get(), spline.get(), ray.get(), xline.get()};
  for (const OdDbObject* object : objects) {
    OdDbObjectPtr copy = OdDbObject::cast(object->clone().get());
    // The loop shares one check among four classes, so the class name is needed to tell which of
    // them failed.
    EXPECT_EQ(bytesOf(copy), bytesOf(object)) << zarnToUtf8(object->isA()->name().str());
  }
}

TEST(DbCurveFilingTest, FitPointEditsMakeTheCurveAgain) {
  OdDbSplinePtr spline = OdDbSpline::createObject();
  ASSERT_EQ(spline->setFitData(OdGePoint3dArray{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}, 3, 0.0, OdGeVector3d(), OdGeVector3d()),
            eOk);
  // Index 3 equals the number of points, so this appends. The insert at 1 then shifts the rest up,
  // which gives x values 0, 1, 2, 4, 6.
  ASSERT_EQ(spline->insertFitPointAt(3, OdGePoint3d(6, 3, 0)), eOk);
  ASSERT_EQ(spline->insertFitPointAt(1, OdGePoint3d(1, 3, 0)), eOk);
  EXPECT_EQ(spline->insertFitPointAt(9, OdGePoint3d()), eInvalidIndex);
  ASSERT_EQ(spline->numFitPoints(), 5);
  double param = 0.0;
  // Both inserted points must lie on the curve, which shows that it was made again through them
  // and not only that the list grew.
  for (const OdGePoint3d& point : {OdGePoint3d(1, 3, 0), OdGePoint3d(6, 3, 0)})
    EXPECT_EQ(spline->getParamAtPoint(point, param), eOk);
  ASSERT_EQ(spline->removeFitPointAt(0), eOk);
  OdGePoint3d start;
  spline->getStartPoint(start);
  EXPECT_WITHIN(OdGePoint3d(1, 3, 0), start, 1e-10);
  ASSERT_EQ(spline->setFitTol(0.5), eOk);
  EXPECT_EQ(spline->fitTolerance(), 0.5);
  // Four points are left here. Taking 3 and then 2 removes from the end, so the indexes stay
  // valid, and leaves (1, 3, 0) and (2, 2, 0).
  EXPECT_EQ(spline->removeFitPointAt(3), eOk);
  EXPECT_EQ(spline->removeFitPointAt(2), eOk);
  EXPECT_EQ(spline->removeFitPointAt(1), eInvalidInput);  // one point makes no curve
  EXPECT_EQ(spline->numFitPoints(), 2);
}

TEST(DbCurveFilingTest, TheCircleInsideTest) {
  // Centre (1, 1, 0), radius 2, with the arc itself covering only angles 0 to 1. The first point
  // below is 1.9 from the centre but at angle pi, beyond the arc; (3, 1, 0) is exactly 2 away, so
  // the rim counts as inside. The last point is over the centre but 0.5 off the plane.
  const OdGeCircArc3d arc(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2, 0, 1);
  EXPECT_TRUE(arc.isInside(OdGePoint3d(-0.9, 1, 0)));  // the whole circle counts
  EXPECT_TRUE(arc.isInside(OdGePoint3d(3, 1, 0)));
  EXPECT_FALSE(arc.isInside(OdGePoint3d(3.1, 1, 0)));
  EXPECT_FALSE(arc.isInside(OdGePoint3d(1, 1, 0.5)));
}

class PolylineFileTest : public CurveDatabaseTest {
 protected:
  // Suite and test name make the folder, so tests of this fixture do not overwrite each other's
  // saved.dxf and edited.dxf.
  std::string folder() const {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return zarnTestTempDir() + "/" + test->test_suite_name() + "." + test->name();
  }

  // The drawing saved, its ENTITIES section edited, and read back.
  OdDbDatabasePtr readEdited(const std::string& before, const std::string& insert) {
    const std::string dir = folder();
    EXPECT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
    db->writeFile(OdString((dir + "/saved.dxf").c_str()));
    std::string text = zarnReadFile(dir + "/saved.dxf");
    // Other sections end in ENDSEC too, so the search for the insertion point starts at ENTITIES.
    // If that word is absent, the second search starts at npos and also gives npos, so one check
    // covers both.
    const size_t entities = text.find("ENTITIES");
    const size_t at = text.find(before, entities);
    EXPECT_NE(at, std::string::npos);
    text.insert(at, insert);
    EXPECT_TRUE(zarnWriteFile(dir + "/edited.dxf", text));
    return oddbHostApplicationServices()->readFile(OdString((dir + "/edited.dxf").c_str()));
  }

  OdDbObjectIdArray modelSpaceOf(OdDbDatabase* database) {
    OdDbObjectIdArray ids;
    OdDbBlockTableRecordPtr block = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      ids.append(it->objectId());
    return ids;
  }
};

TEST_F(PolylineFileTest, MeshPolylinesAreReadAsMeshesAndStrayVerticesPassedOver) {
  // The handles F00 to F03 are fixed in the text so that the objects can be looked up after
  // reading. F03 is a vertex that comes after the SEQEND.
  const std::string polyface =
      "  0\nPOLYLINE\n  5\nF00\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyFaceMesh\n 66\n1\n 70\n64\n"
      "  0\nVERTEX\n  5\nF01\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDbPolyFaceMeshVertex\n"
      " 10\n1.0\n 20\n2.0\n 30\n0.0\n 70\n192\n"
      "  0\nSEQEND\n  5\nF02\n100\nAcDbEntity\n  8\n0\n"
      "  0\nVERTEX\n  5\nF03\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n"
      " 10\n1.0\n 20\n2.0\n 30\n0.0\n 70\n0\n";
  OdDbLinePtr line = OdDbLine::createObject();
  append(line);
  OdDbDatabasePtr read = readEdited("  0\nENDSEC", polyface);
  ASSERT_TRUE(read.get());
  // The mesh owns its vertex and SEQEND; the vertex after the SEQEND
  // belongs to nothing.
  ASSERT_EQ(modelSpaceOf(read).length(), 2u);
  // The records went in just before ENDSEC, after the line, so the mesh is the second entity.
  OdDbPolyFaceMeshPtr mesh = modelSpaceOf(read)[1].safeOpenObject();
  EXPECT_EQ(mesh->numVertices(), 1);
  for (const wchar_t* owned : {L"F01", L"F02"}) {
    const OdDbObjectId id = read->getOdDbObjectId(OdDbHandle(OdString(owned)));
    ASSERT_TRUE(id.isValid()) << owned;
    EXPECT_EQ(id.safeOpenObject()->ownerId(), mesh->objectId()) << owned;
  }
  EXPECT_FALSE(read->getOdDbObjectId(OdDbHandle(OdString(L"F03"))).isValid());
}

TEST_F(PolylineFileTest, APolylineWithoutItsSeqendGetsOne) {
  // Two vertices and then the end of the section, with no SEQEND. Only F02 names its owner F00;
  // F01 has to be placed by its position in the file alone.
  const std::string polyline =
      "  0\nPOLYLINE\n  5\nF00\n100\nAcDbEntity\n  8\n0\n100\nAcDb3dPolyline\n 66\n1\n 70\n8\n"
      "  0\nVERTEX\n  5\nF01\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb3dPolylineVertex\n"
      " 10\n1.0\n 20\n2.0\n 30\n3.0\n 70\n32\n"
      "  0\nVERTEX\n  5\nF02\n330\nF00\n100\nAcDbEntity\n  8\n0\n100\nAcDbVertex\n100\nAcDb3dPolylineVertex\n"
      " 10\n4.0\n 20\n6.0\n 30\n3.0\n 70\n32\n";
  OdDbDatabasePtr read = readEdited("  0\nENDSEC", polyline);
  ASSERT_TRUE(read.get());
  OdDb3dPolylinePtr spatial = read->getOdDbObjectId(OdDbHandle(OdString(L"F00"))).safeOpenObject();
  double length = 0.0;
  // Parameter 1 is the second vertex: from (1, 2, 3) to (4, 6, 3) is a 3-4-5 triangle, so the
  // length 5 shows that both vertices were read.
  ASSERT_EQ(spatial->getDistAtParam(1.0, length), eOk);
  EXPECT_NEAR(length, 5.0, kExact);
  OdDbSequenceEnd* end = nullptr;
  ASSERT_EQ(spatial->openSequenceEnd(end, OdDb::kForRead), eOk);
  EXPECT_EQ(end->ownerId(), spatial->objectId());
  // The sequence end comes back as an open raw pointer, which the caller has to close. It and the
  // polyline must both be let go before the count of open objects can be 0.
  end->close();
  spatial.release();
  EXPECT_EQ(read->numOpenObjects(), 0);
}

}  // namespace
