// Deep clones within a drawing: copies appended to the owner in the order
// given, each recorded in the mapping, references among the copies turned
// to the copies, and nothing added when any source cannot be copied.
#include "DbTestSupport.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/DbArcAlignedText.h>
#include <drawing/DbIdMapping.h>
#include <drawing/DbVertex.h>
#include <drawing/DbViewport.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbUndoHistory.h>
#include <drawing/DbXrecord.h>
#include <win32/Utf16.h>

#include <map>
#include <ostream>
#include <string>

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
  // The text shares center and radius with the arc of addArc, but what ties it to the arc is the
  // id set here, which the clone tests follow.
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
    // The boundary goes in before the viewport, because it has an id to be named by only once it
    // is in the database.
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
  // Looks up a source's copy. The pair carries the key in and the value out; a source without a
  // pair gives a null id, so a comparison with a real copy fails instead of passing on a stale
  // value.
  static OdDbObjectId cloneOf(const OdDbIdMapping& mapping, const OdDbObjectId& source) {
    OdDbIdPair pair(source);
    return mapping.compute(pair) ? pair.value() : OdDbObjectId();
  }
};

TEST_F(DeepClone, CopiesAreAppendedInTheOrderGivenAndMapped) {
  const OdDbObjectId a = addLine(0), b = addLine(10), c = addLine(20);
  OdDbIdMapping mapping;
  // The order c, a, b differs from the order in the drawing, so copies appended in drawing order
  // would fail below.
  ASSERT_EQ(db->deepCloneObjects({c, a, b}, db->getModelSpaceId(), mapping), eOk);

  const OdDbObjectIdArray space = modelSpaceIds();
  ASSERT_EQ(space.size(), 6u);
  const OdDbObjectId sources[] = {c, a, b};
  // Three sources come first in model space, at 0 to 2, so the copies are expected at 3, 4 and 5.
  unsigned int index = 3;
  OdDbIdMappingIter it(mapping);
  // The mapping is walked in step with the sources, so its own order of iteration is checked along
  // with that of the block.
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
  // No pairs beyond the three may be left.
  EXPECT_TRUE(it.done());
  EXPECT_EQ(mapping.destDb(), db.get());
}

TEST_F(DeepClone, APolylineCopyOwnsVerticesOfItsOwn) {
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
  for (double x : {0.0, 4.0, 8.0}) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    // The vertices lie at (0, 0), (4, 2) and (8, 4); the first is the one the check at the end
    // relies on.
    vertex->setPosition(OdGePoint3d(x, x / 2, 0));
    polyline->appendVertex(vertex);
  }
  const OdDbObjectId source = append(polyline);
  OdDbIdMapping mapping;
  ASSERT_EQ(db->deepCloneObjects({source}, db->getModelSpaceId(), mapping), eOk);
  const OdDbObjectId copyId = cloneOf(mapping, source);
  {
    // The copy's first vertex is moved and the source's read afterwards: a vertex shared by both
    // would show up as (-5, -5, 0). The block closes the copy and its vertex before the source is
    // opened.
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
  // The boundary is listed ahead of the viewport that names it; the text test below lists the
  // referring object first, so both orders are covered.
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
  // The boundary was not among the sources, so the mapping has no copy to turn to and the
  // reference stays as it was.
  EXPECT_EQ(copy->nonRectClipEntityId(), boundary);
}

TEST_F(DeepClone, ATextCopyFollowsTheCopyOfItsArcOrStaysWithTheOld) {
  const OdDbObjectId arc = addArc();
  const OdDbObjectId text = addText(arc);
  // Two mappings are needed: with the first one reused, the second clone could find the arc's copy
  // in it and turn the text to that.
  OdDbIdMapping both, alone;
  // The text comes before its arc, so its reference can be turned only after the arc has been
  // copied too.
  ASSERT_EQ(db->deepCloneObjects({text, arc}, db->getModelSpaceId(), both), eOk);
  ASSERT_EQ(db->deepCloneObjects({text}, db->getModelSpaceId(), alone), eOk);
  OdDbArcAlignedTextPtr withArc = cloneOf(both, text).safeOpenObject();
  EXPECT_EQ(withArc->arcId(), cloneOf(both, arc));
  EXPECT_EQ(withArc->textString(), L"along");
  OdDbArcAlignedTextPtr withoutArc = cloneOf(alone, text).safeOpenObject();
  // Model space already holds a copy of the arc from the first call, but only the mapping of the
  // call itself counts.
  EXPECT_EQ(withoutArc->arcId(), arc);
}

