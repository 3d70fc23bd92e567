// The find-and-replace engine on texts that other entities carry: a
// multiline attribute of a block reference, a multiline attribute
// definition and a multileader's text. Found, highlighted, replaced one by
// one and all at once, written back on commit, saved (ezdxf reads the new
// texts) and undone.
#include "DbHelpersTestSupport.h"

#include <kitbase/geometry/FindCmdTextEditor.h>

#include <host/DrawingView.h>
#include <host/System.h>
#include <host/TextEditor.h>

#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <drawing/DbAttribute.h>
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbField.h>
#include <drawing/DbMLeader.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using CarrierRecords = OdArray<CKvFindCmdTextEditor::struRepInfo>;

OdDbMTextPtr carriedText(const wchar_t* contents, const OdGePoint3d& at) {
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents(contents);
  text->setLocation(at);
  text->setTextHeight(2.0);
  return text;
}

class FindCmdTextCarriersTest : public DbHelpersTest {
 protected:
  void SetUp() override {
    DbHelpersTest::SetUp();
    CJwSystem::instance()->documentContext().drawingView()->reset();
    getFindCmdSetVaule()->m_pending = false;
    getFindCmdSetVaule()->m_fieldCode.empty();
  }

  // The block "Memo" with the multiline definition "MEMO" at (0, 10), and a
  // reference to it in the current space with the multiline attribute "MEMO"
  // at (100, 10); each text "cat\Pdog cat".
  void addMemo() {
    // All objects opened here are closed by the time the method returns, so the tests can open the
    // carriers for write and compare the number of open objects.
    const OdDbObjectId blockId = addBlock(L"Memo");
    {
      OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
      OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
      definition->setTag(L"MEMO");
      definition->setMTextAttributeDefinition(carriedText(L"cat\\Pdog cat", OdGePoint3d(0, 10, 0)).get());
      definitionId = block->appendOdDbEntity(definition);
    }
    OdDbBlockTableRecordPtr space = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    // The reference joins the space before its attribute is appended, so the attribute gets its id
    // in the drawing at once.
    space->appendOdDbEntity(reference);
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTag(L"MEMO");
    attribute->setMTextAttribute(carriedText(L"cat\\Pdog cat", OdGePoint3d(100, 10, 0)).get());
    attributeId = reference->appendAttribute(attribute);
  }
  OdDbObjectId addLeader(const wchar_t* contents) {
    OdDbBlockTableRecordPtr space = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbMLeaderPtr leader = OdDbMLeader::createObject();
    leader->setMText(carriedText(contents, OdGePoint3d(50, 10, 0)).get());
    return space->appendOdDbEntity(leader);
  }
  // Returns a raw pointer that somebody has to close: invoke does so for the carrier it is given,
  // otherwise the test calls close itself. The cast is unchecked, so Entity must fit the id, and a
  // failed open gives null.
  template <class Entity>
  Entity* openedForWrite(const OdDbObjectId& id) {
    OdDbObject* object = nullptr;
    EXPECT_EQ(oddbOpenObject(object, id, OdDb::kForWrite), eOk);
    return static_cast<Entity*>(object);
  }
  // The carrier's text as the drawing holds it.
  static OdString carried(const OdDbObjectId& id) {
    // Opens the entity afresh, so the result is what is stored and not what an editor holds. The
    // id must be an attribute, a definition or a multileader, since the last case is taken without
    // a check. The bracketed words stand for a missing multiline text and make a failed comparison
    // readable.
    OdDbEntityPtr entity = id.safeOpenObject();
    if (OdDbAttribute* attribute = OdDbAttribute::cast(entity).get())
      return attribute->isMTextAttribute() ? attribute->getMTextAttribute()->contents() : OdString(L"(single)");
    if (OdDbAttributeDefinition* definition = OdDbAttributeDefinition::cast(entity).get())
      return definition->isMTextAttributeDefinition() ? definition->getMTextAttributeDefinition()->contents()
                                                      : OdString(L"(single)");
    OdDbMTextPtr text = OdDbMLeader::cast(entity)->mtext();
    return text.isNull() ? OdString(L"(none)") : text->contents();
  }
  static bool shown(const OdDbObjectId& id) {
    OdDbEntityPtr entity = id.safeOpenObject();
    return entity->visibility() == OdDb::kVisible;
  }
  // The rectangles are one flat list with four numbers each, the first being the left edge. Twelve
  // numbers are read at 0, 4 and 8 and give three edges; an incomplete group at the end is
  // skipped.
  static std::vector<double> lefts(const CKvFindCmdTextEditor& engine) {
    std::vector<double> xs;
    const OdArray<double>& rects = engine.highlight()->m_rectangles;
    for (unsigned i = 0; i + 3 < rects.size(); i += 4) xs.push_back(rects[i]);
    return xs;
  }
  // ezdxf's lines of the drawing saved now (list_mtext_carriers.py).
  std::string savedAndListed() {
    const std::string folder = zarnTestTempDir() + "/find-carriers";
    // The folder is emptied first so that a listing from an earlier run can't be taken for this
    // one.
    EXPECT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()), 0);
    db->writeFile(OdString((folder + "/saved.dxf").c_str()));
    // Errors go to a file of their own, which keeps the listing clean and lets a failed run show
    // its reason.
    const std::string command = "cd '" + folder + "' && " + ztesting::python3() + " '" ZARN_MTEXT_CARRIERS_LISTER
                                "' saved.dxf >listed 2>errors";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(folder + "/errors");
    return zarnReadFile(folder + "/listed");
  }

  // Null until addMemo has run.
  OdDbObjectId definitionId, attributeId;
};

