// Multiline texts, attribute definitions, block references with their
// attributes, multiple inserts, multiline styles and materials travel
// through drawing files: ezdxf reads what the stand-in wrote, and the
// stand-in reads back every property it wrote.
#include "DrawingFileTestSupport.h"

#include <drawing/DbAttribute.h>
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbMText.h>
#include <drawing/DbMaterial.h>
#include <drawing/DbMlineStyle.h>

#include <sstream>

namespace {

// build fills a drawing and notes handles; the tests save it and find objects again by handle,
// which the file keeps, while object ids belong to the database they came from.
class AnnotationFilesTest : public DrawingFileTest {
 protected:
  // A new drawing with one of each, its handles noted.
  void build(OdDbDatabase* d) {
    OdDbBlockTableRecordPtr model = d->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setContents(L"Two\\Plines");
    text->setLocation(OdGePoint3d(1, 2, 0));
    text->setTextHeight(0.5);
    text->setWidth(8.0);
    text->setAttachment(OdDbMText::kMiddleCenter);
    text->setBackgroundFill(true);
    text->setBackgroundFillColor(OdCmColor::fromIndex(3));
    text->setBackgroundScaleFactor(2.0);
    text->setBackgroundTransparency(OdCmTransparency(OdUInt8(100)));
    text->setLineSpacingFactor(1.5);
    mtext = model->appendOdDbEntity(text).getHandle();

    OdDbObjectId blockId;
    {
      // The block table and the new record close at the end of this scope; what the inserts below
      // need is the id alone.
      OdDbBlockTablePtr blocks = d->getBlockTableId().safeOpenObject(OdDb::kForWrite);
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(L"Tag");
      blockId = blocks->add(block);
      OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
      definition->setTag(L"WIDTH");
      definition->setPrompt(L"Door width");
      definition->setHeight(0.25);
      // In the file these two become one flags number: 1 for invisible plus 8 for preset, the 9
      // that the listing test expects.
      definition->setInvisible(true);
      definition->setPreset(true);
      block->appendOdDbEntity(definition);
    }
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    reference->setPosition(OdGePoint3d(20, 0, 0));
    // The local reference hides the member of that name, hence this->; material below does the
    // same.
    this->reference = model->appendOdDbEntity(reference).getHandle();
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTag(L"WIDTH");
    attribute->setTextString(L"80");
    // The attribute has flags of its own: verifiable, and not invisible although its definition
    // is. The read-back test checks both, so flags taken from the definition would show.
    attribute->setVerifiable(true);
    attribute->setFieldLength(4);
    reference->appendAttribute(attribute);

    OdDbMInsertBlockPtr array = OdDbMInsertBlock::createObject();
    array->setBlockTableRecord(blockId);
    array->setPosition(OdGePoint3d(30, 0, 0));
    // Columns and rows differ, and so do their spacings, so that a mix-up of the two directions
    // cannot pass unseen.
    array->setColumns(2);
    array->setRows(3);
    array->setColumnSpacing(2.5);
    array->setRowSpacing(1.5);
    minsert = model->appendOdDbEntity(array).getHandle();

    OdDbDictionaryPtr styles = d->getMLStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
    style->setName(L"Double");
    style->setDescription(L"two lines");
    // The order counts: this is element 0, the next one element 1, which the read-back test asks
    // for by index.
    style->addElement(0.5, OdCmColor::fromIndex(1), OdDbObjectId());
    style->addElement(-0.5, OdCmColor::fromIndex(2), OdDbObjectId());
    style->setShowMiters(true);
    mlineStyle = styles->setAt(L"Double", style).getHandle();

    OdDbDictionaryPtr materials = d->getMaterialDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbMaterialPtr material = OdDbMaterial::createObject();
    material->setName(L"Steel");
    material->setDescription(L"brushed");
    this->material = materials->setAt(L"Steel", material).getHandle();
  }

