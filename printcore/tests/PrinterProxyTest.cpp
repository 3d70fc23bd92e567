// The printer proxy's device set-up, pens, brushes, plot styles,
// transformations and clipping, checked on the trace driver's record.
#include "ProxyTestSupport.h"

#include <drawing/DbHostAppServices.h>

#include <printcore/engine/PlotProgress.h>
#include <printcore/engine/PlotStyleSource.h>

#include <host/PlotStyleTables.h>

#include <drawing/DbPlaceHolder.h>

#include <climits>
#include <cmath>
#include <map>

namespace printer_proxy_test {

// A plot style table of the test's own.
class TestStyles : public KvPlotStyleSource {
 public:
  // The flag decides which lookup the proxy uses: with true it reads styles by colour index
  // through styleAt(), with false by name through styleNamed(). The tests see this as
  // plotStyleMode() 1 and 2.
  explicit TestStyles(bool colourDependent) : colourDependent(colourDependent) {}
  bool isColourDependent() const override { return colourDependent; }
  int styleCount() const override { return static_cast<int>(styles.size()); }
  // The index counts from 0 while colour indexes count from 1, so styles[0] serves colour 1. An
  // index outside the table answers false and leaves the record as the caller had it.
  bool styleAt(int index, KvPlotStyleRecord& record) const override {
    if (index < 0 || index >= styleCount()) return false;
    record = styles[static_cast<size_t>(index)];
    return true;
  }
  // An exact match on the whole name, case included. A name not in the map answers false and
  // leaves the record untouched, which is how a test plays a table that lacks a drawing's style.
  bool styleNamed(const OdString& name, KvPlotStyleRecord& record) const override {
    const auto found = named.find(std::wstring(name.c_str()));
    if (found == named.end()) return false;
    record = found->second;
    return true;
  }
  // Steps of 0.05 mm: index 0 is 0.05 mm and index 26 is 1.35 mm, and past the count the answer is
  // 0. This index counts from 0, but a record's lineweightIndex counts from 1, so lineweightIndex
  // 10 is read here as 9 and gives 0.50 mm.
  double lineweightMm(int index) const override {
    return index >= 0 && index < lineweights ? 0.05 * (index + 1) : 0.0;
  }
  int lineweightCount() const override { return lineweights; }

  // Read by both lineweightMm() and lineweightCount(), so a test that raises it lengthens the
  // table for both at once.
  int lineweights = 27;
  bool colourDependent;
  std::vector<KvPlotStyleRecord> styles;
  std::map<std::wstring, KvPlotStyleRecord> named;
};

// A style that sets its colour (red, green, blue).
KvPlotStyleRecord colouredStyle(int red, int green, int blue) {
  // Colour and flags are set together here. A record left at its defaults takes the colour of the
  // entity instead, which the tests see as a pen style colour of -1.
  KvPlotStyleRecord style;
  // The top byte 0xC2 marks red, green, blue with red in bits 16 to 23. The proxy's pens hold the
  // opposite order, red lowest, so colouredStyle(0, 0, 255) is expected as 0xFF0000.
  style.color = 0xC2000000u | static_cast<OdUInt32>(red) << 16 | static_cast<OdUInt32>(green) << 8 |
                static_cast<OdUInt32>(blue);
  style.flags = 1 | 4;
  return style;
}

// In drawing units. On squarePage(10) this line lands at dots 100,1900 to 200,1900, since y is
// turned over on a page 2000 dots high. That is outside the 50 to 150 clip boundary used further
// down.
const OdGePoint3d kShortLine[2] = {OdGePoint3d(10, 10, 0), OdGePoint3d(20, 10, 0)};
// The counterpart that lies inside that boundary: on squarePage(10) it lands at dots 600,1400 to
// 700,1400.
const OdGePoint3d kInsideLine[2] = {OdGePoint3d(60, 60, 0), OdGePoint3d(70, 60, 0)};

// ---------------------------------------------------------------- without a device

TEST(PrinterProxyAlone, AnswersDefaultsAndDrawsNothingWithoutADevice) {
  CZarnPrinterProxy proxy;
  // A refused device leaves the proxy usable with its defaults: 300 dots an inch, which is 300 /
  // 25.4 = 11.811 dots a millimetre.
  EXPECT_FALSE(proxy.attachDC(nullptr));
  EXPECT_DOUBLE_EQ(proxy.deviceDpi(), 300.0);
  EXPECT_NEAR(proxy.dotsPerMm(), 11.811, 1e-3);
  // Starts at -1, a size no device would give, so that a write by the proxy would show.
  double size[2] = {-1, -1};
  proxy.printableSizeInches(size);
  EXPECT_EQ(size[0], -1) << "untouched without a device";
  EXPECT_DOUBLE_EQ(proxy.unitsPerDot(), 1.0);
  EXPECT_EQ(proxy.backgroundColor(), 0xFFFFFF);
  EXPECT_FALSE(proxy.isCancelled());
  EXPECT_EQ(proxy.trueTypeTextMode(), 257);
  // 257 is 0x101, so the flag 2 takes away the 0x100 part and leaves 1.
  proxy.setTextFlags(2);
  EXPECT_EQ(proxy.trueTypeTextMode(), 1);
  // These two calls have nothing to compare: they pass by returning although there is no device to
  // draw on.
  proxy.polyline(2, kShortLine);
  proxy.polygon(2, kShortLine, 0);
  EXPECT_FALSE(proxy.polylineDots(nullptr, 0));
  // Without a device the calls do not agree on one answer: beginPath() gives 0 and fillPath()
  // gives 1. Both values are pinned as they are.
  EXPECT_EQ(proxy.beginPath(), 0);
  EXPECT_EQ(proxy.fillPath(), 1);
  EXPECT_EQ(proxy.pushClipBoundary(nullptr, nullptr, 0), 0);
}

// A progress receiver whose cancel state the test sets.
class CancelSwitch : public KvPlPlotProgress {
 public:
  // The one answer that a test can change. The setters below ignore what they are given and the
  // other getters answer constants, so nothing the proxy does to the receiver can alter the
  // outcome.
  bool isPlotCancelled() const override { return cancelled; }
  void setPlotCancelStatus(PlotCancelStatus) override {}
  PlotCancelStatus plotCancelStatus() const override { return kPlotContinue; }
  void setPlotProgressRange(int, int) override {}
  void getPlotProgressRange(int&, int&) const override {}
  void setPlotProgressPos(int) override {}
  int plotProgressPos() const override { return 0; }
  bool isSheetCancelled() const override { return false; }
  void setSheetCancelStatus(SheetCancelStatus) override {}
  SheetCancelStatus sheetCancelStatus() const override { return kSheetContinue; }
  void setSheetProgressRange(int, int) override {}
  void getSheetProgressRange(int&, int&) const override {}
  void setSheetProgressPos(int) override {}
  int sheetProgressPos() const override { return 0; }
  bool setIsVisible(bool) override { return true; }
  bool isVisible() const override { return false; }
  bool setStatusMsgString(const OdChar*) override { return true; }
  bool getStatusMsgString(OdChar*&) const override { return false; }
  void heartbeat() override {}
  bool cancelled = false;
};

TEST(PrinterProxyAlone, CancellationIsThePlotProgressObjects) {
  CZarnPrinterProxy proxy;
  CancelSwitch progress;
  // The receiver is handed over once, before it is cancelled. The second check passes only if the
  // proxy asks the receiver again rather than keeping the first answer.
  proxy.setProgress(&progress);
  EXPECT_FALSE(proxy.isCancelled());
  progress.cancelled = true;
  EXPECT_TRUE(proxy.isCancelled());
}

// A count as the caller passes it and the number of entries that should really be written.
struct PaletteCase {
  const char* label;
  int count;
  int copied;
};

class PrinterProxyPalette : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PrinterProxyPalette, CopiesTheLow16BitsOfTheCountButNeverMoreThanThePalette) {
  CZarnPrinterProxy proxy;
  // Larger than the 256 entries of the palette, so that even a full copy leaves a slot behind it
  // to look at. 0x55 is not a value the checked entries hold, so an untouched slot can be told
  // apart.
  std::vector<int> destination(300, 0x55);
  int* end = proxy.getPalette(destination.data(), GetParam().count);
  // The call answers the position just after the last entry written, so the distance from the
  // start is the number copied.
  EXPECT_EQ(end - destination.data(), GetParam().copied);
  EXPECT_EQ(destination[static_cast<size_t>(GetParam().copied)], 0x55) << "nothing written past the copy";
  // Entries 0 and 1 were both written only when at least two were copied. With none copied the
  // first slot still holds the filler.
  if (GetParam().copied > 1) {
    EXPECT_EQ(destination[0], 0xFFFFFF) << "entry 0 is white";
    EXPECT_EQ(destination[1], 0x0000FF);
  }
  if (GetParam().copied == 256) { EXPECT_EQ(destination[255], 0xFAFAFA); }
  EXPECT_EQ(proxy.getPalette(nullptr, 5), nullptr);
}

