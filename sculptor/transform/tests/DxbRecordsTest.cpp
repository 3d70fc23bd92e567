// The DXB record reader on byte fixtures: one row per kind of record and
// edge case, every truncation of a valid file, and random bytes.
#include <sculptor/transform/DxbRecords.h>

#include "DxbTestBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// The format attribute lets the compiler check the arguments against the format string. It stands
// on a separate declaration because GCC does not accept it in this place on a definition.
std::string dxbText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string dxbText(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// Adding 0 turns -0 into 0.
std::string dxbPointText(const DxbPoint& p) { return dxbText("%g,%g,%g", p.x + 0.0, p.y + 0.0, p.z + 0.0); }

// Each shape as a line of text; angles in degrees.
class DxbRecordingSink : public DxbShapeSink {
 public:
  // Entries stand in the order of the calls, colours and layers among the shapes, so comparing the
  // whole list also checks when a colour or layer took effect.
  std::vector<std::string> shapes;

  void line(const DxbPoint& from, const DxbPoint& to) override {
    shapes.push_back("LINE " + dxbPointText(from) + " " + dxbPointText(to));
  }
  void point(const DxbPoint& at) override { shapes.push_back("POINT " + dxbPointText(at)); }
  void circle(const DxbPoint& centre, double radius) override {
    shapes.push_back("CIRCLE " + dxbPointText(centre) + dxbText(" r%g", radius));
  }
  // The angles arrive in radians. Printing through %g, which keeps six significant digits, drops
  // the rounding noise of the conversion, so a quarter turn comes out as plain 90.
  void arc(const DxbPoint& centre, double radius, double startAngle, double endAngle) override {
    const double degree = 180.0 / 3.14159265358979323846;
    shapes.push_back("ARC " + dxbPointText(centre) +
                     dxbText(" r%g %g..%g", radius, startAngle * degree, endAngle * degree));
  }
  // The corners are printed in the order received, not rearranged into an outline, which lets a
  // test see that a trace extension begins with corners 3 and 4 of the trace before it.
  void filledQuad(bool trace, const DxbPoint (&c)[4]) override {
    shapes.push_back(std::string(trace ? "TRACE" : "SOLID") + " " + dxbPointText(c[0]) + " " + dxbPointText(c[1]) +
                     " " + dxbPointText(c[2]) + " " + dxbPointText(c[3]));
  }
  void face(const DxbPoint (&c)[4]) override {
    shapes.push_back("3DFACE " + dxbPointText(c[0]) + " " + dxbPointText(c[1]) + " " + dxbPointText(c[2]) + " " +
                     dxbPointText(c[3]));
  }
  // The constant width and the vertices' own widths are printed apart because they come from
  // different records: a width before the first vertex sets the one, a later width the other. The
  // vertices' z is left out.
  void polyline(int closureFlag, const std::vector<DxbVertex>& vertices, double constantWidth) override {
    std::string text = dxbText("PLINE flag%d cw%g", closureFlag, constantWidth);
    for (const DxbVertex& v : vertices)
      text += dxbText(" [%g,%g w%g/%g b%g]", v.point.x, v.point.y, v.startWidth, v.endWidth, v.bulge);
    shapes.push_back(text);
  }
  void colour(int index) override { shapes.push_back(dxbText("COLOUR %d", index)); }
  void layer(const std::string& name) override { shapes.push_back("LAYER " + name); }
};

// read is the value expected from readRecords, true just for a file whose reading reaches its end
// record, and end says why reading stopped. shapes holds what must have been passed on by then, in
// a failing file too.
struct DxbRecordCase {
  const char* name;
  DxbBytes bytes;
  bool read;
  DxbReadEnd end;
  std::vector<std::string> shapes;
};

class DxbRecords : public ::testing::TestWithParam<DxbRecordCase> {};

TEST_P(DxbRecords, ReadIntoTheirShapes) {
  const DxbRecordCase& c = GetParam();
  const std::string& bytes = c.bytes.bytes();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  ASSERT_TRUE(DxbRecordReader::hasHeader(data, bytes.size()));
  DxbRecordingSink sink;
  DxbRecordReader reader(data, bytes.size());
  EXPECT_EQ(reader.readRecords(sink), c.read);
  EXPECT_EQ(reader.end(), c.end);
  EXPECT_EQ(sink.shapes, c.shapes);
}

// x,y pairs of the corners 0,0 0,2 4,0 4,2: the two ends one after the other, not the way round
// the outline.
const double kDxbTrace[8] = {0, 0, 0, 2, 4, 0, 4, 2};
// x,y,z triples of four corners; the last two are raised to z 5, which shows whether z is scaled
// as well.
const double kDxbFace[12] = {0, 0, 0, 10, 0, 0, 10, 10, 5, 0, 10, 5};

// Integer mode holds angles in millionths of a degree and bulges in 65536ths, so 90000000 is 90
// degrees and 65536 a half circle. The block base is added before the scale is applied: base 10,20
// and scale 2 take 1,1 to (1 + 10) * 2, (1 + 20) * 2, or 22,42. Radii and widths stay positive
// under a negative scale, so scale -2 turns an arc of 0..90 into 180..270. In LineCutOneByteShort
// the line has all its bytes, but a record that ends at the file's last byte counts as cut.
INSTANTIATE_TEST_SUITE_P(
    Dxb, DxbRecords,
    ::testing::Values(
        DxbRecordCase{"LoneEndRecord", DxbBytes().end(), true, DxbReadEnd::kEndRecord, {}},
        DxbRecordCase{"IntegerModeArcAngles",
                   DxbBytes().arc(5, 5, 2, 90000000, 180000000).end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"ARC 5,5,0 r2 90..180"}},
        DxbRecordCase{"RealModeArcAngles",
                   DxbBytes().numberMode(1).arc(5, 5, 2.5, 45, 270).end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"ARC 5,5,0 r2.5 45..270"}},
        DxbRecordCase{"IntegerModeBulge",
                   DxbBytes().polyline(0).vertex(0, 0).bulge(65536).vertex(10, 0).sequenceEnd().end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"PLINE flag0 cw0 [0,0 w0/0 b1] [10,0 w0/0 b0]"}},
        // Real mode is never scaled; integer mode takes the saved scale back.
        DxbRecordCase{"ScaleWithBothNumberModes",
                   DxbBytes().scale(2.0).numberMode(1).line(1, 1, 2.5, 2).numberMode(0).line(1, 1, 2, 2).end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"LINE 1,1,0 2.5,2,0", "LINE 2,2,0 4,4,0"}},
        DxbRecordCase{"BlockBaseScaled",
                   DxbBytes().scale(2.0).blockBase(10, 20).point(1, 1).end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"POINT 22,42,0"}},
        DxbRecordCase{"ColoursByBlockByLayerAndOutOfRange",
                   DxbBytes().colour(0).colour(256).colour(257).colour(65535).colour(1).end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"COLOUR 0", "COLOUR 256", "COLOUR 1"}},
        DxbRecordCase{"LineCutOneByteShort",
                   DxbBytes().point(1, 1).line(0, 0, 10, 10),
                   false,
                   DxbReadEnd::kCutShort,
                   {"POINT 1,1,0"}},
        DxbRecordCase{"NoEndRecord", DxbBytes().point(1, 1).sequenceEnd(), false, DxbReadEnd::kCutShort,
                   {"POINT 1,1,0"}},
        DxbRecordCase{"WidthsBeforeTheFirstVertexAreTheConstantWidth",
                   DxbBytes().polyline(1).width(3, 5).vertex(0, 0).width(1, 2).vertex(10, 0).vertex(10, 10)
                       .sequenceEnd().end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"PLINE flag1 cw3 [0,0 w1/2 b0] [10,0 w1/2 b0] [10,10 w1/2 b0]"}},
        DxbRecordCase{"NegativeScaleMirrorsPointsNotWidths",
                   DxbBytes().scale(-1).polyline(0).width(-2, 0).vertex(1, 0).width(2, -3).vertex(2, 0)
                       .sequenceEnd().end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"PLINE flag0 cw2 [-1,0 w2/3 b0] [-2,0 w2/3 b0]"}},
        DxbRecordCase{"NegativeScaleTurnsCirclesAndArcsHalfATurn",
                   DxbBytes().scale(-2).circle(1, 1, 3).arc(1, 0, 1, 0, 90000000).end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"CIRCLE -2,-2,0 r6", "ARC -2,0,0 r2 180..270"}},
        DxbRecordCase{"TraceExtensionSharesTheCorners",
                   DxbBytes().quad(9, kDxbTrace).traceExtension(8, 0, 8, 2).end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"TRACE 0,0,0 0,2,0 4,0,0 4,2,0", "TRACE 4,0,0 4,2,0 8,0,0 8,2,0"}},
        DxbRecordCase{"SolidIsNoTraceToExtend",
                   DxbBytes().quad(11, kDxbTrace).traceExtension(8, 0, 8, 2).end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"SOLID 0,0,0 0,2,0 4,0,0 4,2,0", "TRACE 0,0,0 0,0,0 8,0,0 8,2,0"}},
        DxbRecordCase{"PolylineExampleInRealMode",
                   DxbBytes().numberMode(1).polyline(0).vertex(0, 0).bulge(1.0).vertex(10, 0).vertex(10, 10)
                       .sequenceEnd().end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"PLINE flag0 cw0 [0,0 w0/0 b1] [10,0 w0/0 b0] [10,10 w0/0 b0]"}},
        DxbRecordCase{"PolylineWithoutVerticesMakesNothing",
                   DxbBytes().polyline(0).sequenceEnd().point(1, 1).end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"POINT 1,1,0"}},
        DxbRecordCase{"NewPolylineDropsTheOpenOne",
                   DxbBytes().polyline(0).vertex(1, 1).vertex(2, 2).polyline(0).vertex(5, 5).sequenceEnd().end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"PLINE flag0 cw0 [5,5 w0/0 b0]"}},
        DxbRecordCase{"VertexWithoutPolylineIsReadPast",
                   DxbBytes().vertex(1, 1).sequenceEnd().point(2, 2).end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"POINT 2,2,0"}},
        DxbRecordCase{"LineExtensionsFromTheLastEnd",
                   DxbBytes().line(0, 0, 1, 0).lineExtension(1, 1).lineExtension(0, 1).end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"LINE 0,0,0 1,0,0", "LINE 1,0,0 1,1,0", "LINE 1,1,0 0,1,0"}},
        DxbRecordCase{"FaceScalesItsCorners",
                   DxbBytes().scale(2).blockBase(1, 1).face(kDxbFace).end(),
                   true,
                   DxbReadEnd::kEndRecord,
                   {"3DFACE 2,2,0 22,2,0 22,22,10 2,22,10"}},
        DxbRecordCase{"Line3dExtensionIsReadPast", DxbBytes().line3dExtension(1, 2, 3).circle(0, 0, 4).end(), true,
                   DxbReadEnd::kEndRecord, {"CIRCLE 0,0,0 r4"}},
        DxbRecordCase{"LayerName", DxbBytes().layer("Walls").point(0, 0).end(), true, DxbReadEnd::kEndRecord,
                   {"LAYER Walls", "POINT 0,0,0"}},
        DxbRecordCase{"LayerNameNotEndedBeforeTheLastByte",
                   DxbBytes().point(0, 0).byte(129).byte('A').byte(0),
                   false,
                   DxbReadEnd::kCutShort,
                   {"POINT 0,0,0"}},
        DxbRecordCase{"UnknownType", DxbBytes().point(0, 0).byte(4).end(), false, DxbReadEnd::kUnknownRecord,
                   {"POINT 0,0,0"}},
        DxbRecordCase{"NumberThatIsNotFinite",
                   DxbBytes().numberMode(1).point(0, 0).point(NAN, 0).point(1, 1).end(),
                   false,
                   DxbReadEnd::kBadNumber,
                   {"POINT 0,0,0"}},
        DxbRecordCase{"CoordinateOverflowingWithTheScale",
                   DxbBytes().scale(1e308).numberMode(0).point(30000, 0).end(),
                   false,
                   DxbReadEnd::kBadNumber,
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DxbHeader, IsCheckedWithItsZeroByteAndOneByteMore) {
  // 19 header bytes and the end record make 20, the shortest length accepted.
  const std::string good = DxbBytes().end().bytes();
  const auto* data = reinterpret_cast<const unsigned char*>(good.data());
  EXPECT_TRUE(DxbRecordReader::hasHeader(data, good.size()));
  EXPECT_FALSE(DxbRecordReader::hasHeader(data, 19)) << "the header alone is too short";
  EXPECT_FALSE(DxbRecordReader::hasHeader(nullptr, 0));
  for (size_t i = 0; i < DxbRecordReader::kHeaderSize; ++i) {
    std::string wrong = good;
    // Flipping one bit changes any byte, the closing zero included; in a letter it swaps the case,
    // so the check has to tell A from a.
    wrong[i] = static_cast<char>(wrong[i] ^ 0x20);
    EXPECT_FALSE(DxbRecordReader::hasHeader(reinterpret_cast<const unsigned char*>(wrong.data()), wrong.size()))
        << "byte " << i;
  }
}

