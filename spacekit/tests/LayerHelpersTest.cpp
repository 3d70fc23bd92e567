// Layers and linetypes of the working drawing.
#include "SpacekitTestSupport.h"

#include <spacekit/KvSubLayerCommon.h>

#include <drawing/DbLayerTable.h>
#include <drawing/DbLinetypeTable.h>

namespace {

// Creates layers, looks up layers and linetypes by name, and locks layers in the session's fresh
// drawing, comparing the results with the database's own ids and records. Failure shows as a null
// id from the lookups and as 0 from the locking calls. Some cases make one open fail on purpose to
// reach the path where a table cannot be read.
class LayerHelpersTest : public SpacekitTest {
 protected:
  // The smart pointer returned keeps the record open until it is released or goes out of scope.
  static OdDbLayerTableRecordPtr layer(const OdDbObjectId& id) {
    return OdDbLayerTableRecord::cast(id.openObject().get());
  }
};

TEST_F(LayerHelpersTest, ANewLayerHasColourSevenContinuousAndTheDefaultWeight) {
  const OdDbObjectId id = CKvSubLayerCommon::createNewLayer(L"Section");
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(CKvSubLayerCommon::GetLayerObjectId(L"Section"), id);
  OdDbLayerTableRecordPtr record = layer(id);
  EXPECT_EQ(record->getName(), L"Section");
  EXPECT_EQ(record->color().colorIndex(), 7);
  EXPECT_EQ(record->linetypeObjectId(), db()->getLinetypeContinuousId());
  EXPECT_EQ(record->lineWeight(), OdDb::kLnWtByLwDefault);
  // Closes the record before the next creations, so that they run with no layer record held open
  // here.
  record.release();

  // A duplicate name gives a null id, not the id of the layer that already has it.
  EXPECT_TRUE(CKvSubLayerCommon::createNewLayer(L"Section").isNull()) << "the name is taken";
  EXPECT_TRUE(CKvSubLayerCommon::createNewLayer(L"").isNull()) << "no name";
}

TEST_F(LayerHelpersTest, ANewLayerWithoutTheTableGivesNothing) {
  // Only the next open fails. The lookup after it therefore reads the table normally and shows
  // that no layer was added.
  db()->failNextOpen(eWasOpenForRead);
  EXPECT_TRUE(CKvSubLayerCommon::createNewLayer(L"Section").isNull());
  EXPECT_TRUE(CKvSubLayerCommon::GetLayerObjectId(L"Section").isNull());
}

TEST_F(LayerHelpersTest, LookupsByName) {
  EXPECT_EQ(CKvSubLayerCommon::getLinetypeIdByName(L"CONTINUOUS"), db()->getLinetypeContinuousId());
  EXPECT_TRUE(CKvSubLayerCommon::getLinetypeIdByName(L"DASHDOT").isNull());
  EXPECT_EQ(CKvSubLayerCommon::GetLayerObjectId(L"0"), db()->getLayerZeroId());
  EXPECT_TRUE(CKvSubLayerCommon::GetLayerObjectId(L"Missing").isNull());

  // The same name was found above, so the null id can only come from the failed open.
  db()->failNextOpen(eWasOpenForWrite);
  EXPECT_TRUE(CKvSubLayerCommon::getLinetypeIdByName(L"CONTINUOUS").isNull()) << "the table did not open";
}

TEST_F(LayerHelpersTest, TheLayerOfAnEntity) {
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  EXPECT_EQ(CKvSubLayerCommon::getEntityLayerId(line), db()->getLayerZeroId());
  EXPECT_TRUE(CKvSubLayerCommon::getEntityLayerId(OdDbObjectId()).isNull());
  EXPECT_TRUE(CKvSubLayerCommon::getEntityLayerId(db()->getLayerZeroId()).isNull()) << "a layer is no entity";
}

TEST_F(LayerHelpersTest, LockingTakesLayerRecordsOnly) {
  const OdDbObjectId id = CKvSubLayerCommon::createNewLayer(L"Parts");
  EXPECT_EQ(CKvSubLayerCommon::isLayerLocked(id), 0);
  EXPECT_EQ(CKvSubLayerCommon::lockOrUnlockLayer(id, true), 1);
  // The temporary pointer closes the record at the end of the statement, before the next call has
  // to open it for writing.
  EXPECT_TRUE(layer(id)->isLocked());
  EXPECT_EQ(CKvSubLayerCommon::isLayerLocked(id), 1);
  EXPECT_EQ(CKvSubLayerCommon::lockOrUnlockLayer(id, false), 1);
  EXPECT_EQ(CKvSubLayerCommon::isLayerLocked(id), 0);

  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  EXPECT_EQ(CKvSubLayerCommon::lockOrUnlockLayer(line, true), 0) << "an entity is no layer";
  EXPECT_EQ(CKvSubLayerCommon::lockOrUnlockLayer(OdDbObjectId(), true), 0);
  // An entity also answers 0, so 0 alone does not tell an unlocked layer from an id that is no
  // layer.
  EXPECT_EQ(CKvSubLayerCommon::isLayerLocked(line), 0);

  {
    // The inner scope closes the record after erasing it. The refusal below then comes from the
    // erasure and not from a record still open for writing.
    OdDbLayerTableRecordPtr erased = OdDbLayerTableRecord::cast(id.openObject(OdDb::kForWrite).get());
    ASSERT_EQ(erased->erase(), eOk);
  }
  EXPECT_EQ(CKvSubLayerCommon::lockOrUnlockLayer(id, true), 0) << "an erased layer does not open";
}

}  // namespace
