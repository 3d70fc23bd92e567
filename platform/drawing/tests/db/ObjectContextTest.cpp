// Annotation scales as object contexts: the collection over the scale
// list, CANNOSCALE, and the scales an annotative object carries.
#include "DbTestSupport.h"

#include <drawing/DbObjectContext.h>
#include <drawing/DbScale.h>
#include <drawing/DbText.h>

#include <vector>

namespace {

class ObjectContexts : public DatabaseTest {
 protected:
  // Fetches the collection afresh on each call, through the context manager of the fixture's
  // database, and gives a null pointer if there is no manager.
  OdDbObjectContextCollectionPtr scales() {
    OdDbObjectContextManagerPtr manager = oddbObjectContextManager(db.get());
    return manager.isNull() ? OdDbObjectContextCollectionPtr() : manager->contextCollection(L"ACDB_ANNOTATIONSCALES");
  }
  // A name that is not in the collection gives a null pointer instead of an error, so a test can
  // check for absence with isNull().
  OdDbAnnotationScalePtr scaleNamed(const OdString& name) {
    return OdDbAnnotationScale::cast(scales()->getContext(name));
  }
  OdDbObjectId addText() {
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(L"note");
    return append(text);
  }
  // Looks up the protocol extension registered for the object's class. A class without one gives
  // null, which is how a line is told apart from a text.
  static OdDbObjectContextPEPtr contextsOf(const OdDbObject* object) {
    return OdDbObjectContextPE::cast(object->queryX(OdDbObjectContextPE::desc()));
  }
};

TEST_F(ObjectContexts, TheCollectionListsTheScaleListWithoutTemporaryScales) {
  // A collection name that is not known gives null, not an empty collection.
  ASSERT_TRUE(oddbObjectContextManager(db.get())->contextCollection(L"OTHER").isNull());
  {
    // The block ends the write open of the list and lets go of the new scale before the collection
    // is read.
    OdDbDictionaryPtr list = db->getScaleListDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbScalePtr passing = OdDbScale::createObject();
    passing->setScaleName(L"Passing");
    passing->setIsTemporaryScale(true);
    // The dictionary key differs from the scale's name on purpose: the checks below search for the
    // name "Passing", not for "ZZ".
    list->setAt(L"ZZ", passing);
  }
  std::vector<OdString> names;
  for (OdDbObjectContextCollectionIteratorPtr it = scales()->newIterator(); !it->done(); it->next())
    names.push_back(it->getContext()->getName());
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), OdString(L"1:1"));
  EXPECT_EQ(std::count(names.begin(), names.end(), OdString(L"Passing")), 0);
  // Lookup by name has to leave out temporary scales just as the iteration does.
  EXPECT_FALSE(scales()->hasContext(L"Passing"));

  OdDbAnnotationScalePtr fifty = scaleNamed(L"1:50");
  ASSERT_FALSE(fifty.isNull());
  double value = 0;
  EXPECT_EQ(fifty->getScale(value), eOk);
  // 1:50 is one paper unit for fifty drawing units, so the scale is 1 / 50 = 0.02.
  EXPECT_DOUBLE_EQ(value, 0.02);
  EXPECT_EQ(fifty->collectionName(), OdString(L"ACDB_ANNOTATIONSCALES"));
  EXPECT_NE(fifty->uniqueIdentifier(), 0);
  EXPECT_TRUE(scaleNamed(L"No such").isNull());
}

