// The papers of a plotter configuration: the device's papers merged with
// its user-defined papers, lookups by name and by the current paper, a
// Windows printer's printable margins and papers made through it.
#include "DeviceTestSupport.h"
#include "PlotFileTestSupport.h"

#include <printcore/devices/PC3File.h>

namespace {

using Names = std::vector<std::pair<int, std::wstring>>;

// Pairs the id of each entry with its canonical name and keeps the list's order, so that one
// EXPECT_EQ checks ids, names and order together.
std::vector<std::pair<int, std::wstring>> canonicalNames(const OdArray<MediaNameCanonicalAndLocal>& names) {
  std::vector<std::pair<int, std::wstring>> list;
  for (const MediaNameCanonicalAndLocal& entry : names) list.emplace_back(entry.id, entry.canonicalName);
  return list;
}

// The tests need a configuration whose papers are ready to be asked for. bindDriverConfig builds
// one by hand for a driver of the library, bindOffice opens a Windows printer by its name. Both
// finish with initDriverMrg, and the lists and lookups are asked after that.
class PC3Papers : public DeviceTest {
 protected:
  // A configuration of a driver of the library, bound.
  static void bindDriverConfig(PC3File& config, const wchar_t* driver) {
    // The printer type, the inner driver name and the plot name are in place before the two init
    // calls, which take no arguments and have just the configuration to go by.
    config.set_printerType(PC3File::HdiDriver);
    config.set_driverinner(driver);
    config.set_plot_name(L"driver.pc3");
    config.initHdiDriverInfo();
    ASSERT_TRUE(config.initDriverMrg());
  }
  // The office printer, its drivers listed in "HPDriver.ini", bound.
  void bindOffice(PC3File& config) {
    // The printer and the driver list must exist before initPC3 looks the printer up by name.
    addPrinter("Zarn Office", kOfficePrinter);
    writeHpDrivers("[General]\nDriverCount=1\nDriver0=Zarn Wide\n");
    ASSERT_TRUE(config.initPC3(L"Zarn Office", false));
    ASSERT_TRUE(config.initDriverMrg());
  }
};

TEST_F(PC3Papers, UserPapersComeAfterTheDevicesPapers) {
  PC3File config;
  bindDriverConfig(config, L"pdf 1.0");
  // Sizes are in tenths of a millimetre, so this paper is 200 x 100 mm; the last argument is its
  // margin.
  Papersize strip = paper(300, L"Strip", 2000, 1000, 10);
  config.addCustomPapersize(&strip);
  OdArray<Papersize> papers;
  config.getMediaList(papers);
  // Windows' papers first, then the driver's own (A1, A0: no Windows number).
  EXPECT_EQ(idsAndNames(papers), (Names{{9, L"A4"},
                                        {8, L"A3"},
                                        {66, L"A2"},
                                        {1, L"Letter"},
                                        {5, L"Legal"},
                                        {3, L"ANSI B (Tabloid)"},
                                        {24, L"ANSI C"},
                                        {25, L"ANSI D"},
                                        {26, L"ANSI E"},
                                        {280, L"A1"},
                                        {281, L"A0"},
                                        {300, L"Strip"}}));
  OdArray<MediaNameCanonicalAndLocal> names;
  config.getMediaList(names);
  // Canonical names are not the display names above: id 3 is "Tabloid" here and "ANSI B (Tabloid)"
  // there. Ids 280 and 281 keep their number after "User", while 300 becomes 65536 + 300 = 65836.
  EXPECT_EQ(canonicalNames(names), (Names{{9, L"A4"},
                                          {8, L"A3"},
                                          {66, L"A2"},
                                          {1, L"Letter"},
                                          {5, L"Legal"},
                                          {3, L"Tabloid"},
                                          {24, L"C size sheet"},
                                          {25, L"D size sheet"},
                                          {26, L"E size sheet"},
                                          {280, L"User280"},
                                          {281, L"User281"},
                                          {300, L"User65836"}}));
  EXPECT_STREQ(names[11].localName, L"Strip");
  Papersize found;
  // The lookup goes by canonical name and hands back the whole paper with its display name. By the
  // same sum User70000 would be id 70000 - 65536 = 4464, which this configuration does not have.
  ASSERT_TRUE(config.getPaperInfo(L"User65836", found));
  EXPECT_STREQ(found.name, L"Strip");
  EXPECT_FALSE(config.getPaperInfo(L"User70000", found));
  EXPECT_FALSE(config.getPaperInfo(L"Nothing", found));
}

TEST_F(PC3Papers, AHiddenPaperRemovesOnlyTheFirstOfItsId) {
  PC3File config;
  bindOffice(config);
  CString name = L"A4";
  // The office printer offers four papers: ids 8 and 9, and their turned copies 65536 + 8 = 65544
  // and 65536 + 9 = 65545. Hiding goes by id, so 65545 is untouched although it is an A4 as well.
  config.addFilterStandardPapersize(name, 9, true);
  OdArray<Papersize> papers;
  config.getMediaList(papers);
  EXPECT_EQ(idsAndNames(papers), (Names{{65544, L"A3 横向"}, {8, L"A3 纵向"}, {65545, L"A4 横向"}}))
      << "the turned copy stays";
  OdArray<MediaNameCanonicalAndLocal> names;
  config.getMediaList(names);
  EXPECT_EQ(names.size(), 3u);
  // The same id given again with false brings the fourth paper back. The list is cleared before it
  // is asked for, so the count belongs to that call alone.
  config.addFilterStandardPapersize(name, 9, false);
  papers.clear();
  config.getMediaList(papers);
  EXPECT_EQ(papers.size(), 4u) << "an entry no longer hidden hides nothing";
}

TEST_F(PC3Papers, ChangedMarginsShowInPapersAndLookupsButNotNames) {
  PC3File config;
  bindDriverConfig(config, L"Zarn Trace 1.0");
  // The size is that of the driver's own A4; what changes is the margin, now 150. The change is
  // tied to id 9, so the second paper keeps its 50.
  Papersize wide = paper(9, L"A4", 2100, 2970, 150);
  config.addModifyStandardPapersize(&wide);
  OdArray<Papersize> papers;
  config.getMediaList(papers);
  ASSERT_EQ(papers.size(), 2u);
  EXPECT_EQ(papers[0].left, 150);
  EXPECT_EQ(papers[1].left, 50) << "only the paper of that id";
  Papersize found;
  ASSERT_TRUE(config.getPaperInfo(L"A4", found));
  EXPECT_EQ(found.top, 150);
  EXPECT_EQ(found.width, 2100);
  OdArray<MediaNameCanonicalAndLocal> names;
  config.getMediaList(names);
  EXPECT_EQ(canonicalNames(names), (Names{{9, L"A4"}, {300, L"User65836"}}));
}

TEST_F(PC3Papers, TheCurrentPaper) {
  PC3File config;
  bindDriverConfig(config, L"Zarn Trace 1.0");
  // Binding alone has selected paper 9, since the helper sets no paper. The lookups of the current
  // paper below rest on this.
  ASSERT_EQ(config.get_paper_size(), 9);
  EXPECT_EQ(config.getCur_Paper(), CString(L"A4"));
  MediaNameCanonicalAndLocal current;
  ASSERT_TRUE(config.getCur_PapersizeLocalAndGlobalName(current));
  EXPECT_STREQ(current.canonicalName, L"A4");
  Papersize out;
  // 77 is a marker. The width shows that the record gets filled, the marker that its unit is
  // skipped, so a caller has to set the unit itself.
  out.unit = 77;
  ASSERT_TRUE(config.getDefaultPaperInfo(&out));
  EXPECT_EQ(out.width, 2100);
  EXPECT_EQ(out.unit, 77) << "the first unit is left as it was";
  EXPECT_FALSE(config.getDefaultPaperInfo(nullptr));

  // No paper here has the id 4242. The lookups report that in different ways: an empty name, a
  // record with id 0, or false.
  config.set_paper_size(4242, 0, 0);
  EXPECT_TRUE(config.getCur_Paper().IsEmpty());
  EXPECT_EQ(config.getCur_PapersizeOfIndex().id, 0);
  EXPECT_FALSE(config.getCur_PapersizeLocalAndGlobalName(current));
  EXPECT_FALSE(config.getDefaultPaperInfo(&out));
}

TEST_F(PC3Papers, TheSixHundredDotsPerInchLetter) {
  addPrinter("Letter", "[Papers]\n1=Letter,2159,2794\n[Device]\nResolution=600\nMargins=42,0,43,0\n");
  PC3File config;
  ASSERT_TRUE(config.initPC3(L"Letter", false));
  ASSERT_TRUE(config.initDriverMrg());
  // A size of 0 and margins of -1 stand for values not known yet, so the printer is asked and
  // supplies both.
  Papersize letter = paper(1, L"Letter", 0, 0, -1);
  ASSERT_TRUE(config.getPaperInfoOfSystemOfDev(1, &letter));
  EXPECT_EQ(letter.left, 42);
  EXPECT_EQ(letter.right, 43);
  EXPECT_EQ(letter.width, 2159);
  EXPECT_EQ(letter.height, 2794);
  EXPECT_EQ(letter.top, 0) << "32 everywhere only when all four come out 0";
}

TEST_F(PC3Papers, ATurnedPaperIsAskedUprightAndTurnedBack) {
  PC3File config;
  bindOffice(config);
  // 65545 is 65536 + 9, the turned A4. Its size comes back swapped, 2970 x 2100 instead of 2100 x
  // 2970, but the margins are not turned with it.
  Papersize turned = paper(65545, L"A4 横向", 0, 0, -1);
  ASSERT_TRUE(config.getPaperInfoOfSystemOfDev(65545, &turned));
  EXPECT_EQ(turned.width, 2970);
  EXPECT_EQ(turned.height, 2100);
  EXPECT_EQ(turned.left, 42) << "the portrait page's margins";
  EXPECT_EQ(turned.top, 50);

  // No A4 measures 1 x 2, so an answer taken from the printer would show at once.
  Papersize known = paper(9, L"A4", 1, 2, 7);
  ASSERT_TRUE(config.getPaperInfoOfSystemOfDev(9, &known));
  EXPECT_EQ(known.width, 1) << "a record with every margin comes back unasked";
  EXPECT_EQ(known.left, 7);

  int top = 0, left = 0, right = 0, bottom = 0;
  // The arguments run top, left, right, bottom. All four are ints, so a mixed-up order would still
  // compile.
  ASSERT_TRUE(config.getSysPaperMarInfo(top, left, right, bottom));
  EXPECT_EQ(left, 42);
  EXPECT_EQ(bottom, 60);

  PC3File unbound;
  EXPECT_FALSE(unbound.getSysPaperMarInfo(top, left, right, bottom));
  // Margins of -1 make the device necessary, and a configuration that was never bound has none to
  // ask.
  Papersize asked = paper(9, L"A4", 0, 0, -1);
  EXPECT_FALSE(unbound.getPaperInfoOfSystemOfDev(9, &asked)) << "no DEVMODE";
}

TEST_F(PC3Papers, TheCombinedListTurnsForALandscapePrinterOnly) {
  PC3File config;
  bindOffice(config);
  jwutads::ReleasePtrArray<PlotPaperInfor> upright;
  // The flag asks for papers turned to suit the printer's orientation. Index 3 is the upright A4,
  // id 9.
  config.getMediaList(upright, true);
  ASSERT_EQ(upright.size(), 4u);
  EXPECT_EQ(upright[3]->paper.width, 2100) << "portrait: as listed";
  EXPECT_STREQ(upright[3]->media.canonicalName, L"A4");
  EXPECT_FALSE(upright[3]->flag);

  PC3File turnedConfig;
  turnedConfig.copyFrom(&config);
  // getDevmode returns a const pointer, hence the cast. The orientation is the one thing changed
  // after the copy, so the swapped size below can come from nothing else.
  const_cast<DEVMODEW*>(turnedConfig.getDevmode())->dmOrientation = DMORIENT_LANDSCAPE;
  jwutads::ReleasePtrArray<PlotPaperInfor> turned;
  turnedConfig.getMediaList(turned, true);
  ASSERT_EQ(turned.size(), 4u);
  EXPECT_EQ(turned[3]->paper.width, 2970);
  EXPECT_EQ(turned[3]->paper.height, 2100);
  jwutads::ReleasePtrArray<PlotPaperInfor> notAsked;
  turnedConfig.getMediaList(notAsked, false);
  EXPECT_EQ(notAsked[3]->paper.width, 2100);

  PC3File driver;
  bindDriverConfig(driver, L"Zarn Trace 1.0");
  // The same landscape setting and the same flag have no effect here: turning also takes a Windows
  // printer.
  const_cast<DEVMODEW*>(driver.getDevmode())->dmOrientation = DMORIENT_LANDSCAPE;
  jwutads::ReleasePtrArray<PlotPaperInfor> driverPapers;
  driver.getMediaList(driverPapers, true);
  ASSERT_EQ(driverPapers.size(), 2u);
  EXPECT_EQ(driverPapers[0]->paper.width, 2100) << "a driver's papers are not turned";
}

TEST_F(PC3Papers, PapersMadeThroughTheConfiguration) {
  PC3File config;
  bindDriverConfig(config, L"Zarn Trace 1.0");
  // Counting the live global memory blocks before and after shows whether a handle was left
  // behind.
  const size_t live = zarnGlobalLiveBlocks();
  EXPECT_TRUE(config.createTempPaper(paper(-1, L"temp paper", 3000, 4000, 5)));
  EXPECT_EQ(zarnGlobalLiveBlocks(), live) << "the DEVMODE handle it lent is freed";
  const int id = config.createCustomPaper(paper(0, L"Wide", 9000, 1000, 5));
  EXPECT_EQ(id, 4097);
  EXPECT_TRUE(config.modifyPaper(paper(id, L"Wider", 9500, 1000, 5), id));
  config.deleteCustomPaper(id);
  config.DeleteTempPaper(300);
  // Binding again reads the driver's papers afresh. Paper 300 and the custom paper were deleted,
  // so A4 is all that remains.
  config.initDriverMrg();
  OdArray<Papersize> papers;
  config.getMediaList(papers);
  EXPECT_EQ(idsAndNames(papers), (Names{{9, L"A4"}}));

  // Without a driver, creating answers -1 or false and modifying false; the two deletions have no
  // result and just have to return.
  PC3File unbound;
  EXPECT_EQ(unbound.createCustomPaper(paper(0, L"Wide", 9000, 1000)), -1);
  EXPECT_FALSE(unbound.createTempPaper(paper(-1, L"temp", 3000, 4000)));
  EXPECT_FALSE(unbound.modifyPaper(paper(9, L"A4", 1, 1), 9));
  unbound.deleteCustomPaper(9);
  unbound.DeleteTempPaper(9);
}

}  // namespace
