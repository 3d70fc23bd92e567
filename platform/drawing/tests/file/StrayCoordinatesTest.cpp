// A coordinate some writers give apart from its point (a line's start z
// after its end point): read as the point's, written once; one the point
// gives already is left out, and OPEN's line says so. ezdxf reads our copy
// with the one value.
#include "DrawingFileTestSupport.h"

#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/DbPoint.h>
#include <drawing/DbText.h>

#include <string>

namespace {

// One parameterised case. The test wraps the groups in an ENTITIES section, reads that file, saves
// it again, and checks the expected point against both our reader and ezdxf.
struct StrayCase {
  const char* name;
  // The entity's groups after its handle, as "code\nvalue\n" lines.
  const char* groups;
  // The point read, and the group written once in our copy.
  OdGePoint3d expected;
  // Searched for with a newline in front, so it must be the whole code line as our writer pads it:
  // a space, the code and its newline.
  const char* writtenOnce;
  // What OPEN says of it (empty: nothing).
  const char* repair;
};

// In the first row, 10 and 20 give the start (1, 2), 11, 21 and 31 give the end (5, 2, 0), and the
// late 30 must still make the start (1, 2, 7). The names become test names, so they need to be
// unique and made of letters and digits. A name containing EndZ makes the checks look at a line's
// end point instead of its start.
const StrayCase kStrays[] = {
    {"LineStartZAfterItsEnd", "0\nLINE\n5\nA0\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n1\n20\n2\n11\n5\n21\n2\n31\n0\n30\n7\n",
     {1, 2, 7}, " 30\n", ""},
    {"LineEndZBeforeItsStart", "0\nLINE\n5\nA0\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n31\n4\n10\n1\n20\n2\n30\n0\n11\n5\n21\n2\n",
     {5, 2, 4}, " 31\n", ""},
    {"CircleCentreZAfterItsRadius",
     "0\nCIRCLE\n5\nA0\n100\nAcDbEntity\n8\n0\n100\nAcDbCircle\n10\n1\n20\n2\n40\n3\n30\n6\n", {1, 2, 6}, " 30\n", ""},
    {"TextPositionZAfterItsString",
     "0\nTEXT\n5\nA0\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n1\n20\n2\n40\n1\n1\nnote\n30\n3\n100\nAcDbText\n",
     {1, 2, 3}, " 30\n", ""},
    {"PointYAndZApart", "0\nPOINT\n5\nA0\n100\nAcDbEntity\n8\n0\n100\nAcDbPoint\n10\n1\n39\n0\n20\n2\n30\n8\n",
     {1, 2, 8}, " 30\n", ""},
    {"TextPositionZBeforeItsPoint",
     "0\nTEXT\n5\nA0\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n30\n3\n40\n1\n1\nnote\n10\n1\n20\n2\n100\nAcDbText\n",
     {1, 2, 3}, " 30\n", ""},
    // Release 12: no markers.
    {"UnmarkedLine", "0\nLINE\n8\n0\n10\n1\n20\n2\n11\n5\n21\n2\n30\n7\n", {1, 2, 7}, " 30\n", ""},
    // The point gave its z: the second is left out, and told.
    {"LineStartZGivenTwice",
     "0\nLINE\n5\nA0\n100\nAcDbEntity\n8\n0\n100\nAcDbLine\n10\n1\n20\n2\n30\n1\n11\n5\n21\n2\n31\n0\n30\n9\n", {1, 2, 1},
     " 30\n", "LINE A0: its value at line 27 left out: its point's coordinate given again (group 30)"},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the struct's bytes.
void PrintTo(const StrayCase& c, std::ostream* out) { *out << c.name; }

class StrayCoordinatesTest : public DrawingFileTest, public ::testing::WithParamInterface<StrayCase> {
 protected:
  // Picks the point under test by the entity's class. The raw pointers come from temporary cast
  // results, so the caller has to keep the entity open during the call. Another class gives (-1,
  // -1, -1), which no case expects.
  static OdGePoint3d pointOf(const OdDbEntity* entity) {
    if (const OdDbLine* line = OdDbLine::cast(entity).get())
      return std::string(GetParam().name).find("EndZ") != std::string::npos ? line->endPoint() : line->startPoint();
    if (const OdDbCircle* circle = OdDbCircle::cast(entity).get())
      return circle->center();
    if (const OdDbText* text = OdDbText::cast(entity).get())
      return text->position();
    if (const OdDbPoint* point = OdDbPoint::cast(entity).get())
      return point->position();
    return OdGePoint3d(-1, -1, -1);
  }
};

TEST_P(StrayCoordinatesTest, IsThePointsAndWrittenOnce) {
  const StrayCase& c = GetParam();
  std::string file = "0\nSECTION\n2\nENTITIES\n";
  file += c.groups;
  file += "0\nENDSEC\n0\nEOF\n";
  ASSERT_TRUE(zarnWriteFile(path("stray.dxf"), file));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("stray.dxf")));
  std::string repairs;
  for (const OdString& line : oddbFileRepairs(read))
    repairs += zarnToUtf8(line.str()) + "\n";
  if (*c.repair)
    EXPECT_NE(repairs.find(c.repair), std::string::npos) << repairs;
  else
    EXPECT_EQ(repairs.find("left out"), std::string::npos) << repairs;
  EXPECT_EQ(repairs.find("Dropped"), std::string::npos) << repairs;
  std::string saved;
  {
    // The block closes these pointers before the save and before the count of open objects at the
    // end.
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
    OdDbObjectIteratorPtr it = model->newIterator();
    ASSERT_FALSE(it->done());
    OdDbEntityPtr entity = it->entity();
    EXPECT_TRUE(pointOf(entity.get()).isEqualTo(c.expected)) << pointOf(entity.get()).z;
  }
  read->writeFile(wide(path("saved.dxf")));
  saved = zarnReadFile(path("saved.dxf"));
  const size_t entities = saved.find("ENTITIES\n");
  // The entity runs from the first 0 group after the section's name to the next one. The two
  // spaces of padding keep a plain value of 0 from ending it early.
  const size_t start = saved.find("\n  0\n", entities);
  const std::string entity = saved.substr(start, saved.find("\n  0\n", start + 1) - start);
  size_t times = 0;
  // A count of 2 would mean the stray was written beside the point's own coordinate; 0 would mean
  // it was lost.
  for (size_t at = entity.find(std::string("\n") + c.writtenOnce); at != std::string::npos;
       at = entity.find(std::string("\n") + c.writtenOnce, at + 1))
    ++times;
  EXPECT_EQ(times, 1u) << entity;

