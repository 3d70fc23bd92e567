// Entities that carry a multiline text: multiline attributes and attribute
// definitions, and multileaders. In memory (copies, undo, transforms, a
// reference taking its definition's text) and through drawing files, read by
// ezdxf and read back.
#include "DrawingFileTestSupport.h"

#include <drawing/DbAttribute.h>
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbMLeader.h>
#include <drawing/DbMText.h>
#include <drawing/DbObjectIterator.h>

namespace {

OdDbMTextPtr newCarriedMText(const wchar_t* contents, const OdGePoint3d& at, double height = 1.0) {
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents(contents);
  text->setLocation(at);
  text->setTextHeight(height);
  return text;
}

class MTextCarriersTest : public DrawingFileTest {
 protected:
  // Model space gets a reference to the block "Note" (whose definition
  // "MEMO" is multiline) with the multiline attribute "MEMO", and a
  // multileader with a text.
  void build(OdDbDatabase* d) {
    OdDbBlockTableRecordPtr model = d->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId blockId;
    {
      OdDbBlockTablePtr blocks = d->getBlockTableId().safeOpenObject(OdDb::kForWrite);
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(L"Note");
      blockId = blocks->add(block);
      OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
      definition->setTag(L"MEMO");
      definition->setPrompt(L"Memo");
      definition->setMTextAttributeDefinition(newCarriedMText(L"Erste\\PZweite", OdGePoint3d(1, 2, 0)).get());
      definitionHandle = block->appendOdDbEntity(definition).getHandle();
    }
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    reference->setPosition(OdGePoint3d(10, 0, 0));
    model->appendOdDbEntity(reference);
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTag(L"MEMO");
    attribute->setMTextAttribute(newCarriedMText(L"one\\Ptwo", OdGePoint3d(10, 2, 0), 0.5).get());
    attributeHandle = reference->appendAttribute(attribute).getHandle();
    OdDbAttributePtr single = OdDbAttribute::createObject();
    single->setTag(L"PLAIN");
    single->setTextString(L"flat");
    reference->appendAttribute(single);

    OdDbMLeaderPtr leader = OdDbMLeader::createObject();
    leader->setMText(newCarriedMText(L"note\\Pline", OdGePoint3d(32, 7, 0), 4.0).get());
    leaderHandle = model->appendOdDbEntity(leader).getHandle();
  }
  std::string carriersIn(const std::string& file) {
    const ScriptRun run = runScript(ZARN_DXF_FIXTURES "/list_mtext_carriers.py", "'" + file + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
  }

  OdDbHandle definitionHandle, attributeHandle, leaderHandle;
};

TEST_F(MTextCarriersTest, AttributesTakeGiveAndDropTheirMultilineText) {
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  attribute->setTextString(L"flat");
  EXPECT_FALSE(attribute->isMTextAttribute());
  EXPECT_TRUE(attribute->getMTextAttribute().isNull());
  OdDbMTextPtr given = newCarriedMText(L"a\\Pb", OdGePoint3d(1, 2, 0));
  attribute->setMTextAttribute(given.get());
  given->setContents(L"changed after");
  ASSERT_TRUE(attribute->isMTextAttribute());
  OdDbMTextPtr copy = attribute->getMTextAttribute();
  EXPECT_EQ(copy->contents(), OdString(L"a\\Pb")) << "the attribute holds a copy";
  EXPECT_EQ(attribute->textString(), OdString(L"a\\Pb")) << "its string holds the contents";
  copy->setContents(L"x");
  EXPECT_EQ(attribute->getMTextAttribute()->contents(), OdString(L"a\\Pb")) << "and hands out copies";

  OdGeExtents3d shown, own;
  ASSERT_EQ(attribute->getGeomExtents(shown), eOk);
  ASSERT_EQ(attribute->getMTextAttribute()->getGeomExtents(own), eOk);
  EXPECT_TRUE(shown.minPoint().isEqualTo(own.minPoint()) && shown.maxPoint().isEqualTo(own.maxPoint()))
      << "it takes the room of its text";
  ASSERT_EQ(attribute->transformBy(OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0))), eOk);
  EXPECT_TRUE(attribute->getMTextAttribute()->location().isEqualTo(OdGePoint3d(6, 2, 0)));
  OdDbAttributePtr cloned = OdDbAttribute::cast(attribute->clone());
  EXPECT_EQ(cloned->getMTextAttribute()->contents(), OdString(L"a\\Pb"));

