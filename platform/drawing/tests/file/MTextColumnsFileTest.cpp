// The column settings of multiline texts through DXF files (read by ezdxf
// and read back), files ezdxf writes with columns, and the binary form.
#include "DrawingFileTestSupport.h"

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbMemoryFiler.h>
#include <drawing/DbMText.h>
#include <drawing/DbObjectIterator.h>

#include <map>

namespace {

struct ColumnLayout {
  const wchar_t* contents;
  OdDbMText::ColumnType type;
  int count;
  double width, gutter, height;
  bool autoHeight, reversed;
  std::vector<double> heights;  // dynamic columns of manual height
  const char* listed;           // ezdxf's reading
};

const ColumnLayout kLayouts[] = {
    {L"none", OdDbMText::kNoColumns, 0, 0, 0, 0, true, false, {}, "none none"},
    {L"static", OdDbMText::kStaticColumns, 2, 10, 1.5, 20, false, true, {},
     "static STATIC count 2 width 10 gutter 1.5 height 20 heights []"},
    {L"auto", OdDbMText::kDynamicColumns, 3, 8, 2, 15, true, false, {},
     "auto DYNAMIC count 3 width 8 gutter 2 height 15 heights []"},
    {L"manual", OdDbMText::kDynamicColumns, 2, 6, 1, 0, false, false, {5, 7.25},
     "manual DYNAMIC count 2 width 6 gutter 1 height 0 heights [5 7.25]"},
};

void applyLayout(OdDbMText* text, const ColumnLayout& layout) {
  text->setContents(layout.contents);
  text->setColumnType(layout.type);
  ASSERT_EQ(text->setColumnCount(layout.count), eOk);
  ASSERT_EQ(text->setColumnWidth(layout.width), eOk);
  ASSERT_EQ(text->setColumnGutterWidth(layout.gutter), eOk);
  ASSERT_EQ(text->setHeight(layout.height), eOk);
  text->setColumnAutoHeight(layout.autoHeight);
  text->setColumnFlowReversed(layout.reversed);
  for (size_t i = 0; i < layout.heights.size(); ++i)
    ASSERT_EQ(text->setColumnHeight(static_cast<int>(i), layout.heights[i]), eOk);
}

void expectLayout(const OdDbMText* text, const ColumnLayout& layout) {
  SCOPED_TRACE(std::wstring(layout.contents));
  EXPECT_EQ(text->getColumnType(), layout.type);
  EXPECT_EQ(text->getColumnCount(), layout.count);
  EXPECT_DOUBLE_EQ(text->getColumnWidth(), layout.width);
  EXPECT_DOUBLE_EQ(text->getColumnGutterWidth(), layout.gutter);
  EXPECT_DOUBLE_EQ(text->height(), layout.height);
  if (layout.type != OdDbMText::kNoColumns) {
    EXPECT_EQ(text->getColumnAutoHeight(), layout.autoHeight);
    EXPECT_EQ(text->getColumnFlowReversed(), layout.reversed);
  }
  for (size_t i = 0; i < layout.heights.size(); ++i)
    EXPECT_DOUBLE_EQ(text->getColumnHeight(static_cast<int>(i)), layout.heights[i]);
}

// The model space's multiline texts by their first line.
std::map<std::wstring, OdDbObjectId> mtextsOf(OdDbDatabase* database) {
  std::map<std::wstring, OdDbObjectId> texts;
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbMTextPtr text = OdDbMText::cast(it->objectId().safeOpenObject());
    if (!text.isNull())
      texts[text->text().str().substr(0, text->text().str().find_first_of(L"\r\\"))] = it->objectId();
  }
  return texts;
}

