// The marks CVADD and CVREMOVE draw while dragging: their sizes from
// VIEWSIZE, kept on the screen through zooms, their colours and fills, the
// net line's linetype, and the preview spline of a knot line.
#include "MeshTestSupport.h"

#include <sculptor/mesh/CvaddJigEntities.h>

#include <drawing/DbLinetypeTable.h>
#include <drawing/DbSpline.h>
#include <drawing/GiWorldDraw.h>

#include <vector>

using namespace meshtest;

namespace cvmarkstest {

// One circle call together with the traits in force at that moment.
struct DrawnCircle {
  OdGePoint3d centre;
  double radius;
  OdGeVector3d normal;
  short colorIndex;
  OdGiFillType fill;
  OdDbObjectId linetype;
};

// A drawing context that keeps what it is given, at a pixel density the test sets.
class MarkRecorder : public OdGiWorldDraw, public OdGiWorldGeometry, public OdGiSubEntityTraits {
 public:
  // The recorder is its own geometry and its own traits, so a colour or fill set through one
  // interface is what the next circle call stores. The getters are const in the interface but hand
  // out a writable object, hence the cast.
  OdGiWorldGeometry& geometry() const override { return const_cast<MarkRecorder&>(*this); }
  OdGiSubEntityTraits& subEntityTraits() const override { return const_cast<MarkRecorder&>(*this); }
  void getNumPixelsInUnitSquare(const OdGePoint3d&, OdGePoint2d& density) const override { density = pixels; }

  // The points are copied, since the caller's array need not outlive the call. Points, scale and
  // linetype go into three lists in step: index i means the same polyline in each.
  void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d*, OdIntPtr) override {
    polylines.emplace_back(points, points + count);
    polylineScales.push_back(linetypeScale);
    polylineLinetypes.push_back(linetype);
  }
  void polygon(OdInt32, const OdGePoint3d*) override {}
  void circle(const OdGePoint3d& centre, double radius, const OdGeVector3d& normal) override {
    circles.push_back({centre, radius, normal, colorIndex, fill, linetype});
  }
  // Keeps the bare pointer without owning it; the tests count these entries.
  void draw(const OdGiDrawable* drawable) override { drawn.push_back(drawable); }
  void drawableShape(const OdGiDrawable*) override {}
  void pushModelTransform(const OdGeMatrix3d&) override {}
  void popModelTransform() override {}

  void setColor(const OdCmColor& color) override { colorIndex = color.colorIndex(); }
  void setFillType(OdGiFillType type) override { fill = type; }
  void setLineType(const OdDbObjectId& id) override { linetype = id; }
  void setLineTypeScale(double scale) override { linetypeScale = scale; }

  // Pixels per drawing unit, the same at every point. Tests change it between draws to act as a
  // zoom.
  OdGePoint2d pixels{4, 4};
  std::vector<DrawnCircle> circles;
  std::vector<std::vector<OdGePoint3d>> polylines;
  std::vector<double> polylineScales;
  std::vector<OdDbObjectId> polylineLinetypes;
  std::vector<const OdGiDrawable*> drawn;
  // The traits below carry over from shape to shape and from draw to draw; only a setter changes
  // them.
  short colorIndex = 256;
  OdGiFillType fill = kOdGiFillNever;
  OdDbObjectId linetype;
  double linetypeScale = 1.0;
};

OdGePoint3dArray pointsOf(std::initializer_list<OdGePoint3d> list) {
  OdGePoint3dArray points;
  for (const OdGePoint3d& p : list) points.append(p);
  return points;
}

// Fixes the view height at 1000, so that sizes taken as a share of VIEWSIZE come out as round
// numbers, and puts the old view back afterwards.
class CvaddMarks : public MeshCommand {
 protected:
  void SetUp() override {
    MeshCommand::SetUp();
    if (HasFatalFailure()) return;
    viewBefore = zarnCurrentView();
    KvViewState view = viewBefore;
    view.height = 1000.0;
    ASSERT_TRUE(zarnSetCurrentView(view));
  }
  void TearDown() override {
    zarnSetCurrentView(viewBefore);
    MeshCommand::TearDown();
  }
  KvViewState viewBefore;
};