  attribute->setMTextAttribute(nullptr);
  EXPECT_FALSE(attribute->isMTextAttribute());
  EXPECT_EQ(attribute->textString(), OdString(L"a\\Pb"));

  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  EXPECT_FALSE(definition->isMTextAttributeDefinition());
  definition->setMTextAttributeDefinition(newCarriedMText(L"d\\Pe", OdGePoint3d(0, 1, 0)).get());
  ASSERT_TRUE(definition->isMTextAttributeDefinition());
  EXPECT_EQ(definition->getMTextAttributeDefinition()->contents(), OdString(L"d\\Pe"));
  // A reference's attribute takes the definition's text, placed by the block transform.
  OdDbAttributePtr placed = OdDbAttribute::createObject();
  placed->setAttributeFromBlock(definition.get(), OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)));
  ASSERT_TRUE(placed->isMTextAttribute());
  EXPECT_TRUE(placed->getMTextAttribute()->location().isEqualTo(OdGePoint3d(100, 1, 0)));
}

TEST_F(MTextCarriersTest, LeadersTakeGiveAndDropTheirText) {
  OdDbMLeaderPtr leader = OdDbMLeader::createObject();
  EXPECT_TRUE(leader->mtext().isNull());
  leader->setContentType(OdDbMLeaderStyle::kBlockContent);
  leader->setMText(newCarriedMText(L"n", OdGePoint3d(1, 1, 0)).get());
  EXPECT_EQ(leader->contentType(), OdDbMLeaderStyle::kMTextContent);
  EXPECT_EQ(leader->mtext()->contents(), OdString(L"n"));
  OdDbMLeaderPtr cloned = OdDbMLeader::cast(leader->clone());
  EXPECT_EQ(cloned->mtext()->contents(), OdString(L"n"));
  EXPECT_EQ(leader->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))), eNotApplicable);
  leader->setMText(nullptr);
  EXPECT_TRUE(leader->mtext().isNull());
}

TEST_F(MTextCarriersTest, UndoGivesBackTheTextsBefore) {
  OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
  build(drawing);
  const OdDbObjectId attributeId = drawing->getOdDbObjectId(attributeHandle);
  const OdDbObjectId leaderId = drawing->getOdDbObjectId(leaderHandle);
  drawing->startUndoRecord(L"EDIT");
  {
    OdDbAttributePtr attribute = attributeId.safeOpenObject(OdDb::kForWrite);
    attribute->setMTextAttribute(newCarriedMText(L"edited", OdGePoint3d(0, 0, 0)).get());
    OdDbMLeaderPtr leader = leaderId.safeOpenObject(OdDb::kForWrite);
    leader->setMText(nullptr);
  }
  drawing->undo();
  OdDbAttributePtr attribute = attributeId.safeOpenObject();
  EXPECT_EQ(attribute->getMTextAttribute()->contents(), OdString(L"one\\Ptwo"));
  OdDbMLeaderPtr leader = leaderId.safeOpenObject();
  ASSERT_FALSE(leader->mtext().isNull());
  EXPECT_EQ(leader->mtext()->contents(), OdString(L"note\\Pline"));
}

TEST_F(MTextCarriersTest, EzdxfReadsTheTextsWritten) {
  OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
  build(drawing);
  drawing->writeFile(wide(path("carriers.dxf")));
  EXPECT_EQ(carriersIn(path("carriers.dxf")),
            "ATTDEF MEMO Erste\\PZweite at 1,2 height 1\n"
            "ATTRIB MEMO one\\Ptwo at 10,2 height 0.5\n"
            "ATTRIB PLAIN single flat\n"
            "MULTILEADER content 2 note\\Pline at 32,7 height 4 lines []\n");
}

