// The driver manager: a Windows printer's papers (turned for the drivers
// "HPDriver.ini" lists, in the reverse of the printer's order), a driver's
// papers, canonical names and units, the paper lookups and the papers made
// on a driver.
#include "DeviceTestSupport.h"

namespace {

using Names = std::vector<std::pair<int, std::wstring>>;

class DriverManager : public DeviceTest {};

TEST_F(DriverManager, AListedPrintersPapersComeTurnedAndReversed) {
  // Sizes are in tenths of a millimetre: 2100 by 2970 is A4. Turned, A3 is 4200 wide and just fits
  // MaxExtent, while the roll would be 6000 wide and gets no turned copy.
  addPrinter("Zarn Office",
             "[Printer]\nDriver=Zarn Wide Format 2\n[Papers]\n9=A4,2100,2970\n8=A3,2970,4200\n20=Long roll,1000,6000\n"
             "[Device]\nMinExtent=1000,1000\nMaxExtent=4200,4200\n");
  // "Zarn Wide" is only the beginning of the driver's name "Zarn Wide Format 2", and that is
  // enough to have the papers turned.
  writeHpDrivers("[General]\nDriverCount=1\nDriver0=Zarn Wide\n");
  CKvDriverManager* manager = bindPrinter(L"Zarn Office", L"Zarn Wide Format 2");
  EXPECT_EQ(manager->getSystemDeviceCapabilities_PAPERSIZES(nullptr), 3) << "what the printer reported";
  const OdArray<Papersize> papers = manager->get_StandardPapers();
  // The printer's order 9, 8, 20 comes out as 20, 8, 9, each turned copy just before its upright
  // paper. A turned copy has the id plus 65536, so 8 gives 65544 and 9 gives 65545. The names get
  // a word for landscape or portrait, except the roll, which has one direction only.
  EXPECT_EQ(idsAndNames(papers), (Names{{20, L"Long roll"},
                                        {65544, L"A3 横向"},
                                        {8, L"A3 纵向"},
                                        {65545, L"A4 横向"},
                                        {9, L"A4 纵向"}}))
      << "a roll too long to turn comes once";
  // Entry 3 is the turned A4, so its width and height are the printer's 2100 and 2970 exchanged.
  EXPECT_EQ(papers[3].width, 2970);
  EXPECT_EQ(papers[3].height, 2100);
  EXPECT_EQ(papers[3].top, -1) << "margins not reported";
  EXPECT_EQ(papers[3].unit, 1);
  EXPECT_EQ(papers[3].paperUnit, 1);

  OdArray<MediaNameCanonicalAndLocal> media;
  manager->getMediaList(media);
  ASSERT_EQ(media.size(), 5u);
  // The 65536 is added twice here: once to the id for the turned copy (9 to 65545), and once more
  // in the canonical name because the paper is wider than high (65545 to 131081). globalIndex
  // takes off only one of them, which leads back to the id in the list, 65545, and not to 9.
  EXPECT_STREQ(media[3].canonicalName, L"User131081") << "a turned copy is wider than high";
  EXPECT_STREQ(media[4].canonicalName, L"A4");
  EXPECT_STREQ(media[4].localName, L"A4 纵向");
  EXPECT_EQ(CKvDriverManager::globalIndex(media[3].canonicalName), 65545);
  EXPECT_TRUE(manager->get_CustomPapers().isEmpty());
}

TEST_F(DriverManager, AnUnlistedPrintersPapersComeOnceInReverse) {
  addPrinter("Zarn Office", kOfficePrinter);
  CKvDriverManager* manager = bindPrinter(L"Zarn Office", L"Zarn Wide Format 2");
  // This case writes no driver list, so the papers are reversed but neither doubled nor given a
  // direction word.
  EXPECT_EQ(idsAndNames(manager->get_StandardPapers()), (Names{{8, L"A3"}, {9, L"A4"}}));
  EXPECT_TRUE(manager->isHasRaterGraphics());
  EXPECT_TRUE(manager->isHasMerge());
  EXPECT_FALSE(manager->isHasBidirection());
  EXPECT_EQ(manager->getCompatibilityOfUnits(), 0);
}

TEST_F(DriverManager, TheCapabilitiesOfAPrinterSetTheFlags) {
  addPrinter("Duplex", "[Papers]\n9=A4,2100,2970\n[Device]\nDuplex=1\nTrueType=2\nMediaReady=A4,,Roll\n");
  CKvDriverManager* manager = bindPrinter(L"Duplex", L"Any");
  EXPECT_TRUE(manager->isHasBidirection());
  EXPECT_TRUE(manager->isHasTrueType());
  EXPECT_TRUE(manager->isHasMediaDest());
  const OdArray<MediaDest> destinations = manager->get_MediaDestList();
  // MediaReady has an empty item between A4 and Roll. It is skipped before the numbering, which is
  // why Roll has index 1 and not 2.
  ASSERT_EQ(destinations.size(), 2u);
  EXPECT_STREQ(destinations[1].name, L"Roll");
  EXPECT_EQ(destinations[1].index, 1);
  EXPECT_EQ(manager->getSystemDeviceCapabilities_BINS(), 1);

  addPrinter("Plain", "[Papers]\n9=A4,2100,2970\n[Device]\nTrueType=16\n");
  // 16 is binary 10000, so its low four bits are all zero, while the 2 of the earlier printer is
  // among them. Binding a second printer also checks that the flags and destinations of "Duplex"
  // do not linger.
  manager = bindPrinter(L"Plain", L"Any");
  EXPECT_FALSE(manager->isHasTrueType()) << "only the low four bits count";
  EXPECT_FALSE(manager->isHasMediaDest());
  EXPECT_TRUE(manager->get_MediaDestList().isEmpty()) << "init forgets the earlier device";
}

// One driver list and one driver name, with the expected answer. The label becomes part of the
// test's name, so it may hold only letters and digits.
struct PrefixCase {
  const char* label;
  const char* ini;
  const wchar_t* driver;
  bool listed;
};

// DeviceTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class HPDriverList : public DeviceTest, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(HPDriverList, IsAPrefixOfTheDriverName) {
  writeHpDrivers(GetParam().ini);
  // The question is put to the shared manager without binding a printer or driver first, since
  // only the list and the name matter.
  EXPECT_EQ(CKvDriverManager::getInstancePtr()->isHPDriver(GetParam().driver), GetParam().listed);
}

