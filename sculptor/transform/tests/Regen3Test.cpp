// REGEN3 asks the host to regenerate the solids and surfaces lying in the
// current space, and nothing else.
#include "TransformTestSupport.h"

#include <sculptor/transform/Regen3Command.h>

#include <host/Viewports.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbPlaneSurface.h>

#include <algorithm>

using namespace transformtest;

namespace {

// Runs REGEN3 against small drawings and inspects the regeneration request that the host recorded.
// SetUp clears the last request and notes the request counter; the tests then compare the counter
// with that base and the listed ids with the objects they added. Helpers place surfaces and boxes
// in a chosen space or block, so that objects that belong in the request can be mixed with others
// that do not.
class Regen3 : public TransformCommand {
 protected:
  void SetUp() override {
    TransformCommand::SetUp();
    zarnClearRegenRequest();
    // The tests check the rise from this value, so the counter need not start at zero.
    requestsBefore = zarnRegenRequestCount();
  }
  int requestsBefore = 0;
};

OdDbObjectId addSurface(OdDbObjectId space) {
  // The surface gets no size or boundary; the test needs only an entity of this class in the
  // space.
  OdDbPlaneSurfacePtr surface = OdDbPlaneSurface::createObject();
  OdDbBlockTableRecordPtr owner = space.safeOpenObject(OdDb::kForWrite);
  return owner->appendOdDbEntity(surface);
}

// createBox centres the solid on the origin, so the translation makes the given point the centre
// of the box, not a corner.
OdDbObjectId addBoxIn(OdDbObjectId space, const OdGePoint3d& at) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(solid->createBox(1, 1, 1), eOk);
  solid->transformBy(OdGeMatrix3d::translation(at.asVector()));
  OdDbBlockTableRecordPtr owner = space.safeOpenObject(OdDb::kForWrite);
  return owner->appendOdDbEntity(solid);
}

// Both lists are taken by value and sorted, so order does not matter. A repeated or absent id
// still makes them unequal.
bool sameIds(OdArray<OdDbObjectId> a, std::vector<OdDbObjectId> b) {
  std::vector<OdDbObjectId> sorted(a.begin(), a.end());
  std::sort(sorted.begin(), sorted.end());
  std::sort(b.begin(), b.end());
  return sorted == b;
}

TEST_F(Regen3, PostsTheSolidsAndSurfacesOfModelSpace) {
  const OdDbObjectId model = db()->getModelSpaceId();
  std::vector<OdDbObjectId> bodies;
  bodies.push_back(addBox(OdGePoint3d(0, 0, 0), 1, 2, 3));
  // Lines stand between the bodies, so the command has to pick out the right entities rather than
  // take a contiguous run.
  for (int i = 0; i < 5; ++i) addLine(OdGePoint3d(i, 0, 0), OdGePoint3d(i, 5, 0));
  bodies.push_back(addSurface(model));
  for (int i = 0; i < 5; ++i) addLine(OdGePoint3d(0, i, 0), OdGePoint3d(5, i, 0));
  bodies.push_back(addBox(OdGePoint3d(10, 0, 0), 1, 1, 1));
  run(L"REGEN3\n");
  ASSERT_EQ(zarnRegenRequestCount(), requestsBefore + 1) << transcript();
  const ZarnRegenRequest& request = zarnLastRegenRequest();
  EXPECT_EQ(request.flags, 13ul);
  EXPECT_EQ(request.kind, 0);
  EXPECT_EQ(request.objects.size(), 3u);
  EXPECT_TRUE(sameIds(request.objects, bodies));
  // The whole command line text is compared, so one extra printed character would fail the test.
  EXPECT_EQ(zarnCommandLine().text(), L"\n命令: REGEN3\n命令: ") << "no message";
}

TEST_F(Regen3, NothingToRegenerateDoesNothing) {
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  run(L"REGEN3\n");
  EXPECT_EQ(zarnRegenRequestCount(), requestsBefore);
  EXPECT_EQ(zarnCommandLine().text(), L"\n命令: REGEN3\n命令: ") << "no message";
}

TEST_F(Regen3, ErasedSolidsAndSolidsInBlocksAreNotListed) {
  const OdDbObjectId kept = addBox(OdGePoint3d(0, 0, 0), 1, 1, 1);
  const OdDbObjectId erased = addBox(OdGePoint3d(5, 0, 0), 1, 1, 1);
  erased.safeOpenObject(OdDb::kForWrite)->erase();
  OdDbObjectId blockId;
  {
    // The inner scope closes the block table and the new record before addBoxIn opens that record
    // for writing.
    OdDbBlockTablePtr blocks = db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"Cubes");
    blockId = blocks->add(block);
  }
  addBoxIn(blockId, OdGePoint3d(0, 0, 0));
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    OdDbBlockTableRecordPtr model = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // The inserted block puts a cube into model space by reference only; the expected list holds
    // neither the reference nor the solid inside its definition.
    model->appendOdDbEntity(reference);
  }
  run(L"REGEN3\n");
  ASSERT_EQ(zarnRegenRequestCount(), requestsBefore + 1);
  EXPECT_TRUE(sameIds(zarnLastRegenRequest().objects, {kept}));
}

TEST_F(Regen3, InALayoutThePaperSpaceIsExamined) {
  addBox(OdGePoint3d(0, 0, 0), 1, 1, 1);
  const OdDbObjectId onPaper = addBoxIn(db()->getPaperSpaceId(), OdGePoint3d(0, 0, 0));
  // With TILEMODE 0 the layout becomes current, so the box in model space must drop out and only
  // the one on paper be listed.
  ASSERT_EQ(setShort(L"TILEMODE", 0), RTNORM);
  run(L"REGEN3\n");
  ASSERT_EQ(zarnRegenRequestCount(), requestsBefore + 1) << transcript();
  EXPECT_TRUE(sameIds(zarnLastRegenRequest().objects, {onPaper}));
  ASSERT_EQ(setShort(L"TILEMODE", 1), RTNORM);
}

TEST_F(Regen3, TellsWhetherTheHostTookTheRegeneration) {
  // execute() is called directly because its return value is what is tested, and run() would not
  // show it here.
  CKvRegen3Cmd command;
  EXPECT_EQ(command.execute(), RTERROR) << "nothing to regenerate";
  addBox(OdGePoint3d(0, 0, 0), 1, 1, 1);
  EXPECT_EQ(command.execute(), RTNORM);
  // Counted after both calls, a rise of one shows that the failed first call posted nothing.
  EXPECT_EQ(zarnRegenRequestCount(), requestsBefore + 1);
}

}  // namespace
