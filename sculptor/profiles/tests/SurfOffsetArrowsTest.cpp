// SURFOFFSET's arrows drawn for the current view as the host's transient
// graphics draw them: their size against VIEWSIZE, heads, flipped and
// doubled arrows, a constant size on screen through a zoom, and that the
// command takes its preview away.
#include "ExtrudeTestSupport.h"

#include <sculptor/profiles/SurfOffsetArrows.h>

#include <host/TransientGraphics.h>
#include <host/UiContext.h>
#include <host/Views.h>
#include <drawing/DbSurface.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace boxtest;
using namespace extrudetest;

namespace {

struct DrawnLine {
  OdGePoint3d from, to;
  double length() const { return from.distanceTo(to); }
};

class SurfOffsetArrows : public ExtrudeCommand {
 protected:
  void SetUp() override {
    ExtrudeCommand::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(setShort(L"DELOBJ", 0), RTNORM);
    setViewSize(250);
  }
  void TearDown() override {
    graphics()->eraseTransient(holder.entity.get(), 1);
    holder.entity.reset();
    ExtrudeCommand::TearDown();
  }
  static CJwTransientGraphics* graphics() { return currentCommandUiContext()->transientGraphics(); }
  static void setViewSize(double size) {
    KvViewState view = zarnCurrentView();
    view.height = size;
    ASSERT_TRUE(zarnSetCurrentView(view));
  }
  // The arrows of the objects, shown.
  void show(const OdArray<OdDbObjectId>& ids) {
    ASSERT_TRUE(buildOffsetArrows(holder, ids));
    if (holder.entity) graphics()->addTransient(holder.entity.get(), 1, 0, 0, 1, OdArray<int>(), 0);
  }
  static std::vector<DrawnLine> drawn() {
    std::vector<DrawnLine> lines;
    for (const ZarnDrawnShape& shape : zarnDrawTransients())
      if (shape.points.size() == 2) lines.push_back({shape.points[0], shape.points[1]});
    return lines;
  }
  static OdArray<OdDbObjectId> ids(const std::vector<OdDbObjectId>& list) {
    OdArray<OdDbObjectId> result;
    for (const OdDbObjectId& id : list) result.append(id);
    return result;
  }

  SurfOffsetPreviewHolder holder;
};

const wchar_t kArrowWall[] = L"LINE 0,0,0 10,0,0\n\nEXTRUDE L\n\n5\n";

TEST_F(SurfOffsetArrows, ATenthOfTheViewWithHeadsAtAnEighthOfATurn) {
  run(kArrowWall);
  show(ids(entitiesOf<OdDbSurface>()));
  const std::vector<DrawnLine> lines = drawn();
  ASSERT_EQ(lines.size(), 3u);
  const DrawnLine& shaft = lines[0];
  EXPECT_NEAR(shaft.length(), 25, 1e-9);
  // The wall's marker in its middle, the arrow along the wall's normal.
  EXPECT_TRUE(shaft.from.isEqualTo(OdGePoint3d(5, 0, 2.5), OdGeTol(1e-9)));
  EXPECT_NEAR(std::fabs(shaft.to.y), 25, 1e-9);
  for (const DrawnLine& head : {lines[1], lines[2]}) {
    EXPECT_TRUE(head.from.isEqualTo(shaft.to, OdGeTol(1e-9)));
    EXPECT_NEAR(head.length(), 7.5, 1e-9);
    EXPECT_NEAR((head.to - head.from).angleTo(shaft.from - shaft.to), kPi / 8, 1e-9);
  }
  EXPECT_FALSE((lines[1].to - lines[2].to).isZeroLength()) << "one head each side";
}

TEST_F(SurfOffsetArrows, KeepTheirSizeOnScreenThroughAZoom) {
  run(kArrowWall);
  show(ids(entitiesOf<OdDbSurface>()));
  ASSERT_NEAR(drawn()[0].length(), 25, 1e-9);
  setViewSize(125);
  EXPECT_NEAR(drawn()[0].length(), 12.5, 1e-9);
  setViewSize(500);
  EXPECT_NEAR(drawn()[0].length(), 50, 1e-9);
}

TEST_F(SurfOffsetArrows, FlippedAndDoubledArrowsShareTheBase) {
  run(kArrowWall);
  show(ids(entitiesOf<OdDbSurface>()));
  const DrawnLine normal = drawn()[0];
  ASSERT_TRUE(setPreviewArrowMode(holder, 1));
  std::vector<DrawnLine> lines = drawn();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].from.isEqualTo(normal.from, OdGeTol(1e-9)));
  EXPECT_TRUE((lines[0].to - lines[0].from).isCodirectionalTo(normal.from - normal.to, OdGeTol(1e-9)));
  EXPECT_NEAR(lines[1].length(), 7.5, 1e-9);

  ASSERT_TRUE(setPreviewArrowMode(holder, 2));
  lines = drawn();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_TRUE(lines[3].from.isEqualTo(lines[0].from, OdGeTol(1e-9)));
  EXPECT_TRUE((lines[3].to - lines[3].from).isCodirectionalTo(lines[0].from - lines[0].to, OdGeTol(1e-9)));
  EXPECT_FALSE(setPreviewArrowMode(holder, 3));
}

TEST_F(SurfOffsetArrows, RegionsGiveArrowsAndOtherObjectsNone) {
  run(L"PLINE 0,50 4,50 4,55 0,55 C\nREGION L\n\n");
  run(L"LINE 0,-5 10,-5\n\n");
  const std::vector<OdDbObjectId> lines = entitiesOf<OdDbLine>();
  show(ids(lines));
  EXPECT_EQ(holder.entity, nullptr) << "no markers, no preview";
  show(ids(entitiesOf<OdDbRegion>()));
  ASSERT_NE(holder.entity, nullptr);
  const std::vector<DrawnLine> drawnLines = drawn();
  ASSERT_EQ(drawnLines.size(), 3u);
  EXPECT_TRUE(drawnLines[0].from.isEqualTo(OdGePoint3d(2, 52.5, 0), OdGeTol(1e-9)));
  EXPECT_NEAR(std::fabs(drawnLines[0].to.z), 25, 1e-9);
  EXPECT_FALSE(buildOffsetArrows(holder, OdArray<OdDbObjectId>()));
}

TEST_F(SurfOffsetArrows, TheCommandTakesItsPreviewAway) {
  run(kArrowWall);
  const int updates = graphics()->updateCount();
  for (const wchar_t* script : {L"SURFOFFSET L\n\nF B 2\n", L"SURFOFFSET L\n\nF\n"}) {
    run(script);
    EXPECT_TRUE(graphics()->drawables().empty()) << transcript();
  }
  EXPECT_GE(graphics()->updateCount() - updates, 4) << "each toggle and each removal";
}

}  // namespace
