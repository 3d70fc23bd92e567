// Deep clones within a drawing: copies appended to the owner in the order
// given, each recorded in the mapping, references among the copies turned
// to the copies, and nothing added when any source cannot be copied.
#include "DbTestSupport.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/DbArcAlignedText.h>
#include <drawing/DbIdMapping.h>
#include <drawing/DbVertex.h>
#include <drawing/DbViewport.h>

#include <ostream>

namespace {

class DeepClone : public DatabaseTest {
 protected:
  OdDbObjectId addArc() {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(OdGePoint3d(5, 5, 0));
    arc->setRadius(2);
    arc->setStartAngle(0);
    arc->setEndAngle(3);
    return append(arc);
  }
  OdDbObjectId addText(const OdDbObjectId& arcId, OdDbObjectId blockId = OdDbObjectId()) {
    OdDbArcAlignedTextPtr text = OdDbArcAlignedText::createObject();
    text->setTextString(L"along");
    text->setCenter(OdGePoint3d(5, 5, 0));
    text->setRadius(2);
    text->setArcId(arcId);
    return append(text, blockId);
  }
  // A viewport of Layout1 clipped by a closed polyline beside it.
  void addClippedViewport(OdDbObjectId& viewportId, OdDbObjectId& boundaryId) {
    OdDbPolylinePtr boundary = OdDbPolyline::createObject();
    boundary->addVertexAt(0, OdGePoint2d(0, 0));
    boundary->addVertexAt(1, OdGePoint2d(10, 0));
    boundary->addVertexAt(2, OdGePoint2d(5, 8));
    boundary->setClosed(true);
    boundaryId = append(boundary, db->getPaperSpaceId());
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(OdGePoint3d(5, 4, 0));
    viewport->setWidth(10);
    viewport->setHeight(8);
    viewport->setNonRectClipEntityId(boundaryId);
    viewport->setNonRectClipOn();
    viewportId = append(viewport, db->getPaperSpaceId());
  }
  OdDbObjectIdArray paperSpaceIds() {
    OdDbObjectIdArray ids;
    OdDbBlockTableRecordPtr block = db->getPaperSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) ids.append(it->objectId());
    return ids;
  }
  static OdDbObjectId cloneOf(const OdDbIdMapping& mapping, const OdDbObjectId& source) {
    OdDbIdPair pair(source);
    return mapping.compute(pair) ? pair.value() : OdDbObjectId();
  }
};

TEST_F(DeepClone, CopiesAreAppendedInTheOrderGivenAndMapped) {
  const OdDbObjectId a = addLine(0), b = addLine(10), c = addLine(20);
  OdDbIdMapping mapping;
  ASSERT_EQ(db->deepCloneObjects({c, a, b}, db->getModelSpaceId(), mapping), eOk);

  const OdDbObjectIdArray space = modelSpaceIds();
  ASSERT_EQ(space.size(), 6u);
  const OdDbObjectId sources[] = {c, a, b};
  unsigned int index = 3;
  OdDbIdMappingIter it(mapping);
  for (const OdDbObjectId& source : sources) {
    ASSERT_FALSE(it.done());
    OdDbIdPair pair;
    ASSERT_TRUE(it.getMap(pair));
    EXPECT_EQ(pair.key(), source);
    EXPECT_EQ(pair.value(), space[index++]);
    EXPECT_TRUE(pair.isCloned());
    EXPECT_TRUE(pair.isPrimary());
    EXPECT_TRUE(pair.isOwnerXlated());
    OdDbLinePtr original = source.safeOpenObject();
    OdDbLinePtr copy = pair.value().safeOpenObject();
    EXPECT_EQ(copy->startPoint(), original->startPoint());
    EXPECT_EQ(copy->ownerId(), db->getModelSpaceId());
    it.next();
  }
  EXPECT_TRUE(it.done());
  EXPECT_EQ(mapping.destDb(), db.get());
}

