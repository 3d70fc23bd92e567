// Object state: the layer tests in their three forms, reference edits and
// their working sets, the current space, and who started the command.
#include "EditorSessionTest.h"

#include <kitbase/utils/ObjectState.h>

#include <host/CommandContext.h>
#include <host/LispControl.h>
#include <host/RefEditWorkingSet.h>

#include <array>
#include <functional>
#include <string>

namespace {

using namespace jwutads;

// Puts one line on each of four layers that differ in a single state. A function that looked at
// the wrong state would then answer 1 for a line where 0 is expected.
class ObjectState : public EditorSessionTest {
 protected:
  void SetUp() override {
    EditorSessionTest::SetUp();
    plainLayer = addLayer(L"Plain", [](OdDbLayerTableRecord&) {});
    lockedLayer = addLayer(L"Locked", [](OdDbLayerTableRecord& layer) { layer.setIsLocked(true); });
    frozenLayer = addLayer(L"Frozen", [](OdDbLayerTableRecord& layer) { layer.setIsFrozen(true); });
    offLayer = addLayer(L"Off", [](OdDbLayerTableRecord& layer) { layer.setIsOff(true); });
    onPlain = addLine(plainLayer);
    onLocked = addLine(lockedLayer);
    onFrozen = addLine(frozenLayer);
    onOff = addLine(offLayer);
    // Taken last, when the layers and lines made above are closed again, so the setup itself adds
    // no open object to the count.
    opensBefore = db->numOpenObjects();
  }

  // The state is set by shape before the layer joins the table, while it is still a free object.
  // After add the table owns the record, and close gives up the open pointer.
  OdDbObjectId addLayer(const wchar_t* name, const std::function<void(OdDbLayerTableRecord&)>& shape) {
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    auto* layer = new OdDbLayerTableRecord;
    layer->setName(name);
    shape(*layer);
    const OdDbObjectId id = table->add(layer);
    layer->close();
    return id;
  }

  // A null block id stands for model space.
  OdDbObjectId addLine(const OdDbObjectId& layerId, OdDbObjectId blockId = OdDbObjectId()) {
    OdDbBlockTableRecordPtr block = (blockId.isNull() ? db->getModelSpaceId() : blockId).safeOpenObject(OdDb::kForWrite);
    auto* line = new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
    line->setLayer(layerId);
    const OdDbObjectId id = block->appendOdDbEntity(line);
    line->close();
    return id;
  }

  static std::array<long, 2> nameOf(const OdDbObjectId& id) {
    // The name starts as two zeros, the same name of nothing that the tests pass on purpose, so a
    // failed lookup would not leave random numbers.
    std::array<long, 2> name{0, 0};
    oddbGetAdsName(name.data(), id);
    return name;
  }

