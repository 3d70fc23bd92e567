// ezdxf, a reader written by others, reads every drawing the database
// writes and finds in it the entities the database holds.
#include "DrawingFileTestSupport.h"

#include <algorithm>

namespace {

class IndependentReaderTest : public DrawingFileTest {};

TEST_F(IndependentReaderTest, ReadsEveryEntityOfTheSampleDrawing) {
  db->writeFile(wide(path("sample.dxf")));
  const ScriptRun run = list(path("sample.dxf"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<ListedEntity> expected = listEntities(db);
  EXPECT_EQ(parseListing(run.out), expected);
  for (const char* type : {"LINE", "CIRCLE", "ARC", "POINT", "LWPOLYLINE", "TEXT", "INSERT", "VIEWPORT",
                           "3DSOLID", "MESH", "3DFACE", "SOLID", "TRACE", "ELLIPSE", "SPLINE", "POLYLINE", "RAY",
                           "XLINE"}) {
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const ListedEntity& e) { return e.type == type; }))
        << "the sample has no " << type;
  }
}

TEST_F(IndependentReaderTest, ReadsANewDrawing) {
  OdDbDatabasePtr empty = oddbHostApplicationServices()->createDatabase(true);
  empty->writeFile(wide(path("new.dwg")));
  const ScriptRun run = list(path("new.dwg"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(parseListing(run.out), listEntities(empty));
}

TEST_F(IndependentReaderTest, ADrawingEzdxfWroteIsRead) {
  for (const char* release : {"R2000", "R2010"}) {
    const std::string file = path(std::string("ezdxf-") + release + ".dxf");
    ASSERT_EQ(std::system(("/usr/bin/python3 '" ZARN_DXF_WRITER "' '" + file + "' " + release).c_str()), 0);
    const ScriptRun run = list(file);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The MTEXT, which the database does not model, is kept.
    const std::vector<ListedEntity> known = parseListing(run.out);
    ASSERT_EQ(known.size(), 17u) << release;

    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
    EXPECT_EQ(listEntities(read), known) << release;
    EXPECT_EQ(read->numOpenObjects(), 0);
    // The layer the table lacked is made.
    OdDbLayerTablePtr layers = read->getLayerTableId().safeOpenObject();
    EXPECT_TRUE(layers->has(L"Sketch")) << release;
    layers.release();
    // Saved again, it is still a drawing ezdxf reads.
    read->writeFile(wide(path("again.dxf")));
    const ScriptRun again = list(path("again.dxf"));
    EXPECT_EQ(again.exitCode, 0) << release << ": " << again.err;
    EXPECT_EQ(parseListing(again.out), known) << release;
  }
}

TEST_F(IndependentReaderTest, TheListerFailsOnAFileItCannotRead) {
  ASSERT_TRUE(zarnWriteFile(path("garbage.dxf"), "this is\nno drawing\n"));
  EXPECT_NE(list(path("garbage.dxf")).exitCode, 0);
  EXPECT_NE(list(path("missing.dxf")).exitCode, 0);
}

}  // namespace