TEST_F(ObjectContexts, CannoscaleIsOneToOneUntilSetToAScaleOfTheList) {
  OdDbAnnotationScalePtr current = oddbGetCANNOSCALE(db.get());
  ASSERT_FALSE(current.isNull());
  EXPECT_EQ(current->getName(), OdString(L"1:1"));
  EXPECT_EQ(oddbSetCANNOSCALE(db.get(), scaleNamed(L"1:100")), eOk);
  EXPECT_EQ(oddbGetCANNOSCALE(db.get())->getName(), OdString(L"1:100"));
  // The collection's current context and CANNOSCALE are one setting: a change made through the
  // variable shows up here.
  EXPECT_EQ(scales()->currentContext()->getName(), OdString(L"1:100"));
  // This scale is made by hand and its name is not in the drawing's list. It is refused with the
  // same code as a null pointer, and the check after both refusals shows that 1:100 stayed in
  // place.
  OdDbAnnotationScalePtr stranger = OdDbAnnotationScale::createObject();
  stranger->setName(L"7:3");
  EXPECT_EQ(oddbSetCANNOSCALE(db.get(), stranger), eInvalidInput);
  EXPECT_EQ(oddbSetCANNOSCALE(db.get(), nullptr), eInvalidInput);
  EXPECT_EQ(oddbGetCANNOSCALE(db.get())->getName(), OdString(L"1:100"));

  // Another drawing keeps its own.
  OdDbDatabasePtr other = oddbHostApplicationServices()->createDatabase(true);
  EXPECT_EQ(oddbGetCANNOSCALE(other.get())->getName(), OdString(L"1:1"));
}

// The first scale added is the default; the scales stay with the object.
TEST_F(ObjectContexts, AnObjectCarriesScalesAndADefault) {
  const OdDbObjectId id = addText();
  // Kept outside the blocks because the extension is not tied to one open: each call is handed the
  // object it should work on.
  OdDbObjectContextPEPtr contexts;
  {
    OdDbObjectPtr text = id.safeOpenObject(OdDb::kForWrite);
    contexts = contextsOf(text.get());
    ASSERT_FALSE(contexts.isNull());
    // Before a scale is added there is no default, and asking for it gives null.
    EXPECT_TRUE(contexts->getDefaultContextData(text.get(), L"ACDB_ANNOTATIONSCALES").isNull());
    EXPECT_EQ(contexts->addContext(text.get(), *scaleNamed(L"1:50")), eOk);
    EXPECT_EQ(contexts->addContext(text.get(), *scaleNamed(L"1:100")), eOk);
  }
  {
    OdDbObjectPtr reading = id.safeOpenObject();
    EXPECT_TRUE(contexts->hasContext(reading.get(), *scaleNamed(L"1:50")));
    EXPECT_TRUE(contexts->hasContext(reading.get(), *scaleNamed(L"1:100")));
    // 1:1 is in the drawing's list, yet the text carries only the scales that were added to it.
    EXPECT_FALSE(contexts->hasContext(reading.get(), *scaleNamed(L"1:1")));
    OdDbObjectContextDataPtr data = contexts->getDefaultContextData(reading.get(), L"ACDB_ANNOTATIONSCALES");
    ASSERT_FALSE(data.isNull());
    EXPECT_TRUE(data->isDefaultContextData());
    EXPECT_EQ(data->context()->getName(), OdString(L"1:50"));
    // Adding a scale changes the object, so a read open is refused with a result code.
    EXPECT_EQ(contexts->addContext(reading.get(), *scaleNamed(L"1:2")), eNotOpenForWrite);
  }
  {
    OdDbObjectPtr text = id.safeOpenObject(OdDb::kForWrite);
    // The default moves to 1:100 first, so the removal of 1:50 below takes away a scale that is no
    // longer the default.
    EXPECT_EQ(contexts->setDefaultContext(text.get(), *scaleNamed(L"1:100")), eOk);
    // Only a scale the object already carries can become its default, and 1:1 was never added.
    EXPECT_EQ(contexts->setDefaultContext(text.get(), *scaleNamed(L"1:1")), eInvalidInput);
    EXPECT_EQ(contexts->removeContext(text.get(), *scaleNamed(L"1:50")), eOk);
    EXPECT_EQ(contexts->removeContext(text.get(), *scaleNamed(L"1:50")), eKeyNotFound);
    // Neither the refused default nor the two removals may disturb the default set above.
    EXPECT_EQ(contexts->getDefaultContextData(text.get(), L"ACDB_ANNOTATIONSCALES")->context()->getName(),
              OdString(L"1:100"));
  }

  OdDbObjectPtr line = addLine().safeOpenObject();
  EXPECT_TRUE(contextsOf(line.get()).isNull()) << "a line cannot be annotative";
}

}  // namespace