class MTextColumnsFileTest : public DrawingFileTest {
 protected:
  std::string columnsIn(const std::string& file) {
    const ScriptRun run = runScript(ZARN_DXF_FIXTURES "/list_mtext_columns.py", "'" + file + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
  }
};

TEST_F(MTextColumnsFileTest, ColumnLayoutsReachEzdxfAndComeBack) {
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (const ColumnLayout& layout : kLayouts) {
      OdDbMTextPtr text = OdDbMText::createObject();
      applyLayout(text, layout);
      model->appendOdDbEntity(text);
      // The columns join the application's own items.
      if (layout.type == OdDbMText::kStaticColumns) {
        resbuf* own = odutBuildList(1001, L"ACAD", 1000, L"own item", 0);
        ASSERT_EQ(text->setXData(own), eOk);
        odutRelRb(own);
      }
    }
  }
  OdDbDatabasePtr read = reopen(db, "columns.dxf");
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
  EXPECT_EQ(columnsIn(path("again.dxf")), listing);
  const std::string again = zarnReadFile(path("again.dxf"));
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
    ASSERT_EQ(runScript(ZARN_DXF_FIXTURES "/write_mtext_columns.py", "'" + file + "' " + release).exitCode, 0);
    OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(file));
    ASSERT_FALSE(read.isNull());
    std::map<std::wstring, OdDbObjectId> texts = mtextsOf(read);
    const ColumnLayout written[] = {
        {L"static", OdDbMText::kStaticColumns, 3, 10, 1, 20, false, false, {}, ""},
        {L"auto", OdDbMText::kDynamicColumns, 2, 8, 2, 15, true, false, {}, ""},
        {L"manual", OdDbMText::kDynamicColumns, 2, 6, 1.5, 0, false, false, {5, 7}, ""},
        {L"plain", OdDbMText::kNoColumns, 0, 0, 0, 0, true, false, {}, ""},
    };
    for (const ColumnLayout& layout : written) {
      ASSERT_EQ(texts.count(layout.contents), 1u) << std::wstring(layout.contents);
      OdDbMTextPtr text = texts[layout.contents].safeOpenObject();
      expectLayout(text, layout);
    }
    // Saved, ezdxf reads the same layouts as from its own file.
    read->writeFile(wide(path("saved.dxf")));
    const std::string saved = zarnReadFile(path("saved.dxf"));
    EXPECT_EQ(saved.find("Embedded Object"), std::string::npos) << "written once, in this release's form";
    EXPECT_EQ(columnsIn(path("saved.dxf")), columnsIn(file));
    EXPECT_EQ(read->numOpenObjects(), 0);
  }
}

TEST_F(MTextColumnsFileTest, TextWithoutColumnsKeepsItsGroups) {
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setContents(L"plain\\Ptext");
    text->setLocation(OdGePoint3d(1, 2, 0));
    id = model->appendOdDbEntity(text);
  }
  OdDbDxfMemoryFilerPtr before = OdDbDxfMemoryFiler::createObject();
  before->setDatabase(db);
  id.safeOpenObject()->dxfOut(before);
  OdDbDatabasePtr read = reopen(db, "plain.dxf");
  OdDbDxfMemoryFilerPtr after = OdDbDxfMemoryFiler::createObject();
  after->setDatabase(read);
  read->getOdDbObjectId(id.getHandle()).safeOpenObject()->dxfOut(after);
  ASSERT_EQ(after->items().size(), before->items().size());
  for (size_t i = 0; i < before->items().size(); ++i) {
    const OdDbDxfItem& a = before->items()[i];
    const OdDbDxfItem& b = after->items()[i];
    EXPECT_EQ(a.groupCode, b.groupCode) << i;
    EXPECT_EQ(a.text, b.text) << i;
    EXPECT_EQ(a.integer, b.integer) << i;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a.reals[k], b.reals[k], 1e-9) << i;
  }
  EXPECT_EQ(zarnReadFile(path("plain.dxf")).find("ACAD_MTEXT"), std::string::npos);
}

TEST_F(MTextColumnsFileTest, ColumnLayoutsComeBackFromTheBinaryForm) {
  for (const ColumnLayout& layout : kLayouts) {
    OdDbMTextPtr text = OdDbMText::createObject();
    applyLayout(text, layout);
    OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject();
    text->dwgOutFields(filer);
    filer->rewind();
    OdDbMTextPtr copy = OdDbMText::createObject();
    ASSERT_EQ(copy->dwgInFields(filer), eOk);
    expectLayout(copy, layout);
  }
}

}  // namespace