TEST_F(DeepClone, DeferredTranslationLeavesTheReferencesOnTheSources) {
  const OdDbObjectId arc = addArc();
  const OdDbObjectId text = addText(arc);
  OdDbIdMapping mapping;
  // The last argument defers the translation. The arc is copied and mapped all the same, yet the
  // text's copy still names the source arc.
  ASSERT_EQ(db->deepCloneObjects({text, arc}, db->getModelSpaceId(), mapping, true), eOk);
  OdDbArcAlignedTextPtr copy = cloneOf(mapping, text).safeOpenObject();
  EXPECT_EQ(copy->arcId(), arc);
}

TEST_F(DeepClone, TheFreeFunctionClonesIntoTheDatabaseGiven) {
  const OdDbObjectId line = addLine();
  OdDbIdMapping mapping;
  EXPECT_EQ(oddbDeepCloneObjects(nullptr, {line}, db->getModelSpaceId(), mapping), eNoDatabase);
  ASSERT_EQ(oddbDeepCloneObjects(db, {line}, db->getModelSpaceId(), mapping), eOk);
  // One source and one copy: the call with a null database must have added nothing.
  EXPECT_EQ(modelSpaceIds().size(), 2u);
}

// A line whose extension dictionary holds the xrecord "NOTE" (1 "kept",
// 330 the other line, 360 the xrecord it owns) and the dictionary "SUB"
// holding the xrecord "INNER".
class DeepCloneOwned : public DeepClone {
 protected:
  void SetUp() override {
    // The base goes first, because addLine needs the drawing it makes.
    DeepClone::SetUp();
    source = addLine(0);
    other = addLine(10);
    OdDbObjectPtr line = source.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(line->createExtensionDictionary(), eOk);
    OdDbDictionaryPtr dictionary = line->extensionDictionary().safeOpenObject(OdDb::kForWrite);
    OdDbXrecordPtr note = OdDbXrecord::createObject();
    // The xrecord enters the dictionary before it is filled, since its id is needed as the owner
    // of the second xrecord below.
    const OdDbObjectId noteId = dictionary->setAt(L"NOTE", note);
    OdDbXrecordPtr owned = OdDbXrecord::createObject();
    const OdDbObjectId ownedId = db->addOdDbObject(owned, noteId);
    // Result buffers carry an object id as a pair of longs, so the ids are turned into that form
    // before the list is built.
    long otherName[2] = {0, 0}, ownedName[2] = {0, 0};
    ASSERT_EQ(oddbGetAdsName(otherName, other), eOk);
    ASSERT_EQ(oddbGetAdsName(ownedName, ownedId), eOk);
    // The closing 0 ends the argument list. In DXF group codes, 330 is a soft pointer and 360 a
    // hard owner, which is why only the 360 object counts as part of this xrecord.
    resbuf* chain = odutBuildList(1, L"kept", 330, otherName, 360, ownedName, 0);
    ASSERT_EQ(note->setFromRbChain(chain), eOk);
    // The chain is still the test's after setFromRbChain and has to be released here, as with the
    // two further down.
    odutRelRb(chain);
    chain = odutBuildList(1, L"owned", 0);
    ASSERT_EQ(owned->setFromRbChain(chain), eOk);
    odutRelRb(chain);
    OdDbDictionaryPtr sub = OdDbDictionary::createObject();
    dictionary->setAt(L"SUB", sub);
    OdDbXrecordPtr inner = OdDbXrecord::createObject();
    sub->setAt(L"INNER", inner);
    chain = odutBuildList(1, L"deep", 0);
    ASSERT_EQ(inner->setFromRbChain(chain), eOk);
    odutRelRb(chain);
  }