// Every record kind in both modes: a file that every cut must leave
// readable up to the cut, and never past it.
std::string dxbEveryRecord() {
  // The order matters: extensions follow the record they extend, and the scale and base come after
  // the first shapes, so those stay unscaled. numberMode(1) makes the builder itself write reals
  // from there on, which is why the bulge is 32768 before it, meaning 0.5, and a plain -0.5 after
  // it.
  return DxbBytes()
      .layer("A")
      .colour(3)
      .line(0, 0, 1, 1)
      .lineExtension(2, 2)
      .point(3, 3)
      .circle(4, 4, 1)
      .arc(5, 5, 1, 0, 90000000)
      .quad(9, kDxbTrace)
      .traceExtension(6, 6, 7, 7)
      .quad(11, kDxbTrace)
      .face(kDxbFace)
      .scale(0.5)
      .blockBase(1, 1)
      .polyline(1)
      .width(1, 1)
      .vertex(0, 0)
      .bulge(32768)
      .vertex(1, 0)
      .width(0, 1)
      .vertex(1, 1)
      .sequenceEnd()
      .line3dExtension(1, 1, 1)
      .numberMode(1)
      .line(0.5, 0.5, 1.5, 1.5)
      .polyline(0)
      .vertex(0.5, 0)
      .bulge(-0.5)
      .vertex(2, 0)
      .sequenceEnd()
      .end()
      .bytes();
}