  // Set by build, and valid in that drawing and in those read back from its files.
  OdDbHandle mtext, reference, minsert, mlineStyle, material;
};

TEST_F(AnnotationFilesTest, EzdxfReadsWhatWasWritten) {
  OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
  build(drawing);
  drawing->writeFile(wide(path("annotations.dxf")));
  // A separate reader checks the file, so an error made alike in our writing and our reading
  // cannot cancel out.
  const ScriptRun run = runScript(ZARN_DXF_FIXTURES "/list_annotations.py", "'" + path("annotations.dxf") + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Each line is looked for by itself, so the order of the listing does not matter. The grid is
  // columns by rows, and attach 5 is kMiddleCenter.
  for (const char* line : {"ATTDEF WIDTH prompt Door width flags 9\n",
                           "INSERT Tag at 20,0 WIDTH=80\n",
                           "INSERT Tag at 30,0 grid 2x3 2.5,1.5\n",
                           "MATERIAL Steel description brushed\n",
                           "MLINESTYLE Double elements 2 description two lines\n",
                           "MTEXT Two\\Plines at 1,2 height 0.5 width 8 attach 5 fill 1 scale 2\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
}

// A file may hold numbers the text's enumerations lack (attachment 71,
// direction 72, spacing 73): the text keeps its defaults for them.
TEST_F(AnnotationFilesTest, NumbersOutsideTheTextsEnumerationsAreNotTaken) {
  OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
  build(drawing);
  drawing->writeFile(wide(path("annotations.dxf")));
  std::istringstream in(zarnReadFile(path("annotations.dxf")));
  std::string out, code, value;
  bool inText = false;
  // Text DXF is pairs of lines, a group code and then its value, so two lines are read per turn; a
  // code without a value ends the loop.
  while (std::getline(in, code) && std::getline(in, value)) {
    const int group = std::stoi(code);
    // Group 0 starts a new entity, so inText is true from the MTEXT line to the next group 0. The
    // codes 71 to 73 mean other things in other entities, which must stay as they are.
    if (group == 0) inText = value == "MTEXT";
    // 99 and -3 try a number too large and one below zero.
    if (inText && (group == 71 || group == 72 || group == 73)) value = group == 71 ? "99" : "-3";
    out += code + "\n" + value + "\n";
  }
  ASSERT_TRUE(zarnWriteFile(path("damaged.dxf"), out));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("damaged.dxf")));
  ASSERT_FALSE(read.isNull());
  OdDbMTextPtr text = read->getOdDbObjectId(mtext).safeOpenObject();
  // The defaults are taken from a newly made text instead of being spelled out here.
  const OdDbMTextPtr fresh = OdDbMText::createObject();
  EXPECT_EQ(text->attachment(), fresh->attachment());
  EXPECT_EQ(text->flowDirection(), fresh->flowDirection());
  EXPECT_EQ(text->lineSpacingStyle(), fresh->lineSpacingStyle());
  // The contents show that the rest of the text is still read.
  EXPECT_EQ(text->contents(), OdString(L"Two\\Plines"));
}

TEST_F(AnnotationFilesTest, EveryPropertyComesBack) {
  OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
  build(drawing);
  OdDbDatabasePtr read = reopen(drawing, "annotations.dxf");
  {
    // The braces matter: an object opened here is closed when its pointer leaves the scope, and
    // the count of open objects at the end must be zero.
    OdDbMTextPtr text = read->getOdDbObjectId(mtext).safeOpenObject();
    EXPECT_EQ(text->contents(), OdString(L"Two\\Plines"));
    EXPECT_EQ(text->attachment(), OdDbMText::kMiddleCenter);
    EXPECT_DOUBLE_EQ(text->width(), 8.0);
    EXPECT_DOUBLE_EQ(text->lineSpacingFactor(), 1.5);
    OdCmColor fill;
    ASSERT_EQ(text->getBackgroundFillColor(fill), eOk);
    EXPECT_EQ(fill.colorIndex(), 3);
    double scale = 0.0;
    ASSERT_EQ(text->getBackgroundScaleFactor(scale), eOk);
    EXPECT_DOUBLE_EQ(scale, 2.0);
    OdCmTransparency transparency;
    ASSERT_EQ(text->getBackgroundTransparency(transparency), eOk);
    EXPECT_EQ(transparency, OdCmTransparency(OdUInt8(100)));
  }
  {
    OdDbBlockReferencePtr placed = read->getOdDbObjectId(reference).safeOpenObject();
    OdDbObjectIteratorPtr it = placed->attributeIterator();
    ASSERT_FALSE(it->done());
    OdDbAttributePtr attribute = it->objectId().safeOpenObject();
    EXPECT_EQ(attribute->tag(), OdString(L"WIDTH"));
    EXPECT_EQ(attribute->textString(), OdString(L"80"));
    EXPECT_TRUE(attribute->isVerifiable());
    EXPECT_FALSE(attribute->isInvisible());
    EXPECT_EQ(attribute->fieldLength(), 4);
  }
  {
    OdDbMInsertBlockPtr array = read->getOdDbObjectId(minsert).safeOpenObject();
    EXPECT_EQ(array->columns(), 2);
    EXPECT_EQ(array->rows(), 3);
    EXPECT_DOUBLE_EQ(array->columnSpacing(), 2.5);
    EXPECT_DOUBLE_EQ(array->rowSpacing(), 1.5);
  }
  {
    OdDbMlineStylePtr style = read->getOdDbObjectId(mlineStyle).safeOpenObject();
    EXPECT_EQ(style->description(), OdString(L"two lines"));
    EXPECT_EQ(style->numElements(), 2);
    EXPECT_TRUE(style->showMiters());
    double offset = 0.0;
    OdCmColor color;
    OdDbObjectId linetype;
    // Elements count from 0, so 1 is the second one added: offset -0.5, color 2.
    ASSERT_EQ(style->getElementAt(1, offset, color, linetype), eOk);
    EXPECT_DOUBLE_EQ(offset, -0.5);
    EXPECT_EQ(color.colorIndex(), 2);
  }
  {
    OdDbMaterialPtr steel = read->getOdDbObjectId(material).safeOpenObject();
    EXPECT_EQ(steel->name(), OdString(L"Steel"));
    EXPECT_EQ(steel->description(), OdString(L"brushed"));
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
}

}  // namespace