TEST_F(CvaddMarks, SizesComeFromTheViewAndKeepTheirPixelsThroughZooms) {
  CKvCvaddSplineJigEnt marks;
  marks.setPickPoints(pointsOf({{1, 2, 0}}));
  marks.setVertexPoints(true, pointsOf({{3, 4, 0}, {5, 6, 0}}));
  MarkRecorder context;
  marks.worldDraw(&context);
  // One pick mark and two vertex marks. The pick mark is drawn first, so index 0 is the pick and 1
  // and 2 are the vertices.
  ASSERT_EQ(context.circles.size(), 3u);
  // The first draw leaves the sizes: 0.6 % and 1 % of VIEWSIZE.
  EXPECT_DOUBLE_EQ(context.circles[0].radius, 6.0);
  EXPECT_EQ(context.circles[0].colorIndex, 1);
  EXPECT_EQ(context.circles[0].fill, kOdGiFillNever);
  EXPECT_DOUBLE_EQ(context.circles[1].radius, 10.0);
  EXPECT_EQ(context.circles[1].colorIndex, 11);
  EXPECT_EQ(context.circles[2].fill, kOdGiFillAlways);
  EXPECT_TRUE(context.circles[0].normal.isParallelTo(OdGeVector3d::kZAxis)) << "facing the plan view";
  EXPECT_TRUE(context.circles[0].linetype.isValid()) << "CONTINUOUS";

  // Zoomed in twice as far: half the drawing units, the same pixels.
  context.circles.clear();
  // The density goes from 4 to 8 pixels a unit, so radii shrink by 4 / 8: 6 becomes 3 and 10
  // becomes 5.
  context.pixels.set(8, 8);
  marks.worldDraw(&context);
  EXPECT_DOUBLE_EQ(context.circles[0].radius, 3.0);
  EXPECT_DOUBLE_EQ(context.circles[1].radius, 5.0);
  // A context that cannot tell its density leaves them.
  context.circles.clear();
  // A density of zero gives no ratio to scale by, so the radius must stay at the 3 of the draw
  // before.
  context.pixels.set(0, 0);
  marks.worldDraw(&context);
  EXPECT_DOUBLE_EQ(context.circles[0].radius, 3.0);
}

// Each row gives one point to every set that isn't empty, so the expected count is simply the
// number of sets drawn.
TEST_F(CvaddMarks, EachSetIsDrawnOnlyWhenShownAndNotEmpty) {
  struct Case {
    const char* what;
    bool setPicks, pickEmpty, showVertices, vertexEmpty;
    size_t circles;
  } cases[] = {
      {"nothing set", false, false, false, false, 0},
      {"picks only", true, false, false, false, 1},
      {"empty picks, vertices shown", true, true, true, false, 1},
      {"vertices hidden", true, false, false, false, 1},
      {"both", true, false, true, false, 2},
      {"empty vertices", true, false, true, true, 1},
  };
  for (const Case& c : cases) {
    CKvCvaddSplineJigEnt marks;
    // Never calling setPickPoints and calling it with an empty array are separate cases, and
    // neither may draw a circle.
    if (c.setPicks) marks.setPickPoints(c.pickEmpty ? OdGePoint3dArray() : pointsOf({{1, 1, 0}}));
    // The vertices are handed over even when not to be shown, so a hidden set still holds its
    // point and only the flag keeps it off the screen.
    marks.setVertexPoints(c.showVertices, c.vertexEmpty ? OdGePoint3dArray() : pointsOf({{2, 2, 0}}));
    MarkRecorder context;
    marks.worldDraw(&context);
    EXPECT_EQ(context.circles.size(), c.circles) << c.what;
  }
  CKvCvaddSplineJigEnt marks;
  // Without a drawing context there is nothing to draw on or measure with: the answers are false
  // and a ratio of 0.
  EXPECT_FALSE(marks.drawPickMarks(nullptr));
  EXPECT_EQ(marks.viewScaleRatio(nullptr), 0.0);
}

