// The last plot settings in the registry: every value written and read
// back, the window following the view, a key without paper, the plot
// options, and a key that cannot be opened.
#include "PrintcoreTestSupport.h"

#include <printcore/publish/PlotUtility.h>

#include <host/Views.h>

#include <sstream>

namespace {

using PlotUtility::PlotLayout;

// The path below HKEY_CURRENT_USER that the tests use to look at stored values directly, without
// the functions under test.
const std::wstring kProfile = std::wstring(kvrxProductKey()) + L"\\Profiles\\" + kZarnUnnamedProfile;

// Every stored field away from the defaults.
PlotLayout filled(bool model) {
  PlotLayout r;
  r.pageSetupName = L"Setup";
  r.deviceName = L"Plotter.pc3";
  r.viewName = L"Front";
  r.modelType = model ? 1 : 0;
  r.canonicalMediaName = L"ISO_A3";
  r.paperHeight = 297.5;
  r.paperWidth = 420.25;
  r.paperUnits = 0;
  r.leftMargin = 1.5;
  r.topMargin = 2.5;
  r.rightMargin = 3.5;
  r.bottomMargin = 4.5;
  r.plotCentered = 1;
  r.plotOriginX = 5.25;
  r.plotOriginY = -6.75;
  r.stdScaleType = 26;
  r.useStandardScale = 1;
  r.customScaleDenominator = 7.0;
  r.customScaleNumerator = 3.0;
  r.scaleLineweights = 1;
  r.stdScale = 0.02;
  r.plotRotation = 3;
  r.plotType = 4;
  r.windowXmin = 0.0;
  r.windowYmin = 0.0;
  r.windowXmax = 10.0;
  r.windowYmax = 20.0;
  r.windowLowerLeftX = 0.0;
  r.windowLowerLeftY = 0.0;
  r.windowLowerLeftZ = 0.0;
  r.windowUpperRightX = 10.0;
  r.windowUpperRightY = 20.0;
  r.windowUpperRightZ = 0.0;
  r.plotStyleTableName = L"monochrome.ctb";
  r.showPlotStyles = 1;
  r.plotViewportBorders = 1;
  r.shadePlot = 2;
  r.shadePlotResLevel = 3;
  r.printLineweights = 1;
  r.plotWithPlotStyles = 1;
  r.drawViewportsFirst = 1;
  r.plotHidden = 1;
  r.plotTransparency = 1;
  return r;
}

// Joins the fields into one line, so two records are compared in one step. A field added to
// PlotLayout goes unnoticed until it is listed here and set in filled().
std::string stored(const PlotLayout& r) {
  std::ostringstream out;
  auto text = [&](const OdString& s) {
    // Narrows each character, which is enough for the ASCII texts of filled(). Other characters
    // could become alike.
    for (int i = 0; i < s.getLength(); ++i) out << static_cast<char>(s.getAt(i));
    out << "|";
  };
  text(r.pageSetupName);
  text(r.deviceName);
  text(r.viewName);
  text(r.canonicalMediaName);
  text(r.plotStyleTableName);
  // The stream prints six significant digits. 420.25 needs five, so the present values appear in
  // full; a value with more digits would be compared rounded.
  for (double v : {r.paperHeight, r.paperWidth, r.leftMargin, r.topMargin, r.rightMargin, r.bottomMargin, r.plotOriginX,
                   r.plotOriginY, r.customScaleDenominator, r.customScaleNumerator, r.stdScale, r.windowXmin,
                   r.windowYmin, r.windowXmax, r.windowYmax, r.windowLowerLeftX, r.windowLowerLeftY,
                   r.windowLowerLeftZ, r.windowUpperRightX, r.windowUpperRightY, r.windowUpperRightZ})
    out << v << ",";
  for (int32_t v : {r.modelType, r.paperUnits, r.plotCentered, r.stdScaleType, r.useStandardScale, r.scaleLineweights,
                    r.plotRotation, r.plotType, r.showPlotStyles, r.plotViewportBorders, r.shadePlot,
                    r.shadePlotResLevel, r.printLineweights, r.plotWithPlotStyles, r.drawViewportsFirst, r.plotHidden,
                    r.plotTransparency})
    out << v << ";";
  return out.str();
}

// A failed read gives "<missing>" instead of an empty text, so an absent value and an empty one
// stay apart. The flag accepts string values alone, so a number stored under the name reads as
// missing too.
std::wstring registryText(const std::wstring& key, const wchar_t* name) {
  wchar_t buffer[256] = {};
  // The size is in bytes, not characters, as RegGetValueW expects.
  DWORD size = sizeof buffer;
  const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size);
  return status == ERROR_SUCCESS ? buffer : L"<missing>";
}

