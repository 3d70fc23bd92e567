// ezdxf, a reader written by others, reads every drawing the database
// writes and finds in it the entities the database holds.
#include "DrawingFileTestSupport.h"

#include <testing/Python.h>
#include <win32/Utf16.h>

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
    ASSERT_EQ(std::system((ztesting::python3() + " '" ZARN_DXF_WRITER "' '" + file + "' " + release).c_str()), 0);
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

// Before release 2007 texts are in the code page the header names
// ($DWGCODEPAGE): Chinese drawings in ANSI_936. They read as ezdxf reads
// them, and keep their characters when saved again.
TEST_F(IndependentReaderTest, AnOlderReleaseIsReadInTheCodePageItNames) {
  const struct {
    const char* encoding;
    const char* layer;
    const wchar_t* text;
  } cases[] = {{"gbk", "\xE5\xA2\x99\xE4\xBD\x93", L"\x4e2d\x6587 \x00e9"},
               {"cp1252", "Fa\xC3\xA7" "ade", L"\x20ac 5"}};
  for (const auto& each : cases) {
    const std::string file = path(std::string(each.encoding) + ".dxf");
    ASSERT_EQ(std::system((ztesting::python3() + " '" ZARN_DXF_CODE_PAGE_WRITER "' '" + file + "' " + each.encoding + " '" +
                           each.layer + "' '" + zarnToUtf8(each.text) + "'")
                              .c_str()),
              0);
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
    const std::vector<ListedEntity> entities = listEntities(read);
    ASSERT_EQ(entities.size(), 1u) << each.encoding;
    EXPECT_EQ(entities[0].layer, each.layer) << each.encoding;
    OdDbTextPtr text = read->getOdDbObjectId(OdDbHandle(wide(entities[0].handle).c_str())).safeOpenObject();
    EXPECT_EQ(text->textString(), OdString(each.text)) << each.encoding;
    text.release();
    read->writeFile(wide(path("again.dxf")));
    EXPECT_EQ(parseListing(list(path("again.dxf")).out), entities) << each.encoding;
  }
}

TEST_F(IndependentReaderTest, TheListerFailsOnAFileItCannotRead) {
  ASSERT_TRUE(zarnWriteFile(path("garbage.dxf"), "this is\nno drawing\n"));
  EXPECT_NE(list(path("garbage.dxf")).exitCode, 0);
  EXPECT_NE(list(path("missing.dxf")).exitCode, 0);
}

}  // namespace
