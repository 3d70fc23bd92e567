/*
 * Checks that an association keeps the id of its dimension, tells that dimension of an update, and
 * reports by its status why an update cannot be made. The tests store the link in the
 * named-objects dictionary through addLink and open it again by id. A plain line serves as the
 * dimension.
 */
#include "DbTestSupport.h"

namespace {

// Counts the changes of the objects it was added to.
class ModifiedCounter : public OdDbObjectReactor {
 public:
  void modified(const OdDbObject*) override { ++count; }
  // The counter lives on the test's stack, so counting references must never delete it.
  void addRef() override {}
  void release() override {}
  int count = 0;
};

class DimAssocTest : public DatabaseTest {
 protected:
  OdDbObjectId addLink(const OdDbObjectId& dimension) {
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbDimAssocPtr link = OdDbDimAssoc::createObject();
    // The link stays open after setAt, so its dimension can be set at once; a null id is accepted
    // too.
    OdDbObjectId id = named->setAt(L"LINK", link);
    EXPECT_EQ(link->setDimObjId(dimension), eOk);
    return id;
  }
};

TEST_F(DimAssocTest, UpdateTellsTheDimensionItChanged) {
  OdDbObjectId dimension = addLine();
  OdDbObjectId link = addLink(dimension);
  ModifiedCounter counter;
  dimension.safeOpenObject(OdDb::kForWrite)->addReactor(&counter);
  {
    OdDbDimAssocPtr opened = link.safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(opened->dimObjId(), dimension);
    EXPECT_EQ(opened->updateDimension(), eOk);
    EXPECT_EQ(opened->updateDimension(false), eOk) << "only checked";
  }
  // Only the first update counts, as the call with false leaves the dimension unchanged.
  EXPECT_EQ(counter.count, 1);
  // The dimension outlives the counter, so the reactor has to come off before the test returns.
  dimension.safeOpenObject()->removeReactor(&counter);
}

TEST_F(DimAssocTest, UpdateNeedsAWriteOpenAndADimension) {
  OdDbObjectId dimension = addLine();
  OdDbObjectId link = addLink(OdDbObjectId());
  {
    OdDbDimAssocPtr opened = link.safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(opened->updateDimension(), eNullObjectId);
    opened->setDimObjId(dimension);
  }
  {
    OdDbDimAssocPtr opened = link.safeOpenObject(OdDb::kForRead);
    EXPECT_EQ(opened->updateDimension(), eNotOpenForWrite);
    EXPECT_EQ(opened->setDimObjId(OdDbObjectId()), eNotOpenForWrite);
  }
  // Held open for write here, the dimension cannot be opened by the update.
  OdDbObjectPtr busy = dimension.safeOpenObject(OdDb::kForWrite);
  OdDbDimAssocPtr opened = link.safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(opened->updateDimension(), eWasOpenForWrite);
}

TEST_F(DimAssocTest, KeepsItsDimensionThroughUndoFiling) {
  OdDbObjectId dimension = addLine();
  OdDbObjectId link = addLink(dimension);
  db->startTransaction();
  {
    OdDbDimAssocPtr opened = link.safeOpenObject(OdDb::kForWrite);
    opened->setDimObjId(OdDbObjectId());
  }
  // Aborting takes back the null id set above, so the link names its dimension again.
  db->abortTransaction();
  EXPECT_EQ(OdDbDimAssocPtr(link.safeOpenObject())->dimObjId(), dimension);
  EXPECT_TRUE(OdDbDimAssoc::desc()->isDerivedFrom(OdDbObject::desc()));
}

}  // namespace