  // What the line's extension dictionary holds: each object by its key
  // path, with its handle and its owner's handle, an xrecord's texts and
  // the objects its ids name (by handle).
  struct Owned {
    std::map<std::wstring, OdDbObjectId> ids;  // "" the dictionary itself
    std::map<std::wstring, OdDbObjectId> owners;
    // Filled for xrecords only; a dictionary appears in ids and owners alone.
    std::map<std::wstring, std::wstring> data;
  };
  // Goes down from an object to what it owns, through dictionary entries and 360 items, and adds
  // what it finds to owned. The result is an argument because gtest's ASSERT macros need a
  // function that returns void. A failed one ends only the call it is in, so the callers above
  // carry on with what was gathered.
  static void walk(const OdDbObjectId& id, const std::wstring& path, Owned& owned) {
    OdDbObjectPtr object = id.safeOpenObject();
    owned.ids[path] = id;
    owned.owners[path] = object->ownerId();
    if (OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object)) {
      for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
        walk(it->objectId(), path + L"/" + it->name().c_str(), owned);
      // A dictionary has no data of its own to list and must not reach the xrecord part below.
      return;
    }
    OdDbXrecordPtr record = OdDbXrecord::cast(object);
    resbuf* chain = nullptr;
    ASSERT_EQ(record->rbChain(&chain), eOk);
    std::wstring text;
    for (const resbuf* item = chain; item; item = item->rbnext) {
      if (item->restype == 1) {
        text += std::wstring(item->resval.rstring) + L" ";
      } else {
        OdDbObjectId named;
        oddbGetObjectId(named, item->resval.rlname);
        // Any item that is not text is taken for an id, so an xrecord walked here may hold only
        // code 1 and codes that carry object names. A 330 item to handle 2F adds "330:2F " to the
        // text.
        text += std::to_wstring(item->restype) + L":" + named.getHandle().ascii().c_str() + L" ";
        // A 330 item is written but not followed: it names the other line, which is neither owned
        // nor an xrecord. The path is the same for each 360 item, so a second one in the same
        // xrecord would overwrite the first.
        if (item->restype == 360)
          walk(named, path + L"/360", owned);
      }
    }
    // rbChain hands over a chain that the caller must release.
    odutRelRb(chain);
    owned.data[path] = text;
  }
  static Owned ownedBy(const OdDbObjectId& line) {
    Owned owned;
    // The walk starts at the extension dictionary under the path "", so its entries get paths such
    // as "/NOTE" and "/SUB/INNER". The temporary pointer keeps the line open for reading until the
    // walk is over.
    walk(OdDbEntityPtr(line.safeOpenObject())->extensionDictionary(), L"", owned);
    return owned;
  }

  OdDbObjectId source, other;
};

