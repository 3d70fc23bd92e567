// The plot settings validator with a fake protocol extension, and without one.
#include "PlotTestSupport.h"

#include <vector>

namespace {

// Three devices: a plotter in millimetres, a printer in inches and a
// raster device in pixels.
class FakeValidatorPE : public OdDbPlotSettingsValidatorPE {
 public:
  // Counting references does nothing here: the object is a member of the test fixture and lives
  // and dies with it.
  void addRef() override {}
  void release() override {}

  OdResult getDeviceList(OdArray<OdString>& devices) override {
    ++deviceListCalls;
    devices.append(OdString(L"Plotter.pc3"));
    devices.append(OdString(L"Office Printer"));
    devices.append(OdString(L"Picture.pc3"));
    return eOk;
  }
  // Sizes are given in each paper's own unit, not in millimetres; converting them is the
  // validator's work. An unknown device gets eInvalidInput and leaves the array as it was.
  OdResult getMediaList(const OdString& device, psvPaperInfoArray& papers) override {
    if (device == L"Plotter.pc3") {
      papers.append(paper(L"ISO_A4", L"A4 sheet", 210, 297, OdDbPlotSettings::kMillimeters));
      papers.append(paper(L"ISO_A3", L"A3 sheet", 420, 297, OdDbPlotSettings::kMillimeters));
      return eOk;
    }
    if (device == L"Office Printer") {
      papers.append(paper(L"Letter", L"Letter", 8.5, 11, OdDbPlotSettings::kInches));
      return eOk;
    }
    if (device == L"Picture.pc3") {
      papers.append(paper(L"VGA", L"VGA (640 x 480 pixels)", 640, 480, OdDbPlotSettings::kPixels));
      return eOk;
    }
    return eInvalidInput;
  }
  // The plotter's default is the second paper in its list, so a validator that simply took the
  // first one would be found out.
  OdResult getDefaultMedia(const OdString& device, OdString& media) override {
    media = device == L"Plotter.pc3" ? L"ISO_A3" : L"Letter";
    return eOk;
  }
  // The margins are in the paper's own unit too: 0.25 at the sides and 0.5 at top and bottom for
  // inches, otherwise 5 and 10. Having sides differ from top and bottom shows up a swapped order.
  OdResult getMediaMargins(const OdString&, psvPaperInfo& paper) override {
    const double margin = paper.units == OdDbPlotSettings::kInches ? 0.25 : 5.0;
    paper.left = paper.right = margin;
    paper.top = paper.bottom = 2 * margin;
    return eOk;
  }
  OdResult getPlotStyleSheetList(OdArray<OdString>& sheets) override {
    sheets.append(OdString(L"monochrome.ctb"));
    sheets.append(OdString(L"acad.stb"));
    return eOk;
  }
  OdResult getPlotDeviceDescription(const OdString&, OdString&, OdString&, OdString&, OdString&,
                                    OdInt16& flags) override {
    flags = 0;
    return eOk;
  }
  OdResult getDefaultDevice(OdString& device) override {
    device = L"Plotter.pc3";
    return eOk;
  }
  OdResult getDefaultStyleSheet(OdString& sheet) override {
    sheet = L"monochrome.ctb";
    return eOk;
  }

  int deviceListCalls = 0;

 private:
  // Fills in all but the margins, which getMediaMargins gives.
  static psvPaperInfo paper(const wchar_t* canonical, const wchar_t* local, double w, double h,
                            OdDbPlotSettings::PlotPaperUnits units) {
    psvPaperInfo info;
    info.canonicalName = canonical;
    info.localeName = local;
    info.w = w;
    info.h = h;
    info.units = units;
    return info;
  }
};

// Copies the names into standard strings so that a whole list, order included, can be compared in
// one expectation.
std::vector<std::wstring> texts(const OdArray<OdString>& array) {
  std::vector<std::wstring> out;
  for (const OdString& text : array) out.push_back(text.c_str());
  return out;
}

// Runs the host's plot settings validator on a fresh settings object, with the fake extension
// installed only by the tests that ask for it. The extension is registered on the validator's
// class, outside the fixture, so it must be taken off after each test.
class PlotSettingsValidator : public PlotDrawingTest {
 protected:
  void SetUp() override {
    PlotDrawingTest::SetUp();
    validator = oddbHostApplicationServices()->plotSettingsValidator();
    ASSERT_NE(validator, nullptr);
    // This object is in no drawing, so the setters accept it without its being opened for write.
    settings = OdDbPlotSettings::createObject();
  }
  void TearDown() override {
    // This runs after every test, whether or not it installed the extension. Left registered, the
    // address of pe would outlive the fixture that holds it.
    removeExtension();
    PlotDrawingTest::TearDown();
  }