TEST_F(CvaddMarks, TheSurfaceMarksDrawTheNetLineAndSplineButNoPicks) {
  CKvCvaddSurfaceJigEnt marks;
  EXPECT_DOUBLE_EQ(marks.netLinetypeScale(), 0.5);
  // A pick point is set on purpose: were it drawn, the count below would be 3 instead of 2.
  marks.setPickPoints(pointsOf({{1, 1, 0}}));
  marks.setVertexPoints(true, pointsOf({{0, 0, 0}, {4, 0, 0}}));
  marks.setNetLine(true, pointsOf({{0, 0, 0}, {4, 0, 0}}));
  MarkRecorder context;
  marks.worldDraw(&context);
  ASSERT_EQ(context.circles.size(), 2u) << "the vertex discs, never the pick marks";
  EXPECT_EQ(context.circles[0].fill, kOdGiFillAlways);
  ASSERT_EQ(context.polylines.size(), 1u);
  EXPECT_EQ(context.polylines[0].size(), 2u);
  EXPECT_DOUBLE_EQ(context.polylineScales[0], 0.5);
  // A drawing without BANKLINE1 draws the net line continuous.
  EXPECT_EQ(context.polylineLinetypes[0], marks.netLinetypeId());
  // No preview spline has been set yet, so no drawable may be passed on.
  EXPECT_TRUE(context.drawn.empty());

  // The knot-line preview: a spline made once and refilled.
  OdGeDoubleArray knots;
  // Two control points of degree 1 need 2 + 1 + 1 = 4 knots.
  for (double k : {0.0, 0.0, 1.0, 1.0}) knots.append(k);
  marks.setPreviewSpline(1, 0, 0, 0, pointsOf({{0, 0, 0}, {4, 0, 0}}), knots, OdGeDoubleArray());
  const OdDbSpline* first = marks.previewSpline();
  ASSERT_NE(first, nullptr);
  marks.setPreviewSpline(1, 0, 0, 0, pointsOf({{0, 1, 0}, {4, 1, 0}}), knots, OdGeDoubleArray());
  // The second call must refill the same object, so a pointer taken earlier stays good; its first
  // control point now reads (0, 1, 0).
  EXPECT_EQ(marks.previewSpline(), first);
  OdGePoint3d start;
  first->getControlPointAt(0, start);
  EXPECT_EQ(start, OdGePoint3d(0, 1, 0));
  EXPECT_EQ(first->color().red(), 0);
  context.drawn.clear();
  // The marks were first drawn at 4 pixels a unit. At 8 the scale halves, and 0.25 is half the net
  // line's 0.5.
  context.pixels.set(8, 8);
  marks.worldDraw(&context);
  ASSERT_EQ(context.drawn.size(), 1u);
  EXPECT_DOUBLE_EQ(first->linetypeScale(), 0.25) << "the dashes keep their screen length";
  // Hiding only stops the drawing; the spline object stays for the next preview.
  marks.hideSpline();
  context.drawn.clear();
  marks.worldDraw(&context);
  EXPECT_TRUE(context.drawn.empty());
  EXPECT_NE(marks.previewSpline(), nullptr) << "hidden, not deleted";
}

TEST_F(CvaddMarks, TheNetLineTakesBankline1WhereTheDrawingHasIt) {
  OdDbLinetypeTablePtr table = db()->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLinetypeTableRecordPtr bank = OdDbLinetypeTableRecord::createObject();
  bank->setName(L"BANKLINE1");
  const OdDbObjectId bankId = table->add(bank);
  // Record and table are closed before the marks are made, because a table still open for write
  // could not be opened to look the linetype up.
  bank.release();
  table.release();
  CKvCvaddSurfaceJigEnt marks;
  EXPECT_EQ(marks.netLinetypeId(), bankId);
}

}  // namespace cvmarkstest