class LastPlotSettings : public PrintcoreTest {};

TEST_F(LastPlotSettings, EveryStoredFieldComesBackForEitherSpace) {
  for (bool model : {true, false}) {
    const PlotLayout written = filled(model);
    ASSERT_TRUE(PlotUtility::saveLastPrint2Reg(written));
    PlotLayout read;
    // Set before the call because it chooses the key that is read, Model or layout. Both records
    // must come back complete, which they would not if the two shared a key.
    read.modelType = model ? 1 : 0;
    ASSERT_TRUE(PlotUtility::getLastPrintFromReg(read));
    EXPECT_EQ(stored(read), stored(written)) << (model ? "model" : "layout");
  }
  const std::wstring model = kProfile + L"\\Previous plot settings\\Model";
  // Looks at the raw texts, since a round trip alone would also pass if writer and reader swapped
  // two names together. The top margin is kept under ymin and the bottom one under ymax, numbers
  // have 15 decimals, and the space is the word True or False.
  EXPECT_EQ(registryText(model, L"plotPaperMarginsymin"), L"2.500000000000000") << "the top margin";
  EXPECT_EQ(registryText(model, L"plotPaperMarginsymax"), L"4.500000000000000") << "the bottom margin";
  EXPECT_EQ(registryText(model, L"plostdScale"), L"0.020000000000000");
  EXPECT_EQ(registryText(model, L"plotmodelType"), L"True");
  EXPECT_EQ(registryText(kProfile + L"\\Previous plot settings\\layout", L"plotmodelType"), L"False");
}

TEST_F(LastPlotSettings, TheWindowFollowsTheViewOnceItMovedMoreThanATenth) {
  ASSERT_TRUE(PlotUtility::saveLastPrint2Reg(filled(true)));
  KvViewState view = zarnCurrentView();
  // The stored window is moved by the target's coordinates with the sign turned: for (5, -2), x
  // goes from 0..10 to -5..5 and y from 0..20 to 2..22.
  view.target = OdGePoint3d(5.0, -2.0, 0.0);
  ASSERT_TRUE(zarnSetCurrentView(view));
  PlotLayout read;
  read.modelType = 1;
  ASSERT_TRUE(PlotUtility::getLastPrintFromReg(read));
  EXPECT_DOUBLE_EQ(read.windowXmin, -5.0);
  EXPECT_DOUBLE_EQ(read.windowYmin, 2.0);
  EXPECT_DOUBLE_EQ(read.windowXmax, 5.0);
  EXPECT_DOUBLE_EQ(read.windowYmax, 22.0);

  // The record still holds the moved window, so a result of 0.0 shows that the limits were read
  // again from the registry and that the earlier shift was not written back.
  view.target = OdGePoint3d(0.05, 0.0, 0.0);
  ASSERT_TRUE(zarnSetCurrentView(view));
  ASSERT_TRUE(PlotUtility::getLastPrintFromReg(read));
  EXPECT_DOUBLE_EQ(read.windowXmin, 0.0) << "a move of no more than 0.1 keeps the stored window";
}

