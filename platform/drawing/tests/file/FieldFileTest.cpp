// Fields: a text's "TEXT" field with its code, children and value, kept in
// the text's extension dictionary, saved and read back, and opened by ezdxf.
#include "DrawingFileTestSupport.h"

#include <drawing/DbDictionary.h>
#include <drawing/DbField.h>
#include <drawing/DbMText.h>

#include <fstream>

namespace {

// Each helper's smart pointers close what it opened as it returns, so a test can open the text
// again by its id, for read or for write.
class FieldFileTest : public DrawingFileTest {
 protected:
  // A multiline text in model space, closed; its id.
  OdDbObjectId addText(OdDbDatabase* d) {
    OdDbBlockTableRecordPtr model = d->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbMTextPtr text = OdDbMText::createObject();
    // The defaults go in first: they set the layer too, and would overwrite the layer chosen on
    // the next line.
    text->setDatabaseDefaults(d);
    text->setLayer(d->getLayerZeroId());  // the sample's current layer is locked
    text->setContents(L"Area 12");
    return model->appendOdDbEntity(text);
  }

  // Attaches a "TEXT" field of the code to the text, with one child field whose code is childCode.
  void attach(const OdDbObjectId& textId, const OdString& code, const OdString& childCode) {
    OdDbMTextPtr text = textId.safeOpenObject(OdDb::kForWrite);
    OdDbFieldPtr child = OdDbField::createObject();
    // ASSERT_EQ returns from the function it stands in, so this helper must return void; a failure
    // here ends attach but not the test that called it.
    ASSERT_EQ(child->setFieldCode(childCode), eOk);
    OdDbFieldPtr field = OdDbField::createObject();
    field->setEvaluationOption(63);
    OdDbObjectId fieldId;
    // The field joins the text before it gets its code, so the code and the child are set on a
    // field that already belongs to the drawing.
    ASSERT_EQ(text->setField(L"TEXT", field, fieldId), eOk);
    OdDbFieldArray children;
    // The only child, at index 0: a code's "\_FldIdx 0" means this one, and index 1 names nothing.
    children.push_back(child.get());
    ASSERT_EQ(field->setFieldCode(code, OdDbField::kTextField, &children), eOk);
  }
};

// With one child worth "12", "Area %<\_FldIdx 0>% m2" becomes "Area 12 m2", and index 0 twice
// gives "1212". Index 1 has no child, so it gives "####", as do AcVar and AcExpr expressions, the
// latter as a whole even with the child inside. A code without its closing ">%" is no expression
// and stays as typed.
TEST_F(FieldFileTest, ValueTakesEachChildsValueAndMarksWhatNeedsTheHost) {
  struct Case {
    const wchar_t* code;
    const wchar_t* value;
  } cases[] = {
      {L"plain", L"plain"},
      {L"Area %<\\_FldIdx 0>% m2", L"Area 12 m2"},
      {L"%<\\_FldIdx 0>%%<\\_FldIdx 0>%", L"1212"},
      {L"%<\\_FldIdx 1>%", L"####"},
      {L"%<\\AcVar Date>% now", L"#### now"},
      {L"%<\\AcExpr %<\\_FldIdx 0>%>%!", L"####!"},
      {L"open %<\\_FldIdx 0", L"open %<\\_FldIdx 0"},
  };
  const OdDbObjectId textId = addText(db);
  for (const Case& c : cases) {
    // The cases share one text, so each attach replaces the field of the case before.
    attach(textId, c.code, L"12");
    // The text closes at the end of this statement and the field at the end of the pass, leaving
    // both free for the next attach, which opens the text for write.
    OdDbFieldPtr field = OdDbMTextPtr(textId.safeOpenObject())->getField(L"TEXT", OdDb::kForRead);
    ASSERT_FALSE(field.isNull());
    EXPECT_EQ(field->getFieldCode(), OdString(c.code));
    // The length tells which case failed, since each code has its own: 5 for "plain", 14 for index
    // 1 alone.
    EXPECT_EQ(field->getFieldCode(OdDbField::kEvaluatedText), OdString(c.value)) << std::wstring(c.code).size();
  }
}

TEST_F(FieldFileTest, ObjectKeepsItsFieldsByName) {
  const OdDbObjectId textId = addText(db);
  {
    // The braces close this reading before attach opens the same text for write.
    OdDbMTextPtr text = textId.safeOpenObject();
    EXPECT_FALSE(text->hasFields());
    EXPECT_TRUE(text->getField(L"TEXT").isNull());
    EXPECT_TRUE(text->getField(L"TEXT", OdDb::kForRead).isNull());
  }
  attach(textId, L"first", L"x");
  // The same name again replaces the field: "second" is what is found below.
  attach(textId, L"second", L"x");
  OdDbMTextPtr text = textId.safeOpenObject(OdDb::kForWrite);
  EXPECT_TRUE(text->hasFields());
  // Attached as "TEXT" and found as "text": the name's letter case does not matter.
  OdDbFieldPtr field = text->getField(L"text", OdDb::kForRead);
  ASSERT_FALSE(field.isNull());
  EXPECT_EQ(field->getFieldCode(), OdString(L"second"));
  EXPECT_EQ(field->evaluationOption(), 63);
  EXPECT_EQ(field->childCount(), 1);
  EXPECT_EQ(field->ownerId(), text->getFieldDictionary());
  // Closed here because the block below opens the same field for write.
  field.release();
  {
    OdDbFieldPtr rewritten = text->getField(L"TEXT", OdDb::kForWrite);
    // The new code comes without children. With kPreserveFields the old child stays and index 0
    // gives "[x]"; without it the child is dropped and the same code gives "[####]".
    ASSERT_EQ(rewritten->setFieldCode(L"[%<\\_FldIdx 0>%]", OdDbField::kTextField | OdDbField::kPreserveFields), eOk);
    EXPECT_EQ(rewritten->childCount(), 1) << "kept";
    EXPECT_EQ(rewritten->getFieldCode(OdDbField::kEvaluatedText), OdString(L"[x]"));
    ASSERT_EQ(rewritten->setFieldCode(L"[%<\\_FldIdx 0>%]", OdDbField::kTextField), eOk);
    EXPECT_EQ(rewritten->childCount(), 0) << "dropped";
    EXPECT_EQ(rewritten->getFieldCode(OdDbField::kEvaluatedText), OdString(L"[####]"));
  }
  EXPECT_EQ(text->removeField(L"TEXT"), eOk);
  EXPECT_FALSE(text->hasFields());
  EXPECT_EQ(text->removeField(L"TEXT"), eKeyNotFound);
}

// A copy in no database (a text being edited in place) keeps its fields in hand.
TEST_F(FieldFileTest, ObjectInNoDatabaseHoldsItsFields) {
  OdDbMTextPtr loose = OdDbMText::createObject();
  OdDbFieldPtr inHand = OdDbField::createObject();
  inHand->setFieldCode(L"in hand");
  OdDbObjectId fieldId;
  ASSERT_EQ(loose->setField(L"TEXT", inHand, fieldId), eOk);
  // No database means no id to hand out: setField succeeds and the id stays null.
  EXPECT_TRUE(fieldId.isNull());
  EXPECT_TRUE(loose->hasFields());
  EXPECT_EQ(OdDbFieldPtr(loose->getField(L"text", OdDb::kForRead))->getFieldCode(), OdString(L"in hand"));

  OdDbFieldPtr resident = OdDbField::createObject();
  resident->setFieldCode(L"in the drawing");
  // Added to the drawing directly, this field has an id of its own although no text owns it yet.
  ASSERT_EQ(db->addOdDbObject(fieldId, resident.get()), eOk);
  resident.release();
  OdDbObjectId held;
  // A field that lives in a drawing takes the place of the one in hand and is held by its id,
  // which comes back in held.
  ASSERT_EQ(loose->setField(L"TEXT", OdDbFieldPtr(fieldId.safeOpenObject(OdDb::kForWrite)).get(), held), eOk);
  EXPECT_EQ(held, fieldId);
  EXPECT_EQ(loose->getField(L"TEXT"), fieldId);
  EXPECT_EQ(OdDbFieldPtr(loose->getField(L"TEXT", OdDb::kForRead))->getFieldCode(), OdString(L"in the drawing"));
  EXPECT_EQ(loose->removeField(L"TEXT"), eOk);
  EXPECT_FALSE(loose->hasFields());
  EXPECT_EQ(loose->removeField(L"TEXT"), eKeyNotFound);
}

// Three refusals, each with its own error: no field, a text open only for reading, and a field of
// another drawing. After each one the text must still have no fields.
TEST_F(FieldFileTest, FieldIsRefusedWhereItCannotBeKept) {
  OdDbFieldPtr field = OdDbField::createObject();
  OdDbObjectId fieldId;
  OdDbMTextPtr loose = OdDbMText::createObject();
  EXPECT_EQ(loose->setField(L"TEXT", nullptr, fieldId), eNullObjectPointer);
  EXPECT_FALSE(loose->hasFields());

  const OdDbObjectId textId = addText(db);
  OdDbMTextPtr readOnly = textId.safeOpenObject();
  EXPECT_EQ(readOnly->setField(L"TEXT", field, fieldId), eNotOpenForWrite);
  EXPECT_FALSE(readOnly->hasFields());
  readOnly.release();

  OdDbDatabasePtr other = oddbHostApplicationServices()->createDatabase(true);
  const OdDbObjectId otherText = addText(other);
  OdDbMTextPtr inOther = otherText.safeOpenObject(OdDb::kForWrite);
  OdDbFieldPtr otherField = OdDbField::createObject();
  // Makes otherField a resident of the other drawing, which is what the refusal further down
  // depends on.
  ASSERT_EQ(inOther->setField(L"TEXT", otherField, fieldId), eOk);
  inOther.release();
  OdDbMTextPtr text = textId.safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(text->setField(L"TEXT", otherField, fieldId), eWrongDatabase);
  EXPECT_FALSE(text->hasFields());
  // Still open until here; once it is released, the count below shows that the refused call left
  // nothing open in the other drawing.
  otherField.release();
  EXPECT_EQ(other->numOpenObjects(), 0);
}

TEST_F(FieldFileTest, FieldsComeBackFromTheFileAndEzdxfOpensIt) {
  const OdDbObjectId textId = addText(db);
  // 1 + 600 + 14 = 615 characters, so a code cut short on its way through the file would fail the
  // comparison.
  const OdString longCode = OdString(L"L") + OdString(std::wstring(600, L'x').c_str()) + L"%<\\_FldIdx 0>%";
  // The child's text starts with a formatting code, which must come back unstripped in the child
  // and in the parent's value.
  attach(textId, longCode, L"\\A1;12");
  // An id belongs to one open database; the handle is what finds the text again in the reopened
  // one.
  const OdDbHandle handle = textId.getHandle();

  OdDbDatabasePtr back = reopen(db, "fields.dxf");
  ASSERT_FALSE(back.isNull());
  {
    OdDbMTextPtr text = back->getOdDbObjectId(handle).safeOpenObject();
    ASSERT_TRUE(text->hasFields());
    OdDbFieldPtr field = text->getField(L"TEXT", OdDb::kForRead);
    ASSERT_FALSE(field.isNull());
    EXPECT_EQ(field->getFieldCode(), longCode);
    EXPECT_EQ(field->getFieldCode(OdDbField::kEvaluatedText),
              OdString(L"L") + OdString(std::wstring(600, L'x').c_str()) + L"\\A1;12");
    EXPECT_EQ(field->evaluationOption(), 63);
    ASSERT_EQ(field->childCount(), 1);
    OdDbFieldPtr child = field->childId(0).safeOpenObject();
    EXPECT_EQ(child->getFieldCode(), OdString(L"\\A1;12"));
    EXPECT_EQ(child->ownerId(), field->objectId());
  }
  EXPECT_EQ(back->numOpenObjects(), 0);

  {
    // The braces close the stream, so the script is wholly written before it is run.
    std::ofstream script(path("fields.py"));
    script << "import sys, ezdxf\n"
              "doc = ezdxf.readfile(sys.argv[1])\n"
              "text = doc.modelspace().query('MTEXT')[0]\n"
              "xdict = text.get_extension_dict()\n"
              "fields = xdict['ACAD_FIELD']\n"
              "field = fields['TEXT']\n"
              "print(field.dxftype(), len(doc.objects.query('FIELD')))\n";
  }
  const ScriptRun run = runScript(path("fields.py"), "'" + path("fields.dxf") + "'");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Two FIELD objects: the text's field and its child.
  EXPECT_EQ(run.out, "FIELD 2\n") << run.err;
}

// Braces and formatting codes go and "\P" becomes a line break, while a closed field expression
// stays whole, nested ones included. In "50%<\L" nothing closes the "%<", so it is plain text and
// the "\L" after it is removed.
TEST(MTextPlainText, FormattingGoesAndFieldExpressionsStay) {
  struct Case {
    const wchar_t* contents;
    const wchar_t* text;
  } cases[] = {
      {L"plain", L"plain"},
      {L"{\\fArial|b1;Bold} \\H2.5;big", L"Bold big"},
      {L"one\\Ptwo", L"one\r\ntwo"},
      {L"{\\C1;%<\\_FldIdx 0>%} m2", L"%<\\_FldIdx 0>% m2"},
      {L"%<\\AcExpr %<\\_FldIdx 0>%*2>%\\P", L"%<\\AcExpr %<\\_FldIdx 0>%*2>%\r\n"},
      {L"50%<\\L", L"50%<"},
  };
  for (const Case& c : cases) {
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setContents(c.contents);
    EXPECT_EQ(text->text(), OdString(c.text)) << std::wstring(c.contents).size();
  }
}

}  // namespace