TEST_F(DeepClone, APolylineCopyOwnsVerticesOfItsOwn) {
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
  for (double x : {0.0, 4.0, 8.0}) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setPosition(OdGePoint3d(x, x / 2, 0));
    polyline->appendVertex(vertex);
  }
  const OdDbObjectId source = append(polyline);
  OdDbIdMapping mapping;
  ASSERT_EQ(db->deepCloneObjects({source}, db->getModelSpaceId(), mapping), eOk);
  const OdDbObjectId copyId = cloneOf(mapping, source);
  {
    OdDb2dPolylinePtr copy = copyId.safeOpenObject(OdDb::kForWrite);
    OdDbObjectIteratorPtr it = copy->vertexIterator();
    OdDb2dVertexPtr first = it->entity(OdDb::kForWrite);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->ownerId(), copyId);
    first->setPosition(OdGePoint3d(-5, -5, 0));
  }
  OdDb2dPolylinePtr original = source.safeOpenObject();
  OdDbObjectIteratorPtr it = original->vertexIterator();
  EXPECT_EQ(OdDb2dVertex::cast(it->entity().get())->position(), OdGePoint3d(0, 0, 0));
}

// What a copy refers to: the copy of an object cloned with it, else the
// object it referred to before.
TEST_F(DeepClone, AViewportCopyClipsWithTheCopyOfItsBoundary) {
  OdDbObjectId viewport, boundary;
  addClippedViewport(viewport, boundary);
  OdDbIdMapping mapping;
  ASSERT_EQ(db->deepCloneObjects({boundary, viewport}, db->getPaperSpaceId(), mapping), eOk);
  OdDbViewportPtr copy = cloneOf(mapping, viewport).safeOpenObject();
  EXPECT_EQ(copy->nonRectClipEntityId(), cloneOf(mapping, boundary));
  EXPECT_TRUE(copy->isNonRectClipOn());
  OdDbViewportPtr original = viewport.safeOpenObject();
  EXPECT_EQ(original->nonRectClipEntityId(), boundary);
}

TEST_F(DeepClone, AViewportCopiedAloneKeepsItsBoundary) {
  OdDbObjectId viewport, boundary;
  addClippedViewport(viewport, boundary);
  OdDbIdMapping mapping;
  ASSERT_EQ(db->deepCloneObjects({viewport}, db->getPaperSpaceId(), mapping), eOk);
  OdDbViewportPtr copy = cloneOf(mapping, viewport).safeOpenObject();
  EXPECT_EQ(copy->nonRectClipEntityId(), boundary);
}

TEST_F(DeepClone, ATextCopyFollowsTheCopyOfItsArcOrStaysWithTheOld) {
  const OdDbObjectId arc = addArc();
  const OdDbObjectId text = addText(arc);
  OdDbIdMapping both, alone;
  ASSERT_EQ(db->deepCloneObjects({text, arc}, db->getModelSpaceId(), both), eOk);
  ASSERT_EQ(db->deepCloneObjects({text}, db->getModelSpaceId(), alone), eOk);
  OdDbArcAlignedTextPtr withArc = cloneOf(both, text).safeOpenObject();
  EXPECT_EQ(withArc->arcId(), cloneOf(both, arc));
  EXPECT_EQ(withArc->textString(), L"along");
  OdDbArcAlignedTextPtr withoutArc = cloneOf(alone, text).safeOpenObject();
  EXPECT_EQ(withoutArc->arcId(), arc);
}

TEST_F(DeepClone, DeferredTranslationLeavesTheReferencesOnTheSources) {
  const OdDbObjectId arc = addArc();
  const OdDbObjectId text = addText(arc);
  OdDbIdMapping mapping;
  ASSERT_EQ(db->deepCloneObjects({text, arc}, db->getModelSpaceId(), mapping, true), eOk);
  OdDbArcAlignedTextPtr copy = cloneOf(mapping, text).safeOpenObject();
  EXPECT_EQ(copy->arcId(), arc);
}

