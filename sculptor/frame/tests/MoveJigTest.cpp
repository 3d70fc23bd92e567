/*
 * Drags a copy of one line through CKvMoveJig and xformJig with queued input, where points marked
 * ~ are passed on the way and an unmarked point or a keyword ends the drag. Each test queues its
 * input before starting the drag, then reads where the copy in the shared PakEntity ended up, what
 * the jig remembers and what the host recorded. After each test the source line must still start
 * at the origin.
 */
#include <sculptor/frame/jigs/KvMoveJig.h>

#include "JigTestSupport.h"

#include <drawing/DbLine.h>

namespace {

class MoveJigTest : public JigSessionTest {
 protected:
  void SetUp() override {
    JigSessionTest::SetUp();
    source = append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
    pak = std::make_unique<PakEntity>(OdDbObjectIdArray{source});
  }
  void TearDown() override {
    // The pak goes first, so nothing it holds is still in use when the source is opened and the
    // base class finishes.
    pak.reset();
    OdDbLinePtr line = source.safeOpenObject();
    EXPECT_POINT_NEAR(OdGePoint3d(0, 0, 0), line->startPoint()) << "the source moved";
    line.release();
    JigSessionTest::TearDown();
  }

  // Where the dragged copy of the line starts.
  OdGePoint3d dragged() const {
    return static_cast<const OdDbLine*>(pak->dragEntities()[0])->startPoint();
  }

  OdDbObjectId source;
  std::unique_ptr<PakEntity> pak;
};

TEST_F(MoveJigTest, TheFirstSampleDoesNotMove) {
  CKvMoveJig jig;
  queue(L"3,0");
  EXPECT_EQ(KvEdJig::kNormal, jig.startDrag(pak.get(), OdGePoint3d(0, 0, 0)));
  EXPECT_POINT_NEAR(OdGePoint3d(0, 0, 0), dragged());
  EXPECT_POINT_NEAR(OdGePoint3d(3, 0, 0), jig.m_lastPoint);
}

TEST_F(MoveJigTest, ASampleWithinATenThousandthChangesNothing) {
  CKvMoveJig jig;
  // The steps to 3 and 6 each move the copy; the last is 0.00005 from 6, so it counts as a sample
  // but not as an update.
  queue(L"~3,0 ~6,0 6.00005,0");
  EXPECT_EQ(KvEdJig::kNormal, jig.startDrag(pak.get(), OdGePoint3d(0, 0, 0)));
  EXPECT_EQ(3, zarnLastDrag().samples);
  EXPECT_EQ(2, zarnLastDrag().updates);
  EXPECT_POINT_NEAR(OdGePoint3d(6, 0, 0), dragged());
  EXPECT_POINT_NEAR(OdGePoint3d(6.00005, 0, 0), jig.m_lastPoint);
  EXPECT_FALSE(jig.m_accepted);
  EXPECT_FALSE(jig.update());  // nothing to apply
  EXPECT_POINT_NEAR(OdGePoint3d(6, 0, 0), dragged());
}

TEST_F(MoveJigTest, TheEntitySitsDisplacedByThePointerMinusTheBase) {
  const OdGePoint3d base(1, 1, 0);
  CKvMoveJig jig;
  jig.m_cursorType = KvEdJig::kRubberBand;
  jig.setDispPrompt(L"\nSpecify second point: ");
  queue(L"~3,0 ~1,1 ~9,9 5,2");
  EXPECT_EQ(KvEdJig::kNormal, jig.startDrag(pak.get(), base));
  // Only the last point counts: 5,2 minus the base 1,1 gives 4,1, and the samples before it add
  // nothing.
  EXPECT_POINT_NEAR(OdGePoint3d(4, 1, 0), dragged());
  EXPECT_TRUE(pak->accumulatedTransform().isEqualTo(OdGeMatrix3d::translation(OdGeVector3d(4, 1, 0))));
  EXPECT_POINT_NEAR(OdGePoint3d(5, 2, 0), jig.m_lastPoint);
  EXPECT_EQ(KvEdJig::kRubberBand, jig.specialCursorType());
  // The host drew the preview: the moved copy, as it is.
  ASSERT_EQ(1u, zarnLastDrag().lastPicture.size());
  EXPECT_EQ(L"OdDbLine", zarnLastDrag().lastPicture[0].what);
}

TEST_F(MoveJigTest, ACancelledDragLeavesTheCopyWhereItWas) {
  CKvMoveJig jig;
  queue(L"~3,0 5,0\n");  // a first drag moves the copy by 5; then the input runs out
  EXPECT_EQ(KvEdJig::kNormal, jig.startDrag(pak.get(), OdGePoint3d(0, 0, 0)));
  EXPECT_EQ(KvEdJig::kCancel, jig.startDrag(pak.get(), OdGePoint3d(0, 0, 0)));
  EXPECT_FALSE(jig.m_accepted);
  EXPECT_POINT_NEAR(OdGePoint3d(5, 0, 0), dragged());
}

TEST_F(MoveJigTest, KeywordsEndTheDrag) {
  CKvMoveJig jig;
  jig.setKeywords(L"Base");
  queue(L"B");
  EXPECT_EQ(KvEdJig::kKW1, jig.startDrag(pak.get(), OdGePoint3d(0, 0, 0)));
  EXPECT_FALSE(jig.m_accepted);
}

TEST_F(MoveJigTest, TheBaseJigTellsChangeByPointEquality) {
  xformJig jig;
  jig.m_entity = pak.get();
  queue(L"~3,0 ~6,0 6.00005,0");
  EXPECT_EQ(KvEdJig::kNormal, jig.drag());
  // The same input gives two updates with CKvMoveJig; here 6.00005 differs from 6 as a point, so
  // the third sample moves the copy too.
  EXPECT_EQ(3, zarnLastDrag().updates);
  EXPECT_POINT_NEAR(OdGePoint3d(6.00005, 0, 0), dragged());
}

}  // namespace