  // What is registered is the address of the fixture's own member, so pe must stay alive until
  // removeExtension.
  void installExtension() { OdDbPlotSettingsValidator::desc()->addX(OdDbPlotSettingsValidatorPE::desc(), &pe); }
  void removeExtension() { OdDbPlotSettingsValidator::desc()->delX(OdDbPlotSettingsValidatorPE::desc()); }

  OdDbPlotSettingsValidator* validator = nullptr;
  OdDbPlotSettingsPtr settings;
  FakeValidatorPE pe;
};

TEST_F(PlotSettingsValidator, WithoutAnExtensionTheOnlyDeviceIsNone) {
  OdArray<OdString> devices;
  EXPECT_EQ(validator->plotDeviceList(devices), eOk);
  EXPECT_EQ(texts(devices), std::vector<std::wstring>{L"None"});
  EXPECT_EQ(validator->setPlotCfgName(settings, L"Plotter.pc3"), eInvalidInput);
  // The device name is matched without regard to case, and the list's spelling is what gets
  // stored.
  EXPECT_EQ(validator->setPlotCfgName(settings, L"NONE"), eOk);
  EXPECT_EQ(settings->getPlotCfgName(), L"None");
  EXPECT_EQ(validator->setCurrentStyleSheet(settings, L"monochrome.ctb"), eInvalidInput);
  // An empty name means no style sheet and is accepted even when there is no list to look in.
  EXPECT_EQ(validator->setCurrentStyleSheet(settings, L""), eOk);
}

TEST_F(PlotSettingsValidator, ListsTheExtensionsDevicesAfterNone) {
  installExtension();
  OdArray<OdString> devices;
  EXPECT_EQ(validator->plotDeviceList(devices), eOk);
  EXPECT_EQ(texts(devices), (std::vector<std::wstring>{L"None", L"Plotter.pc3", L"Office Printer", L"Picture.pc3"}));
  OdArray<OdString> sheets;
  EXPECT_EQ(validator->plotStyleSheetList(sheets), eOk);
  EXPECT_EQ(texts(sheets), (std::vector<std::wstring>{L"monochrome.ctb", L"acad.stb"}));
  EXPECT_EQ(validator->setCurrentStyleSheet(settings, L"ACAD.STB"), eOk);
  EXPECT_EQ(validator->setCurrentStyleSheet(settings, L"missing.ctb"), eInvalidInput);
  // The sheet is matched without regard to case but kept as it was typed, unlike a device name,
  // which takes the list's spelling. The refused "missing.ctb" left it alone.
  EXPECT_EQ(settings->getCurrentStyleSheet(), L"ACAD.STB");
}

TEST_F(PlotSettingsValidator, AnEmptyMediaTakesTheDevicesDefaultWithItsPaperAndMargins) {
  installExtension();
  // No media is given, so the plotter's default, ISO_A3, is taken along with its size 420x297 and
  // its margins, 5 at the sides and 10 at bottom and top.
  ASSERT_EQ(validator->setPlotCfgName(settings, L"plotter.PC3"), eOk);
  EXPECT_EQ(describe(settings),
            "name= device=Plotter.pc3 media=ISO_A3 style= view= custom=1/1 origin=0,0 margins=5,10,5,10 "
            "image=0,0 paper=420x297 window=0,0,0,0 std=0:1 units=1 rotation=0 type=0 shade=0/2/300 "
            "flags=000000000000");
  OdArray<OdString> media;
  EXPECT_EQ(validator->canonicalMediaNameList(settings, media), eOk);
  EXPECT_EQ(texts(media), (std::vector<std::wstring>{L"ISO_A4", L"ISO_A3"}));
  EXPECT_EQ(validator->getLocaleMediaName(settings, L"ISO_A4"), L"A4 sheet");
  // The new object names no device, so the answer comes from what the validator remembers of the
  // last setPlotCfgName. That memory belongs to the validator, not to the settings, so the order
  // of calls matters here.
  OdDbPlotSettingsPtr fresh = OdDbPlotSettings::createObject();
  EXPECT_EQ(validator->getLocaleMediaName(fresh, L"ISO_A3"), L"A3 sheet") << "from the device last set";
}

// The fake gives 8.5 x 11 inches with margins of 0.25 and 0.5. Stored, they are 8.5 * 25.4 =
// 215.9, 11 * 25.4 = 279.4, 0.25 * 25.4 = 6.35 and 0.5 * 25.4 = 12.7, while the unit stays inches.
TEST_F(PlotSettingsValidator, InchPapersAreKeptInMillimetresWithInchUnits) {
  installExtension();
  ASSERT_EQ(validator->setPlotCfgName(settings, L"Office Printer", L"Letter"), eOk);
  double width = 0, height = 0, left = 0, bottom = 0, right = 0, top = 0;
  settings->getPlotPaperSize(width, height);
  settings->getPlotPaperMargins(left, bottom, right, top);
  EXPECT_DOUBLE_EQ(width, 215.9);
  EXPECT_DOUBLE_EQ(height, 279.4);
  EXPECT_DOUBLE_EQ(left, 6.35);
  EXPECT_DOUBLE_EQ(top, 12.7);
  EXPECT_EQ(settings->plotPaperUnits(), OdDbPlotSettings::kInches);
}

TEST_F(PlotSettingsValidator, MediaChangesStayWithinTheDevicesList) {
  installExtension();
  ASSERT_EQ(validator->setPlotCfgName(settings, L"Plotter.pc3", L"ISO_A4"), eOk);
  // Letter exists, but only on the printer's list; a media has to be on the list of the device
  // that is set.
  EXPECT_EQ(validator->setCanonicalMediaName(settings, L"Letter"), eInvalidInput);
  EXPECT_EQ(settings->getCanonicalMediaName(), L"ISO_A4") << "a refused media changes nothing";
  EXPECT_EQ(validator->setPlotCfgName(settings, L"Plotter.pc3", L"Letter"), eInvalidInput);
  EXPECT_EQ(validator->setPlotCfgName(settings, L"Unknown.pc3"), eInvalidInput);
  // A call refused for its media or for its device leaves the earlier device in place.
  EXPECT_EQ(settings->getPlotCfgName(), L"Plotter.pc3");
  EXPECT_EQ(validator->setCanonicalMediaName(settings, L"ISO_A3"), eOk);
  double width = 0, height = 0;
  settings->getPlotPaperSize(width, height);
  // The paper size follows the media: A4's width of 210 has given way to A3's 420.
  EXPECT_EQ(width, 420.0);
}

// Pixels measure only a raster device's papers: the host's validator
// refuses them on a paper in millimetres or inches, and those units on a
// pixel paper, changing nothing; the direct validator sets what it is given.
TEST_F(PlotSettingsValidator, PixelUnitsGoOnlyWithPixelPapers) {
  installExtension();
  using PS = OdDbPlotSettings;
  // Each row sets a device and paper, then asks for a unit. Inches and millimetres may replace
  // each other, pixels go only with the pixel paper, and the None device, with no media, takes
  // pixels as well.
  const struct {
    const wchar_t* device;
    const wchar_t* media;
    PS::PlotPaperUnits units;
    OdResult answer;
  } cases[] = {
      {L"Plotter.pc3", L"ISO_A4", PS::kPixels, eInvalidInput},
      {L"Plotter.pc3", L"ISO_A4", PS::kInches, eOk},
      {L"Office Printer", L"Letter", PS::kPixels, eInvalidInput},
      {L"Office Printer", L"Letter", PS::kMillimeters, eOk},
      {L"Picture.pc3", L"VGA", PS::kMillimeters, eInvalidInput},
      {L"Picture.pc3", L"VGA", PS::kInches, eInvalidInput},
      {L"Picture.pc3", L"VGA", PS::kPixels, eOk},
      {L"None", L"", PS::kPixels, eOk},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, since all rows share the same expectations.
    SCOPED_TRACE(std::wstring(c.device) + L" " + c.media + L" " + std::to_wstring(c.units));
    // A new object for each row keeps one row's unit from carrying over into the next.
    OdDbPlotSettingsPtr paper = OdDbPlotSettings::createObject();
    ASSERT_EQ(validator->setPlotCfgName(paper, c.device, c.media), eOk);
    const std::string before = describe(paper);
    EXPECT_EQ(validator->setPlotPaperUnits(paper, c.units), c.answer);
    if (c.answer == eOk)
      EXPECT_EQ(paper->plotPaperUnits(), c.units);
    else
      EXPECT_EQ(describe(paper), before) << "a refused unit changes nothing";
  }
  // The same paper and unit as in the first row, which the host's validator refuses.
  OdDbPlotSettingsPtr direct = OdDbPlotSettings::createObject();
  ASSERT_EQ(validator->setPlotCfgName(direct, L"Plotter.pc3", L"ISO_A4"), eOk);
  EXPECT_EQ(oddbPlotSettingsValidatorDirect()->setPlotPaperUnits(direct, PS::kPixels), eOk);
  EXPECT_EQ(direct->plotPaperUnits(), PS::kPixels);
}

// The setter is a plain function pointer, so the lambdas in the table can capture nothing; the
// validator and settings are passed in.
struct RefusedCase {
  const char* name;
  OdResult (*set)(OdDbPlotSettingsValidator*, OdDbPlotSettings*);
};

class RefusedValues : public PlotSettingsValidator, public ::testing::WithParamInterface<RefusedCase> {};

// The settings are compared as text before and after, so a setter that stores a value and only
// then refuses it fails. No extension is installed here: the refusals come from the validators'
// own checks.
TEST_P(RefusedValues, AreInvalidInputAndChangeNothing) {
  const std::string before = describe(settings);
  EXPECT_EQ(GetParam().set(validator, settings), eInvalidInput);
  EXPECT_EQ(describe(settings), before);
}

using PS = OdDbPlotSettings;
// The enum cases cast numbers that the setters must refuse. 1e308 * 10 is beyond the range of a
// double and becomes infinity, which is how the origin case gets a value that isn't finite.
INSTANTIATE_TEST_SUITE_P(
    Validator, RefusedValues,
    ::testing::Values(
        RefusedCase{"PaperUnits", [](OdDbPlotSettingsValidator* v, PS* s) { return v->setPlotPaperUnits(s, PS::PlotPaperUnits(3)); }},
        RefusedCase{"Rotation", [](OdDbPlotSettingsValidator* v, PS* s) { return v->setPlotRotation(s, PS::PlotRotation(4)); }},
        RefusedCase{"PlotType", [](OdDbPlotSettingsValidator* v, PS* s) { return v->setPlotType(s, PS::PlotType(6)); }},
        RefusedCase{"StdScaleType", [](OdDbPlotSettingsValidator* v, PS* s) { return v->setStdScaleType(s, PS::StdScaleType(35)); }},
        RefusedCase{"ZeroCustomScale", [](OdDbPlotSettingsValidator* v, PS* s) { return v->setCustomPrintScale(s, 1.0, 0.0); }},
        RefusedCase{"NegativeStdScale", [](OdDbPlotSettingsValidator* v, PS* s) { return v->setStdScale(s, -1.0); }},
        RefusedCase{"InfiniteOrigin", [](OdDbPlotSettingsValidator* v, PS* s) { return v->setPlotOrigin(s, 1e308 * 10, 0.0); }},
        RefusedCase{"NegativeMargin", [](OdDbPlotSettingsValidator*, PS* s) {
          // The validator passed in is ignored: the direct one, though it takes pixels on a
          // millimetre paper, still refuses a negative margin.
          return oddbPlotSettingsValidatorDirect()->setPlotPaperMargins(s, -1.0, 0.0, 0.0, 0.0);
        }}),
    [](const auto& info) { return std::string(info.param.name); });

// 1:5 gives 1 / 5 = 0.2. Scale to fit has no ratio of its own, so the 0.2 from the first call must
// still be there after the second.
TEST_F(PlotSettingsValidator, AStandardScaleTypeBringsItsScale) {
  ASSERT_EQ(validator->setStdScaleType(settings, OdDbPlotSettings::k1_5), eOk);
  double scale = 0;
  settings->getStdScale(scale);
  EXPECT_DOUBLE_EQ(scale, 0.2);
  ASSERT_EQ(validator->setStdScaleType(settings, OdDbPlotSettings::kScaleToFit), eOk);
  settings->getStdScale(scale);
  EXPECT_DOUBLE_EQ(scale, 0.2) << "scale to fit keeps the scale";
}

TEST_F(PlotSettingsValidator, SettingsNotOpenForWriteAreRefused) {
  // A layout that belongs to a drawing must be open for write before it is set; this one is opened
  // for read on purpose. A null pointer gets an error code of its own.
  OdDbLayoutPtr layout = db->currentLayoutId().openObject(OdDb::kForRead);
  EXPECT_EQ(validator->setPlotRotation(layout, OdDbPlotSettings::k90degrees), eNotOpenForWrite);
  EXPECT_EQ(validator->setPlotRotation(nullptr, OdDbPlotSettings::k90degrees), eNullObjectPointer);
}

}  // namespace
