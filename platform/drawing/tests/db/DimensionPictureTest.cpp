// The picture a dimension without its block shows, made from its points
// and variables: for each kind its extension lines, its line or arc, its
// arrowheads where the block would put them, its text and where that
// stands; the measurement's text by the formatting variables; and the
// extents of what is drawn.
#include "DbTestSupport.h"

#include "../../src/db/dimensions/DimensionPicture.h"

#include <drawing/DbDimension.h>
#include <drawing/DbTextStyleTable.h>
#include <testing/InstalledFonts.h>
#include <drawing/GeExtents3d.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace dimension_picture_test {

using oddb::dim::Picture;

// A new drawing's variables: arrowheads 2.5 long and a sixth as wide each
// side, text 2.5 high 0.625 above its line, extension lines 0.625 off
// their points and 1.25 past the line, centre marks 2.5.
constexpr double kArrow = 2.5, kHalfWidth = 2.5 / 6, kText = 2.5, kGap = 0.625, kOffset = 0.625, kBeyond = 1.25;

bool near(const OdGePoint3d& a, const OdGePoint3d& b, double tolerance = 1e-9) {
  return a.distanceTo(b) <= tolerance;
}
std::string shown(const OdGePoint3d& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

// Whether a chain of the picture runs from a to b (either way).
bool hasLine(const std::vector<std::vector<OdGePoint3d>>& chains, const OdGePoint3d& a, const OdGePoint3d& b) {
  for (const std::vector<OdGePoint3d>& chain : chains)
    if (chain.size() >= 2 && ((near(chain.front(), a) && near(chain.back(), b)) ||
                              (near(chain.front(), b) && near(chain.back(), a))))
      return true;
  return false;
}

// The arrowhead with its tip there, pointing along the direction.
bool hasArrow(const Picture& picture, const OdGePoint3d& tip, const OdGeVector3d& pointing) {
  for (const std::vector<OdGePoint3d>& head : picture.arrows) {
    if (head.size() != 3 || !near(head[0], tip))
      continue;
    const OdGePoint3d base = tip - pointing.normal() * kArrow;
    const OdGeVector3d side = OdGeVector3d::kZAxis.crossProduct(pointing).normal() * kHalfWidth;
    if ((near(head[1], base + side) && near(head[2], base - side)) ||
        (near(head[1], base - side) && near(head[2], base + side)))
      return true;
  }
  return false;
}

// The middle of the text's cells.
OdGePoint3d textMiddle(const oddb::dim::PictureText& text) {
  return text.start + text.direction * (text.text.getLength() * text.height / 2.0) + text.up * (text.height / 2.0);
}

class DimensionPictureTest : public DatabaseTest {
 public:
  template <class Dimension>
  OdSmartPtr<Dimension> make() {
    OdSmartPtr<Dimension> dimension = Dimension::createObject();
    dimension->setDatabaseDefaults(db);
    return dimension;
  }
};

TEST_F(DimensionPictureTest, LinearDimensionsDrawTheirLinesArrowheadsAndText) {
  struct Case {
    const char* name;
    std::function<OdDbDimensionPtr(DimensionPictureTest&)> make;
    OdGePoint3d feet[2];   // where the dimension line meets the extension lines
    OdGePoint3d points[2];
    const char* text;
    OdGePoint3d textAt;
    OdGeVector3d along;
  };
  const Case cases[] = {
      {"rotated, horizontal",
       [](DimensionPictureTest& t) {
         auto d = t.make<OdDbRotatedDimension>();
         d->setXLine1Point({0, 0, 0});
         d->setXLine2Point({30, 0, 0});
         d->setDimLinePoint({0, 10, 0});
         return OdDbDimensionPtr(d);
       },
       {{0, 10, 0}, {30, 10, 0}}, {{0, 0, 0}, {30, 0, 0}}, "30", {15, 10 + kGap + kText / 2, 0}, {1, 0, 0}},
      {"rotated, vertical, the line to the left",
       [](DimensionPictureTest& t) {
         auto d = t.make<OdDbRotatedDimension>();
         d->setXLine1Point({0, 0, 0});
         d->setXLine2Point({5, 20, 0});
         d->setDimLinePoint({-10, 0, 0});
         d->setRotation(kHalfPi);
         return OdDbDimensionPtr(d);
       },
       {{-10, 0, 0}, {-10, 20, 0}}, {{0, 0, 0}, {5, 20, 0}}, "20", {-10 - kGap - kText / 2, 10, 0}, {0, 1, 0}},
      {"aligned along a slope",
       [](DimensionPictureTest& t) {
         auto d = t.make<OdDbAlignedDimension>();
         d->setXLine1Point({0, 0, 0});
         d->setXLine2Point({30, 40, 0});
         d->setDimLinePoint({-8, 6, 0});
         return OdDbDimensionPtr(d);
       },
       {{-8, 6, 0}, {22, 46, 0}}, {{0, 0, 0}, {30, 40, 0}}, "50",
       {7 - 0.8 * (kGap + kText / 2), 26 + 0.6 * (kGap + kText / 2), 0}, {0.6, 0.8, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDimensionPtr dimension = c.make(*this);
    const Picture picture = oddb::dim::dimensionPicture(*dimension);
    ASSERT_EQ(picture.extensionLines.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      const OdGeVector3d out = (c.feet[i] - c.points[i]).normal();
      EXPECT_TRUE(hasLine(picture.extensionLines, c.points[i] + out * kOffset, c.feet[i] + out * kBeyond))
          << "extension line " << i;
    }
    EXPECT_TRUE(hasLine(picture.dimensionLines, c.feet[0], c.feet[1]));
    const OdGeVector3d forward = (c.feet[1] - c.feet[0]).normal();
    EXPECT_TRUE(hasArrow(picture, c.feet[0], -forward));
    EXPECT_TRUE(hasArrow(picture, c.feet[1], forward));
    ASSERT_EQ(picture.texts.size(), 1u);
    EXPECT_EQ(std::wstring(picture.texts[0].text.c_str()), std::wstring(c.text, c.text + std::strlen(c.text)));
    EXPECT_NEAR(picture.texts[0].height, kText, 1e-12);
    EXPECT_TRUE(near(textMiddle(picture.texts[0]), c.textAt, 1e-9)) << shown(textMiddle(picture.texts[0]));
    EXPECT_TRUE(picture.texts[0].direction.isEqualTo(c.along, OdGeTol(1e-9))) << "reads along its line";
  }
}

// Too short for its arrowheads inside: they point in from outside, each
// on a short line of its own.
TEST_F(DimensionPictureTest, AShortDimensionHasItsArrowheadsOutside) {
  auto d = make<OdDbRotatedDimension>();
  d->setXLine1Point({0, 0, 0});
  d->setXLine2Point({3, 0, 0});
  d->setDimLinePoint({0, 5, 0});
  const Picture picture = oddb::dim::dimensionPicture(*d);
  EXPECT_TRUE(hasArrow(picture, {0, 5, 0}, {1, 0, 0}));
  EXPECT_TRUE(hasArrow(picture, {3, 5, 0}, {-1, 0, 0}));
  EXPECT_TRUE(hasLine(picture.dimensionLines, {-2 * kArrow, 5, 0}, {0, 5, 0}));
  EXPECT_TRUE(hasLine(picture.dimensionLines, {3, 5, 0}, {3 + 2 * kArrow, 5, 0}));
}

// A radius from the centre to its point on the curve, the arrowhead on the
// curve, a centre mark, the text above the line's middle; a diameter with
// an arrowhead at both ends; an angle's arc through its arc point with
// the arrowheads along it and the text outside its middle; an ordinate's
// leader up to its end and the text past it, reading up the leader.
TEST_F(DimensionPictureTest, CurvedAngularAndOrdinateKinds) {
  {
    SCOPED_TRACE("radius");
    auto d = make<OdDbRadialDimension>();
    d->setCenter({60, 10, 0});
    d->setChordPoint({68, 10, 0});
    const Picture picture = oddb::dim::dimensionPicture(*d);
    EXPECT_TRUE(hasLine(picture.dimensionLines, {60, 10, 0}, {68, 10, 0}));
    EXPECT_TRUE(hasArrow(picture, {68, 10, 0}, {1, 0, 0}));
    EXPECT_TRUE(hasLine(picture.extensionLines, {57.5, 10, 0}, {62.5, 10, 0})) << "the centre mark";
    EXPECT_TRUE(hasLine(picture.extensionLines, {60, 7.5, 0}, {60, 12.5, 0}));
    ASSERT_EQ(picture.texts.size(), 1u);
    EXPECT_EQ(std::wstring(picture.texts[0].text.c_str()), L"R8");
    EXPECT_TRUE(near(textMiddle(picture.texts[0]), {64, 10 + kGap + kText / 2, 0}));
  }
  {
    SCOPED_TRACE("diameter");
    auto d = make<OdDbDiametricDimension>();
    d->setFarChordPoint({108, 10, 0});
    d->setChordPoint({92, 10, 0});
    const Picture picture = oddb::dim::dimensionPicture(*d);
    EXPECT_TRUE(hasLine(picture.dimensionLines, {92, 10, 0}, {108, 10, 0}));
    EXPECT_TRUE(hasArrow(picture, {92, 10, 0}, {-1, 0, 0}));
    EXPECT_TRUE(hasArrow(picture, {108, 10, 0}, {1, 0, 0}));
    ASSERT_EQ(picture.texts.size(), 1u);
    EXPECT_EQ(std::wstring(picture.texts[0].text.c_str()), L"\u00D816");
  }
  {
    SCOPED_TRACE("angle of three points, the arc point in the sector");
    auto d = make<OdDb3PointAngularDimension>();
    d->setCenterPoint({0, 0, 0});
    d->setXLine1Point({20, 0, 0});
    d->setXLine2Point({0, 10, 0});
    d->setArcPoint({15, 15, 0});
    const double radius = std::sqrt(450.0);
    const Picture picture = oddb::dim::dimensionPicture(*d);
    ASSERT_EQ(picture.dimensionLines.size(), 1u);
    const std::vector<OdGePoint3d>& arc = picture.dimensionLines[0];
    EXPECT_TRUE(near(arc.front(), {radius, 0, 0}));
    EXPECT_TRUE(near(arc.back(), {0, radius, 0}));
    for (const OdGePoint3d& point : arc)
      EXPECT_NEAR(point.distanceTo(OdGePoint3d::kOrigin), radius, 1e-9);
    // Each ray's extension line from its point out past the arc.
    ASSERT_EQ(picture.extensionLines.size(), 2u);
    EXPECT_TRUE(hasLine(picture.extensionLines, {20 + kOffset, 0, 0}, {radius + kBeyond, 0, 0}));
    EXPECT_TRUE(hasLine(picture.extensionLines, {0, 10 + kOffset, 0}, {0, radius + kBeyond, 0}));
    EXPECT_TRUE(hasArrow(picture, {radius, 0, 0}, {0, -1, 0}));
    EXPECT_TRUE(hasArrow(picture, {0, radius, 0}, {-1, 0, 0}));
    ASSERT_EQ(picture.texts.size(), 1u);
    EXPECT_EQ(std::wstring(picture.texts[0].text.c_str()), L"90.00\u00B0") << "a new drawing's two decimals";
    const double out = radius + kGap + kText / 2;
    EXPECT_TRUE(near(textMiddle(picture.texts[0]), {out / std::sqrt(2.0), out / std::sqrt(2.0), 0}));
  }
  {
    SCOPED_TRACE("angle of two lines: the sector the arc point lies in");
    auto d = make<OdDb2LineAngularDimension>();
    d->setXLine1Start({0, 0, 0});
    d->setXLine1End({10, 0, 0});
    d->setXLine2Start({0, 0, 0});
    d->setXLine2End({10, 10, 0});
    d->setArcPoint({-5, 2, 0});
    const Picture picture = oddb::dim::dimensionPicture(*d);
    ASSERT_EQ(picture.dimensionLines.size(), 1u);
    const double radius = std::sqrt(29.0);
    // From the second line's ray at 45 degrees round to the first's at 180.
    EXPECT_TRUE(near(picture.dimensionLines[0].front(), {radius / std::sqrt(2.0), radius / std::sqrt(2.0), 0}));
    EXPECT_TRUE(near(picture.dimensionLines[0].back(), {-radius, 0, 0}));
    ASSERT_EQ(picture.texts.size(), 1u);
    EXPECT_EQ(std::wstring(picture.texts[0].text.c_str()), L"45.00\u00B0") << "what the dimension measures";
  }
  {
    SCOPED_TRACE("ordinate of X");
    auto d = make<OdDbOrdinateDimension>();
    d->setOrigin({0, 0, 0});
    d->setDefiningPoint({20, 30, 0});
    d->setLeaderEndPoint({20, 45, 0});
    d->useXAxis();
    const Picture picture = oddb::dim::dimensionPicture(*d);
    EXPECT_TRUE(hasLine(picture.dimensionLines, {20, 30 + kOffset, 0}, {20, 45, 0}));
    ASSERT_EQ(picture.texts.size(), 1u);
    EXPECT_EQ(std::wstring(picture.texts[0].text.c_str()), L"20");
    EXPECT_TRUE(picture.texts[0].direction.isEqualTo(OdGeVector3d::kYAxis, OdGeTol(1e-12)));
    EXPECT_TRUE(near(textMiddle(picture.texts[0]), {20, 45 + kGap + kText, 0}));
  }
  {
    SCOPED_TRACE("ordinate of Y, the leader jogged");
    auto d = make<OdDbOrdinateDimension>();
    d->setDefiningPoint({20, 30, 0});
    d->setLeaderEndPoint({40, 35, 0});
    d->useYAxis();
    const Picture picture = oddb::dim::dimensionPicture(*d);
    ASSERT_EQ(picture.dimensionLines.size(), 1u);
    const std::vector<OdGePoint3d>& leader = picture.dimensionLines[0];
    ASSERT_EQ(leader.size(), 4u);
    EXPECT_TRUE(near(leader[0], {20 + kOffset, 30, 0}));
    EXPECT_TRUE(near(leader[1], {40 - 2 * kArrow, 30, 0}));
    EXPECT_TRUE(near(leader[2], {40 - kArrow, 35, 0}));
    EXPECT_TRUE(near(leader[3], {40, 35, 0}));
    ASSERT_EQ(picture.texts.size(), 1u);
    EXPECT_EQ(std::wstring(picture.texts[0].text.c_str()), L"30");
  }
}

// The measurement's text as the variables format it, and the user's text
// around it.
TEST_F(DimensionPictureTest, TheTextFollowsTheFormattingVariablesAndTheUsersText) {
  struct Case {
    const char* name;
    std::function<void(OdDbRotatedDimension&)> set;
    const wchar_t* text;
  };
  const Case cases[] = {
      {"a new drawing's: two decimals, trailing zeros dropped", [](OdDbRotatedDimension&) {}, L"12.5"},
      {"three decimals kept", [](OdDbRotatedDimension& d) { d.setDimzin(0); d.setDimdec(3); }, L"12.500"},
      {"leading zero dropped", [](OdDbRotatedDimension& d) { d.setDimzin(4); d.setDimlfac(0.02); }, L".25"},
      {"rounded to 5", [](OdDbRotatedDimension& d) { d.setDimrnd(5.0); }, L"15"},
      {"scaled by 2", [](OdDbRotatedDimension& d) { d.setDimlfac(2.0); }, L"25"},
      {"a comma as separator", [](OdDbRotatedDimension& d) { d.setDimdsep(L','); }, L"12,5"},
      {"a suffix", [](OdDbRotatedDimension& d) { d.setDimpost(L" mm"); }, L"12.5 mm"},
      {"around the measurement", [](OdDbRotatedDimension& d) { d.setDimpost(L"(<>)"); }, L"(12.5)"},
      {"the user's text around it", [](OdDbRotatedDimension& d) { d.setDimensionText(L"L = <>%%p0.1"); },
       L"L = 12.5\u00B10.1"},
      {"the user's text alone, its codes taken out",
       [](OdDbRotatedDimension& d) { d.setDimensionText(L"{\\H2;Ten}\\Pmm"); }, L"Ten mm"},
      {"a space: no text", [](OdDbRotatedDimension& d) { d.setDimensionText(L" "); }, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = make<OdDbRotatedDimension>();
    d->setXLine1Point({0, 0, 0});
    d->setXLine2Point({12.5, 0, 0});
    d->setDimLinePoint({0, 5, 0});
    c.set(*d);
    EXPECT_EQ(std::wstring(oddb::dim::dimensionShownText(*d).c_str()), std::wstring(c.text));
    EXPECT_EQ(oddb::dim::dimensionPicture(*d).texts.size(), c.text[0] ? 1u : 0u);
  }
  auto angle = make<OdDb3PointAngularDimension>();
  angle->setCenterPoint({0, 0, 0});
  angle->setXLine1Point({1, 0, 0});
  angle->setXLine2Point({1, 1, 0});
  angle->setArcPoint({2, 1, 0});
  angle->setDimadec(1);
  EXPECT_EQ(std::wstring(oddb::dim::dimensionShownText(*angle).c_str()), L"45.0\u00B0");
}

// Text in a TrueType style is as long as its glyphs advance, so that it
// stands centred on the dimension line's middle as it plots; a shape font's
// characters keep their cells.
TEST_F(DimensionPictureTest, TheTextIsCentredByItsStylesAdvances) {
  if (!zarnInstalledFontHolds(U'3')) GTEST_SKIP() << "no installed font";
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
  record->setName(L"Sans");
  record->setFileName(L"arial.ttf");
  const OdDbObjectId sans = OdDbTextStyleTablePtr(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite))->add(record);
  record->close();
  for (bool trueType : {true, false}) {
    SCOPED_TRACE(trueType);
    auto d = make<OdDbRotatedDimension>();
    d->setXLine1Point({0, 0, 0});
    d->setXLine2Point({30, 0, 0});
    d->setDimLinePoint({0, 10, 0});
    // In the drawing, where its text style can be set.
    const OdDbObjectId id = append(d.get());
    OdSmartPtr<OdDbRotatedDimension> opened = id.safeOpenObject(OdDb::kForWrite);
    if (trueType) opened->setDimtxsty(sans);
    EXPECT_EQ(opened->dimtxsty() == sans, trueType);
    const Picture picture = oddb::dim::dimensionPicture(*opened);
    opened->close();
    ASSERT_EQ(picture.texts.size(), 1u);
    const oddb::dim::PictureText& text = picture.texts[0];
    if (trueType)
      EXPECT_LT(text.length, 0.7 * 2 * kText) << "digits narrower than their cells";
    else
      EXPECT_NEAR(text.length, 2 * kText, 1e-9) << "two cells";
    EXPECT_NEAR(text.start.x + text.length / 2.0, 15.0, 1e-9) << "centred on the line";
    const OdGeExtents3d box = picture.extents();
    EXPECT_NEAR(box.maxPoint().x, 30.0, 1e-9) << "the text within the line";
  }
}

// Without its block a dimension's extents are those of its picture (its
// text included, its text position not counted while the style places
// it); with one, those of its points as before.
TEST_F(DimensionPictureTest, ItsExtentsAreThoseOfThePictureItShows) {
  auto d = make<OdDbRotatedDimension>();
  d->setXLine1Point({0, 0, 0});
  d->setXLine2Point({30, 0, 0});
  d->setDimLinePoint({0, 10, 0});
  OdGeExtents3d box;
  ASSERT_EQ(d->getGeomExtents(box), eOk);
  EXPECT_TRUE(near(box.minPoint(), {0, 0, 0})) << shown(box.minPoint());
  EXPECT_TRUE(near(box.maxPoint(), {30, 10 + kGap + kText, 0})) << shown(box.maxPoint());
  OdGeExtents3d picture = oddb::dim::dimensionPicture(*d).extents();
  picture.addPoint({0, 0, 0});
  EXPECT_TRUE(near(box.minPoint(), picture.minPoint()) && near(box.maxPoint(), picture.maxPoint()));
}

}  // namespace dimension_picture_test