// The key has a height and a device name but no paper width. The call must fail as a whole:
// neither of the two values that are there may reach the record.
TEST_F(LastPlotSettings, AKeyWithoutPaperLeavesTheRecordAsItWas) {
  HKEY key = nullptr;
  const std::wstring path = kProfile + L"\\Previous plot settings\\Model";
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const wchar_t height[] = L"297.0";
  // Sizes are in bytes and include the closing zero: sizeof covers the whole array, and the text
  // "X" takes two characters.
  RegSetValueExW(key, L"plotpaperHeight", 0, REG_SZ, reinterpret_cast<const BYTE*>(height), sizeof height);
  RegSetValueExW(key, L"plotCfgName", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"X"), 2 * sizeof(wchar_t));
  RegCloseKey(key);
  PlotLayout read;
  read.modelType = 1;
  const std::string before = stored(read);
  EXPECT_FALSE(PlotUtility::getLastPrintFromReg(read));
  EXPECT_EQ(stored(read), before);
}

// The value of BACKGROUNDPLOT before the call, the option that is set, and the value expected
// after it.
struct OptionCase {
  const char* name;
  short before;
  bool background;
  short after;
};

class PlotOptions : public LastPlotSettings, public ::testing::WithParamInterface<OptionCase> {};

// Bit one alone follows the option and the other bits stay: 3 without background becomes 2, and 2
// with it becomes 3. Writing a plain 0 or 1 would lose the second bit.
TEST_P(PlotOptions, BackgroundIsBitOneOfBackgroundplot) {
  const OptionCase& c = GetParam();
  ASSERT_EQ(setShort(L"BACKGROUNDPLOT", c.before), RTNORM);
  ASSERT_TRUE(PlotUtility::setLastPrintSettingReg(c.background, true, false));
  EXPECT_EQ(getShort(L"BACKGROUNDPLOT"), c.after);
  // Each variable starts as the opposite of what is expected, so one that the call leaves alone
  // fails the check.
  bool background = !c.background, stamp = false, saveLayout = true;
  ASSERT_TRUE(PlotUtility::getLastPrintSettingReg(background, stamp, saveLayout));
  EXPECT_EQ(background, c.background);
  EXPECT_TRUE(stamp);
  EXPECT_FALSE(saveLayout);
}

INSTANTIATE_TEST_SUITE_P(LastPlot, PlotOptions,
                         ::testing::Values(OptionCase{"ThreeWithoutBackgroundLeavesTwo", 3, false, 2},
                                           OptionCase{"TwoWithBackgroundGivesThree", 2, true, 3},
                                           OptionCase{"ZeroWithBackgroundGivesOne", 0, true, 1},
                                           OptionCase{"OneWithoutBackgroundGivesZero", 1, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LastPlotSettings, TheDialogOptionsHaveTheirDefaults) {
  bool background = true, stamp = true, saveLayout = false;
  // 2 has bit one clear, so background reads as false although the variable is not zero. For the
  // stamp and the layout nothing is stored in this test, so their defaults answer: off and on.
  setShort(L"BACKGROUNDPLOT", 2);
  ASSERT_TRUE(PlotUtility::getLastPrintSettingReg(background, stamp, saveLayout));
  EXPECT_FALSE(background);
  EXPECT_FALSE(stamp);
  EXPECT_TRUE(saveLayout);
}

TEST_F(LastPlotSettings, AKeyThatCannotBeOpenedIsSaidInAMessageBox) {
  // A volatile key takes no lasting subkeys.
  HKEY key = nullptr;
  const std::wstring path = kProfile + L"\\Previous plot settings";
  // Windows refuses to create a lasting key below a volatile one, so the Model key cannot be made.
  // Closing the handle leaves the volatile key in place.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_FALSE(PlotUtility::saveLastPrint2Reg(filled(true)));
  PlotLayout read;
  read.modelType = 1;
  EXPECT_FALSE(PlotUtility::getLastPrintFromReg(read));
  const auto boxes = zarnMessageBoxRecords();
  // Saving and reading each fail once and each show one box. Type 0 is a box with just an OK
  // button.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, L"注册表打开失败!");
  EXPECT_EQ(boxes[0].type, 0u);
}

}  // namespace