// Only the low 16 bits of the count matter: 0x10005 copies 5, 0x30000 copies none, and 0xFFFF asks
// for 65535 and is cut to 256.
INSTANTIATE_TEST_SUITE_P(Counts, PrinterProxyPalette,
                         ::testing::Values(PaletteCase{"Five", 0x10005, 5}, PaletteCase{"None", 0, 0},
                                           PaletteCase{"All", 256, 256}, PaletteCase{"TooMany", 0xFFFF, 256},
                                           PaletteCase{"HighBitsOnly", 0x30000, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PrinterProxyAlone, BuiltInPaletteKeepsItsOddEntries) {
  // Values have red in the low byte: 0x955639 is red 0x39, green 0x56, blue 0x95. Entry 0 is white
  // and entry 7 black, so index 7 shows on white paper.
  const int* palette = CZarnPrinterProxy::builtInPalette();
  EXPECT_EQ(palette[0], 0xFFFFFF);
  EXPECT_EQ(palette[7], 0x000000);
  EXPECT_EQ(palette[159], 0x955639);
  EXPECT_EQ(palette[250], 0x545454);
}

// ---------------------------------------------------------------- colours

struct ColourCase {
  const char* label;
  // A share, not a per cent: 1.0 keeps the colour and 0.5 goes half of the way to white. The plot
  // style records further down give it as a per cent, 50.
  double screening;
  // The top byte selects the reading: 0xC3 takes the low bits as a palette index, 0xC2 takes them
  // as red, green, blue from high to low.
  OdUInt32 entityColour;
  bool gray;
  int expected;
};

class PrinterProxyColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(PrinterProxyColours, ResolveFromPaletteOrTrueColourThenGreyAndScreening) {
  const ColourCase& c = GetParam();
  EXPECT_EQ(CZarnPrinterProxy::resolveColor(c.screening, c.entityColour, c.gray), c.expected);
}

// 0xC2102030 has red 0x10, green 0x20, blue 0x30 and comes back with the order turned round,
// 0x302010. Red at half screening keeps 0xFF and lifts green and blue from 0 to 127, giving
// 0x7F7FFF. Blue turns to grey 28 (0x1C) in all three channels. Index 256 is one past the
// palette's last entry and gives black.
INSTANTIATE_TEST_SUITE_P(
    Colours, PrinterProxyColours,
    ::testing::Values(ColourCase{"PaletteRed", 1.0, 0xC3000001u, false, 0x0000FF},
                      ColourCase{"PaletteZeroIsWhite", 1.0, 0xC3000000u, false, 0xFFFFFF},
                      ColourCase{"TrueColour", 1.0, 0xC2102030u, false, 0x302010},
                      ColourCase{"RedScreenedHalf", 0.5, 0xC3000001u, false, 0x7F7FFF},
                      ColourCase{"BlueGrey", 1.0, 0xC3000005u, true, 0x1C1C1C},
                      ColourCase{"UnresolvedByLayerDrawsBlack", 1.0, 0xC3000100u, false, 0x000000}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PrinterProxyAlone, LinetypePenRecordsFollowTheTable) {
  // Linetype 31 is the solid one: no dash entries and no hatch. Styles that leave the linetype
  // alone also end up with 31 in the tests below.
  ProxyPenRecord solid = CZarnPrinterProxy::penRecordForLinetype(31, false);
  EXPECT_EQ(solid.style, 0x10000u);
  EXPECT_EQ(solid.hatch, 0u);
  EXPECT_EQ(solid.entryCount, 0u);
  // The high word of hatch carries the linetype's number: 1 gives 0x10000 here, and 22 shows as
  // 00160000 in the pen trace further down.
  ProxyPenRecord dash = CZarnPrinterProxy::penRecordForLinetype(1, false);
  EXPECT_EQ(dash.style, 0x110001u);
  EXPECT_EQ(dash.hatch, 0x10000u);
  // Entries are lengths in pen widths, a dash and then a gap. The 1 and 2 here become 5 and 10
  // dots when a pen 5 dots wide is selected.
  ProxyPenRecord dots = CZarnPrinterProxy::penRecordForLinetype(22, true);
  EXPECT_EQ(dots.style, 0x110007u);
  ASSERT_EQ(dots.entryCount, 2u);
  EXPECT_EQ(dots.entries[0], 1u);
  EXPECT_EQ(dots.entries[1], 2u);
  // The second argument changes the first dash of the same linetype from one pen width to 0. With
  // length 0 the dot has to come from the ends of the pen.
  ProxyPenRecord roundDots = CZarnPrinterProxy::penRecordForLinetype(22, false);
  EXPECT_EQ(roundDots.entries[0], 0u);
  ProxyPenRecord longest = CZarnPrinterProxy::penRecordForLinetype(30, true);
  EXPECT_EQ(longest.entryCount, 10u);
  // A number past the table still gives a usable record: the dash style with two entries, but with
  // hatch 0 because no linetype stands behind it.
  ProxyPenRecord beyond = CZarnPrinterProxy::penRecordForLinetype(40, false);
  EXPECT_EQ(beyond.style, 0x110007u);
  EXPECT_EQ(beyond.hatch, 0u);
  EXPECT_EQ(beyond.entryCount, 2u);
}

// ---------------------------------------------------------------- device set-up

struct MinWidthCase {
  const char* label;
  int dpi;
  std::string minWidth;  // empty: no Printer.ini
  int minPenWidth;
};

class PrinterProxyMinWidth : public ProxyTrace, public ::testing::WithParamInterface<MinWidthCase> {};

TEST_P(PrinterProxyMinWidth, MinimumPenWidthComesFromPrinterIniAtTheDeviceResolution) {
  // Written before the page starts, so the file is in place when the proxy is set up for the
  // device.
  writeMinWidth(GetParam().minWidth);
  startPage(GetParam().dpi);
  EXPECT_DOUBLE_EQ(proxy.deviceDpi(), GetParam().dpi);
  EXPECT_NEAR(proxy.dotsPerMm(), GetParam().dpi / 25.4, 1e-9);
  EXPECT_EQ(proxy.minPenWidth(), GetParam().minPenWidth);
}

// Millimetres become dots by resolution / 25.4, rounded: 0.15 mm at 600 is 3.54 and gives 4, and
// 0.5 mm at 300 is 5.9 and gives 6. Without a file the result is what 0.15 mm would give at either
// resolution. Zero and text that is no number are raised to 1 dot, and a huge value is held at
// INT_MAX instead of overflowing.
INSTANTIATE_TEST_SUITE_P(Files, PrinterProxyMinWidth,
                         ::testing::Values(MinWidthCase{"Default600", 600, "", 4},
                                           MinWidthCase{"Given600", 600, "0.15", 4},
                                           MinWidthCase{"Default300", 300, "", 2},
                                           MinWidthCase{"Half300", 300, "0.5", 6},
                                           MinWidthCase{"ZeroIsOneDot", 300, "0", 1},
                                           MinWidthCase{"HugeStopsAtTheIntRange", 300, "1e300", INT_MAX},
                                           MinWidthCase{"TextReadsAsZero", 300, "abc", 1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProxyTrace, PrintableSizeComesFromTheDevicesCapabilities) {
  startPage(600);
  double inches[2] = {}, mm[2] = {};
  proxy.printableSizeInches(inches);
  proxy.printableSizeMm(mm);
  // Expected values are computed from the device's own answers, so the test does not depend on the
  // paper that the trace driver reports.
  EXPECT_NEAR(inches[0], device->GetDeviceCaps(HORZRES) / 600.0, 1e-12);
  EXPECT_NEAR(inches[1], device->GetDeviceCaps(VERTRES) / 600.0, 1e-12);
  EXPECT_NEAR(mm[0], inches[0] * 25.4, 1e-9);
  EXPECT_FALSE(proxy.isPreview());
}

// ---------------------------------------------------------------- lineweights and plot styles

TEST_F(ProxyTrace, LineweightsAt300DpiBecomeDotsAndZeroRisesToTheMinimum) {
  startPage(300);
  proxy.setPlotStyleSource(1.0, nullptr, true);
  // Mode 0 means no plot style table. The later tests see 1 for a colour-dependent table and 2 for
  // a named one.
  EXPECT_EQ(proxy.plotStyleMode(), 0);
  // Lineweights are hundredths of a millimetre: 25 is 0.25 mm x 300 / 25.4 = 2.95, so 3 dots, and
  // 211 is 24.9, so 25. The conversion itself keeps 0 as 0; the rise to the minimum happens later,
  // in the pen that setTraits() makes.
  EXPECT_EQ(proxy.lineweightDots(25), 3);
  EXPECT_EQ(proxy.lineweightDots(0), 0);
  EXPECT_EQ(proxy.lineweightDots(211), 25);
  // Zero, the negative values and 300, which is above the largest lineweight 211, all end at the
  // minimum pen of 2 dots. None of them is an error.
  const std::pair<OdInt32, int> cases[] = {{25, 3}, {0, 2}, {-1, 2}, {-3, 2}, {211, 25}, {300, 2}};
  for (const auto& [lineweight, width] : cases) {
    const KvPlotTraits traits = traitsOf(indexColour(1), lineweight);
    // The answer 0xC3 equals the top byte that palette colours carry in the colour cases above.
    EXPECT_EQ(proxy.setTraits(&traits), 0xC3);
    EXPECT_EQ(proxy.currentPen().width, width) << "lineweight " << lineweight;
    EXPECT_EQ(proxy.currentPen().color, 0x0000FF);
  }
  proxy.setPlotStyleSource(2.0, nullptr, true);
  EXPECT_EQ(proxy.lineweightDots(25), 6) << "lineweights scale with the plot";
}

// The widest pen a page can select bounds how far its strokes reach past
// their lines: the largest lineweight, or a style's own wider one, or the
// minimum pen when lineweights are not plotted; at 300 dots an inch.
TEST_F(ProxyTrace, TheWidestPenIsTheWidestTheStylesAndLineweightsCanSelect) {
  startPage(300);
  // Only the last entry is changed, to 4.0 mm, which is 47 dots at 300 dots an inch. That is more
  // than the 25 dots of the largest standard lineweight, so the table has to be consulted to find
  // it.
  struct FourMillimetres : TestStyles {
    FourMillimetres() : TestStyles(true) {}
    double lineweightMm(int index) const override { return index == 26 ? 4.0 : TestStyles::lineweightMm(index); }
  } table;
  KvPlotStyleRecord wide = colouredStyle(0, 0, 255);
  // Counted from 1, so 27 reads the table's index 26, the 4.0 mm one.
  wide.lineweightIndex = 27;
  // The wide style stands second, behind a default one, so looking at the first style alone would
  // miss it.
  table.styles = {KvPlotStyleRecord(), wide};
  // Doubling the plot scale doubles the lineweight before rounding: 2.11 mm becomes 4.22 mm, which
  // is 49.8 and gives 50 dots. Where lineweights are not plotted the answer stays at the minimum
  // of 2, whatever the table holds.
  const struct {
    const char* name;
    double scale;
    const KvPlotStyleSource* styles;
    bool lineweights;
    int widest;
  } cases[] = {{"hairlines", 1.0, nullptr, false, 2},
               {"lineweights", 1.0, nullptr, true, 25},
               {"lineweights doubled", 2.0, nullptr, true, 50},
               {"a style's own", 1.0, &table, true, 47},
               {"a style's own, not plotted", 1.0, &table, false, 2}};
  for (const auto& c : cases) {
    proxy.setPlotStyleSource(c.scale, c.styles, c.lineweights);
    EXPECT_EQ(proxy.widestPenDots(), c.widest) << c.name;
  }
}

TEST_F(ProxyTrace, WithoutPlottedLineweightsEveryPenIsOneDotAtLeastTheMinimum) {
  startPage(300);
  TestStyles table(true);
  KvPlotStyleRecord thick = colouredStyle(0, 0, 255);
  // The table's 20th lineweight is 1.00 mm, about 12 dots, so a pen that took it would be far from
  // the expected 2.
  thick.lineweightIndex = 20;
  table.styles.assign(3, thick);
  proxy.setPlotStyleSource(1.0, &table, false);
  // Colours 1 and 3 have a style, 7 lies past the three styles and the true colour has none. The
  // entity's own 0.50 mm would be 6 dots, so neither source of width may get through.
  for (OdUInt32 colour : {indexColour(1), indexColour(3), indexColour(7), trueColour(1, 2, 3)}) {
    const KvPlotTraits traits = traitsOf(colour, 50);
    proxy.setTraits(&traits);
    EXPECT_EQ(proxy.currentPen().width, 2) << std::hex << colour;
  }
}

TEST_F(ProxyTrace, AColourDependentTableStylesIndexColoursAndLeavesTrueColoursTheirOwn) {
  startPage(300);
  TestStyles table(true);
  KvPlotStyleRecord first = colouredStyle(0, 0, 255);  // style 0: colour index 1
  first.lineweightIndex = 10;                          // 0.50 mm
  first.linetype = 22;
  first.endStyle = 0;
  KvPlotStyleRecord second;  // the entity's colour, screened
  // A per cent here: 50 corresponds to the 0.5 that resolveColor() takes.
  second.screening = 50;
  second.lineweightIndex = 0;
  table.styles = {first, second};
  proxy.setPlotStyleSource(1.0, &table, true);
  EXPECT_EQ(proxy.plotStyleMode(), 1);
  // Pen styles are reached by colour index, so the table's style 0 is found at 1. Its 0.50 mm
  // becomes 6 dots.
  EXPECT_EQ(proxy.penStyleAt(1).color, 0xFF0000);
  EXPECT_EQ(proxy.penStyleAt(1).width, 6);
  EXPECT_EQ(proxy.penStyleAt(1).linetype, 22);
  // -1 stands for no colour of the style's own: the pen takes the entity's colour.
  EXPECT_EQ(proxy.penStyleAt(2).color, -1);
  // Slot 0 and slot 256 lie outside the colour indexes 1 to 255 and hold the default style.
  EXPECT_EQ(proxy.penStyleAt(0), PenStyle::defaultStyle(true));
  EXPECT_EQ(proxy.penStyleAt(256), PenStyle::defaultStyle(true));

  struct Expect {
    OdUInt32 colour;
    int color;
    int linetype;
  };
  // Yellow is 0x00FFFF with red lowest, and half screening lifts its blue from 0 to 0x7F, giving
  // 0x7FFFFF. The true colour 10, 20, 30 is 0x1E140A. Indexes 0 and 257 match no style and come
  // out white and solid.
  const Expect cases[] = {
      {indexColour(1), 0xFF0000, 22},          // style 0
      {indexColour(2), 0x7FFFFF, 31},          // style 1: its yellow screened to half
      {trueColour(10, 20, 30), 0x1E140A, 31},  // the default style, its own colour
      {indexColour(257), 0xFFFFFF, 31},
      {indexColour(0), 0xFFFFFF, 31},
  };
  for (const Expect& c : cases) {
    const KvPlotTraits traits = traitsOf(c.colour, 25);
    proxy.setTraits(&traits);
    EXPECT_EQ(proxy.currentPen().color, c.color) << std::hex << c.colour;
    EXPECT_EQ(proxy.currentPen().linetype, c.linetype) << std::hex << c.colour;
  }
  // Switching the styles off holds for one setTraits() only. The same traits set twice therefore
  // give the entity's red first and then the style's blue, with no call to switch them on again.
  proxy.setPlotStyleEnabled(false);
  const KvPlotTraits red = traitsOf(indexColour(1), 25);
  proxy.setTraits(&red);
  EXPECT_EQ(proxy.currentPen().color, 0x0000FF) << "plot styles off: the entity's own colour";
  proxy.setTraits(&red);
  EXPECT_EQ(proxy.currentPen().color, 0xFF0000) << "the next traits take the style again";
}

TEST_F(ProxyTrace, ANamedTableStylesEntitiesByTheirPlotStyleName) {
  const OdDbObjectId thick = oddbPlotStyleNameId(db, L"Thick", true);
  // This name exists in the drawing but not in the table, so its id is valid and only the lookup
  // in the table fails.
  const OdDbObjectId missing = oddbPlotStyleNameId(db, L"Missing", true);
  ASSERT_FALSE(thick.isNull());
  startPage(300);
  TestStyles table(false);
  table.named[L"Thick"] = colouredStyle(0, 255, 0);
  table.named[L"Normal"] = KvPlotStyleRecord();
  proxy.setPlotStyleSource(1.0, &table, true);
  EXPECT_EQ(proxy.plotStyleMode(), 2);

  // Colour 5 is blue, 0xFF0000, and the style is green. The two cannot be confused when the checks
  // below tell the style from the entity.
  KvPlotTraits traits = traitsOf(indexColour(5), 25);
  traits.plotStyleNameId = thick;
  proxy.setTraits(&traits);
  EXPECT_EQ(proxy.currentPen().color, 0x00FF00);
  traits.plotStyleNameId = missing;
  proxy.setTraits(&traits);
  EXPECT_EQ(proxy.currentPen().color, 0xFF0000) << "a name the table lacks: the default style";
  // A null id means an entity without a plot style name. It keeps its own blue and its own 0.25
  // mm, 3 dots.
  traits.plotStyleNameId = OdDbObjectId();
  proxy.setTraits(&traits);
  EXPECT_EQ(proxy.currentPen().color, 0xFF0000);
  EXPECT_EQ(proxy.currentPen().width, 3);
}

// A layout of a drawing that is not the current one: its entities carry
// the ids of that drawing's plot style names.
TEST_F(ProxyTrace, ANamedTableTakesTheNamesOfTheDrawingPlotted) {
  OdDbDatabasePtr other = oddbHostApplicationServices()->createDatabase(true);
  oddbPlotStyleNameId(other.get(), L"Filler", true);  // ids unlike the current drawing's
  const OdDbObjectId thick = oddbPlotStyleNameId(other.get(), L"Thick", true);
  ASSERT_FALSE(thick.isNull());
  startPage(300);
  TestStyles table(false);
  table.named[L"Thick"] = colouredStyle(0, 255, 0);
  // The last argument names the drawing whose plot style ids the traits carry. The ids are
  // resolved to names there, and the name is then looked up in the table.
  proxy.setPlotStyleSource(1.0, &table, true, other.get());
  KvPlotTraits traits = traitsOf(indexColour(5), 25);
  traits.plotStyleNameId = thick;
  proxy.setTraits(&traits);
  EXPECT_EQ(proxy.currentPen().color, 0x00FF00);
}

TEST_F(ProxyTrace, AHostTableReachesTheProxyThroughTheSeam) {
  startPage(300);
  KvPlotStyleTable* table = new KvPlotStyleTable(true);
  // A copy is changed and given back through setData(). Style 0 of the host's table belongs to
  // colour 1, as in the test's own tables.
  KvPlotStyleData data = *table->styleAt(0)->data();
  data.color = KvPlotStyleData::trueColor(0, 0, 255);
  data.flags = KvPlotStyleData::kDither | KvPlotStyleData::kExplicitColor;
  data.lineweight = 1;
  table->styleAt(0)->setData(data);
  proxy.setPlotStyleTable(1.0, table, true);
  // The test gives up its own reference before the checks, so they also show that the proxy goes
  // on working without it.
  table->release();
  EXPECT_EQ(proxy.plotStyleMode(), 1);
  EXPECT_EQ(proxy.penStyleAt(1).color, 0xFF0000);
  EXPECT_EQ(proxy.penStyleAt(1).width, 2) << "the first standard lineweight, raised to the minimum";
  // The last style was left alone, so it still takes the entity's colour. This also covers the
  // upper end of the 1 to 255 range.
  EXPECT_EQ(proxy.penStyleAt(255).color, -1);
}

TEST_F(ProxyTrace, APaperGreyIndexColourPlotsWhiteOnAPrintingDevice) {
  startPage(300);
  TestStyles table(true);
  // 0xB3B3B3 is the grey in which a preview shows paper white, as PrinterProxyPreview checks
  // below. On a printing device the same grey, reached through an index colour, is turned into
  // white.
  table.styles = {colouredStyle(0xB3, 0xB3, 0xB3)};
  proxy.setPlotStyleSource(1.0, &table, true);
  const KvPlotTraits byIndex = traitsOf(indexColour(1), 25);
  proxy.setTraits(&byIndex);
  EXPECT_EQ(proxy.currentPen().color, 0xFFFFFF);
  // A colour-dependent table has no style for a true colour, so this grey comes from the entity
  // and must be printed as it is.
  const KvPlotTraits grey = traitsOf(trueColour(0xB3, 0xB3, 0xB3), 25);
  proxy.setTraits(&grey);
  EXPECT_EQ(proxy.currentPen().color, 0xB3B3B3) << "a true colour stays as it is";
}

TEST_F(ProxyTrace, AHostNamedTableFindsItsStylesByTheDrawingsNames) {
  const OdDbObjectId thick = oddbPlotStyleNameId(db, L"Thick", true);
  startPage(300);
  KvPlotStyleTable* table = new KvPlotStyleTable(false);
  KvPlotStyle* style = table->addStyle(L"Thick");
  ASSERT_NE(style, nullptr);
  KvPlotStyleData data = *style->data();
  data.color = KvPlotStyleData::trueColor(255, 0, 0);
  // Both flags together: the style's red replaces the entity's green first and is then turned to
  // grey. Greying the entity's green instead would give a lighter 0x969696.
  data.flags = KvPlotStyleData::kExplicitColor | KvPlotStyleData::kGrayscale;
  style->setData(data);
  proxy.setPlotStyleTable(1.0, table, true);
  table->release();
  EXPECT_EQ(proxy.plotStyleMode(), 2);
  KvPlotTraits traits = traitsOf(indexColour(3), 25);
  traits.plotStyleNameId = thick;
  proxy.setTraits(&traits);
  EXPECT_EQ(proxy.currentPen().color, 0x4D4D4D) << "red in grey: (255 x 77 + 128) >> 8";
  EXPECT_EQ(proxy.currentPen().grayscale, 1);
}

// A trace device that also answers as a preview device.
class PreviewLikeDevice : public ZarnDC_Interface {
 public:
  // The wrapped device is borrowed: the destructor leaves it alone, and it has to outlive this
  // object.
  explicit PreviewLikeDevice(ZarnDC_Interface* inner) : inner(inner) {}
  ~PreviewLikeDevice() override = default;
  // Only the preview id is answered here, with a reference added for the asker. Other ids go to
  // the wrapped device, so what they return belongs to that device and bypasses this class.
  long QueryInterface(const GUID& id, void** object) override {
    if (id != GUID_OF_PreviewDC) return inner->QueryInterface(id, object);
    *object = this;
    AddRef();
    return 0;
  }
  unsigned long AddRef() override { return static_cast<unsigned long>(++references); }
  // Counts only and deletes nothing at zero, since the test keeps this object on the stack.
  unsigned long Release() override { return static_cast<unsigned long>(--references); }
  // From here on the calls pass straight to the wrapped device, so what a proxy draws through this
  // object still reaches the trace.
  int Enable(int enable) override { return inner->Enable(enable); }
  int SelectDrawBuffer(void* surface) override { return inner->SelectDrawBuffer(surface); }
  int DeselectDrawBuffer() override { return inner->DeselectDrawBuffer(); }
  HANDLE GetDeviceHandle() override { return inner->GetDeviceHandle(); }
  int SetDeviceHandle(HANDLE handle) override { return inner->SetDeviceHandle(handle); }
  int IsEnabled() override { return inner->IsEnabled(); }
  int SetViewportOrigin(int x, int y) override { return inner->SetViewportOrigin(x, y); }
  int GetViewportOrigin(POINT* origin) override { return inner->GetViewportOrigin(origin); }
  int StartDocument(const DOCINFOW* info, IPortWriter* writer) override { return inner->StartDocument(info, writer); }
  int EndDocument() override { return inner->EndDocument(); }
  int AbortDocument() override { return inner->AbortDocument(); }
  int NextBand(RECT* band) override { return inner->NextBand(band); }
  int StartPage(const DEVMODEW* devmode, HI_DrawingInfo* info) override { return inner->StartPage(devmode, info); }
  int EndPage(HI_DrawingInfo* info) override { return inner->EndPage(info); }
  int GetDeviceCaps(int index) override { return inner->GetDeviceCaps(index); }
  int ResetClip() override { return inner->ResetClip(); }
  int SelectClipRegion(HZARNRGN region) override { return inner->SelectClipRegion(region); }
  const ZarnClipNode* GetCurrentClip() override { return inner->GetCurrentClip(); }
  int GetClipBox(RECT* box) override { return inner->GetClipBox(box); }
  int FillRect(const RECT* rect, COLORREF colour) override { return inner->FillRect(rect, colour); }
  int Polyline(const POINT* points, int count) override { return inner->Polyline(points, count); }
  int Polygon(const POINT* points, int count) override { return inner->Polygon(points, count); }
  int PolyBezier(const POINT* points, int count) override { return inner->PolyBezier(points, count); }
  int BeginPath() override { return inner->BeginPath(); }
  int EndPath() override { return inner->EndPath(); }
  int FillPath() override { return inner->FillPath(); }
  int StrokeAndFillPath() override { return inner->StrokeAndFillPath(); }
  int SetFillMode(int mode) override { return inner->SetFillMode(mode); }
  int SetPen(const EXTLOGPEN* pen) override { return inner->SetPen(pen); }
  int SetBrush(const LOGBRUSH* brush) override { return inner->SetBrush(brush); }
  int WantsDrawBuffer() override { return inner->WantsDrawBuffer(); }
  int DrawBufferImage(HBITMAP image) override { return inner->DrawBufferImage(image); }
  COLORREF SetTextColour(COLORREF colour) override { return inner->SetTextColour(colour); }
  int SetBackgroundMode(int mode) override { return inner->SetBackgroundMode(mode); }
  int BeginDrawing() override { return inner->BeginDrawing(); }
  int MoveTo(int x, int y) override { return inner->MoveTo(x, y); }
  int LineTo(int x, int y) override { return inner->LineTo(x, y); }
  int Escape(int escape, int inputSize, const void* input, int outputSize, void* output) override { return inner->Escape(escape, inputSize, input, outputSize, output); }
  int GetRasterOperation() override { return inner->GetRasterOperation(); }
  int SetRasterOperation(int rop) override { return inner->SetRasterOperation(rop); }
  int SetStretchMode(int mode) override { return inner->SetStretchMode(mode); }
  int StretchBits(const RECT* destination, const BITMAPINFO* info, const void* bits) override { return inner->StretchBits(destination, info, bits); }
  int SaveState() override { return inner->SaveState(); }
  int RestoreState(int id) override { return inner->RestoreState(id); }
  int SetParentWindow(HWND window) override { return inner->SetParentWindow(window); }
  HWND GetParentWindow() override { return inner->GetParentWindow(); }
  int SetLayer(int64_t layerId, const wchar_t* layerName) override { return inner->SetLayer(layerId, layerName); }
  int DrawImage(HT_RasterImage* image) override { return inner->DrawImage(image); }
  int SetDrawingScale(double scale, int pageScale) override { return inner->SetDrawingScale(scale, pageScale); }
  int BeginObject() override { return inner->BeginObject(); }
  int EndObject() override { return inner->EndObject(); }

  ZarnDC_Interface* inner;
  // The one is the test's own reference. After attachDC() the test expects it back at 1, which
  // shows a reference added by QueryInterface() was released.
  int references = 1;
};

struct PreviewCase {
  const char* label;
  bool monochrome;
  OdUInt32 colour;
  int expected;
};

class PrinterProxyPreview : public ProxyTrace, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PrinterProxyPreview, APreviewShowsPaperWhiteAsGreyAndMonochromeAsGrey) {
  startPage(300);
  // A second proxy is used because the fixture's own one works on the printing device. Both share
  // the page that startPage() opened.
  CZarnPrinterProxy preview;
  PreviewLikeDevice shown(device);
  ASSERT_TRUE(preview.attachDC(&shown));
  EXPECT_TRUE(preview.isPreview());
  EXPECT_EQ(shown.references, 1) << "the query's answer is let go";
  preview.setMonochrome(GetParam().monochrome);
  preview.setPlotStyleSource(1.0, nullptr, true);
  const KvPlotTraits traits = traitsOf(GetParam().colour, 25);
  preview.setTraits(&traits);
  EXPECT_EQ(preview.currentPen().color, GetParam().expected);
}

// Palette entry 255 is 0xFAFAFA and is shown as 0xB3B3B3, while red keeps its colour. Monochrome
// replaces colours by their grey: 77 (0x4D) for red and 150 (0x96) for green.
INSTANTIATE_TEST_SUITE_P(Colours, PrinterProxyPreview,
                         ::testing::Values(PreviewCase{"PaperWhite", false, 0xC30000FFu, 0xB3B3B3},
                                           PreviewCase{"Red", false, 0xC3000001u, 0x0000FF},
                                           PreviewCase{"RedMonochrome", true, 0xC3000001u, 0x4D4D4D},
                                           PreviewCase{"TrueColourMonochrome", true, 0xC2000000u | 0x00FF00,
                                                       0x969696}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- pens and brushes on the trace

TEST_F(ProxyTrace, Linetype22WithButtEndsScalesItsDotsByThePenWidth) {
  startPage(300);
  TestStyles table(true);
  KvPlotStyleRecord dotted = colouredStyle(255, 0, 0);
  dotted.linetype = 22;
  dotted.endStyle = 0;
  dotted.joinStyle = 0;
  // Index 0 leaves the lineweight to the object, so the pen width comes from the traits below.
  dotted.lineweightIndex = 0;
  table.styles = {dotted};
  proxy.setPlotStyleSource(1.0, &table, true);
  // 0.42 x 300 / 25.4 is 4.96, which rounds to 5 dots. A width other than 1 is needed to see the
  // dashes grow with the pen.
  const int fiveDots = 42;  // 0.42 mm at 300 dpi
  const KvPlotTraits traits = traitsOf(indexColour(1), fiveDots);
  proxy.setTraits(&traits);
  ASSERT_EQ(proxy.currentPen().width, 5);
  proxy.polyline(2, kShortLine);
  // Linetype 22 has the entries 1 and 2, and times the width of 5 they give dashes=5,10. The hatch
  // 00160000 holds 22 in its high word, and the 2200 part of the style comes from the end and join
  // styles 0.
  EXPECT_EQ(linesStarting("Pen "),
            std::vector<std::string>{"Pen style=00112207 width=5 colour=0000FF brush=0 hatch=00160000 dashes=5,10"});
}

// A line of lineweight 0 is a hairline, unless its plot style gives it a
// lineweight of its own (the style's 2.11 mm was dropped for lines of two
// points while longer ones kept it); without plotted lineweights it stays
// a hairline.
TEST_F(ProxyTrace, ALineOfLineweightZeroTakesItsStylesLineweight) {
  startPage(300);
  TestStyles table(true);
  KvPlotStyleRecord wide = colouredStyle(255, 0, 0);
  wide.lineweightIndex = 27;  // the table's last: 1.35 mm, 16 dots
  KvPlotStyleRecord own = colouredStyle(0, 0, 255);
  own.lineweightIndex = 0;  // the object's
  table.styles = {wide, own};
  // The width is read from the selected pen and not from currentPen(), which holds the minimum
  // even for lineweight 0. The hairline of width 0 appears only when the line is drawn.
  const struct {
    int colour;
    bool lineweights;
    const char* pen;  // width and colour of the pen selected
  } cases[] = {{1, true, "width=16 colour=0000FF"},  // the style's lineweight
               {2, true, "width=0 colour=FF0000"},   // the object's lineweight 0
               {1, false, "width=0 colour=0000FF"}};  // lineweights not plotted
  for (const auto& c : cases) {
    proxy.setPlotStyleSource(1.0, &table, c.lineweights);
    const KvPlotTraits traits = traitsOf(indexColour(c.colour), 0);
    proxy.setTraits(&traits);
    proxy.polyline(2, kShortLine);
  }
  const std::vector<std::string> pens = linesStarting("Pen ");
  // An unchanged pen is not selected again, so the cases are arranged to differ from one to the
  // next in width or colour. That gives one Pen line for each, in the order of the cases.
  ASSERT_EQ(pens.size(), std::size(cases));
  for (size_t i = 0; i < pens.size(); ++i) EXPECT_NE(pens[i].find(cases[i].pen), std::string::npos) << pens[i];
}

// A table may hold more lineweights than the standard 27: a style takes
// any of them (its 35th lineweight was a pen of the minimum width); an
// index the table has no lineweight for, as 255 ("use object lineweight")
// in a table of fewer, plots the object's lineweight as index 0 does.
TEST_F(ProxyTrace, AStyleTakesAnyOfItsTablesLineweightsAndTheObjectsPastThem) {
  startPage(300);
  TestStyles table(true);
  table.lineweights = 40;
  KvPlotStyleRecord style = colouredStyle(0, 0, 255);
  // Only the first of the four styles is used, by colour 1. The loop rewrites its lineweight index
  // for each case.
  table.styles.assign(4, style);
  // Index 35 is 1.75 mm, 20.7 and so 21 dots; 40 is 2.00 mm, 23.6 and so 24. Index 41 is the first
  // one past this table of 40 and falls back to the object's 0.50 mm, 6 dots, just as 255 and 0
  // do.
  const struct {
    double index;
    int width;  // of an object of 0.50 mm (6 dots)
  } cases[] = {{35, 21},   // 1.75 mm
               {40, 24},   // the table's last, 2.00 mm
               {41, 6},    // past the table: the object's
               {255, 6},   // "use object lineweight"
               {0, 6}};
  for (const auto& c : cases) {
    table.styles[0].lineweightIndex = c.index;
    // The source is set again after the record has changed, so that the proxy reads the index of
    // this case.
    proxy.setPlotStyleSource(1.0, &table, true);
    const KvPlotTraits traits = traitsOf(indexColour(1), 50);
    proxy.setTraits(&traits);
    EXPECT_EQ(proxy.currentPen().width, c.width) << "index " << c.index;
  }
}

struct PenCase {
  const char* label;
  int endStyle;
  int joinStyle;
  int width;  // lineweight in hundredths of a millimetre at 300 dpi
  const char* pen;
};

class PrinterProxyPens : public ProxyTrace, public ::testing::WithParamInterface<PenCase> {};

TEST_P(PrinterProxyPens, EndsAndJoinsBecomeGeometricPenBits) {
  // With 0 in the file the minimum is one dot, so it cannot hide the widths that the cases expect.
  writeMinWidth("0");
  startPage(300);
  TestStyles table(true);
  KvPlotStyleRecord style;
  style.endStyle = static_cast<OdInt16>(GetParam().endStyle);
  style.joinStyle = static_cast<OdInt16>(GetParam().joinStyle);
  // Left to the object, so that the width of the case decides.
  style.lineweightIndex = 0;
  table.styles = {style};
  proxy.setPlotStyleSource(1.0, &table, true);
  const KvPlotTraits traits = traitsOf(indexColour(1), GetParam().width);
  proxy.setTraits(&traits);
  proxy.polyline(2, kShortLine);
  EXPECT_EQ(linesStarting("Pen "), std::vector<std::string>{GetParam().pen});
}

// The ends and joins add to 10000: butt 200, square 100 and round nothing; miter 2000, bevel 1000
// and round nothing. A diamond end falls back to round and a diamond join to miter. At width 0 the
// butt and miter of the style add nothing. The 0.50 mm of the others is 5.9, so 6 dots.
INSTANTIATE_TEST_SUITE_P(
    Styles, PrinterProxyPens,
    ::testing::Values(
        PenCase{"ButtMiter", 0, 0, 50, "Pen style=00012200 width=6 colour=0000FF brush=0 hatch=00000000"},
        PenCase{"SquareBevel", 1, 1, 50, "Pen style=00011100 width=6 colour=0000FF brush=0 hatch=00000000"},
        PenCase{"RoundRound", 2, 2, 50, "Pen style=00010000 width=6 colour=0000FF brush=0 hatch=00000000"},
        PenCase{"DiamondDiamond", 3, 3, 50, "Pen style=00012000 width=6 colour=0000FF brush=0 hatch=00000000"},
        PenCase{"HairlineIsCosmetic", 0, 0, 0, "Pen style=00010000 width=0 colour=0000FF brush=0 hatch=00000000"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProxyTrace, TwoEntitiesWithTheSamePenSelectItOnce) {
  startPage(300);
  proxy.setPlotStyleSource(1.0, nullptr, true);
  const KvPlotTraits red = traitsOf(indexColour(1), 25);
  const KvPlotTraits blue = traitsOf(indexColour(5), 25);
  proxy.setTraits(&red);
  proxy.polyline(2, kShortLine);
  // Setting equal traits again must not lead to a new selection: three lines are drawn, yet the
  // trace holds one Pen for the two red ones and one for the blue one.
  proxy.setTraits(&red);
  proxy.polyline(2, kShortLine);
  proxy.setTraits(&blue);
  proxy.polyline(2, kShortLine);
  const std::vector<std::string> pens = linesStarting("Pen ");
  ASSERT_EQ(pens.size(), 2u);
  EXPECT_NE(pens[0].find("colour=0000FF"), std::string::npos);
  EXPECT_NE(pens[1].find("colour=FF0000"), std::string::npos);
}

struct FillCase {
  const char* label;
  OdInt16 fillStyle;
  const char* brush;
};

class PrinterProxyBrushes : public ProxyTrace, public ::testing::WithParamInterface<FillCase> {};

TEST_P(PrinterProxyBrushes, FillStylesSelectSolidHatchedOrPatternBrushes) {
  startPage(300);
  TestStyles table(true);
  // Green has the same value in either byte order, so the expected strings read the same as the
  // style's colour.
  KvPlotStyleRecord style = colouredStyle(0, 255, 0);
  style.fillStyle = GetParam().fillStyle;
  table.styles = {style};
  proxy.setPlotStyleSource(1.0, &table, true);
  const KvPlotTraits traits = traitsOf(indexColour(1), 25);
  proxy.setTraits(&traits);
  const OdGePoint3d triangle[3] = {OdGePoint3d(10, 10, 0), OdGePoint3d(50, 10, 0), OdGePoint3d(30, 40, 0)};
  proxy.polygon(3, triangle, 0);
  // The whole list is compared, so a second selection of a brush for the one polygon would fail as
  // well.
  EXPECT_EQ(linesStarting("Brush "), std::vector<std::string>{GetParam().brush});
}

// Style 64 and the entity's own 73 both give a solid brush. The bars, slants, crosshatch and
// diamonds use a numbered hatch from 0 to 5. The checkerboard and the square dots carry a pattern
// of eight rows instead.
INSTANTIATE_TEST_SUITE_P(
    Fills, PrinterProxyBrushes,
    ::testing::Values(FillCase{"Solid", 64, "Brush style=0 colour=00FF00"},
                      FillCase{"Entitys", 73, "Brush style=0 colour=00FF00"},
                      FillCase{"Checkerboard", 65, "Brush style=2 pattern=1 colour=00FF00 rows=FF,C1,DD,DD,DD,C1,FF,FF"},
                      FillCase{"Crosshatch", 66, "Brush style=2 colour=00FF00 hatch=4"},
                      FillCase{"Diamonds", 67, "Brush style=2 colour=00FF00 hatch=5"},
                      FillCase{"HorizontalBars", 68, "Brush style=2 colour=00FF00 hatch=0"},
                      FillCase{"SlantLeft", 69, "Brush style=2 colour=00FF00 hatch=2"},
                      FillCase{"SlantRight", 70, "Brush style=2 colour=00FF00 hatch=3"},
                      FillCase{"SquareDots", 71, "Brush style=2 pattern=7 colour=00FF00 rows=FF,FF,FF,E7,E7,FF,FF,FF"},
                      FillCase{"VerticalBars", 72, "Brush style=2 colour=00FF00 hatch=1"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProxyTrace, MergedLinesSwitchTheRasterOperationWithPlotStyles) {
  startPage(300);
  proxy.setPlotStyleEnabled(false);
  // Neither this nor the call before it leaves a Rop line. The first one comes when plot styles
  // are switched on with merging already set, and the second when they are switched off again.
  proxy.setMergeLines(true);
  proxy.setPlotStyleEnabled(true);
  proxy.setPlotStyleEnabled(false);
  EXPECT_EQ(linesStarting("Rop "), (std::vector<std::string>{"Rop 9", "Rop 13"}));
}

// ---------------------------------------------------------------- the plot transformation

struct DestinationCase {
  const char* label;
  int rotation;
  double calibrationX, calibrationY;
  // Doubles, because the calibration factors can leave a fraction. The test rounds them to whole
  // dots before comparing.
  double x, y;  // where the window's centre lands, in dots
};

class PrinterProxyDestination : public ProxyTrace, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(PrinterProxyDestination, TheWindowCentreLandsWhereTheRotationPutsIt) {
  startPage(300);
  // Window 200 x 100 units at 2 dots per unit: W 400, H 200; offsets 10, 20;
  // printable area 1000 x 2000 from (5, 7).
  PlotPageGeometry page{};
  // The window runs from -50 to 150 and from 0 to 100, so its centre is 50, 50. At 2 dots a unit
  // it measures the 400 x 200 dots given below.
  page.areaMinX = -50;
  page.areaMaxX = 150;
  page.areaMinY = 0;
  page.areaMaxY = 100;
  page.rotation = GetParam().rotation;
  page.printableWidth = 1000;
  page.printableHeight = 2000;
  page.areaWidth = 400;
  page.areaHeight = 200;
  page.scale = 2;
  page.originX = 10;
  page.originY = 20;
  page.calibrationScaleX = GetParam().calibrationX;
  page.calibrationScaleY = GetParam().calibrationY;
  page.printableLeft = 5;
  page.printableTop = 7;
  proxy.setPlotTransform(page);
  POINT centre;
  ASSERT_TRUE(kvPlotPointToDot(proxy.transform(), 50, 50, centre));
  // Adding 0.5 before the cast rounds to the nearest dot, which works here because the expected
  // positions are positive.
  EXPECT_EQ(centre.x, static_cast<LONG>(GetParam().x + 0.5));
  EXPECT_EQ(centre.y, static_cast<LONG>(GetParam().y + 0.5));
  EXPECT_DOUBLE_EQ(proxy.unitsPerDot(), 0.5);
  // The window's right-hand side turns with the page.
  POINT right;
  // The middle of the window's right edge, 100 units or 200 dots from the centre. Its direction
  // shows the turn, which the centre alone could not prove.
  ASSERT_TRUE(kvPlotPointToDot(proxy.transform(), 150, 50, right));
  const int r = GetParam().rotation;
  // Calibration belongs to the axes of the device. The window's width is stretched by the X factor
  // at 0 and 180, but by the Y factor at 90 and 270, when it lies along the device's y.
  const double along = 200 * (r == 90 || r == 270 ? 1.0 : GetParam().calibrationX);
  EXPECT_NEAR(right.x - centre.x, r == 0 ? along : r == 180 ? -along : 0, 1);
  const double across = 200 * (r == 90 || r == 270 ? GetParam().calibrationY : 1.0);
  // Dots count downwards, so at 90 the right edge lies below the centre and at 270 above it. One
  // dot of tolerance covers the rounding of the two points.
  EXPECT_NEAR(right.y - centre.y, r == 90 ? across : r == 270 ? -across : 0, 1);
}

// Unturned, y is measured up from the bottom: 7 + 2000 - 100 - 20 = 1887, and x is 5 + 200 + 10 =
// 215. At 90 the half width and half height change places. With calibration the distance from the
// printable corner is stretched but the corner is not: 5 + 1.5 x 210 = 320 and 7 + 2000 - 0.5 x
// 120 = 1947.
INSTANTIATE_TEST_SUITE_P(Rotations, PrinterProxyDestination,
                         ::testing::Values(DestinationCase{"Zero", 0, 1, 1, 5 + 200 + 10, 7 + 2000 - 100 - 20},
                                           DestinationCase{"Ninety", 90, 1, 1, 5 + 100 + 10, 7 + 200 + 20},
                                           DestinationCase{"OneEighty", 180, 1, 1, 5 + 1000 - 200 - 10, 7 + 100 + 20},
                                           DestinationCase{"TwoSeventy", 270, 1, 1, 5 + 1000 - 100 - 10,
                                                           7 + 2000 - 200 - 20},
                                           DestinationCase{"CalibratedZero", 0, 1.5, 0.5, 5 + 1.5 * 210,
                                                           7 + 2000 - 0.5 * 120},
                                           // Calibrated and turned: the uncalibrated corner, its
                                           // distances stretched along the device's axes.
                                           DestinationCase{"CalibratedNinety", 90, 1.5, 0.5, 5 + 1.5 * 110,
                                                           7 + 0.5 * 220}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProxyTrace, ThePlotTransformationTellsTheDeviceItsScale) {
  startPage(300);
  proxy.setPlotTransform(squarePage(10));
  const OdGeMatrix2d twice = OdGeMatrix2d::scaling(2.0);
  proxy.appendTransform(&twice);
  // No matrix is given, so the scale stays at 20. The push and the pop together add one Scale
  // line, the third in the list.
  proxy.pushModelTransform(0, nullptr);
  proxy.popModelTransform(0);
  // The second number is 1 for the plot transformation itself and 0 for the changes made on top of
  // it.
  EXPECT_EQ(linesStarting("Scale "), (std::vector<std::string>{"Scale 10 1", "Scale 20 0", "Scale 20 0"}));
  // appendTransform() scaled the drawing's side, so the origin stayed at dot 2000. The inverse is
  // applied on the side of the dots and halves that to 1000. Had both worked on one side, they
  // would have cancelled out and left 2000.
  proxy.prependInverse(&twice);
  POINT p;
  ASSERT_TRUE(kvPlotPointToDot(proxy.transform(), 0, 0, p));
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 1000);
}

// ---------------------------------------------------------------- clipping

TEST_F(ProxyTrace, ClipRectanglesReplaceAndBoundariesIntersectUntilPopped) {
  startPage(300);
  // The rectangle is in dots and replaces the clip: the trace shows the old one dropped with "Clip
  // none" before the new one is set.
  proxy.setClipRect(RECT{0, 0, 1000, 2000});
  proxy.setPlotTransform(squarePage(10));
  proxy.setPlotStyleSource(1.0, nullptr, true);
  // Two points stand for opposite corners of a rectangle. At 10 dots a unit it covers 500 to 1500
  // both ways, and the page's right edge at 1000 cuts it to the 500 to 1000 seen in the trace.
  const OdGePoint2d corners[2] = {OdGePoint2d(50, 50), OdGePoint2d(150, 150)};
  const int counts[1] = {2};
  const int saved = proxy.pushClipBoundary(corners, counts, 1);
  EXPECT_GT(saved, 0);
  const KvPlotTraits red = traitsOf(indexColour(1), 25);
  proxy.setTraits(&red);
  proxy.polyline(2, kInsideLine);
  // This line lies wholly outside the boundary, and the proxy leaves it out: no Polyline for it
  // appears between Save and Restore.
  proxy.polyline(2, kShortLine);
  // Restoring takes the device back to the state before the pen was selected. The proxy must
  // therefore select the same pen again for the next line, which is the second Pen line in the
  // list.
  proxy.popClipBoundary(saved);
  proxy.polyline(2, kShortLine);
  const std::vector<std::string> expected = {
      "Clip none",
      "Clip polygons=1 [1000,2000 0,2000 0,0 1000,0]",
      "Scale 10 1",
      "Save 1",
      "Clip polygons=1 [1000,1500 500,1500 500,500 1000,500]",
      "Pen style=00010000 width=3 colour=0000FF brush=0 hatch=00000000",
      "Polyline 2: 600,1400 700,1400",
      "Restore 1",
      "Pen style=00010000 width=3 colour=0000FF brush=0 hatch=00000000",
      "Polyline 2: 100,1900 200,1900",
  };
  // The full trace is compared, so the order of the calls counts and one call too many fails the
  // test.
  EXPECT_EQ(pageTrace(), expected);
}

TEST_F(ProxyTrace, SeveralBoundaryPolygonsIntersectTheClipAsOneEvenOddArea) {
  startPage(300);
  proxy.setPlotTransform(squarePage(10));
  proxy.setClipRect(RECT{0, 0, 1000, 2000});
  // A square with a square hole, both inside the clip.
  const OdGePoint2d points[8] = {OdGePoint2d(10, 10), OdGePoint2d(90, 10), OdGePoint2d(90, 90),
                                 OdGePoint2d(10, 90), OdGePoint2d(40, 40), OdGePoint2d(60, 40),
                                 OdGePoint2d(60, 60), OdGePoint2d(40, 60)};
  // The first four points form the outer square and the next four the hole. The counts split the
  // one array.
  const int counts[2] = {4, 4};
  const int saved = proxy.pushClipBoundary(points, counts, 2);
  // No points for either polygon: nothing to clip by, but the caller still gets an id to pop.
  const int none[2] = {0, 0};
  const int alsoSaved = proxy.pushClipBoundary(points, none, 2);
  EXPECT_GT(alsoSaved, saved) << "an empty boundary still saves the state";
  const std::vector<std::string> clips = linesStarting("Clip ");
  // "Clip none" and the rectangle, both from setClipRect(), and then the boundary. The empty
  // boundary adds no Clip line.
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[2].rfind("Clip polygons=2 ", 0), 0u) << clips[2];
  // The outer corner 10, 10 lands at 100,1900 and the hole's corner 40, 40 at 400,1600. Finding
  // both shows that the hole was kept as a polygon of its own.
  EXPECT_NE(clips[2].find("100,1900"), std::string::npos) << clips[2];
  EXPECT_NE(clips[2].find("400,1600"), std::string::npos) << "the hole stays" << clips[2];
}

TEST_F(ProxyTrace, ClipPolygonsNeedAPolygonOfThreePoints) {
  startPage(300);
  const POINT line[2] = {{0, 0}, {10, 10}};
  const POINT* polygons[1] = {line};
  const int counts[1] = {2};
  // 0 means refused: two points enclose no area, and neither does a missing list of polygons.
  EXPECT_EQ(proxy.setClipPolygons(polygons, counts, 1, 0x10001), 0);
  EXPECT_EQ(proxy.setClipPolygons(nullptr, counts, 1, 0x10001), 0);
  const POINT square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const POINT hole[4] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
  const POINT* both[2] = {square, hole};
  const int sizes[2] = {4, 4};
  EXPECT_NE(proxy.setClipPolygons(both, sizes, 2, 0x50001), 0);
  // The trace holds only the lines of the accepted call, so the refused ones left the device's
  // clip alone. The hole passed in the same direction as the square comes back running the other
  // way round.
  EXPECT_EQ(pageTrace(), (std::vector<std::string>{"Clip none", "Clip polygons=2 [10,10 0,10 0,0 10,0] [2,2 2,8 8,8 8,2]"}));
}

}  // namespace printer_proxy_test
