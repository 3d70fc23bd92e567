// Host services the plot calls: the colour space conversions, field
// evaluation, the font list and the plot variables.
#include "HostTestSupport.h"

#include <testing/TestSupport.h>

#include <host/FieldEvaluation.h>
#include <host/HostFunctions.h>
#include <host/HslColors.h>
#include <win32/GdiFonts.h>
#include <win32/Utf16.h>

#include <drawing/DbDatabase.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Checks the colour conversions, the record of field evaluations, the font list and the two-valued
// plot variables. The HSL tests need no running host and call the conversion functions directly,
// mostly from a table of colours run in both directions. The others build on HostTest and reach
// the host through CJwSystem or the current document. Field records and the installed font faces
// outlive a single call, so the tests that touch them clear or restore them.
class PlotRoadServices : public HostTest {};

// Red, green, blue, saturation and lightness run from 0 to 1, and hue is in degrees. The label
// becomes part of the test's name.
struct HslCase {
  const char* label;
  double red, green, blue;
  double hue, saturation, lightness;
};

class HslConversion : public ::testing::TestWithParam<HslCase> {};

TEST_P(HslConversion, GoesBothWays) {
  const HslCase& c = GetParam();
  // All outputs start at -1, which no case expects, so a value the conversion failed to write
  // shows up as a mismatch.
  double h = -1, s = -1, l = -1;
  kvdbConvertRgbToHsl(c.red, c.green, c.blue, h, s, l);
  EXPECT_NEAR(h, c.hue, 1e-9);
  EXPECT_NEAR(s, c.saturation, 1e-9);
  EXPECT_NEAR(l, c.lightness, 1e-9);
  double r = -1, g = -1, b = -1;
  kvdbConvertHslToRgb(c.hue, c.saturation, c.lightness, r, g, b);
  EXPECT_NEAR(r, c.red, 1e-9);
  EXPECT_NEAR(g, c.green, 1e-9);
  EXPECT_NEAR(b, c.blue, 1e-9);
}

// DullRose traced: the largest part is 0.6 and the smallest 0.2, so lightness is 0.4 and
// saturation 0.4 / 0.8 = 0.5. Red is largest, so the hue is 60 * (0.2 - 0.4) / 0.4 = -30, which
// wraps to 330. Black, white and grey have no hue of their own and must give 0 for it.
INSTANTIATE_TEST_SUITE_P(
    Colours, HslConversion,
    ::testing::Values(HslCase{"Black", 0, 0, 0, 0, 0, 0}, HslCase{"White", 1, 1, 1, 0, 0, 1},
                      HslCase{"MiddleGrey", 0.5, 0.5, 0.5, 0, 0, 0.5}, HslCase{"Red", 1, 0, 0, 0, 1, 0.5},
                      HslCase{"Green", 0, 1, 0, 120, 1, 0.5}, HslCase{"Blue", 0, 0, 1, 240, 1, 0.5},
                      HslCase{"Yellow", 1, 1, 0, 60, 1, 0.5}, HslCase{"Magenta", 1, 0, 1, 300, 1, 0.5},
                      HslCase{"PaleRed", 1, 0.5, 0.5, 0, 1, 0.75}, HslCase{"DarkTeal", 0, 0.25, 0.25, 180, 1, 0.125},
                      HslCase{"Orange", 1, 0.5, 0, 30, 1, 0.5},
                      HslCase{"DullRose", 0.6, 0.2, 0.4, 330, 0.5, 0.4}),
    [](const ::testing::TestParamInfo<HslCase>& info) { return std::string(info.param.label); });

TEST(HslConversionLimits, HuesWrapRoundAndOtherValuesAreClamped) {
  double r, g, b;
  kvdbConvertHslToRgb(480, 1, 0.5, r, g, b);  // 120
  EXPECT_NEAR(g, 1.0, 1e-12);
  EXPECT_NEAR(r, 0.0, 1e-12);
  kvdbConvertHslToRgb(-60, 1, 0.5, r, g, b);  // 300
  EXPECT_NEAR(r, 1.0, 1e-12);
  EXPECT_NEAR(b, 1.0, 1e-12);
  // Saturation 2 counts as 1 and lightness 1.5 as 1, which is white whatever the hue.
  kvdbConvertHslToRgb(0, 2, 1.5, r, g, b);
  EXPECT_EQ(r, 1.0);
  EXPECT_EQ(g, 1.0);
  double h, s, l;
  // 2 is cut to 1 and -1 to 0. NAN has to end as 0 as well, since pure red with exact values is
  // expected.
  kvdbConvertRgbToHsl(2, -1, NAN, h, s, l);  // red
  EXPECT_EQ(h, 0.0);
  EXPECT_EQ(s, 1.0);
  EXPECT_EQ(l, 0.5);
}