TEST_F(MTextCarriersTest, EveryTextComesBack) {
  OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
  build(drawing);
  OdDbDatabasePtr read = reopen(drawing, "carriers.dxf");
  {
    OdDbAttributeDefinitionPtr definition = read->getOdDbObjectId(definitionHandle).safeOpenObject();
    ASSERT_TRUE(definition->isMTextAttributeDefinition());
    EXPECT_EQ(definition->getMTextAttributeDefinition()->contents(), OdString(L"Erste\\PZweite"));
    EXPECT_EQ(definition->prompt(), OdString(L"Memo"));
    OdDbAttributePtr attribute = read->getOdDbObjectId(attributeHandle).safeOpenObject();
    ASSERT_TRUE(attribute->isMTextAttribute());
    OdDbMTextPtr text = attribute->getMTextAttribute();
    EXPECT_EQ(text->contents(), OdString(L"one\\Ptwo"));
    EXPECT_TRUE(text->location().isEqualTo(OdGePoint3d(10, 2, 0)));
    EXPECT_DOUBLE_EQ(text->textHeight(), 0.5);
    EXPECT_EQ(attribute->tag(), OdString(L"MEMO"));
    OdDbMLeaderPtr leader = read->getOdDbObjectId(leaderHandle).safeOpenObject();
    ASSERT_FALSE(leader->mtext().isNull());
    EXPECT_EQ(leader->mtext()->contents(), OdString(L"note\\Pline"));
    EXPECT_DOUBLE_EQ(leader->mtext()->textHeight(), 4.0);
  }
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// A drawing ezdxf wrote: its texts are read, a changed text is written in
// its place, and what was not changed reads as ezdxf wrote it.
TEST_F(MTextCarriersTest, AnEzdxfDrawingKeepsItsLeaderAndTakesNewTexts) {
  ASSERT_EQ(runScript(ZARN_DXF_FIXTURES "/write_mtext_carriers.py", "'" + path("ezdxf.dxf") + "'").exitCode, 0);
  const std::string original = carriersIn(path("ezdxf.dxf"));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("ezdxf.dxf")));
  EXPECT_FALSE(oddbKeptObjectCounts(read).count(L"MULTILEADER"));
  read->writeFile(wide(path("saved.dxf")));
  EXPECT_EQ(carriersIn(path("saved.dxf")), original);
  EXPECT_NE(original.find("lines [30,5]"), std::string::npos) << original;

  OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->objectId().safeOpenObject(OdDb::kForWrite);
    if (OdDbMLeader* leader = OdDbMLeader::cast(entity).get()) {
      OdDbMTextPtr text = leader->mtext();
      ASSERT_FALSE(text.isNull());
      text->setContents(L"changed");
      leader->setMText(text.get());
    } else if (OdDbBlockReference* reference = OdDbBlockReference::cast(entity).get()) {
      OdDbAttributePtr attribute = reference->attributeIterator()->objectId().safeOpenObject(OdDb::kForWrite);
      ASSERT_TRUE(attribute->isMTextAttribute());
      OdDbMTextPtr text = attribute->getMTextAttribute();
      text->setContents(L"neu\\Pzwei");
      attribute->setMTextAttribute(text.get());
    }
  }
  model.release();
  read->writeFile(wide(path("changed.dxf")));
  EXPECT_EQ(carriersIn(path("changed.dxf")),
            "ATTDEF MEMO line1\\Pline2 at 1,2 height 1\n"
            "ATTRIB MEMO neu\\Pzwei at 10,2 height 1\n"
            "MULTILEADER content 2 changed at 32,7 height 4 lines [30,5]\n");
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// A leader ezdxf wrote with a block for content takes a text: the text's
// groups join its context data, and its block content stays.
TEST_F(MTextCarriersTest, ABlockLeaderTakesAText) {
  ASSERT_EQ(runScript(ZARN_DXF_FIXTURES "/write_mtext_carriers.py", "'" + path("block.dxf") + "' block").exitCode, 0);
  EXPECT_EQ(carriersIn(path("block.dxf")), "MULTILEADER content 1 no text lines [30,5]\n");
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("block.dxf")));
  {
    OdDbBlockTableRecordPtr model = read->getModelSpaceId().safeOpenObject();
    OdDbObjectIteratorPtr it = model->newIterator();
    ASSERT_FALSE(it->done());
    OdDbMLeaderPtr leader = it->objectId().safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(leader->contentType(), OdDbMLeaderStyle::kBlockContent);
    EXPECT_TRUE(leader->mtext().isNull());
    read->writeFile(wide(path("unchanged.dxf")));
    leader->setMText(newCarriedMText(L"added", OdGePoint3d(33, 8, 0), 2.5).get());
  }
  EXPECT_EQ(carriersIn(path("unchanged.dxf")), "MULTILEADER content 1 no text lines [30,5]\n");
  read->writeFile(wide(path("text.dxf")));
  EXPECT_EQ(carriersIn(path("text.dxf")), "MULTILEADER content 2 added at 33,8 height 2.5 lines [30,5]\n");
  EXPECT_EQ(read->numOpenObjects(), 0);
}

// Values the leader's text cannot take (a content kind it does not know, a
// text height of 0) stay as the file gave them.
TEST_F(MTextCarriersTest, ValuesALeaderCannotTakeStayAsTheFileGaveThem) {
  OdDbDatabasePtr drawing = oddbHostApplicationServices()->createDatabase(true);
  build(drawing);
  drawing->writeFile(wide(path("good.dxf")));
  std::string file = zarnReadFile(path("good.dxf"));
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"301\n}\n172\n2\n", "301\n}\n172\n9\n"},
                                 {"CONTEXT_DATA{\n 40\n1.0\n 41\n4.0\n", "CONTEXT_DATA{\n 40\n1.0\n 41\n0.0\n"}}) {
    const size_t at = file.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    file.replace(at, from.size(), to);
  }
  ASSERT_TRUE(zarnWriteFile(path("odd.dxf"), file));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("odd.dxf")));
  {
    OdDbMLeaderPtr leader = read->getOdDbObjectId(leaderHandle).safeOpenObject();
    EXPECT_EQ(leader->mtext()->contents(), OdString(L"note\\Pline"));
  }
  read->writeFile(wide(path("saved.dxf")));
  const std::string saved = zarnReadFile(path("saved.dxf"));
  EXPECT_NE(saved.find("301\n}\n172\n9\n"), std::string::npos);
  EXPECT_NE(saved.find(" 41\n0.0\n290\n1\n304\nnote"), std::string::npos);
}

}  // namespace