// The copy owns a copy of each: new objects under new owners, the same
// data, the owned xrecord named by its copy, the other line still by
// itself; the source's stay as they were, and each dictionary tells its
// own line of changes.
TEST_F(DeepCloneOwned, ACopyOwnsItsOwnExtensionDictionaryAndWhatItHolds) {
  const Owned before = ownedBy(source);
  // The five are "", "/NOTE", "/NOTE/360", "/SUB" and "/SUB/INNER". The count guards the loop
  // below, which would prove little on a tree only partly walked.
  ASSERT_EQ(before.ids.size(), 5u);
  OdDbIdMapping mapping;
  ASSERT_EQ(db->deepCloneObjects({source}, db->getModelSpaceId(), mapping), eOk);
  const OdDbObjectId copy = cloneOf(mapping, source);
  const Owned copied = ownedBy(copy);
  const Owned after = ownedBy(source);
  EXPECT_EQ(after.ids, before.ids);
  EXPECT_EQ(after.data, before.data);
  ASSERT_EQ(copied.ids.size(), before.ids.size());
  // Source and copy are matched by path, since paths are the same on both sides while ids and
  // handles differ.
  for (const auto& [path, id] : before.ids) {
    SCOPED_TRACE(zarnToUtf8(path));
    const OdDbObjectId copyId = copied.ids.at(path);
    EXPECT_NE(copyId, id);
    EXPECT_EQ(cloneOf(mapping, id), copyId) << "each owned copy is mapped";
    const OdDbObjectId owner = before.owners.at(path);
    // The owner has to change along with the object. For "" it is the source line, so the line's
    // copy is expected; for "/NOTE/360" it is the xrecord "NOTE", so the copy of that one is.
    EXPECT_EQ(copied.owners.at(path), owner == source ? copy : cloneOf(mapping, owner));
  }
  const std::wstring otherHandle = other.getHandle().ascii().c_str();
  // The two expected texts share the 330 handle, because the other line was not cloned, and differ
  // in the 360 handle, because the owned xrecord was.
  EXPECT_EQ(before.data.at(L"/NOTE"),
            L"kept 330:" + otherHandle + L" 360:" + before.ids.at(L"/NOTE/360").getHandle().ascii().c_str() + L" ");
  EXPECT_EQ(copied.data.at(L"/NOTE"),
            L"kept 330:" + otherHandle + L" 360:" + copied.ids.at(L"/NOTE/360").getHandle().ascii().c_str() + L" ");
  EXPECT_EQ(copied.data.at(L"/SUB/INNER"), L"deep ");
  EXPECT_EQ(copied.data.at(L"/NOTE/360"), L"owned ");
  // The extension dictionary hears its own line only.
  OdDbObjectPtr dictionary = copied.ids.at(L"").safeOpenObject();
  // The whole list is compared, so a copy that still had the source line among its reactors, or
  // had both lines, would fail.
  EXPECT_EQ(dictionary->getPersistentReactors(), OdDbObjectIdArray{copy});
  OdDbIdPair pair(before.ids.at(L""));
  ASSERT_TRUE(mapping.compute(pair));
  // Only what the caller listed is primary; the dictionary was copied because the line owns it.
  EXPECT_FALSE(pair.isPrimary());
}

// Undone, the copy and all it owns leave the drawing; erased, its
// dictionary goes with it and the source's stays.
TEST_F(DeepCloneOwned, UndoTakesTheCopyAndItsDictionaryAway) {
  const Owned before = ownedBy(source);
  // The record opens before the clone, so the clone and the erase fall into the same one and a
  // single undo takes back both.
  db->startUndoRecord(L"COPY");
  OdDbIdMapping mapping;
  ASSERT_EQ(db->deepCloneObjects({source}, db->getModelSpaceId(), mapping), eOk);
  // The ids are gathered while the copy can still be opened, ahead of the erase.
  const Owned copied = ownedBy(cloneOf(mapping, source));
  {
    OdDbObjectPtr copy = cloneOf(mapping, source).safeOpenObject(OdDb::kForWrite);
    // Only the line is erased here; its dictionary must follow by ownership. The block closes the
    // line again before the undo.
    ASSERT_EQ(copy->erase(), eOk);
  }
  EXPECT_TRUE(copied.ids.at(L"").isErased());
  EXPECT_FALSE(before.ids.at(L"").isErased());
  db->undo();
  // What remains are the two lines that SetUp added.
  EXPECT_EQ(modelSpaceIds().size(), 2u);
  // Taking back the creation goes further than an erase: the ids must no longer be valid at all.
  for (const auto& [path, id] : copied.ids)
    EXPECT_FALSE(id.isValid()) << zarnToUtf8(path);
  EXPECT_EQ(ownedBy(source).ids, before.ids);
}

// An owned object that cannot be opened leaves the drawing as it was.
TEST_F(DeepCloneOwned, AnOwnedObjectThatCannotBeReadAddsNothing) {
  const Owned before = ownedBy(source);
  const OdDbHandle seed = db->handseed();
  // Held open for writing, the xrecord cannot be opened by the clone. It lies two levels below the
  // line, so the refusal comes from an object the caller never listed.
  OdDbObjectPtr held = before.ids.at(L"/SUB/INNER").safeOpenObject(OdDb::kForWrite);
  OdDbIdMapping mapping;
  EXPECT_NE(db->deepCloneObjects({source}, db->getModelSpaceId(), mapping), eOk);
  EXPECT_EQ(modelSpaceIds().size(), 2u);
  EXPECT_EQ(mapping.numPairs(), 0u);
  // The seed is the next handle to be given out. Unchanged, it shows that no handle was used up by
  // copies made and then dropped.
  EXPECT_EQ(db->handseed(), seed);
}