// The entry must be a prefix of the driver's name, never the other way round, and case is ignored.
// An empty entry would be a prefix of every name, so an empty value and a missing key must both be
// passed over. In AMissingKeyIsNoEmptyEntry the count promises three entries and only Driver0
// exists.
INSTANTIATE_TEST_SUITE_P(
    DriverManager, HPDriverList,
    ::testing::Values(
        PrefixCase{"SameName", "[General]\nDriverCount=1\nDriver0=Zarn Wide\n", L"Zarn Wide", true},
        PrefixCase{"AnyCase", "[General]\nDriverCount=1\nDriver0=zarn WIDE\n", L"Zarn Wide Format 2", true},
        PrefixCase{"EntryLongerThanTheName", "[General]\nDriverCount=1\nDriver0=Zarn Wide Format 2 Plus\n",
                   L"Zarn Wide Format 2", false},
        PrefixCase{"SecondEntry", "[General]\nDriverCount=2\nDriver0=Other\nDriver1=Zarn\n", L"Zarn Wide", true},
        PrefixCase{"AMissingKeyIsNoEmptyEntry", "[General]\nDriverCount=3\nDriver0=Other\n", L"Zarn Wide", false},
        PrefixCase{"AnEmptyEntryIsSkipped", "[General]\nDriverCount=2\nDriver0=\nDriver1=Other\n", L"Zarn Wide",
                   false},
        PrefixCase{"AnEmptyNameIsNone", "[General]\nDriverCount=1\nDriver0=Zarn\n", L"", false},
        PrefixCase{"NoFileEntries", "[General]\n", L"Zarn Wide", false}),
    [](const ::testing::TestParamInfo<PrefixCase>& info) { return std::string(info.param.label); });

TEST_F(DriverManager, AHugeDriverCountIsNotBelieved) {
  writeHpDrivers("[General]\nDriverCount=2000000000\nDriver0=Zarn\nDriver1500=Late\n");
  CKvDriverManager* manager = CKvDriverManager::getInstancePtr();
  // Reading stops after index 1023, so Driver1500 is never reached and only "Zarn" is kept,
  // although the count would cover both.
  ASSERT_EQ(manager->getHPDriverNames().size(), 1u) << "at most 1024 entries, empty ones skipped";
  EXPECT_FALSE(manager->isHPDriver(L"Late model"));
  // This file lists no driver at all, yet the size stays 1: the entry kept from the earlier file
  // is still there.
  writeHpDrivers("[General]\nDriverCount=-1\n");
  EXPECT_EQ(manager->getHPDriverNames().size(), 1u) << "a negative count changes nothing";
}

