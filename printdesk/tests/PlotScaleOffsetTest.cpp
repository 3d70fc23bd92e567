// The fit-to-paper scale, the centred offsets and their texts.
#include "PrintdeskTestSupport.h"

#include "printdesk/plot/PlotScaleOffset.h"

#include <cmath>

namespace {

// A4 portrait with the margins of a typical plotter, plotting a window.
PlotUtility::PlotLayout a4Window(double width, double height) {
  PlotUtility::PlotLayout record;
  record.paperWidth = 210.0;
  record.paperHeight = 297.0;
  // Leaves 195 x 257 mm printable (210 - 2 * 7.5 by 297 - 2 * 20), the figures every expected
  // scale and offset below is worked from.
  record.leftMargin = record.rightMargin = 7.5;
  record.topMargin = record.bottomMargin = 20.0;
  record.plotType = 4;
  record.windowXmin = record.windowYmin = 0.0;
  record.windowXmax = width;
  record.windowYmax = height;
  record.useStandardScale = 1;
  record.stdScaleType = 0;
  // Only a starting value: the fitted rows expect it replaced by the reciprocal of the
  // denominator, 0.195 for a window 1000 wide.
  record.stdScale = 1.0;
  record.plotCentered = 1;
  record.paperUnits = 1;
  record.plotRotation = 0;
  return record;
}

// One row of the table: the inputs put over a4Window's record, the change bits passed in, and the
// return value, scale and origin expected back.
struct RecalcCase {
  const char* name;
  double windowWidth, windowHeight;
  int rotation;
  int units;
  double paperWidth;  // 0: A4's 210
  int bits;
  int expected;
  double denominator;  // 0: not checked
  double originX, originY;
};

class Recalc : public PrintdeskTest, public ::testing::WithParamInterface<RecalcCase> {};

TEST_P(Recalc, ScaleAndOffsetFollowTheTable) {
  const RecalcCase& c = GetParam();
  PlotUtility::PlotLayout record = a4Window(c.windowWidth, c.windowHeight);
  record.plotRotation = c.rotation;
  record.paperUnits = c.units;
  if (c.paperWidth > 0) record.paperWidth = c.paperWidth;
  // a4Window does not set these two, so their starting values are kept here to compare with after
  // the call.
  const double numeratorBefore = record.customScaleNumerator, denominatorBefore = record.customScaleDenominator;
  EXPECT_EQ(recalcPlotScaleAndOffset(record, c.bits), c.expected);
  // A row with a denominator checks the whole fit; one that expects 0 checks that the origin
  // stayed at zero; OffsetsOnlySaySo, with neither, checks the return value alone.
  if (c.denominator > 0) {
    EXPECT_DOUBLE_EQ(record.customScaleNumerator, 1.0);
    EXPECT_NEAR(record.customScaleDenominator, c.denominator, 1e-9);
    EXPECT_NEAR(record.stdScale, 1.0 / c.denominator, 1e-12);
    EXPECT_NEAR(record.plotOriginX, c.originX, 1e-9);
    EXPECT_NEAR(record.plotOriginY, c.originY, 1e-9);
  } else if (c.expected == 0) {
    EXPECT_EQ(record.plotOriginX, 0.0);
    EXPECT_EQ(record.plotOriginY, 0.0);
    // True for the device bit alone, not for the row that combines it with the area bit.
    if (c.bits == kChangeDevice) {
      EXPECT_EQ(record.customScaleNumerator, numeratorBefore);
      EXPECT_EQ(record.customScaleDenominator, denominatorBefore);
    }
  }
}

// Drawing units per millimetre. The tighter side decides: 1000 / 195 = 5.128 against 500 / 257 =
// 1.946. The height then takes 97.5 mm, so centring leaves (257 - 97.5) / 2 = 79.75 below it.
const double kA4Fit = 1000.0 / 195.0;            // window 1000 x 500 on 195 x 257
// Here the 257 side decides, 3.891 against 500 / 195 = 2.564; the width takes 128.5 mm and the x
// offset is 33.25.
const double kA4FitTurned = 1000.0 / 257.0;      // the same turned: 500 x 1000
// In inches the denominator grows by 25.4 while the offsets stay in millimetres. The last row's
// paper, 15 wide, is used up by its two margins of 7.5.
INSTANTIATE_TEST_SUITE_P(
    PlotScale, Recalc,
    ::testing::Values(
        RecalcCase{"A4Window", 1000, 500, 0, 1, 0, kChangePlotArea, 0x110, kA4Fit, 0.0, (257 - 500 / kA4Fit) / 2},
        RecalcCase{"A4WindowTurned", 1000, 500, 1, 1, 0, kChangePlotArea, 0x110, kA4FitTurned,
                   (195 - 500 / kA4FitTurned) / 2, 0.0},
        RecalcCase{"InchPaperPerInch", 1000, 500, 0, 0, 0, kChangePlotArea, 0x110, kA4Fit * 25.4, 0.0,
                   (257 - 500 / kA4Fit) / 2},
        RecalcCase{"PaperChangeMarksIt", 1000, 500, 0, 1, 0, kChangePaper, 0x310, kA4Fit, 0.0,
                   (257 - 500 / kA4Fit) / 2},
        RecalcCase{"WindowOfNoWidth", 0, 500, 0, 1, 0, kChangePlotArea, 0, 0, 0, 0},
        RecalcCase{"DeviceAloneNever", 1000, 500, 0, 1, 0, kChangeDevice, 0, 0, 0, 0},
        RecalcCase{"DeviceWinsOverOthers", 1000, 500, 0, 1, 0, kChangeDevice | kChangePlotArea, 0, 0, 0, 0},
        RecalcCase{"OffsetsOnlySaySo", 1000, 500, 0, 1, 0, kChangeOffsets, 0x10, 0, 0, 0},
        RecalcCase{"NoBitNothing", 1000, 500, 0, 1, 0, 0x1000, 0, 0, 0, 0},
        // Margins that leave no printable width: no scale, no division by zero.
        RecalcCase{"PrintableWidthZero", 1000, 500, 0, 1, 15.0, kChangePlotArea, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintdeskTest, ACentredCustomScaleKeepsItsScaleAndCentres) {
  PlotUtility::PlotLayout record = a4Window(1000, 500);
  record.useStandardScale = 0;
  record.customScaleNumerator = 1.0;
  record.customScaleDenominator = 10.0;
  // The fitted rows return 0x110; here the scale is kept, and only 0x10 comes back.
  EXPECT_EQ(recalcPlotScaleAndOffset(record, kChangeCentring), 0x10);
  EXPECT_DOUBLE_EQ(record.customScaleDenominator, 10.0);
  EXPECT_DOUBLE_EQ(record.stdScale, 0.1);
  // At 1:10 the window takes 100 x 50 mm, so the origin is 47.5, 103.5.
  EXPECT_DOUBLE_EQ(record.plotOriginX, (195 - 100) / 2.0);
  EXPECT_DOUBLE_EQ(record.plotOriginY, (257 - 50) / 2.0);
  record.plotCentered = 0;
  EXPECT_EQ(recalcPlotScaleAndOffset(record, kChangeCentring), 0) << "not centred: nothing to do";
}

TEST_F(PrintdeskTest, ScaleTextsKeepFourDecimalsAndGoScientificFromTenThousand) {
  PlotUtility::PlotSettings record;
  record.customScaleNumerator = 1.0;
  record.customScaleDenominator = 100.0;
  CString numerator, denominator;
  plotScaleTexts(record, numerator, denominator);
  EXPECT_EQ(numerator, L"1.0000");
  EXPECT_EQ(denominator, L"100.0000");
  record.customScaleDenominator = 123456.0;
  plotScaleTexts(record, numerator, denominator);
  EXPECT_NE(denominator.Find(L'E'), -1) << OdString(denominator.GetString()).c_str();
  // The formatting may change DIMZIN only for the length of the call.
  EXPECT_EQ(shortVariable(L"DIMZIN"), 0) << "DIMZIN is put back";
}

TEST_F(PrintdeskTest, OffsetTextsAddTheMarginsFromThePaperEdge) {
  PlotUtility::PlotSettings record;
  record.leftMargin = 7.5;
  record.topMargin = 20.0;
  record.paperUnits = 1;
  CString x, y;
  plotOffsetTexts(record, x, y);
  // Before PLOTOFFSET is set to 1 the margin of 7.5 is left out, and the text shows the origin
  // alone.
  EXPECT_EQ(x, L"0.00");
  setShort(L"PLOTOFFSET", 1);
  plotOffsetTexts(record, x, y);
  EXPECT_EQ(x, L"7.50");
  EXPECT_EQ(y, L"20.00");
  record.plotRotation = 1;
  plotOffsetTexts(record, x, y);
  // x now shows the top margin instead of the left one.
  EXPECT_EQ(x, L"20.00") << "turned a quarter, the edits exchange";
  record.paperUnits = 0;
  record.plotRotation = 0;
  // The record stays in millimetres whatever the paper units: 25.4 reads as one inch.
  record.leftMargin = 25.4;
  plotOffsetTexts(record, x, y);
  EXPECT_EQ(x, L"1.000000") << "inches with six decimals";
}

}  // namespace