  OdDbObjectId plainLayer, lockedLayer, frozenLayer, offLayer;
  OdDbObjectId onPlain, onLocked, onFrozen, onOff;
};

TEST_F(ObjectState, LayerTestsInEachForm) {
  const struct {
    const char* what;
    OdDbObjectId id;
    int locked, frozen, off;
  } cases[] = {
      {"plain", onPlain, 0, 0, 0},
      {"locked", onLocked, 1, 0, 0},
      {"frozen", onFrozen, 0, 1, 0},
      {"off", onOff, 0, 0, 1},
  };
  for (const auto& c : cases) {
    // Both defaults are tried, so a call that handed back the default in place of a real answer
    // fails for one of them.
    for (int unknown : {0, 1}) {
      EXPECT_EQ(isObjLocked(c.id, unknown), c.locked) << c.what;
      EXPECT_EQ(isObjLocked(nameOf(c.id).data(), unknown), c.locked) << c.what;
      OdDbObjectPtr object = c.id.safeOpenObject();
      EXPECT_EQ(isObjLocked(object.get(), unknown), c.locked) << c.what;
    }
    EXPECT_EQ(isObjFrozened(c.id), c.frozen) << c.what;
    EXPECT_EQ(isObjFrozened(nameOf(c.id).data()), c.frozen) << c.what;
    // The smart pointer is a temporary that lives to the end of the whole statement, so the raw
    // pointer is valid during the call.
    EXPECT_EQ(isObjFrozened(c.id.safeOpenObject().get()), c.frozen) << c.what;
    EXPECT_EQ(isObjOffed(c.id), c.off) << c.what;
    EXPECT_EQ(isObjOffed(nameOf(c.id).data()), c.off) << c.what;
    EXPECT_EQ(isObjOffed(c.id.safeOpenObject().get()), c.off) << c.what;
  }
}

// The lock test hands back the caller's default when it cannot judge, while the frozen test takes
// no default and gives 0. The objects are chosen so that a real answer would show: the failing
// opens use the lines on the locked and the frozen layer, and the layer passed as an entity is
// itself frozen.
TEST_F(ObjectState, WhatCannotBeJudgedGivesTheDefaultOrZero) {
  OdDbObjectId erased = addLine(plainLayer);
  erased.safeOpenObject(OdDb::kForWrite)->erase();
  const long noName[2] = {0, 0};

  const struct {
    const char* what;
    std::function<int(int)> locked;
    std::function<int()> frozen;
  } cases[] = {
      {"a null id", [](int d) { return isObjLocked(OdDbObjectId(), d); }, [] { return isObjFrozened(OdDbObjectId()); }},
      {"an erased entity", [&](int d) { return isObjLocked(erased, d); }, [&] { return isObjFrozened(erased); }},
      {"a layer, not an entity", [&](int d) { return isObjLocked(frozenLayer, d); },
       [&] { return isObjFrozened(frozenLayer); }},
      {"no object", [](int d) { return isObjLocked(static_cast<const OdDbObject*>(nullptr), d); },
       [] { return isObjFrozened(static_cast<const OdDbObject*>(nullptr)); }},
      {"a name of nothing", [&](int d) { return isObjLocked(noName, d); }, [&] { return isObjFrozened(noName); }},
      {"an open that fails",
       [&](int d) { db->failNextOpen(eWasOpenForWrite); return isObjLocked(onLocked, d); },
       [&] { db->failNextOpen(eWasOpenForWrite); return isObjFrozened(onFrozen); }},
  };
  for (const auto& c : cases) {
    // Asking with 0 and then with 1 shows that the answer follows the default and is not a fixed
    // number.
    EXPECT_EQ(c.locked(0), 0) << c.what;
    EXPECT_EQ(c.locked(1), 1) << c.what;
    EXPECT_EQ(c.frozen(), 0) << c.what;
  }
  EXPECT_EQ(isObjOffed(offLayer), 0) << "a layer, not an entity";

  // The entity opens, its layer does not.
  OdDbObjectPtr line = onLocked.safeOpenObject();
  // The line is already open when the failure is armed, so it strikes the next open, that of the
  // layer. The 7 comes back unchanged, not reduced to 0 or 1.
  db->failNextOpen(eWasOpenForWrite);
  EXPECT_EQ(isObjLocked(line.get(), 7), 7);
  // Disarms the failure, so that one left unused cannot strike a later open.
  db->failNextOpen(eOk);
}

TEST_F(ObjectState, LayerFrozenByIdAndByName) {
  EXPECT_EQ(isLayerFrozened(frozenLayer), 1);
  EXPECT_EQ(isLayerFrozened(plainLayer), 0);
  // The line does lie on the frozen layer, but this function judges only the id it is given.
  EXPECT_EQ(isLayerFrozened(onFrozen), 0) << "an entity is no layer";
  EXPECT_EQ(isLayerFrozened(L"Frozen"), 1);
  EXPECT_EQ(isLayerFrozened(L"Locked"), 0);
  EXPECT_EQ(isLayerFrozened(L"NoSuchLayer"), 0);
  // The cast picks the overload that takes a name.
  EXPECT_EQ(isLayerFrozened(static_cast<const wchar_t*>(nullptr)), 0);
}

// The default counts only while there is no working set. During the edit the checks pass the
// opposite of the expected answer as default, so that handing it back would fail.
TEST_F(ObjectState, WorkingSetOfAReferenceEdit) {
  // No reference edit: the caller's default.
  EXPECT_FALSE(isRefEditting());
  EXPECT_EQ(isObjInWorkset(onPlain, 1), 1);
  EXPECT_EQ(isObjInWorkset(onPlain, 0), 0);

  CJwRefEditWorkingSet* workingSet = zarnBeginRefEdit();
  ASSERT_NE(workingSet, nullptr);
  workingSet->add(onPlain);
  EXPECT_TRUE(isRefEditting());
  EXPECT_EQ(isObjInWorkset(onPlain, 0), 1);
  EXPECT_EQ(isObjInWorkset(onLocked, 1), 0);
  EXPECT_EQ(isObjInWorkset(nameOf(onPlain).data(), 0), 1);
  EXPECT_EQ(isObjInWorkset(nameOf(onLocked).data(), 1), 0);
  EXPECT_EQ(isObjInWorkset(onPlain.safeOpenObject().get(), 0), 1);
  const long noName[2] = {0, 0};
  EXPECT_EQ(isObjInWorkset(noName, 5), 5) << "a name of nothing";

  // A working set that no longer reports itself active still answers.
  workingSet->setActive(false);
  EXPECT_FALSE(isRefEditting());
  // The answer depends on the working set being there and not on its active flag, unlike
  // isRefEditting.
  EXPECT_EQ(isObjInWorkset(onPlain, 0), 1);

  zarnEndRefEdit();
  // The same line gave 0 during the edit; now the default is back in force.
  EXPECT_EQ(isObjInWorkset(onLocked, 1), 1);
}

TEST_F(ObjectState, CurrentSpaceFollowsTheLayout) {
  // Made while model space is current, so the line exists before the layout changes.
  OdDbObjectId paperLine = addLine(plainLayer, db->getPaperSpaceId());
  EXPECT_EQ(isObjInCurrentSpace(onPlain), 1);
  EXPECT_EQ(isObjInCurrentSpace(paperLine), 0);
  EXPECT_EQ(isObjInCurrentSpace(plainLayer), 0) << "no entity";
  EXPECT_EQ(isObjInCurrentSpace(OdDbObjectId()), 0);

  // Switching the layout turns both answers round without touching the lines, so the current space
  // has to be looked up at each call.
  ASSERT_EQ(db->setCurrentLayout(L"Layout1"), eOk);
  EXPECT_EQ(isObjInCurrentSpace(onPlain), 0);
  EXPECT_EQ(isObjInCurrentSpace(paperLine), 1);
}

TEST_F(ObjectState, ProgramsStartCommandsThroughTheContextOrLisp) {
  EXPECT_FALSE(isCalledLispOrArx());
  {
    // The expression counts as running for as long as this object lives, hence the inner block and
    // the check after it.
    ZarnLispExpression lisp;
    EXPECT_TRUE(isCalledLispOrArx());
  }
  EXPECT_FALSE(isCalledLispOrArx());

  kvDocManagerPtr()->curDocument()->commandContext()->setCalledByProgram(true);
  EXPECT_TRUE(isCalledLispOrArx());
  // The flag stays as set until it is cleared, unlike the scoped expression above.
  kvDocManagerPtr()->curDocument()->commandContext()->setCalledByProgram(false);
  EXPECT_FALSE(isCalledLispOrArx());
}

// Uses no fixture, because the session here is started without a document. The functions must then
// fall back to their defaults or to 0 and not reach for a current drawing.
TEST(ObjectStateWithoutDocuments, NothingToJudge) {
  ZarnSession session(ZarnSessionOptions{false});
  EXPECT_FALSE(isRefEditting());
  EXPECT_EQ(isObjInWorkset(OdDbObjectId(), 3), 3);
  EXPECT_EQ(zarnBeginRefEdit(), nullptr);
  EXPECT_EQ(isLayerFrozened(L"0"), 0);

  EXPECT_FALSE(isCalledLispOrArx());
  // With no document open the flag is still found, through the command context that the system's
  // document context holds.
  CJwSystem::instance()->documentContext().commandContext()->setCalledByProgram(true);
  EXPECT_TRUE(isCalledLispOrArx()) << "the document context's own command context";
  // Cleared again, because the flag is held by the system object and not by a local of this test.
  CJwSystem::instance()->documentContext().commandContext()->setCalledByProgram(false);
}

}  // namespace