// The unit is 0 for inches, 1 for millimetres and -1 where the id has no standard unit.
struct StandardPaperCase {
  int id;
  const wchar_t* canonical;
  int unit;
};

// The functions under test are static and need no device, so the plain parameterised fixture is
// enough.
class StandardPapers : public ::testing::TestWithParam<StandardPaperCase> {};

TEST_P(StandardPapers, CanonicalNameAndUnit) {
  wchar_t name[256] = {};
  // The size 100 by 200 is higher than wide, so nothing is added to the id and 16 gives User16. A
  // wide size would give a number 65536 higher.
  EXPECT_TRUE(CKvDriverManager::getGlobalName(GetParam().id, 100, 200, name));
  EXPECT_STREQ(name, GetParam().canonical);
  EXPECT_EQ(CKvDriverManager::getStandardPaperUnit(GetParam().id), GetParam().unit);
}

// Having a unit and having a name are separate: 16 and 118 have a unit but are only called by
// number. 118 and 119 lie on either side of the border where the standard units end.
INSTANTIATE_TEST_SUITE_P(DriverManager, StandardPapers,
                         ::testing::Values(StandardPaperCase{1, L"Letter", 0}, StandardPaperCase{8, L"A3", 1},
                                           StandardPaperCase{9, L"A4", 1}, StandardPaperCase{16, L"User16", 0},
                                           StandardPaperCase{66, L"A2", 1}, StandardPaperCase{70, L"A6", 1},
                                           StandardPaperCase{93, L"PRC 16K", 1},
                                           StandardPaperCase{118, L"User118", 1},
                                           StandardPaperCase{119, L"User119", -1}),
                         [](const ::testing::TestParamInfo<StandardPaperCase>& info) {
                           // A failing case then shows its paper id, as in Id118.
                           return "Id" + std::to_string(info.param.id);
                         });

TEST(GlobalNames, OfIdsAndBack) {
  wchar_t name[256] = {};
  ASSERT_TRUE(CKvDriverManager::getGlobalName(9, 2100, 2970, name));
  EXPECT_STREQ(name, L"A4");
  ASSERT_TRUE(CKvDriverManager::getGlobalName(16, 1, 2, name));
  EXPECT_STREQ(name, L"User16");
  // Without a standard name, a paper wider than high gets 65536 added to its number: 0 becomes
  // 65536 and 300 becomes 65836. The 1 by 2 paper above is upright and keeps 16.
  ASSERT_TRUE(CKvDriverManager::getGlobalName(0, 100, 50, name));
  EXPECT_STREQ(name, L"User65536") << "wider than high";
  ASSERT_TRUE(CKvDriverManager::getGlobalName(300, 2000, 1000, name));
  EXPECT_STREQ(name, L"User65836");
  // A null buffer is answered with false, even for an id that has a standard name.
  EXPECT_FALSE(CKvDriverManager::getGlobalName(9, 1, 1, nullptr));

  EXPECT_EQ(CKvDriverManager::globalIndex(L"A4"), 9);
  EXPECT_EQ(CKvDriverManager::globalIndex(L"a4"), 9);
  // Going back, a number above 65536 loses that amount: 65836 gives 300 and 70000 gives 4464,
  // while 4099 is returned as it stands. The direction is lost on the way.
  EXPECT_EQ(CKvDriverManager::globalIndex(L"User65836"), 300);
  EXPECT_EQ(CKvDriverManager::globalIndex(L"User70000"), 4464);
  EXPECT_EQ(CKvDriverManager::globalIndex(L"User4099"), 4099);
  // A name that is neither standard nor numbered gives 0, as do empty and null ones. Since the
  // paper with id 0 is a possible input above, 0 alone does not prove that a name was unknown.
  EXPECT_EQ(CKvDriverManager::globalIndex(L"Unknown"), 0) << "no lower-case r";
  EXPECT_EQ(CKvDriverManager::globalIndex(L""), 0);
  EXPECT_EQ(CKvDriverManager::globalIndex(nullptr), 0);
}