// A multiline attribute and a multiline definition are edited through a copy
// of their own text (no conversion, no temporary object in the drawing):
// found, walked to, replaced, written back into their text on commit and
// taken back by undo.
TEST_F(FindCmdTextCarriersTest, MultilineAttributesAreFoundReplacedWrittenBackAndUndone) {
  addMemo();
  const struct {
    const char* kind;
    OdDbObjectId id;
    double left;  // where the text's characters begin
  } cases[] = {{"attribute", attributeId, 100.0}, {"definition", definitionId, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The next free handle. If it is the same at the end, no object was added to the drawing in
    // between.
    const OdDbHandle seed = db->handseed();
    // Each round has its own undo record, so the undo at its end takes back this carrier's change
    // and leaves the other carrier alone.
    db->startUndoRecord(L"FIND");
    CKvFindCmdTextEditor engine;
    ASSERT_EQ(engine.invoke(openedForWrite<OdDbText>(c.id), true), eOk);
    EXPECT_EQ(db->numOpenObjects(), opensBefore) << "the carrier is closed";
    // The carrier is hidden while the editor shows its text, and closeEditor makes it visible
    // again.
    EXPECT_FALSE(shown(c.id));
    // The editor's copy ends with an extra paragraph mark, which is gone again in the text written
    // back.
    EXPECT_EQ(engine.editor()->mtext()->contents(), OdString(L"cat\\Pdog cat\\P"));
    EXPECT_EQ(engine.getCharCounts(0, L"cat"), 2);

    CarrierRecords items;
    engine.highlightAllString(0, L"cat", items);
    ASSERT_EQ(items.size(), 2u);
    // The first line starts with "cat", at offsets 0, 2 and 4. On the second, "dog " takes four
    // characters of 2 units, so "cat" is at 8, 10 and 12; for the attribute, which begins at 100,
    // that is 108, 110 and 112.
    EXPECT_EQ(lefts(engine), (std::vector<double>{c.left, c.left + 2, c.left + 4, c.left + 8, c.left + 10,
                                                 c.left + 12}))
        << "both occurrences highlighted in the text's own place";
    // Index 1 is the second record. The highlight shrinks from both matches to this one, which
    // replaceCurrentMatchItem then changes.
    engine.findMatchItem(0, L"cat", L"", 1, items, false);
    EXPECT_EQ(lefts(engine), (std::vector<double>{c.left + 8, c.left + 10, c.left + 12})) << "the second line's cat";
    engine.replaceCurrentMatchItem(L"cow");
    // The record is marked by hand after the single replacement. replaceAllMatchItems then turns
    // the first match into "bird" and leaves this one as "cow".
    items[1].replaced = 1;
    items[1].replacement = L"cow";
    engine.replaceAllMatchItems(0, L"cat", L"bird", items);
    EXPECT_STREQ(items[0].replacement.GetString(), L"bird");
    EXPECT_STREQ(items[1].replacement.GetString(), L"cow");
    EXPECT_EQ(carried(c.id), OdString(L"cat\\Pdog cat")) << "nothing written before the commit";

    // invoke closed the carrier, so it has to be opened for write again to commit. closeEditor
    // leaves it open, hence the close after it.
    OdDbText* entity = openedForWrite<OdDbText>(c.id);
    EXPECT_EQ(engine.closeEditor(entity, true), eOk);
    entity->close();
    EXPECT_EQ(carried(c.id), OdString(L"bird\\Pdog cow"));
    EXPECT_TRUE(shown(c.id));
    EXPECT_EQ(db->handseed(), seed) << "no temporary object was made";
    EXPECT_TRUE(CJwSystem::instance()->documentContext().drawingView()->drawables().empty());
    EXPECT_EQ(db->numOpenObjects(), opensBefore);

    db->undo();
    EXPECT_EQ(carried(c.id), OdString(L"cat\\Pdog cat")) << "undo gives the text back";
  }
}

// A multileader's text is edited as a multiline text of its own and written
// back into the leader by the snapshot; the saved drawing holds it.
TEST_F(FindCmdTextCarriersTest, AMultileadersTextIsReplacedWrittenBackSavedAndUndone) {
  // The memo's attribute is not edited here; the saved file must still list it with its old text.
  addMemo();
  const OdDbObjectId leaderId = addLeader(L"see cat\\Pand cat");
  // The record starts after the leader was added, so the undo brings back the old text and keeps
  // the leader.
  db->startUndoRecord(L"FIND");
  // Declared outside the block so that the text outlives the leader's opening: the engine works on
  // it while the leader is closed.
  OdDbMTextPtr text;
  {
    OdDbMLeaderPtr leader = leaderId.safeOpenObject();
    text = leader->mtext();
  }
  CKvFindCmdTextEditor engine;
  ASSERT_EQ(engine.invoke(text.get(), true), eOk);
  CarrierRecords items;
  // "CAT" finds "cat", so with this first argument of 0 the search ignores case.
  engine.highlightAllString(0, L"CAT", items);
  ASSERT_EQ(items.size(), 2u);
  // "see " and "and " are both four characters of 2 units, so each match starts 8 to the right of
  // 50: 58, 60 and 62 on both lines.
  EXPECT_EQ(lefts(engine), (std::vector<double>{58, 60, 62, 58, 60, 62}));
  engine.replaceAllMatchItems(0, L"CAT", L"\u732b", items);
  // As plain text the paragraph mark becomes \r\n, and nothing follows the last line.
  EXPECT_EQ(OdString(engine.getTextInTxtEditor()), OdString(L"see \u732b\r\nand \u732b"));
  // Closed without a commit: the leader keeps its old text, and the new one waits in the shared
  // snapshot.
  EXPECT_EQ(engine.closeEditor(text.get(), false), eOk);
  EXPECT_EQ(carried(leaderId), OdString(L"see cat\\Pand cat"));
  {
    OdDbMLeaderPtr leader = leaderId.safeOpenObject(OdDb::kForWrite);
    EXPECT_TRUE(getFindCmdSetVaule()->toDo(leader.get()));
    // The first call uses up the pending text, so a second one has nothing to write and returns
    // false.
    EXPECT_FALSE(getFindCmdSetVaule()->toDo(leader.get())) << "written once";
  }
  EXPECT_EQ(carried(leaderId), OdString(L"see \u732b\\Pand \u732b"));

  const std::string listed = savedAndListed();
  // The three bytes are the UTF-8 form of U+732B, the replacement character.
  EXPECT_NE(listed.find("MULTILEADER content 2 see \xE7\x8C\xAB\\Pand \xE7\x8C\xAB at 50,10 height 2"), std::string::npos)
      << listed;
  EXPECT_NE(listed.find("ATTRIB MEMO cat\\Pdog cat at 100,10 height 2"), std::string::npos) << listed;

  db->undo();
  EXPECT_EQ(carried(leaderId), OdString(L"see cat\\Pand cat"));
}

// Written back into a carrier with a "TEXT" field: the carried text takes
// the contents, and the field takes the code as it is, formatting kept; a
// single-line attribute's field takes it without formatting.
TEST_F(FindCmdTextCarriersTest, AFieldOfACarrierTakesTheCodeWithItsFormatting) {
  addMemo();
  const OdDbObjectId leaderId = addLeader(L"old");
  OdDbObjectId singleId;
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    OdDbBlockTableRecordPtr space = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    space->appendOdDbEntity(reference);
    OdDbAttributePtr single = OdDbAttribute::createObject();
    // A plain text string and no multiline text, which makes this the single-line case.
    single->setTextString(L"old");
    singleId = reference->appendAttribute(single);
  }
  // The same code goes into all four carriers. The single-line one is expected to lose the braces
  // and the \C1; switch, so "{\C1;Sum}" becomes "Sum", while the reference to the child field
  // stays.
  const struct {
    const char* kind;
    OdDbObjectId id;
    const wchar_t* code;
  } cases[] = {
      {"multiline attribute", attributeId, L"{\\C1;Sum} %<\\_FldIdx 0>%"},
      {"multiline definition", definitionId, L"{\\C1;Sum} %<\\_FldIdx 0>%"},
      {"multileader", leaderId, L"{\\C1;Sum} %<\\_FldIdx 0>%"},
      {"single-line attribute", singleId, L"Sum %<\\_FldIdx 0>%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    {
      OdDbEntityPtr entity = c.id.safeOpenObject(OdDb::kForWrite);
      OdDbFieldPtr field = OdDbField::createObject();
      OdDbObjectId fieldId;
      ASSERT_EQ(entity->setField(L"TEXT", field.get(), fieldId), eOk);
      // A known old code, so the check below can tell that the field was rewritten.
      ASSERT_EQ(field->setFieldCode(L"was"), eOk);
    }
    FindCmdSetVauleImpl snapshot;
    snapshot.m_fieldCode = L"{\\C1;Sum} %<\\_FldIdx 0>%";
    snapshot.m_contents = L"new\\P";
    snapshot.m_plainText = L"new";
    snapshot.m_pending = true;
    {
      // The block closes the entity after writing, before it is opened again for reading.
      OdDbEntityPtr entity = c.id.safeOpenObject(OdDb::kForWrite);
      EXPECT_TRUE(snapshot.toDo(entity.get()));
    }
    OdDbEntityPtr entity = c.id.safeOpenObject();
    OdDbFieldPtr field = OdDbField::cast(entity->getField(L"TEXT", OdDb::kForRead));
    ASSERT_FALSE(field.isNull());
    EXPECT_EQ(field->getFieldCode(0), OdString(c.code));
    // The field is let go before the entity that holds it, and both before carried opens the
    // carrier again.
    field.release();
    entity.release();
    // The single-line attribute is left out because carried would answer "(single)" for it. For
    // the others the closing paragraph mark of "new\P" is dropped on the way in.
    if (c.id != singleId) { EXPECT_EQ(carried(c.id), OdString(L"new")) << "the carried text has no field of its own"; }
  }
}

}  // namespace