// A clone that cannot be made leaves the drawing and the mapping as they were.
struct Refusal {
  // Serves as the switch in the test body and as the test's name in gtest, so it must be unique
  // and hold only letters and digits.
  const char* name;
  OdResult expected;
};
// gtest finds this operator when it prints a parameter; without it a failing case would be shown
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const Refusal& r) { return out << r.name; }

class DeepCloneRefusal : public DeepClone, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DeepCloneRefusal, AddsNothing) {
  const Refusal& c = GetParam();
  const OdDbObjectId good = addLine(0);
  // A source that can be copied comes first in each case, so the test shows that it too is left
  // out when a later one is refused.
  OdDbObjectIdArray sources{good};
  OdDbObjectId owner = db->getModelSpaceId();
  // A second drawing is made for every case, though only two use it, so that the check for open
  // objects at the end can be the same for all.
  OdDbDatabasePtr other = oddbHostApplicationServices()->createDatabase(true);
  const std::string name = c.name;
  if (name == "OwnerIsNoBlock") {
    // A layer record is an object of this drawing but cannot own entities.
    owner = db->getLayerZeroId();
  } else if (name == "OwnerOfAnotherDrawing") {
    owner = other->getModelSpaceId();
  } else if (name == "SourceErased") {
    const OdDbObjectId erased = addLine(5);
    // The temporary pointer closes the line at the end of the statement, so the clone meets an
    // erased object and not an open one.
    erased.safeOpenObject(OdDb::kForWrite)->erase();
    sources.append(erased);
  } else if (name == "SourceIsNoEntity") {
    sources.append(db->getLayerZeroId());
  } else if (name == "SourceOfAnotherDrawing") {
    // This source is at fault twice, being in another drawing and no entity. The expected
    // eWrongDatabase means that the drawing is checked first.
    sources.append(other->getLayerZeroId());
  } else if (name == "NullSource") {
    sources.append(OdDbObjectId());
  }
  // Seed and count are taken after the case is set up, because "SourceErased" adds a line of its
  // own and would change both.
  const OdDbHandle seed = db->handseed();
  const size_t before = modelSpaceIds().size();
  OdDbIdMapping mapping;
  EXPECT_EQ(db->deepCloneObjects(sources, owner, mapping), c.expected);
  EXPECT_EQ(modelSpaceIds().size(), before);
  EXPECT_EQ(mapping.numPairs(), 0u);
  EXPECT_EQ(db->handseed(), seed);
  // A refusal must also close whatever was opened in the other drawing while checking.
  EXPECT_EQ(other->numOpenObjects(), 0);
}

// Each name must match a branch in the test above. One that matched none would leave a valid
// request, which succeeds and so fails against the expected error.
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
  // The same key as the first assign, so a now leads to c and the count is two, not three. That b
  // is the value of two keys does no harm, as only keys are compared.
  mapping.assign(OdDbIdPair(a, c, true));
  EXPECT_EQ(mapping.numPairs(), 2u);
  OdDbIdPair pair(a);
  ASSERT_TRUE(mapping.compute(pair));
  EXPECT_EQ(pair.value(), c);
  EXPECT_TRUE(mapping.del(a));
  // A second delete finds nothing and says so by returning false.
  EXPECT_FALSE(mapping.del(a));
  // A new pair is used because the earlier one already holds the value found for a.
  OdDbIdPair gone(a);
  EXPECT_FALSE(mapping.compute(gone));
  OdDbIdPair kept(c);
  ASSERT_TRUE(mapping.compute(kept));
  // The false given on assigning comes back with the pair, and deleting a has not touched it.
  EXPECT_FALSE(kept.isCloned());
}

}  // namespace