TEST_F(DriverManager, ADriversPapersGoToTheStandardOrTheCustomList) {
  // The list border lies between ids 255 and 256. The papers are deliberately not sorted by id, so
  // that sorting or reversing them would show in the result.
  setDriverPapers(L"Zarn Trace 1.0", {paper(255, L"Last standard", 1000, 2000, 10, 1),
                                      paper(256, L"First custom", 1000, 2000, 10, 1),
                                      paper(200, L"Strange unit", 1000, 2000, 10, 7),
                                      paper(1, L"Letter", 2159, 2794, 10, 1)});
  CKvDriverManager* manager = bindDriver(L"Zarn Trace 1.0");
  const OdArray<Papersize> standard = manager->get_StandardPapers();
  EXPECT_EQ(idsAndNames(standard), (Names{{255, L"Last standard"}, {200, L"Strange unit"}, {1, L"Letter"}}))
      << "in the driver's order";
  EXPECT_EQ(standard[1].unit, 0) << "a unit outside 0 to 2 becomes 0";
  EXPECT_EQ(standard[2].unit, 0) << "Letter is an inch paper whatever the driver says";
  EXPECT_EQ(idsAndNames(manager->get_CustomPapers()), (Names{{256, L"First custom"}}));
  OdArray<MediaNameCanonicalAndLocal> media;
  // One empty entry is put in first: 1 and 4 papers make 5, and the custom paper lands at index 4.
  // A caller who wants a fresh list must clear it before the call.
  media.append(MediaNameCanonicalAndLocal{});
  manager->getMediaList(media);
  ASSERT_EQ(media.size(), 5u) << "appended after what was there";
  EXPECT_STREQ(media[4].canonicalName, L"User256") << "standard papers first, then custom ones";
  EXPECT_EQ(idsAndNames(manager->get_Papersize({}, {})).size(), 4u);

  // The same id 200 had unit 0 when the driver gave the unusable unit 7. From a printer, which
  // reports no unit, it gets 1.
  addPrinter("Strange", "[Papers]\n200=Strange unit,1000,2000\n");
  manager = bindPrinter(L"Strange", L"Any");
  EXPECT_EQ(manager->get_StandardPapers()[0].unit, 1) << "a printer's paper of its own is in millimetres";
}

TEST_F(DriverManager, APixelDriverSetsTheUnitMode) {
  CKvDriverManager* manager = bindDriver(L"Zarn Raster 1.0");
  EXPECT_EQ(manager->getCompatibilityOfUnits(), 2);
  EXPECT_EQ(manager->get_CustomPapers()[0].paperUnit, 2);
  EXPECT_EQ(manager->getCustomDeviceCapabilities_PAPERUNITS(), 1);
  // Binding another driver must take the unit mode back from 2 to 0, so it may not survive from
  // one device to the next.
  manager = bindDriver(L"Zarn Trace 1.0");
  EXPECT_EQ(manager->getCompatibilityOfUnits(), 0);
  EXPECT_FALSE(manager->isHasMediaDest());
  EXPECT_TRUE(manager->isHasTrueType());
}

TEST_F(DriverManager, PapersByIdByExactSizeAndNotOffByOne) {
  // The id is passed by reference and is tried first, then the exact size. Id 9 is found although
  // the size given is 0 by 0.
  CKvDriverManager* manager = bindDriver(L"Zarn Trace 1.0");
  int id = 9;
  Papersize* found = manager->getPapersizeOfIndex(id, 0, 0);
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found->name, L"A4");
  // No paper has id 7777, so the size 2000 by 1000 decides, and the id is overwritten with the one
  // found. When both fail, the result is null and the id keeps its value.
  id = 7777;
  found = manager->getPapersizeOfIndex(id, 2000, 1000);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(id, 300) << "the id of the paper of that size";
  id = 7777;
  EXPECT_EQ(manager->getPapersizeOfIndex(id, 2001, 1000), nullptr);
  EXPECT_EQ(manager->getPapersizeOfIndex(id, 2000, 999), nullptr);
  EXPECT_EQ(id, 7777);
}

