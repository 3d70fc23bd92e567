// The column settings of multiline texts through DXF files (read by ezdxf
// and read back), files ezdxf writes with columns, and the binary form.
#include "DrawingFileTestSupport.h"

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbMemoryFiler.h>
#include <drawing/DbMText.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/DbText.h>

#include <testing/TestSupport.h>

#include <cmath>
#include <map>

namespace {

// Checks that the column settings of a multiline text survive saving and reading. A table of
// layouts gives the settings; one helper puts a layout on a text, another compares a text with it,
// and a third finds a read drawing's texts by their first line. The DXF tests also run scripts and
// compare their listing as plain text, so a setting has to reach ezdxf as well as come back here.
// Other tests start from files written by ezdxf or by hand, from a text without columns, and from
// the binary form held in memory.
struct ColumnLayout {
  // Also the key under which mtextsOf files the text, so within one drawing the layouts need
  // contents whose first lines differ.
  const wchar_t* contents;
  OdDbMText::ColumnType type;
  int count;
  // The height is that of the text as a whole, and stays 0 for the dynamic layouts whose columns
  // have heights of their own.
  double width, gutter, height;
  bool autoHeight, reversed;
  std::vector<double> heights;  // dynamic columns of manual height
  const char* listed;           // ezdxf's reading
};

// The numbers stand twice, as settings and as the listed line, so a change to one needs the same
// change in the other. Manual alone fills the heights, one for each of its 2 columns: 5 and 7.25.
const ColumnLayout kLayouts[] = {
    {L"none", OdDbMText::kNoColumns, 0, 0, 0, 0, true, false, {}, "none none"},
    {L"static", OdDbMText::kStaticColumns, 2, 10, 1.5, 20, false, true, {},
     "static STATIC count 2 width 10 gutter 1.5 height 20 heights []"},
    {L"auto", OdDbMText::kDynamicColumns, 3, 8, 2, 15, true, false, {},
     "auto DYNAMIC count 3 width 8 gutter 2 height 15 heights []"},
    {L"manual", OdDbMText::kDynamicColumns, 2, 6, 1, 0, false, false, {5, 7.25},
     "manual DYNAMIC count 2 width 6 gutter 1 height 0 heights [5 7.25]"},
};

// An ASSERT leaves just this helper, so after a refused value the calling test goes on with a text
// that is partly set up, and the failure is still reported.
void applyLayout(OdDbMText* text, const ColumnLayout& layout) {
  text->setContents(layout.contents);
  text->setColumnType(layout.type);
  ASSERT_EQ(text->setColumnCount(layout.count), eOk);
  ASSERT_EQ(text->setColumnWidth(layout.width), eOk);
  ASSERT_EQ(text->setColumnGutterWidth(layout.gutter), eOk);
  ASSERT_EQ(text->setHeight(layout.height), eOk);
  text->setColumnAutoHeight(layout.autoHeight);
  text->setColumnFlowReversed(layout.reversed);
  // The index counts columns from 0, so the list may not be longer than the count set above.
  for (size_t i = 0; i < layout.heights.size(); ++i)
    ASSERT_EQ(text->setColumnHeight(static_cast<int>(i), layout.heights[i]), eOk);
}

// Compares with EXPECT, so one wrong setting does not hide the others; the trace names the layout
// in each failure message.
void expectLayout(const OdDbMText* text, const ColumnLayout& layout) {
  SCOPED_TRACE(std::wstring(layout.contents));
  EXPECT_EQ(text->getColumnType(), layout.type);
  EXPECT_EQ(text->getColumnCount(), layout.count);
  EXPECT_DOUBLE_EQ(text->getColumnWidth(), layout.width);
  EXPECT_DOUBLE_EQ(text->getColumnGutterWidth(), layout.gutter);
  EXPECT_DOUBLE_EQ(text->height(), layout.height);
  // Without columns the two flags are not compared, so their values in such a layout have no
  // effect on the outcome.
  if (layout.type != OdDbMText::kNoColumns) {
    EXPECT_EQ(text->getColumnAutoHeight(), layout.autoHeight);
    EXPECT_EQ(text->getColumnFlowReversed(), layout.reversed);
  }
  for (size_t i = 0; i < layout.heights.size(); ++i)
    EXPECT_DOUBLE_EQ(text->getColumnHeight(static_cast<int>(i)), layout.heights[i]);
}

// The model space's multiline texts by their first line.
std::map<std::wstring, OdDbObjectId> mtextsOf(OdDbDatabase* database) {
  // The key ends before the first carriage return or backslash: static\Nb\Nc is filed as static.
  // Contents with neither are used whole, and of two texts with the same first line the later one
  // wins.
  std::map<std::wstring, OdDbObjectId> texts;
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    // Other entities of the model space give a null cast and are passed over.
    OdDbMTextPtr text = OdDbMText::cast(it->objectId().safeOpenObject());
    if (!text.isNull())
      texts[text->text().str().substr(0, text->text().str().find_first_of(L"\r\\"))] = it->objectId();
  }
  return texts;
}

