// AUDIT on a sound drawing and on one with an entity outside its block and
// one on an erased layer: counted with No, repaired with Yes.
#include <drawing/Db.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbAttribute.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>

#include <win32/Utf16.h>

#include "HostTestSupport.h"

namespace {

// The helpers work on the current document's database and drive AUDIT through scripted input, as a
// user would type it. What they open they let go of before returning, so the open-object counts at
// the end of the tests measure the command and the test body.
class AuditCommand : public HostTest {
 protected:
  static OdDbDatabase* database() { return kvDocManagerPtr()->curDocument()->database(); }
  // The line goes into model space and is put on the given layer after that; with a null id the
  // layer is not touched. The id stays usable after the smart pointers have closed both objects.
  static OdDbObjectId addLine(const OdDbObjectId& layer = OdDbObjectId()) {
    OdDbBlockTableRecordPtr space = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    const OdDbObjectId id = space->appendOdDbEntity(line);
    if (!layer.isNull()) line->setLayer(layer);
    return id;
  }
  // Clearing first keeps the totals of an earlier run from satisfying a later check. An empty
  // answer leaves a bare Enter at the prompt, which takes its default, N.
  static void audit(const wchar_t* answer) {
    zarnCommandLine().clear();
    input((std::wstring(L"AUDIT\n") + answer + L"\n").c_str());
    zarnRunScript();
  }
};

TEST_F(AuditCommand, FindsNothingInASoundDrawing) {
  addLine();
  audit(L"Y");
  EXPECT_TRUE(printed(L"Total errors found 0 fixed 0\nErased 0 objects")) << zarnToUtf8(transcript());
  EXPECT_TRUE(printed(L"Fix any errors detected? [Yes/No] <N>: Y"));
}

TEST_F(AuditCommand, RepairsOnlyWhenAnsweredYes) {
  OdDbObjectId layerId;
  {
    OdDbLayerTablePtr layers = database()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"Gone");
    layerId = layers->add(layer);
  }
  // Both lines are made while the layer still exists; the layer is erased afterwards, which leaves
  // this line pointing at an erased one.
  const OdDbObjectId onGoneLayer = addLine(layerId);
  const OdDbObjectId stray = addLine();
  {
    OdDbObjectPtr layer = layerId.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(layer->erase(), eOk);
    // An entity whose owner does not list it.
    OdDbObjectPtr line = stray.safeOpenObject(OdDb::kForWrite);
    // The line was appended to model space, so paper space, now named as its owner, has no entry
    // for it.
    line->setOwnerId(database()->getPaperSpaceId());
  }
  audit(L"N");
  EXPECT_TRUE(printed(L"Total errors found 2 fixed 0\nErased 0 objects")) << zarnToUtf8(transcript());
  // Opening with true lets an erased object be opened too, so the check reads the flag itself
  // instead of failing at the open.
  EXPECT_FALSE(OdDbObjectPtr(stray.openObject(OdDb::kForRead, true))->isErased());

  // Both errors are fixed but one object is erased: the stray line goes, while the line on the
  // erased layer is kept and moved to layer 0.
  audit(L"Y");
  EXPECT_TRUE(printed(L"Total errors found 2 fixed 2\nErased 1 objects")) << zarnToUtf8(transcript());
  EXPECT_TRUE(OdDbObjectPtr(stray.openObject(OdDb::kForRead, true))->isErased());
  OdDbEntityPtr line = onGoneLayer.safeOpenObject();
  EXPECT_EQ(line->layerId(), database()->getLayerZeroId());
  // Closed by hand, because the pointer lives to the end of the test and would count as an open
  // object below.
  line.release();

  // Enter alone means No, so finding 0 errors here shows that the run before really repaired the
  // drawing.
  audit(L"");
  EXPECT_TRUE(printed(L"Total errors found 0 fixed 0")) << zarnToUtf8(transcript());
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

// Vertices, attributes and the SEQEND after them are owned by their entity,
// not by a block: a repairing AUDIT keeps them.
TEST_F(AuditCommand, KeepsWhatEntitiesOwn) {
  OdDbObjectId polylineId, referenceId;
  {
    OdDbBlockTableRecordPtr space = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
    polylineId = space->appendOdDbEntity(polyline);
    for (double x : {0.0, 1.0, 2.0}) {
      OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
      vertex->setPosition(OdGePoint3d(x, x * x, 0));
      vertex->setPropertiesFrom(polyline);
      polyline->appendVertex(vertex);
    }
    OdDbBlockTablePtr blocks = database()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"Tagged");
    const OdDbObjectId blockId = blocks->add(block);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    referenceId = space->appendOdDbEntity(reference);
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTag(L"NO");
    attribute->setTextString(L"7");
    attribute->setPropertiesFrom(reference);
    reference->appendAttribute(attribute);
  }
  audit(L"Y");
  EXPECT_TRUE(printed(L"Total errors found 0 fixed 0\nErased 0 objects")) << zarnToUtf8(transcript());
  {
    OdDb3dPolylinePtr polyline = polylineId.safeOpenObject();
    int vertices = 0;
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
      EXPECT_FALSE(it->objectId().isErased());
      ++vertices;
    }
    EXPECT_EQ(vertices, 3);
    OdDbBlockReferencePtr reference = referenceId.safeOpenObject();
    OdDbObjectIteratorPtr attributes = reference->attributeIterator();
    // Fatal, because the next line reads the iterator's current object and there must be one.
    ASSERT_FALSE(attributes->done());
    EXPECT_FALSE(attributes->objectId().isErased());
  }
  EXPECT_EQ(database()->numOpenObjects(), 0);
}

}  // namespace