TEST(HslConversionLimits, HalfScreenedRedLightensToPink) {
  // The plot lightens a colour by its screening: red at 50 % is 7F7FFF.
  double h, s, l;
  kvdbConvertRgbToHsl(1, 0, 0, h, s, l);
  // Lightness goes from 0.5 to 0.5 + 0.5 * 0.5 = 0.75, which gives 1, 0.5, 0.5. The cast then cuts
  // 127.5 down to 127, or 0x7F; rounding would give 0x80.
  l = l + (1 - l) * 0.5;
  double r, g, b;
  kvdbConvertHslToRgb(h, s, l, r, g, b);
  EXPECT_EQ(static_cast<int>(r * 255), 0xFF);
  EXPECT_EQ(static_cast<int>(g * 255), 0x7F);
  EXPECT_EQ(static_cast<int>(b * 255), 0x7F);
}

TEST_F(PlotRoadServices, FieldEvaluationIsRecordedWithTheLayoutOfTheMoment) {
  // Empties the record first, because the size check below counts entries.
  zarnClearFieldEvaluations();
  OdDbDatabase* database = kvDocManagerPtr()->curDocument()->database();
  ASSERT_NE(database, nullptr);
  EXPECT_EQ(jwdbEvaluateFields(database, 4, nullptr), eOk);
  // A missing database is refused and leaves no entry, so the record still holds just the one
  // evaluation.
  EXPECT_EQ(jwdbEvaluateFields(nullptr, 4), eNoDatabase);
  ASSERT_EQ(zarnFieldEvaluations().size(), 1u);
  EXPECT_EQ(zarnFieldEvaluations()[0].database, database);
  EXPECT_EQ(zarnFieldEvaluations()[0].context, 4);
  EXPECT_EQ(zarnFieldEvaluations()[0].currentLayout, L"Model");
  zarnClearFieldEvaluations();
  EXPECT_TRUE(zarnFieldEvaluations().empty());
}

TEST_F(PlotRoadServices, TheFontListHoldsTheInstalledFacesAsTheyAreNow) {
  CJwFontList* fonts = CJwSystem::instance()->hostFunctions().fontList();
  ASSERT_NE(fonts, nullptr);
  const std::vector<std::wstring> installed = zarnInstalledFontFaces();
  // Has to match before the loop, which uses the same index for both lists and so also requires
  // the same order.
  ASSERT_EQ(fonts->count(), static_cast<int>(installed.size()));
  for (int i = 0; i < fonts->count(); ++i) {
    EXPECT_TRUE(fonts->itemAt(i)->isUsable());
    EXPECT_EQ(fonts->itemAt(i)->faceName(), OdString(installed[static_cast<size_t>(i)].c_str()));
  }
  EXPECT_EQ(fonts->itemAt(-1), nullptr);
  EXPECT_EQ(fonts->itemAt(fonts->count()), nullptr);

  // Takes the faces away to show that the list follows the present state. The list is asked for
  // again rather than read through `fonts`, which was obtained before the change.
  zarnSetInstalledFontFaces({});
  EXPECT_EQ(CJwSystem::instance()->hostFunctions().fontList()->count(), 0) << "asked afresh";
  // Put back within the test, so that whatever runs later in this process finds its fonts again.
  zarnRestoreInstalledFontFaces();
  EXPECT_EQ(CJwSystem::instance()->hostFunctions().fontList()->count(), static_cast<int>(installed.size()));
}

struct PlotVariableCase {
  const wchar_t* name;
  short standard;
};

// Joins the running host of the fixture with the test parameter, so TEST_P can use shortVar and
// setShortVar.
class PlotVariable : public PlotRoadServices, public ::testing::WithParamInterface<PlotVariableCase> {};

TEST_P(PlotVariable, HasItsDefaultAndTakesOnlyZeroOrOne) {
  EXPECT_EQ(shortVar(GetParam().name), GetParam().standard);
  // 1 minus the default is the other permitted value: 0 for TEXTFILL, 1 for PLOTOFFSET. The cast
  // is there because the subtraction is done in int.
  EXPECT_EQ(setShortVar(GetParam().name, static_cast<short>(1 - GetParam().standard)), RTNORM);
  EXPECT_EQ(shortVar(GetParam().name), 1 - GetParam().standard);
  EXPECT_EQ(setShortVar(GetParam().name, 2), RTREJ);
}

INSTANTIATE_TEST_SUITE_P(Variables, PlotVariable,
                         ::testing::Values(PlotVariableCase{L"TEXTFILL", 1}, PlotVariableCase{L"PltMaskBltSupport", 1},
                                           PlotVariableCase{L"PLOTOFFSET", 0}, PlotVariableCase{L"TPLOTTRANS", 0},
                                           PlotVariableCase{L"PAPERUPDATE", 0}),
                         [](const ::testing::TestParamInfo<PlotVariableCase>& info) {
                           return zarnToUtf8(info.param.name);
                         });

}  // namespace