// Each layout's text is there, once, with its columns.
void expectLayoutsOf(std::map<std::wstring, OdDbObjectId>& texts, const std::vector<ColumnLayout>& layouts) {
  for (const ColumnLayout& layout : layouts) {
    // Checked before the lookup below, because operator[] would add a null id for a name that is
    // not there. It is also why the map is taken by non-const reference.
    ASSERT_EQ(texts.count(layout.contents), 1u) << std::wstring(layout.contents);
    OdDbMTextPtr text = texts[layout.contents].safeOpenObject();
    expectLayout(text, layout);
  }
}

// Adds the ezdxf listing to the drawing fixture, which supplies the database, the paths and the
// script runs used here.
class MTextColumnsFileTest : public DrawingFileTest {
 protected:
  // The path goes to the script in single quotes. A failed run is reported with its error output,
  // and whatever was printed is still returned for the comparison.
  std::string columnsIn(const std::string& file) {
    const ScriptRun run = runScript(ZARN_DXF_FIXTURES "/list_mtext_columns.py", "'" + file + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
  }
};

TEST_F(MTextColumnsFileTest, ColumnLayoutsReachEzdxfAndComeBack) {
  {
    // The inner block closes the model space and the texts before the drawing is saved, so nothing
    // is still open for writing at that point.
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (const ColumnLayout& layout : kLayouts) {
      OdDbMTextPtr text = OdDbMText::createObject();
      applyLayout(text, layout);
      model->appendOdDbEntity(text);
      // The columns join the application's own items.
      if (layout.type == OdDbMText::kStaticColumns) {
        // Group 1001 names the application and 1000 is a string; the final 0 ends the argument
        // list. The list stays the test's own, hence the release after setXData.
        resbuf* own = odutBuildList(1001, L"ACAD", 1000, L"own item", 0);
        ASSERT_EQ(text->setXData(own), eOk);
        odutRelRb(own);
      }
    }
  }
  // Writes the drawing under that name in the test's folder and reads it back, so the same file is
  // there for the script below.
  OdDbDatabasePtr read = reopen(db, "columns.dxf");
  // The whole listing is compared, order included, so the expected lines are sorted and each is
  // closed with a line break.
  std::vector<std::string> expected;
  for (const ColumnLayout& layout : kLayouts) expected.push_back(layout.listed);
  std::sort(expected.begin(), expected.end());
  std::string listing;
  for (const std::string& line : expected) listing += line + "\n";
  EXPECT_EQ(columnsIn(path("columns.dxf")), listing);

  ASSERT_FALSE(read.isNull());
  std::map<std::wstring, OdDbObjectId> texts = mtextsOf(read);
  for (const ColumnLayout& layout : kLayouts) {
    ASSERT_EQ(texts.count(layout.contents), 1u);
    OdDbMTextPtr text = texts[layout.contents].safeOpenObject();
    expectLayout(text, layout);
    // The column data is read into the settings, not kept.
    resbuf* kept = text->xData(L"ACAD");
    if (layout.type == OdDbMText::kStaticColumns) {
      // Exactly two items must remain, the application's name and its string. A third would mean
      // that column data stayed among the application's items.
      ASSERT_NE(kept, nullptr);
      ASSERT_NE(kept->rbnext, nullptr);
      EXPECT_EQ(OdString(kept->rbnext->resval.rstring), OdString(L"own item"));
      EXPECT_EQ(kept->rbnext->rbnext, nullptr);
    } else {
      EXPECT_EQ(kept, nullptr);
    }
    odutRelRb(kept);
  }
  // Saved again, the data is written once.
  read->writeFile(wide(path("again.dxf")));
  // Starts from the database that was read, so settings that were read and then lost or doubled on
  // writing would change this listing.
  EXPECT_EQ(columnsIn(path("again.dxf")), listing);
  const std::string again = zarnReadFile(path("again.dxf"));
  // Counts the opening markers in the raw file. Static, auto and manual have one each and none has
  // no column data, which makes 3; data written both from the settings and from kept items would
  // raise the number.
  size_t infos = 0;
  for (size_t at = again.find("ACAD_MTEXT_COLUMN_INFO_BEGIN"); at != std::string::npos;
       at = again.find("ACAD_MTEXT_COLUMN_INFO_BEGIN", at + 1))
    ++infos;
  EXPECT_EQ(infos, 3u);
  EXPECT_EQ(read->numOpenObjects(), 0);
}

TEST_F(MTextColumnsFileTest, FilesEzdxfWritesGiveTheirColumns) {
  // Both forms: extended data, and the embedded object of newer releases.
  for (const char* release : {"R2010", "R2018"}) {
    SCOPED_TRACE(release);
    const std::string file = path(std::string(release) + ".dxf");
    // The script takes the file and then the release; without its file the rest of the pass has
    // nothing to read, so a failure stops the test.
    ASSERT_EQ(runScript(ZARN_DXF_FIXTURES "/write_mtext_columns.py", "'" + file + "' " + release).exitCode, 0);
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
    ASSERT_FALSE(read.isNull());
    std::map<std::wstring, OdDbObjectId> texts = mtextsOf(read);
    // These repeat what the script writes and must follow it. The last member is not read by
    // expectLayoutsOf, so it carries nothing here.
    expectLayoutsOf(texts, {
                               {L"static", OdDbMText::kStaticColumns, 3, 10, 1, 20, false, false, {}, ""},
                               {L"auto", OdDbMText::kDynamicColumns, 2, 8, 2, 15, true, false, {}, ""},
                               {L"manual", OdDbMText::kDynamicColumns, 2, 6, 1.5, 0, false, false, {5, 7}, ""},
                               {L"plain", OdDbMText::kNoColumns, 0, 0, 0, 0, true, false, {}, ""},
                           });
    // Saved, ezdxf reads the same layouts as from its own file.
    read->writeFile(wide(path("saved.dxf")));
    // Both passes save under the same name, so the file has to be examined before the next release
    // overwrites it.
    const std::string saved = zarnReadFile(path("saved.dxf"));
    EXPECT_EQ(saved.find("Embedded Object"), std::string::npos) << "written once, in this release's form";
    // Listing both files with one script compares the layouts themselves, whichever of the two
    // forms holds them.
    EXPECT_EQ(columnsIn(path("saved.dxf")), columnsIn(file));
    EXPECT_EQ(read->numOpenObjects(), 0);
  }
}

// A multiline text of a hand-written file whose column groups stand on the
// entity itself, after its own groups.
std::string mtextWithGroups(const char* handle, const char* contents, const std::string& groups) {
  // Lays out code and value lines: handle (5), layer (8), insertion point at the origin (10, 20,
  // 30), text height (40), width (41), attachment top left (71) and contents (1). The caller's
  // groups have to be whole pairs ending in a line break, since the next entity follows directly.
  // The top left origin is why the boxes checked later run from 0 to the right and downwards.
  return std::string("  0\nMTEXT\n  5\n") + handle + "\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n 10\n0.0\n 20\n0.0\n" +
         " 30\n0.0\n 40\n2.5\n 41\n10.0\n 71\n1\n  1\n" + contents + "\n" + groups;
}

// Some writers put the column groups on the entity (75 type, 76 count, 78
// flow reversed, 79 auto height, 48 width, 49 gutter, then 50 each
// column's height, or the count and the heights); before them 50 is the
// rotation. The text flows in those columns, its box spans them all, and a
// save gives ezdxf the same layout.
TEST_F(MTextColumnsFileTest, ColumnGroupsOnTheEntityAreItsColumns) {
  const std::string file = path("entity_groups.dxf");
  // Each text tries one variation: static with a rotation of 0 before its columns, auto with its
  // height in 46, manual with a reversed flow and two heights, counted with three 50 groups for
  // two columns, so that the first is the count, and turned with a real rotation and neither 78
  // nor 79.
  ASSERT_TRUE(zarnWriteFile(
      file, "  0\nSECTION\n  2\nENTITIES\n" +
                mtextWithGroups("30", "static\\Nb\\Nc",
                                " 46\n20.0\n 50\n0.0\n 75\n1\n 76\n3\n 78\n0\n 79\n0\n 48\n10.0\n 49\n1.0\n") +
                mtextWithGroups("31", "auto", " 46\n15.0\n 75\n2\n 76\n2\n 78\n0\n 79\n1\n 48\n8.0\n 49\n2.0\n") +
                mtextWithGroups("32", "manual\\Nm",
                                " 75\n2\n 76\n2\n 78\n1\n 79\n0\n 48\n20.0\n 49\n1.5\n 50\n5.0\n 50\n7.0\n") +
                mtextWithGroups("33", "counted",
                                " 75\n2\n 76\n2\n 79\n0\n 48\n6.0\n 49\n1.5\n 50\n2\n 50\n5.0\n 50\n7.0\n") +
                mtextWithGroups("34", "turned", " 50\n90.0\n 75\n1\n 76\n2\n 48\n4.0\n 49\n1.0\n") +
                "  0\nENDSEC\n  0\nEOF\n"));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
  ASSERT_FALSE(read.isNull());
  std::map<std::wstring, OdDbObjectId> texts = mtextsOf(read);
  // Turned expects auto height on and the flow not reversed, though its groups give neither;
  // counted expects 5 and 7, without the leading 2.
  expectLayoutsOf(texts, {
                             {L"static", OdDbMText::kStaticColumns, 3, 10, 1, 20, false, false, {}, ""},
                             {L"auto", OdDbMText::kDynamicColumns, 2, 8, 2, 15, true, false, {}, ""},
                             {L"manual", OdDbMText::kDynamicColumns, 2, 20, 1.5, 0, false, true, {5, 7}, ""},
                             {L"counted", OdDbMText::kDynamicColumns, 2, 6, 1.5, 0, false, false, {5, 7}, ""},
                             {L"turned", OdDbMText::kStaticColumns, 2, 4, 1, 0, true, false, {}, ""},
                         });
  for (auto& [contents, id] : texts) {
    OdDbMTextPtr text = id.safeOpenObject();
    resbuf* kept = text->xData(L"ACAD");
    EXPECT_EQ(kept, nullptr) << "nothing of the columns kept beside them";
    odutRelRb(kept);
  }
  {
    // The file gives 90 degrees while rotation() is in radians, so the expected value is half of
    // pi, with acos(-1) giving pi.
    OdDbMTextPtr turned = texts[L"turned"].safeOpenObject();
    EXPECT_NEAR(turned->rotation(), std::acos(-1.0) / 2, 1e-12) << "50 before the column groups";
  }
  // Each column's first piece where its column starts; reversed, the flow
  // runs from the right.
  struct Pieces {
    const wchar_t* text;
    // The x position at which each piece of text is expected to start, by the piece's own string.
    std::map<std::wstring, double> lefts;
    double boxWidth, boxHeight;
  };
  // Static has 3 columns of 10 with gutters of 1, so they start at 0, 11 and 22 and the box is
  // 3*10 + 2*1 = 32 wide. Manual has 2 columns of 20 with a gutter of 1.5: reversed, the first
  // starts at 20 + 1.5 = 21.5 and the second at 0, the box is 41.5 wide, and its height is the
  // taller of 5 and 7.
  const Pieces pieces[] = {{L"static", {{L"static", 0.0}, {L"b", 11.0}, {L"c", 22.0}}, 32.0, 20.0},
                           {L"manual", {{L"manual", 21.5}, {L"m", 0.0}}, 41.5, 7.0}};
  for (const Pieces& expected : pieces) {
    SCOPED_TRACE(std::wstring(expected.text));
    OdDbMTextPtr text = texts[expected.text].safeOpenObject();
    OdRxObjectPtrArray parts;
    // Exploding gives single-line texts whose positions show where the flow really put each piece;
    // parts of other kinds are skipped.
    ASSERT_EQ(text->explode(parts), eOk);
    std::map<std::wstring, double> lefts;
    for (const OdRxObjectPtr& part : parts) {
      OdDbTextPtr piece = OdDbText::cast(part);
      if (!piece.isNull())
        lefts[piece->textString().str()] = piece->position().x;
    }
    ASSERT_EQ(lefts.size(), expected.lefts.size());
    for (const auto& [piece, left] : expected.lefts) EXPECT_NEAR(lefts[piece], left, 1e-9) << std::wstring(piece);
    OdGeExtents3d box;
    ASSERT_EQ(text->getGeomExtents(box), eOk);
    EXPECT_NEAR(box.minPoint().x, 0.0, 1e-9);
    EXPECT_NEAR(box.maxPoint().x, expected.boxWidth, 1e-9) << "the box spans every column";
    EXPECT_NEAR(box.maxPoint().y, 0.0, 1e-9);
    EXPECT_NEAR(box.minPoint().y, -expected.boxHeight, 1e-9) << "as tall as the columns";
  }
  read->writeFile(wide(path("entity_saved.dxf")));
  // The listing has the contents as stored, with their \N column breaks, unlike the shortened keys
  // of mtextsOf.
  EXPECT_EQ(columnsIn(path("entity_saved.dxf")),
            "auto DYNAMIC count 2 width 8 gutter 2 height 15 heights []\n"
            "counted DYNAMIC count 2 width 6 gutter 1.5 height 0 heights [5 7]\n"
            "manual\\Nm DYNAMIC count 2 width 20 gutter 1.5 height 0 heights [5 7]\n"
            "static\\Nb\\Nc STATIC count 3 width 10 gutter 1 height 20 heights []\n"
            "turned STATIC count 2 width 4 gutter 1 height 0 heights []\n");
  EXPECT_EQ(read->numOpenObjects(), 0);
}

TEST_F(MTextColumnsFileTest, TextWithoutColumnsKeepsItsGroups) {
  // Declared outside the block because the id is needed after the text and the model space are
  // closed.
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setContents(L"plain\\Ptext");
    text->setLocation(OdGePoint3d(1, 2, 0));
    id = model->appendOdDbEntity(text);
  }
  // Records the groups the text files before the drawing is saved, as the reference for the same
  // object after reading.
  OdDbDxfMemoryFilerPtr before = OdDbDxfMemoryFiler::createObject();
  before->setDatabase(db);
  id.safeOpenObject()->dxfOut(before);
  OdDbDatabasePtr read = reopen(db, "plain.dxf");
  OdDbDxfMemoryFilerPtr after = OdDbDxfMemoryFiler::createObject();
  after->setDatabase(read);
  // The handle survives the round trip while the id belongs to one database, so the text is looked
  // up by handle in the one just read.
  read->getOdDbObjectId(id.getHandle()).safeOpenObject()->dxfOut(after);
  // Must hold before the loop, which indexes both lists by the size of the first.
  ASSERT_EQ(after->items().size(), before->items().size());
  for (size_t i = 0; i < before->items().size(); ++i) {
    const OdDbDxfItem& a = before->items()[i];
    const OdDbDxfItem& b = after->items()[i];
    EXPECT_EQ(a.groupCode, b.groupCode) << i;
    EXPECT_EQ(a.text, b.text) << i;
    EXPECT_EQ(a.integer, b.integer) << i;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a.reals[k], b.reals[k], 1e-9) << i;
  }
  // A text without columns must leave no column data in the file, not even an empty set.
  EXPECT_EQ(zarnReadFile(path("plain.dxf")).find("ACAD_MTEXT"), std::string::npos);
}

TEST_F(MTextColumnsFileTest, ColumnLayoutsComeBackFromTheBinaryForm) {
  for (const ColumnLayout& layout : kLayouts) {
    OdDbMTextPtr text = OdDbMText::createObject();
    applyLayout(text, layout);
    OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject();
    text->dwgOutFields(filer);
    // Writing leaves the filer at its end; reading has to begin at the first value again.
    filer->rewind();
    // The copy starts as a new text and never joins a database, so what expectLayout finds on it
    // came through the filer.
    OdDbMTextPtr copy = OdDbMText::createObject();
    ASSERT_EQ(copy->dwgInFields(filer), eOk);
    expectLayout(copy, layout);
  }
}

}  // namespace