  // ezdxf: the one value, as we read it.
  const std::string probe =
      "import sys, ezdxf\n"
      "e = ezdxf.readfile(sys.argv[1]).modelspace()[0]\n"
      "a = 'end' if sys.argv[2] == '1' else {'CIRCLE': 'center', 'TEXT': 'insert', 'POINT': 'location'}.get(e.dxftype(), "
      "'start')\n"
      "print('%g,%g,%g' % tuple(e.dxf.get(a)))\n";
  ASSERT_TRUE(zarnWriteFile(path("probe.py"), probe));
  const ScriptRun run =
      runScript(path("probe.py"), "'" + path("saved.dxf") + "' " +
                                      (std::string(c.name).find("EndZ") != std::string::npos ? "1" : "0"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  char expected[64];
  // Both sides format with %g, so 7.0 prints as 7, and the closing newline matches the one
  // Python's print adds.
  std::snprintf(expected, sizeof expected, "%g,%g,%g\n", c.expected.x, c.expected.y, c.expected.z);
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// A stray of a point read in the plane (a polyline's vertex) is kept, and
// written once; an xrecord's groups are its data, taken as they stand.
TEST_F(DrawingFileTest, AStrayNoPointTakesIsKeptAndAnXrecordsDataStaysAsItStands) {
  const std::string file =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nLWPOLYLINE\n5\nA0\n100\nAcDbEntity\n8\n0\n100\nAcDbPolyline\n90\n2\n70\n0\n10\n1\n20\n2\n10\n5\n20\n6\n"
      "40\n0\n30\n4\n"
      "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n"
      "0\nDICTIONARY\n5\nC\n100\nAcDbDictionary\n3\nDATA\n350\nD\n"
      "0\nXRECORD\n5\nD\n330\nC\n100\nAcDbXrecord\n280\n1\n10\n1\n20\n2\n40\n5\n30\n3\n"
      "0\nENDSEC\n0\nEOF\n";
  ASSERT_TRUE(zarnWriteFile(path("strays.dxf"), file));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("strays.dxf")));
  read->writeFile(wide(path("saved.dxf")));
  const std::string saved = zarnReadFile(path("saved.dxf"));
  const size_t polyline = saved.find("LWPOLYLINE");
  const std::string entity = saved.substr(polyline, saved.find("\n  0\n", polyline) - polyline);
  EXPECT_NE(entity.find("\n 30\n4"), std::string::npos) << entity;
  // The first and last match being the same place means the group occurs once.
  EXPECT_EQ(entity.find("\n 30\n"), entity.rfind("\n 30\n")) << entity;
  const size_t xrecord = saved.find("AcDbXrecord");
  ASSERT_NE(xrecord, std::string::npos) << saved;
  // The point takes a z of 0.0 on saving, and the 30 after the 40 stays a separate value. Had it
  // been taken as the point's z, 3.0 would stand before the 40.
  EXPECT_NE(saved.find(" 10\n1.0\n 20\n2.0\n 30\n0.0\n 40\n5.0\n 30\n3.0\n", xrecord), std::string::npos)
      << saved.substr(xrecord, 200);
  EXPECT_EQ(read->numOpenObjects(), 0);
}

INSTANTIATE_TEST_SUITE_P(Writers, StrayCoordinatesTest, ::testing::ValuesIn(kStrays),
                         [](const ::testing::TestParamInfo<StrayCase>& info) { return info.param.name; });

}  // namespace