TEST_F(DriverManager, APrinterThatReportsNoMarginsGetsThirtyTwo) {
  addPrinter("Borderless", "[Papers]\n9=A4,2100,2970\n[Device]\nMargins=0,0,0,0\n");
  addPrinter("Zarn Office", kOfficePrinter);
  CKvDriverManager* manager = bindPrinter(L"Borderless", L"Any");
  Papersize paper = manager->get_StandardPapers()[0];
  // The paper lists carry no margins for a printer's papers, so this call fills them in. Zero
  // margins are replaced by 32, which is 3.2 mm.
  manager->getPaperInfoOfSystem(9, &paper);
  EXPECT_EQ(paper.top, 32);
  EXPECT_EQ(paper.right, 32);

  manager = bindPrinter(L"Zarn Office", L"Any");
  paper = manager->get_StandardPapers()[0];
  // The list is reversed, so its first paper is A3 with id 8. Its left margin is 99 * 254 / 600 =
  // 41.91 tenths of a millimetre, cut to 41 and not rounded to 42.
  manager->getPaperInfoOfSystem(8, &paper);
  EXPECT_EQ(paper.left, 41) << "99 dots at 600 dpi, truncated";
  EXPECT_EQ(paper.top, 49);
  EXPECT_EQ(paper.width, 2970) << "the rest of the paper untouched";

  Papersize untouched = paper;
  // With a plot name that belongs to no printer, the paper passed in must keep the margins it
  // already had.
  manager->setPlotName(L"Nobody");
  manager->getPaperInfoOfSystem(8, &paper);
  EXPECT_EQ(paper.left, untouched.left);
}

TEST_F(DriverManager, PapersMadeOnTheDriverJoinTheLists) {
  CKvDriverManager* manager = bindDriver(L"Zarn Trace 1.0");
  // The paper goes in with id 0 and the driver assigns 4097, which is returned. The manager
  // appends its copy with the 0, so that copy joins the standard list and not the custom one.
  const int id = manager->createCustomPaper(paper(0, L"Wide", 9000, 1000, 20));
  EXPECT_EQ(id, 4097);
  ASSERT_EQ(manager->get_StandardPapers().size(), 2u);
  // The driver's paper is deleted by 4097, but the copy in the list still has id 0 and does not
  // match. Only init, which reads the driver again, brings the lists back in step.
  manager->deleteCustomPaper(id);
  EXPECT_EQ(manager->get_StandardPapers().size(), 2u) << "the appended copy keeps the id it was given";
  manager->init(nullptr);
  EXPECT_EQ(idsAndNames(manager->get_CustomPapers()), (Names{{300, L"Zarn Strip 200 x 100 mm"}}))
      << "the driver deleted it";

  EXPECT_TRUE(manager->modifyPaper(paper(9, L"A4 wide", 2100, 2970, 150), 9));
  EXPECT_FALSE(manager->modifyPaper(paper(9, L"x", 1, 1), 12345));
  // This takes the strip paper out of the manager's own custom list at once, with no init in
  // between.
  manager->DeleteTempPaper(300);
  EXPECT_TRUE(manager->get_CustomPapers().isEmpty());
  // -1 is what createCustomPaper returns when it fails. Handing it on must not cost the remaining
  // paper.
  manager->deleteCustomPaper(-1);
  manager->init(nullptr);
  // The new name is still there after reading the driver again, so modifyPaper changed the
  // driver's paper and not just the manager's copy. The appended "Wide" is gone.
  EXPECT_EQ(idsAndNames(manager->get_StandardPapers()), (Names{{9, L"A4 wide"}}));

  // The block belongs to the test, which frees it after both calls. The second paper has a width
  // of 0 and is refused.
  HGLOBAL devmode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 220);
  EXPECT_TRUE(manager->createTempPaper(paper(-1, L"temp", 3000, 4000, 5), devmode));
  EXPECT_FALSE(manager->createTempPaper(paper(-1, L"none", 0, 4000, 5), devmode));
  GlobalFree(devmode);
}

TEST_F(DriverManager, PaperOperationsWithoutTheDriver) {
  CKvDriverManager* manager = bindDriver(L"No such driver");
  EXPECT_TRUE(manager->get_StandardPapers().isEmpty());
  EXPECT_EQ(manager->getDeviceDriver(), nullptr);
  // Without a driver each operation has its own way to fail: -1 for a new id, false for a change,
  // 0 for a count. The two delete calls return nothing and must simply come back.
  EXPECT_EQ(manager->createCustomPaper(paper(0, L"Wide", 9000, 1000)), -1);
  EXPECT_FALSE(manager->createTempPaper(paper(-1, L"temp", 3000, 4000), nullptr));
  EXPECT_FALSE(manager->modifyPaper(paper(9, L"A4", 2100, 2970), 9));
  manager->deleteCustomPaper(9);
  manager->DeleteTempPaper(9);
  EXPECT_EQ(manager->getCustomDeviceCapabilities_PAPERUNITS(), 0);
  EXPECT_EQ(manager->getCustomDeviceCapabilities_PAPERSIZES(nullptr), 0);
}

}  // namespace