TEST(DxbRecordsCut, EveryTruncationReadsOnlyWholeRecords) {
  const std::string whole = dxbEveryRecord();
  DxbRecordingSink full;
  ASSERT_TRUE(DxbRecordReader(reinterpret_cast<const unsigned char*>(whole.data()), whole.size()).readRecords(full));
  // Fourteen entries: eleven up to the face, with layer and colour counted, then the first
  // polyline, and the line and polyline in real mode. Scale, base, number mode, the 3D line
  // extension and the end record add none. A shape added to the fixture changes this number.
  ASSERT_EQ(full.shapes.size(), 14u);
  // Starts at the shortest length hasHeader accepts and stops one byte before the whole file, the
  // one length that reads to the end.
  for (size_t size = DxbRecordReader::kHeaderSize + 1; size < whole.size(); ++size) {
    // A copy of exactly the cut length, so the sanitizers see any read past it.
    const std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    DxbRecordingSink sink;
    DxbRecordReader reader(cut.data(), cut.size());
    EXPECT_FALSE(reader.readRecords(sink)) << size;
    EXPECT_EQ(reader.end(), DxbReadEnd::kCutShort) << size;
    // Has to stop the test: std::equal with three iterators reads as many entries from full as
    // sink holds and does not look for the end of full.
    ASSERT_LE(sink.shapes.size(), full.shapes.size());
    // The shapes of a cut file are the first ones of the whole file, unchanged; a half-read record
    // may not add an entry.
    EXPECT_TRUE(std::equal(sink.shapes.begin(), sink.shapes.end(), full.shapes.begin())) << size;
  }
}

