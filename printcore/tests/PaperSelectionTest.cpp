// The paper step of a plot: sizes compared, the media matcher's phases, and
// what begin document does to the settings, the DEVMODE and the driver's
// papers (temporary, extra and changed papers).
#include "DeviceTestSupport.h"

#include <printcore/devices/PC3File.h>
#include <printcore/engine/PaperSelection.h>

#include <cmath>
#include <optional>

namespace {

// Sizes and margins of a device paper in millimetres or inches are tenths of a millimetre, while
// the description it is compared with has whole millimetres: 2100 here matches 210 there. Pixel
// papers are compared number for number, 640 with 640.
Papersize devicePaper(int32_t id, const wchar_t* name, int32_t width, int32_t height, int32_t margin, int32_t unit) {
  Papersize paper;
  paper.id = id;
  setPaperName(paper.name, name);
  paper.width = width;
  paper.height = height;
  paper.top = paper.bottom = paper.left = paper.right = margin;
  paper.unit = paper.paperUnit = unit;
  return paper;
}

// The other side of the comparison, in the units of the plot settings. A margin of 5 here equals a
// device margin of 50.
PaperSize described(int32_t width, int32_t height, int32_t margin, int32_t unit) {
  PaperSize size;
  size.width = width;
  size.height = height;
  size.top = size.bottom = size.left = size.right = margin;
  size.unit = unit;
  return size;
}

struct PaperSizeCase {
  const char* name;
  Papersize device;
  PaperSize description;
  bool loose;
  bool compareMargins;
  PaperMatch expected;
};

class SameSize : public ::testing::TestWithParam<PaperSizeCase> {};

TEST_P(SameSize, AnswersHowTheDevicePaperMatches) {
  const PaperSizeCase& c = GetParam();
  EXPECT_EQ(isSameSize(c.device, c.description, c.loose, c.compareMargins), c.expected);
}

// Units as the cases use them: 0 is inches, 1 millimetres, 2 pixels. The inch paper keeps the same
// numbers as the A4 above it, so that the unit alone decides its case.
const Papersize kA4 = devicePaper(9, L"A4", 2100, 2970, 50, 1);
const Papersize kA4Inches = devicePaper(9, L"A4", 2100, 2970, 50, 0);
const Papersize kPixels = devicePaper(260, L"VGA", 640, 480, 0, 2);

// The loose cases step outwards from A4's 210 x 297: 212 x 299 is still the same size, 250 x 330
// (40 and 33 mm off) is close, and 300 x 400 (90 and 103 mm off) is no match. Margins are stepped
// in the same way from 5 mm: 20 is close, 30 is not. Without loose, a margin of 10 is already a
// mismatch.
INSTANTIATE_TEST_SUITE_P(
    Papers, SameSize,
    ::testing::Values(PaperSizeCase{"A4Upright", kA4, described(210, 297, 0, 1), false, false, kPaperSameSize},
                      PaperSizeCase{"A4Turned", kA4, described(297, 210, 0, 1), false, false, kPaperTurned},
                      PaperSizeCase{"WithinTenIsTheSame", kA4, described(212, 299, 0, 1), true, false, kPaperSameSize},
                      PaperSizeCase{"CloseWhenLoose", kA4, described(250, 330, 0, 1), true, false, kPaperCloseSize},
                      PaperSizeCase{"NotCloseUnlessLoose", kA4, described(250, 330, 0, 1), false, false, kPaperNoMatch},
                      PaperSizeCase{"FarEvenWhenLoose", kA4, described(300, 400, 0, 1), true, false, kPaperNoMatch},
                      PaperSizeCase{"InchPaperAgainstPixels", kA4Inches, described(210, 297, 5, 2), true, false,
                               kPaperNoMatch},
                      PaperSizeCase{"PixelPaperAgainstInches", kPixels, described(640, 480, 0, 0), true, false,
                               kPaperNoMatch},
                      PaperSizeCase{"PixelPaperAgainstPixels", kPixels, described(640, 480, 0, 2), false, true,
                               kPaperSameSize},
                      PaperSizeCase{"SameMargins", kA4, described(210, 297, 5, 1), false, true, kPaperSameSize},
                      PaperSizeCase{"OtherMargins", kA4, described(210, 297, 10, 1), false, true, kPaperNoMatch},
                      PaperSizeCase{"NearMarginsWhenLoose", kA4, described(210, 297, 20, 1), true, true, kPaperCloseSize},
                      PaperSizeCase{"FarMarginsWhenLoose", kA4, described(210, 297, 30, 1), true, true, kPaperNoMatch},
                      PaperSizeCase{"TurnedWithMargins", kA4, described(297, 210, 5, 1), false, true, kPaperTurned}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the matcher ----

PlotUtility::PlotSettings settingsFor(const wchar_t* media, double width, double height, double margin = 0,
                                      int units = 1) {
  // Sizes and margins are in the settings' own units, whole millimetres unless another unit is
  // passed, so a paper of 2100 x 2970 tenths is asked for as 210 x 297.
  PlotUtility::PlotSettings settings;
  settings.canonicalMediaName = media;
  settings.paperWidth = width;
  settings.paperHeight = height;
  settings.leftMargin = settings.topMargin = settings.rightMargin = settings.bottomMargin = margin;
  settings.paperUnits = units;
  return settings;
}

// The canonical name is given apart from the paper's own name, so a case can tell which of the two
// the matcher reads: the paper "A4 wide margins" is listed as "Wide". The record goes over to the
// array, and the test does not delete it.
void addRecord(jwutads::ReleasePtrArray<PlotPaperInfor>& media, const Papersize& paper, const wchar_t* name) {
  auto* record = new PlotPaperInfor;
  std::wcsncpy(record->media.canonicalName, name, 255);
  record->media.id = paper.id;
  record->paper = paper;
  media.append(record);
}

// The expected answer is an index into records, with kTurnedPaper added when the paper fits
// turned, or -1 when nothing fits. A currentPaper of -1 stands for no current paper, and an
// expectedUserPaper of -7 says that the output was not written.
struct MatchCase {
  const char* name;
  PC3File::plottype device;
  std::vector<std::pair<Papersize, const wchar_t*>> records;
  int currentPaper;
  PlotUtility::PlotSettings settings;
  int expected;
  int expectedUserPaper;
};

class MediaMatcher : public PrintcoreTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MediaMatcher, FindsTheRecordOfTheSettings) {
  const MatchCase& c = GetParam();
  // The device type and current paper are set straight into the configuration. No driver is bound,
  // so the answer depends on nothing but these two, the settings and the records.
  PC3File config;
  config.set_printerType(c.device);
  config.set_paper_size(c.currentPaper, 0, 0);
  jwutads::ReleasePtrArray<PlotPaperInfor> media;
  for (const auto& [paper, name] : c.records) addRecord(media, paper, name);
  // A start value that the matcher does not answer in these cases, so an output left alone can be
  // told from one set to 0 or 1.
  int userPaper = -7;
  EXPECT_EQ(matchPlotMedia(config, c.settings, media, userPaper), c.expected);
  EXPECT_EQ(userPaper, c.expectedUserPaper);
}

const Papersize kA3 = devicePaper(8, L"A3", 2970, 4200, 50, 1);
// Its record is listed as User69635, which is 65536 + 4099, while the settings ask for USER4099.
// The two meet through the paper number, not through equal texts.
const Papersize kUser4099 = devicePaper(4099, L"Mine", 5000, 7000, 50, 1);
const Papersize kA4Wide = devicePaper(301, L"A4 wide margins", 2100, 2970, 200, 1);

// The order of the records makes a wrong phase show. For User4099 at 210 x 297 the user paper is
// refused for its size, userPaper becomes 0 and A4 at index 1 is found. For "Other" with 5 mm
// margins the plain A4 beats the 20 mm one, unless paper 301 is current. Turned, 330 x 240 is 30
// and 33 mm off A4 but 57 and 90 mm off A3, so index 1 wins.
INSTANTIATE_TEST_SUITE_P(
    Phases, MediaMatcher,
    ::testing::Values(
        MatchCase{"UserPaperByNumber", PC3File::HdiDriver, {{kA4, L"A4"}, {kUser4099, L"User69635"}}, -1,
                  settingsFor(L"USER4099", 500, 700, 5), 1, 1},
        MatchCase{"UserPaperOfOtherSizeFallsThrough", PC3File::HdiDriver, {{kUser4099, L"User69635"}, {kA4, L"A4"}},
                  -1, settingsFor(L"user4099", 210, 297, 5), 1, 0},
        MatchCase{"ByName", PC3File::HdiDriver, {{kA3, L"A3"}, {kA4, L"A4"}}, -1, settingsFor(L"a4", 210, 297, 5), 1,
                  -7},
        MatchCase{"ByNameTurnedOnAPrinter", PC3File::SystemPrinter, {{kA3, L"A3"}, {kA4, L"A4"}}, -1,
                  settingsFor(L"A4", 297, 210, 5), 1 + kTurnedPaper, -7},
        MatchCase{"BySizeWithTheBestMargins", PC3File::HdiDriver, {{kA4Wide, L"Wide"}, {kA4, L"Plain"}}, -1,
                  settingsFor(L"Other", 210, 297, 5), 1, -7},
        MatchCase{"BySizeTheCurrentPaperFirst", PC3File::HdiDriver, {{kA4, L"Plain"}, {kA4Wide, L"Wide"}}, 301,
                  settingsFor(L"Other", 210, 297, 5), 1, -7},
        MatchCase{"CloseSizeTurnedOnAPrinter", PC3File::SystemPrinter, {{kA3, L"A3"}, {kA4, L"A4"}}, -1,
                  settingsFor(L"Other", 330, 240), 1 + kTurnedPaper, -7},
        MatchCase{"NoTurnedAnswerForADriver", PC3File::HdiDriver, {{kA4, L"A4"}}, -1,
                  settingsFor(L"Other", 297, 210), -1, -7},
        MatchCase{"NothingClose", PC3File::SystemPrinter, {{kA4, L"A4"}}, -1, settingsFor(L"Other", 600, 900), -1,
                  -7}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- begin document's paper step on the driver library's drivers ----

class PaperStep : public DeviceTest {
 protected:
  // A configuration of a driver, bound.
  static void bindDriverConfig(PC3File& config, const wchar_t* driver) {
    // The driver's names and the port are filled in before the two init calls, and both calls must
    // succeed, since the tests then use the DEVMODE and the driver manager. The function returns
    // nothing because ASSERT_TRUE needs that.
    config.set_printerType(PC3File::HdiDriver);
    config.set_driverinner(driver);
    config.set_plot_name(driver);
    config.set_port(L"LPT1:");
    ASSERT_TRUE(config.initHdiDriverInfo());
    ASSERT_TRUE(config.initDriverMrg());
  }
  // The bound driver's paper of this id, as the driver reports it now.
  static std::optional<Papersize> driverPaper(int id) {
    // Looks through the standard papers, then the custom ones, and returns a copy that outlives
    // both lists. To see a change made by a plot, the tests first call the manager's init with the
    // configuration's DEVMODE.
    CKvDriverManager* manager = CKvDriverManager::getInstancePtr();
    for (const OdArray<Papersize>& list : {manager->get_StandardPapers(), manager->get_CustomPapers()})
      for (const Papersize& paper : list)
        if (paper.id == id) return paper;
    return std::nullopt;
  }
  // Asks the driver library itself, through its exported entry, for the temporary paper it was
  // given, and decodes the 160-byte record. This checks what reached the driver, not what the
  // configuration remembers. False means that the entry gave no paper.
  static bool tempPaper(const wchar_t* driver, Papersize& paper) {
    BYTE record[kDriverPaperRecordSize] = {};
    if (!driverEntry<BOOL (*)(const wchar_t*, BYTE*)>("ZarnPlotorDriverTempPaper")(driver, record)) return false;
    decodeDriverPaper(record, paper);
    return true;
  }
};

TEST_F(PaperStep, AVeryLongPaperGetsAnExtraPaperForTheDocument) {
  PC3File config;
  bindDriverConfig(config, L"Zarn Trace 1.0");
  // At 3400 mm the width is 34000 tenths, more than the 32767 that DEVMODE's 16-bit dmPaperWidth
  // can hold. The paper is therefore expected under a number of its own in dmPaperSize.
  PlotUtility::PlotSettings settings = settingsFor(L"Banner", 3400, 1000, 5);
  PaperPlotState state;
  selectPlotPaper(config, settings, state);
  ASSERT_GE(state.extraPaperId, 4097);
  CKvDriverManager::getInstancePtr()->init(config.getDevmode());
  const std::optional<Papersize> extra = driverPaper(state.extraPaperId);
  ASSERT_TRUE(extra) << "the driver offers it";
  EXPECT_EQ(std::wstring(extra->name), L"extra paper (3400.00 x 1000.00 mm)");
  EXPECT_EQ(extra->width, 34000);
  EXPECT_EQ(config.getDevmode()->dmPaperSize, state.extraPaperId);

  // The number is kept aside because releaseExtraPaper resets the state's copy to -1, and the
  // lookup after it still needs the old one.
  const int id = state.extraPaperId;
  releaseExtraPaper(config, state);
  EXPECT_EQ(state.extraPaperId, -1);
  // The manager is initialised again so that the lookup sees the driver's papers after the
  // release, not those read before it.
  CKvDriverManager::getInstancePtr()->init(config.getDevmode());
  EXPECT_FALSE(driverPaper(id)) << "gone when the document ends";
}

// A plot turned three quarters (landscape upside down) stays upside down
// on the turned paper.
TEST_F(PaperStep, ATurningDriverPlotsTurnedSettingsOnANewPaper) {
  // Each pair is the rotation asked for and the one expected on the turned paper, one quarter turn
  // less: 1 becomes 0, 3 becomes 2.
  for (const auto& [rotation, onPaper] : {std::pair{1, 0}, std::pair{3, 2}}) {
    SCOPED_TRACE(rotation);
    PC3File config;
    bindDriverConfig(config, L"pdf 1.0");
    PlotUtility::PlotSettings settings = settingsFor(L"A4", 210, 297);
    // Four different margins, so that every wrong exchange of edges shows. After the turn the left
    // edge has the old bottom (4), the top the old left (1), the right the old top (2) and the
    // bottom the old right (3).
    settings.leftMargin = 1;
    settings.topMargin = 2;
    settings.rightMargin = 3;
    settings.bottomMargin = 4;
    settings.plotOriginX = 5;
    settings.plotOriginY = 6;
    settings.plotRotation = rotation;
    // Set beforehand, so the check at the end proves that the paper step clears the flag and not
    // merely that it was never there.
    config.getDevmode()->dmFields |= DM_ORIENTATION;
    PaperPlotState state;
    selectPlotPaper(config, settings, state);

    EXPECT_TRUE(state.paperTurned);
    EXPECT_EQ(settings.paperWidth, 297);
    EXPECT_EQ(settings.paperHeight, 210);
    EXPECT_EQ(std::vector<double>({settings.leftMargin, settings.topMargin, settings.rightMargin, settings.bottomMargin}),
              std::vector<double>({4, 1, 2, 3}));
    EXPECT_EQ(settings.plotOriginX, 6);
    EXPECT_EQ(settings.plotOriginY, 5);
    EXPECT_EQ(settings.plotRotation, onPaper);

    Papersize temp;
    ASSERT_TRUE(tempPaper(L"pdf 1.0", temp));
    EXPECT_EQ(std::wstring(temp.name), L"temp new paper");
    EXPECT_EQ(temp.width, 2970);
    EXPECT_EQ(temp.height, 2100);
    // The driver's paper names its edges differently from the turned settings: its top of 40 is
    // their left of 4 mm, its bottom of 20 their right, its left of 30 their bottom and its right
    // of 10 their top.
    EXPECT_EQ(std::vector<int32_t>({temp.top, temp.bottom, temp.left, temp.right}),
              std::vector<int32_t>({40, 20, 30, 10}));
    EXPECT_EQ(config.getDevmode()->dmPaperWidth, 2970);
    EXPECT_EQ(config.getDevmode()->dmPaperLength, 2100);
    // Zero instead of a paper number: the size is carried by dmPaperWidth and dmPaperLength, in
    // tenths of a millimetre.
    EXPECT_EQ(config.getDevmode()->dmPaperSize, 0);
    EXPECT_EQ(config.getDevmode()->dmFields & DM_ORIENTATION, 0u);
  }
}

TEST_F(PaperStep, AMultiPagePublishLeavesTheSettingsUnturned) {
  PC3File config;
  bindDriverConfig(config, L"pdf 1.0");
  PlotUtility::PlotSettings settings = settingsFor(L"A4", 210, 297);
  settings.plotRotation = 3;
  PaperPlotState state;
  // The same driver and size as in the turning test. This field alone keeps the settings from
  // being turned, and the driver's own A4, number 9, is chosen instead of a temporary paper.
  state.multiPagePublish = 2;
  selectPlotPaper(config, settings, state);
  EXPECT_FALSE(state.paperTurned);
  EXPECT_EQ(settings.paperWidth, 210);
  EXPECT_EQ(settings.plotRotation, 3);
  EXPECT_EQ(config.get_paper_size(), 9);
}

TEST_F(PaperStep, ADriverPapersMarginsFollowTheSettingsUntilEndPlot) {
  PC3File config;
  bindDriverConfig(config, L"Zarn Trace 1.0");
  // The driver's A4 has margins of 50 tenths and the settings ask for 10 mm, which is 100. The
  // paper step changes the driver's paper itself, so it must save the old record first and raise
  // restoreDriverPaper for the end of the plot.
  PlotUtility::PlotSettings settings = settingsFor(L"A4", 210, 297, 10);
  PaperPlotState state;
  selectPlotPaper(config, settings, state);
  ASSERT_TRUE(state.restoreDriverPaper);
  EXPECT_EQ(state.savedDriverPaper.id, 9);
  EXPECT_EQ(state.savedDriverPaper.left, 50) << "the copy as it was";
  EXPECT_EQ(config.get_paper_size(), 9);
  CKvDriverManager::getInstancePtr()->init(config.getDevmode());
  ASSERT_TRUE(driverPaper(9));
  EXPECT_EQ(driverPaper(9)->left, 100) << "the plot's margins";

  // Writes the saved record back and lowers the flag. The manager is then initialised again before
  // the lookup, as after the change itself.
  restoreDriverPaper(config, state);
  EXPECT_FALSE(state.restoreDriverPaper);
  CKvDriverManager::getInstancePtr()->init(config.getDevmode());
  EXPECT_EQ(driverPaper(9)->left, 50);
  EXPECT_EQ(driverPaper(9)->top, 50);
}

TEST_F(PaperStep, MarginsWithinOneAreLeftAlone) {
  PC3File config;
  bindDriverConfig(config, L"Zarn Trace 1.0");
  // 5.01 mm is 50.1 tenths against the paper's 50. The difference of 0.1 is below one, so the
  // driver's paper is not touched, nothing needs restoring, and no extra paper is made.
  PlotUtility::PlotSettings settings = settingsFor(L"A4", 210, 297, 5.01);
  PaperPlotState state;
  selectPlotPaper(config, settings, state);
  EXPECT_FALSE(state.restoreDriverPaper);
  EXPECT_EQ(state.extraPaperId, -1);
}

// dmPrintQuality holds dots per inch when it is positive and one of the DMRES codes when it is
// negative; -4 is DMRES_HIGH. A pixel size can be turned into a length with a positive value
// alone.
struct QualityCase {
  const char* name;
  short quality;
  short expectedWidth;
};

class PixelPaper : public PaperStep, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(PixelPaper, ItsDevmodeSizeDividesByAUsableQualityOnly) {
  PC3File config;
  bindDriverConfig(config, L"Zarn Raster 1.0");
  DEVMODEW* mode = config.getDevmode();
  mode->dmPrintQuality = GetParam().quality;
  // A value that no calculation here gives, so a width left alone is recognised. At 254 dots per
  // inch a pixel is exactly a tenth of a millimetre, so 500 pixels become 500; for 0 and -4 the
  // 1234 must stay.
  mode->dmPaperWidth = 1234;
  PlotUtility::PlotSettings settings = settingsFor(L"Odd", 500, 300, 0, 2);
  PaperPlotState state;
  selectPlotPaper(config, settings, state);
  EXPECT_EQ(config.getDevmode()->dmPaperWidth, GetParam().expectedWidth);
  EXPECT_EQ(config.getDevmode()->dmPaperSize, 0);
}

INSTANTIATE_TEST_SUITE_P(Qualities, PixelPaper,
                         ::testing::Values(QualityCase{"Dots254", 254, 500}, QualityCase{"Zero", 0, 1234},
                                           QualityCase{"HighResolutionCode", -4, 1234}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
