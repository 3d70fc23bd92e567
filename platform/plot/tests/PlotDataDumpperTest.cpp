// The drawing sink's contract on its own: every slot reachable through the
// interface with its arguments and answers intact, the traits record's
// layout, and the mapping of drawing points to device dots.
#include <plot/PlotDataDumpper.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records the slot of every call, and what a few slots were handed.
class SlotRecordingSink : public KvPlotDataDumpper {
 public:
  // The flag belongs to the caller and must outlive the sink, because the destructor writes
  // through this pointer.
  explicit SlotRecordingSink(bool* destroyed) : m_destroyed(destroyed) {}
  ~SlotRecordingSink() override { *m_destroyed = true; }

  // Slot numbers in call order, appended by each override, so a test can compare the whole
  // sequence in one go.
  std::vector<int> slots;
  // Shared by several slots, so it holds the count from the latest of them and must be read before
  // another such call.
  int lastCount = 0;
  double lastHeight = 0;
  std::wstring lastText;
  OdUInt32 lastColor = 0;

  void reserved1(OdInt32) override { slots.push_back(1); }
  int reserved2() override { return hit(2); }
  // Answers 3 * 100.0 = 300.0 rather than the bare slot number.
  double deviceDpi() override { return hit(3) * 100.0; }
  double dotsPerMm() override { return hit(4); }
  void printableSizeInches(double size[2]) override { size[0] = size[1] = hit(5); }
  void printableSizeMm(double size[2]) override { size[0] = size[1] = hit(6); }
  double unitsPerDot() override { return hit(7); }
  int backgroundColor() override { return hit(8); }
  // The 9.0 sits in the translation column at (0, 3), so a caller can tell this matrix from a
  // default one after it has been returned by value.
  OdGeMatrix3d deviceTransform() override {
    hit(9);
    OdGeMatrix3d m;
    m(0, 3) = 9.0;
    return m;
  }
  int trueTypeTextMode() override { return hit(10); }
  double reserved11(OdInt32) override { return hit(11); }
  void appendOffset(const OdGeVector2d*) override { hit(12); }
  void reserved13(OdInt32, OdInt32, OdInt32, OdInt32) override { hit(13); }
  // Keeps the last polygon's point count, which shows that the array and its length arrived
  // together: counts {3, 4} with polygonCount 2 gives 4. polygonCount must be at least 1, or the
  // index falls before the array.
  int pushClipBoundary(const OdGePoint2d*, const int* counts, int polygonCount) override {
    lastCount = counts[polygonCount - 1];
    return hit(14);
  }
  void popClipBoundary(int) override { hit(15); }
  void appendTransform(const OdGeMatrix2d*) override { hit(16); }
  void prependInverse(const OdGeMatrix2d*) override { hit(17); }
  // The comparison is true whenever the call arrives; it turns the slot number into a bool while
  // still recording the call.
  bool isCancelled() override { return hit(18) == 18; }
  void reserved19() override { hit(19); }
  void reserved20(OdInt32) override { hit(20); }
  void pushModelTransform(int, const OdGeMatrix3d*) override { hit(21); }
  void popModelTransform(int) override { hit(22); }
  bool beginObject(OdRxObject*) override { return hit(23) == 23; }
  void endObject(OdRxObject*) override { hit(24); }
  // The low 16 bits of count are taken as the number of entries, and the answer points just past
  // them: 0x10005 gives destination + 5. Nothing is written to the destination.
  int* getPalette(int* destination, int count) override {
    lastCount = count & 0xFFFF;
    hit(25);
    return destination + lastCount;
  }
  // Copies the colour out during the call, so the sink keeps no pointer to the caller's traits.
  // The answer is the colour's method byte, not the slot number.
  OdUInt8 setTraits(const KvPlotTraits* traits) override {
    hit(26);
    lastColor = traits->color;
    return traits->colorMethod();
  }
  void setPlotStyleEnabled(bool) override { hit(27); }
  int reserved28(OdInt32, OdInt32, OdInt32) override { return hit(28); }
  void polyline(int count, const OdGePoint3d*) override {
    lastCount = count;
    hit(29);
  }
  void polygon(int count, const OdGePoint3d*, int) override {
    lastCount = count;
    hit(30);
  }
  int reserved31(OdInt32, OdInt32, OdInt32) override { return hit(31); }
  int reserved32(OdInt32, OdInt32, OdInt32, OdInt32) override { return hit(32); }
  int reserved33(OdInt32, OdInt32, OdInt32, OdInt32) override { return hit(33); }
  int reserved34(OdInt32, OdInt32, OdInt32, OdInt32) override { return hit(34); }
  int reserved35(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return hit(35); }
  int reserved36(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return hit(36); }
  int reserved37(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override {
    return hit(37);
  }
  int reserved38(OdInt32, OdInt32, OdInt32, OdInt32) override { return hit(38); }
  int reserved39(OdInt32) override { return hit(39); }
  int reserved40(OdInt32, OdInt32) override { return hit(40); }
  int reserved41(OdInt32, OdInt32) override { return hit(41); }
  int reserved42(OdInt32, OdInt32) override { return hit(42); }
  int reserved43(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return hit(43); }
  int reserved44(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return hit(44); }
  // Keeps the length of the face list in ints, not the number of faces: one triangle stored as {3,
  // 0, 1, 2} gives 4.
  int recordShellOutline(int, const OdGePoint3d*, int faceListSize, const int*, const void*, const void*,
                         const void*) override {
    lastCount = faceListSize;
    return hit(45);
  }
  int reserved46(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override {
    return hit(46);
  }
  // Copies exactly length characters and does not look for a terminator, so L"PLOTTED" with length
  // 4 is kept as L"PLOT".
  int text(const double*, const OdGeVector3d*, const OdGeVector3d*, OdInt32, OdInt32, double height,
           const LOGFONTW*, const wchar_t* string, int length, const double*) override {
    lastHeight = height;
    lastText.assign(string, static_cast<size_t>(length));
    return hit(47);
  }
  int shell(int, const OdGePoint3d*, int faceListSize, const int*, const void*, const void*) override {
    lastCount = faceListSize;
    return hit(48);
  }
  int reserved49(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return hit(49); }
  int rasterImage(const double*, const double*, const double*, OdGiRasterImage*, const OdGePoint2d*,
                  int boundaryCount, bool, double, double, double) override {
    lastCount = boundaryCount;
    return hit(50);
  }
  int reserved51(OdInt32, OdInt32, OdInt32, OdInt32, OdInt32, OdInt32) override { return hit(51); }
  int ownerDraw(void*, const double*, const OdGeVector3d*, const OdGeVector3d*, OdRxObject*, OdInt32,
                OdInt32) override {
    return hit(52);
  }
  // Reads the first colour without a check, so the caller must pass at least one.
  int gouraudTriangles(int, const OdGePoint3d*, const OdUInt32* colors, int triangleCount, const int*) override {
    lastColor = colors[0];
    lastCount = triangleCount;
    return hit(53);
  }

 private:
  // Appends the slot and hands the same number back, so an override can record the call and give
  // an answer that identifies it in one expression.
  int hit(int slot) {
    slots.push_back(slot);
    return slot;
  }
  // Not owned; written once, in the destructor.
  bool* m_destroyed;
};

// What the host does: every slot called through the interface, in slot order.
void callEverySlot(KvPlotDataDumpper& sink) {
  const OdGePoint3d points[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  const OdGePoint2d corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The clip call below passes a polygon count of 1, so the recording sink reads the 3 and leaves
  // the 4 unread.
  const int counts[2] = {3, 4};
  // One face in list form: its point count, 3, followed by the indices of its three points.
  const int faces[4] = {3, 0, 1, 2};
  const double at[2] = {1, 2};
  const OdGeVector2d offset(1, 1);
  const OdGeVector3d xAxis(1, 0, 0), yAxis(0, 1, 0);
  const OdGeMatrix2d m2;
  const OdGeMatrix3d m3;
  // One colour for each of the three points.
  const OdUInt32 colors[3] = {0xC2FF0000u, 0, 0};
  double size[2] = {0, 0};
  // Has room for more than the two entries asked for below, so the returned pointer, palette + 2,
  // stays inside the array.
  int palette[8] = {};
  KvPlotTraits traits;
  traits.color = 0xC3000001u;
  LOGFONTW font{};

  // The calls must stay in slot order, since the test compares the recorded list with 1 to 53. A
  // new slot needs its call here, its number in the recording sink and a higher bound in that
  // test.
  sink.reserved1(0);
  sink.reserved2();
  sink.deviceDpi();
  sink.dotsPerMm();
  sink.printableSizeInches(size);
  sink.printableSizeMm(size);
  sink.unitsPerDot();
  sink.backgroundColor();
  sink.deviceTransform();
  sink.trueTypeTextMode();
  sink.reserved11(0);
  sink.appendOffset(&offset);
  sink.reserved13(0, 0, 0, 0);
  sink.pushClipBoundary(corners, counts, 1);
  sink.popClipBoundary(0);
  sink.appendTransform(&m2);
  sink.prependInverse(&m2);
  sink.isCancelled();
  sink.reserved19();
  sink.reserved20(0);
  sink.pushModelTransform(0, &m3);
  sink.popModelTransform(0);
  sink.beginObject(nullptr);
  sink.endObject(nullptr);
  sink.getPalette(palette, 2);
  sink.setTraits(&traits);
  sink.setPlotStyleEnabled(true);
  sink.reserved28(0, 0, 0);
  sink.polyline(3, points);
  sink.polygon(3, points, 0);
  sink.reserved31(0, 0, 0);
  sink.reserved32(0, 0, 0, 0);
  sink.reserved33(0, 0, 0, 0);
  sink.reserved34(0, 0, 0, 0);
  sink.reserved35(0, 0, 0, 0, 0);
  sink.reserved36(0, 0, 0, 0, 0);
  sink.reserved37(0, 0, 0, 0, 0, 0, 0, 0, 0);
  sink.reserved38(0, 0, 0, 0);
  sink.reserved39(0);
  sink.reserved40(0, 0);
  sink.reserved41(0, 0);
  sink.reserved42(0, 0);
  sink.reserved43(0, 0, 0, 0, 0);
  sink.reserved44(0, 0, 0, 0, 0, 0);
  sink.recordShellOutline(3, points, 4, faces, nullptr, nullptr, nullptr);
  sink.reserved46(0, 0, 0, 0, 0, 0, 0, 0);
  sink.text(at, &xAxis, &yAxis, 0, 0, 2.5, &font, L"AB", 2, nullptr);
  sink.shell(3, points, 4, faces, nullptr, nullptr);
  sink.reserved49(0, 0, 0, 0, 0, 0);
  sink.rasterImage(at, at, at, nullptr, corners, 4, false, 50, 50, 0);
  sink.reserved51(0, 0, 0, 0, 0, 0);
  sink.ownerDraw(nullptr, at, &xAxis, &yAxis, nullptr, 0, 0);
  // Adding 1 skips the leading point count in faces, leaving the bare indices 0, 1, 2 for the one
  // triangle.
  sink.gouraudTriangles(3, points, colors, 1, faces + 1);
}

TEST(DrawingSink, EverySlotIsReachedThroughTheInterfaceInOrder) {
  bool destroyed = false;
  SlotRecordingSink sink(&destroyed);
  callEverySlot(sink);
  std::vector<int> expected;
  // Comparing whole vectors catches a missing, repeated or misplaced call, not just a wrong total.
  for (int slot = 1; slot <= 53; ++slot) expected.push_back(slot);
  EXPECT_EQ(sink.slots, expected);
}

TEST(DrawingSink, AnswersAndArgumentsPassThroughTheInterface) {
  bool destroyed = false;
  SlotRecordingSink recorder(&destroyed);
  // Calls go through the base reference so that they dispatch virtually; the recorder's own name
  // is kept for reading the fields that the interface does not have.
  KvPlotDataDumpper& sink = recorder;

  EXPECT_DOUBLE_EQ(sink.deviceDpi(), 300.0);
  EXPECT_EQ(sink.deviceTransform()(0, 3), 9.0);  // a matrix answered by value
  EXPECT_TRUE(sink.isCancelled());
  EXPECT_TRUE(sink.beginObject(nullptr));

  int palette[8] = {};
  // The count has a bit set above the low 16, so an answer of palette + 5 shows that the whole int
  // got through and the sink masked it.
  EXPECT_EQ(sink.getPalette(palette, 0x10005), palette + 5);

  KvPlotTraits traits;
  traits.color = 0xC3000001u;
  // 195 is 0xC3, the top byte of the colour set above.
  EXPECT_EQ(sink.setTraits(&traits), 195);
  EXPECT_EQ(recorder.lastColor, 0xC3000001u);

  const double at[2] = {0, 0};
  const OdGeVector3d xAxis(1, 0, 0), yAxis(0, 1, 0);
  LOGFONTW font{};
  EXPECT_EQ(sink.text(at, &xAxis, &yAxis, 0, 0, 3.5, &font, L"PLOTTED", 4, nullptr), 47);
  EXPECT_EQ(recorder.lastText, L"PLOT");
  EXPECT_DOUBLE_EQ(recorder.lastHeight, 3.5);

  // Seven corners, the 3 + 4 points that the two counts describe.
  const OdGePoint2d corners[7] = {};
  const int counts[2] = {3, 4};
  sink.pushClipBoundary(corners, counts, 2);
  EXPECT_EQ(recorder.lastCount, 4);
}

TEST(DrawingSink, DeletingThroughTheInterfaceDestroysTheSink) {
  bool destroyed = false;
  std::unique_ptr<KvPlotDataDumpper> sink(new SlotRecordingSink(&destroyed));
  // Deletes through a pointer to the interface, so the flag is set only if the base destructor is
  // virtual. The flag is declared before the pointer and so is still alive when the destructor
  // writes to it.
  sink.reset();
  EXPECT_TRUE(destroyed);
}

TEST(DrawingSinkTraits, DefaultsAreByLayerWithoutALineweight) {
  const KvPlotTraits traits;
  EXPECT_EQ(traits.colorMethod(), 0xC0);
  EXPECT_LT(traits.lineweight, 0);
  EXPECT_TRUE(traits.plotStyleNameId.isNull());
}

TEST(DrawingSinkTraits, ColourMethodIsTheTopByteOfTheColour) {
  KvPlotTraits traits;
  traits.color = 0xC2FF8000u;  // true colour
  EXPECT_EQ(traits.colorMethod(), 0xC2);
  traits.color = 0xC3000005u;  // colour index 5
  EXPECT_EQ(traits.colorMethod(), 0xC3);
}

// One row of the mapping table. When mapped is false, dotX and dotY are not compared and their
// zeros mean nothing. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct DotCase {
  const char* name;
  OdGeMatrix2d matrix;
  double x, y;
  bool mapped;
  LONG dotX, dotY;
};

// Sets the scale and translation and relies on a default matrix being the identity for the rest.
// With scale 11.811 and offsets 100 and 200, the point (10, -10) lands on (218.11, 81.89), which
// rounds to (218, 82).
OdGeMatrix2d scaledAndMoved(double scale, double tx, double ty) {
  OdGeMatrix2d m;
  m(0, 0) = scale;
  m(1, 1) = scale;
  m(0, 2) = tx;
  m(1, 2) = ty;
  return m;
}

// The diagonal has to be cleared because a default matrix has ones there. With tx = 1000, the
// point (10, 20) goes to (-20 + 1000, 10) = (980, 10).
OdGeMatrix2d quarterTurnAbout(double tx) {  // x' = -y + tx, y' = x
  OdGeMatrix2d m;
  m(0, 0) = 0;
  m(0, 1) = -1;
  m(1, 0) = 1;
  m(1, 1) = 0;
  m(0, 2) = tx;
  return m;
}

class PointToDot : public testing::TestWithParam<DotCase> {};

TEST_P(PointToDot, MapsAndRounds) {
  const DotCase& c = GetParam();
  // Starts at a value that no case expects as a result, so a dot left untouched can be told from
  // one that was written.
  POINT dot{-7, -7};
  EXPECT_EQ(kvPlotPointToDot(c.matrix, c.x, c.y, dot), c.mapped);
  if (c.mapped) {
    EXPECT_EQ(dot.x, c.dotX);
    EXPECT_EQ(dot.y, c.dotY);
  } else {
    EXPECT_EQ(dot.x, -7);  // an overflowed point leaves the dot alone
    EXPECT_EQ(dot.y, -7);
  }
}

// NaN compares false against any bound, so a range check that merely looks for values too low or
// too high would let it through; the case using it guards against that.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The limits apply after 0.5 is added. 2147483646.4 becomes 2147483646.9 and truncates to
// 2147483646, while 2147483647.6 becomes 2147483648.1, past the largest int. At the other end
// -2147483648.4 becomes -2147483647.9 and gives -2147483647, while -2147483649.6 becomes
// -2147483649.1, below the smallest. The lambda at the end names each test after its row instead
// of its index.
INSTANTIATE_TEST_SUITE_P(
    DrawingSink, PointToDot,
    testing::Values(
        DotCase{"Identity", OdGeMatrix2d(), 3.2, 4.4, true, 3, 4},
        DotCase{"HalfRoundsUp", OdGeMatrix2d(), 2.5, 0.49, true, 3, 0},
        // int() truncates toward zero after adding 0.5: -1.7 + 0.5 = -1.2 gives -1, -0.6 gives 0.
        DotCase{"NegativeTruncatesTowardZero", OdGeMatrix2d(), -1.7, -0.6, true, -1, 0},
        DotCase{"ScaledAndMoved", scaledAndMoved(11.811, 100, 200), 10, -10, true, 218, 82},
        DotCase{"QuarterTurn", quarterTurnAbout(1000), 10, 20, true, 980, 10},
        DotCase{"LargestInt", OdGeMatrix2d(), 2147483646.4, -2147483648.4, true, 2147483646, -2147483647},
        DotCase{"PastLargestInt", OdGeMatrix2d(), 2147483647.6, 0, false, 0, 0},
        DotCase{"PastSmallestInt", OdGeMatrix2d(), 0, -2147483649.6, false, 0, 0},
        DotCase{"HugeScale", scaledAndMoved(1e12, 0, 0), 1, 1, false, 0, 0},
        DotCase{"NotANumber", OdGeMatrix2d(), kNaN, 0, false, 0, 0},
        DotCase{"Infinite", OdGeMatrix2d(), 0, kInf, false, 0, 0}),
    [](const testing::TestParamInfo<DotCase>& info) { return std::string(info.param.name); });

}  // namespace