TEST(DxbRecordsRandom, AnyBytesEndTheReadingCleanly) {
  // A fixed seed gives the same files in each run, so a failing one can be made again.
  std::mt19937 random(40);
  const std::string header = DxbBytes().bytes();
  for (int run = 0; run < 4000; ++run) {
    std::vector<unsigned char> file(header.begin(), header.end());
    // 1 to 96 bytes; at least one, because the header needs a byte after it.
    const size_t length = 1 + random() % 96;
    // A quarter of the bytes take any value; the rest are split evenly between 128..137 and 0..22.
    for (size_t i = 0; i < length; ++i) {
      // Mostly the record types the reader knows, so that runs go deep.
      const unsigned value = random() % 4 == 0 ? random() % 256 : (random() % 2 ? 128 + random() % 10 : random() % 23);
      file.push_back(static_cast<unsigned char>(value));
    }
    DxbRecordingSink sink;
    DxbRecordReader reader(file.data(), file.size());
    // Success needs no check of the reason here; a failed reading must not claim that it met the
    // end record.
    if (!reader.readRecords(sink)) { EXPECT_NE(reader.end(), DxbReadEnd::kEndRecord); }
    // The offset where reading ended must be that of a byte in the file, not one past it, whatever
    // the bytes were.
    EXPECT_LT(reader.endOffset(), file.size());
  }
}

}  // namespace