TEST_F(DeepClone, TheFreeFunctionClonesIntoTheDatabaseGiven) {
  const OdDbObjectId line = addLine();
  OdDbIdMapping mapping;
  EXPECT_EQ(oddbDeepCloneObjects(nullptr, {line}, db->getModelSpaceId(), mapping), eNoDatabase);
  ASSERT_EQ(oddbDeepCloneObjects(db, {line}, db->getModelSpaceId(), mapping), eOk);
  EXPECT_EQ(modelSpaceIds().size(), 2u);
}

// A clone that cannot be made leaves the drawing and the mapping as they were.
struct Refusal {
  const char* name;
  OdResult expected;
};
std::ostream& operator<<(std::ostream& out, const Refusal& r) { return out << r.name; }

class DeepCloneRefusal : public DeepClone, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DeepCloneRefusal, AddsNothing) {
  const Refusal& c = GetParam();
  const OdDbObjectId good = addLine(0);
  OdDbObjectIdArray sources{good};
  OdDbObjectId owner = db->getModelSpaceId();
  OdDbDatabasePtr other = oddbHostApplicationServices()->createDatabase(true);
  const std::string name = c.name;
  if (name == "OwnerIsNoBlock") {
    owner = db->getLayerZeroId();
  } else if (name == "OwnerOfAnotherDrawing") {
    owner = other->getModelSpaceId();
  } else if (name == "SourceErased") {
    const OdDbObjectId erased = addLine(5);
    erased.safeOpenObject(OdDb::kForWrite)->erase();
    sources.append(erased);
  } else if (name == "SourceIsNoEntity") {
    sources.append(db->getLayerZeroId());
  } else if (name == "SourceOfAnotherDrawing") {
    sources.append(other->getLayerZeroId());
  } else if (name == "NullSource") {
    sources.append(OdDbObjectId());
  }
  const OdDbHandle seed = db->handseed();
  const size_t before = modelSpaceIds().size();
  OdDbIdMapping mapping;
  EXPECT_EQ(db->deepCloneObjects(sources, owner, mapping), c.expected);
  EXPECT_EQ(modelSpaceIds().size(), before);
  EXPECT_EQ(mapping.numPairs(), 0u);
  EXPECT_EQ(db->handseed(), seed);
  EXPECT_EQ(other->numOpenObjects(), 0);
}

const Refusal kRefusals[] = {
    {"OwnerIsNoBlock", eInvalidOwnerObject},  {"OwnerOfAnotherDrawing", eInvalidOwnerObject},
    {"SourceErased", eWasErased},             {"SourceIsNoEntity", eNotAnEntity},
    {"SourceOfAnotherDrawing", eWrongDatabase}, {"NullSource", eNullObjectId},
};
INSTANTIATE_TEST_SUITE_P(Cases, DeepCloneRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(DeepClone, MappingReplacesAndDeletesPairsByKey) {
  const OdDbObjectId a = addLine(0), b = addLine(1), c = addLine(2);
  OdDbIdMapping mapping;
  mapping.assign(OdDbIdPair(a, b, true));
  mapping.assign(OdDbIdPair(c, b, false));
  mapping.assign(OdDbIdPair(a, c, true));
  EXPECT_EQ(mapping.numPairs(), 2u);
  OdDbIdPair pair(a);
  ASSERT_TRUE(mapping.compute(pair));
  EXPECT_EQ(pair.value(), c);
  EXPECT_TRUE(mapping.del(a));
  EXPECT_FALSE(mapping.del(a));
  OdDbIdPair gone(a);
  EXPECT_FALSE(mapping.compute(gone));
  OdDbIdPair kept(c);
  ASSERT_TRUE(mapping.compute(kept));
  EXPECT_FALSE(kept.isCloned());
}

}  // namespace
