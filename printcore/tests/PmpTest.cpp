// User-defined paper data: the list operations and the PMP file.
#include "PlotFileFixtures.h"
#include "PlotFileTestSupport.h"

#include <printcore/devices/PC3File.h>

#include <chrono>
#include <functional>
#include <ostream>

namespace {

// Shared base of the PMP suites. A test fills a PC3File through its setters and list calls, or has
// it import bytes laid out by a PmpFixture, then checks the getters and the files read back from
// the test folder.
class PmpData : public PlotFileTest {
 protected:
  // Type and inner name belong together: for HdiDriver the inner name is the one
  // isSameDriverPC3AndPMP compares with the driver named in the PMP file.
  static void makeHdi(PC3File& config) {
    config.set_printerType(PC3File::HdiDriver);
    config.set_driverinner(L"ZarnHPGL");
  }
};

// One number gives several checkable fields: width 200 makes height 400, and margin 6 lands on all
// four sides. The tests pass the address of the result, so the caller's paper must live through
// the add call.
Papersize paper(int32_t id, const wchar_t* name, int32_t width, int32_t margin, int32_t unit = 1) {
  Papersize p;
  p.id = id;
  setPaperName(p.name, name);
  p.width = width;
  p.height = width * 2;
  p.top = p.bottom = p.left = p.right = margin;
  // A 7 here exposes a list that copies the wrong field. ACustomPaperOfTheSameIdIsReplaced passes
  // paperUnit 2 and expects 2 in both units.
  p.unit = 7;  // not the one the lists read
  p.paperUnit = unit;
  return p;
}

TEST_F(PmpData, AFileWithTwoCustomNoModifiedAndOneHiddenComesBackByteForByte) {
  PmpFixture fixture;
  // The lower-case header is accepted on reading, while the writer puts its own upper-case
  // spelling. That is the one difference between the input and the bytes expected at the end.
  fixture.header = L"pmpver1.0";
  // This record joins the custom one the fixture already holds, which gives the 2 expected below.
  // Clearing the modified records covers an empty list between filled ones.
  fixture.customRecords.push_back(papersizeRecord(4098, L"Roll 2", {6100, 9000, 0, 0, 0, 0, 2, 2}));
  fixture.modifiedRecords.clear();
  zarnWriteFile(native("in.pmp"), fixture.bytes());
  PC3File config;
  config.set_printerType(PC3File::HdiDriver);
  config.set_driverinner(L"ZarnHPGL");
  ASSERT_TRUE(config.importPMP(path("in.pmp").c_str()));
  EXPECT_EQ(config.get_pmpsheet(), CString(L"ISO A1"));
  EXPECT_EQ(config.get_pmpsheetCustom(), CString(L"Roll"));
  EXPECT_EQ(config.get_pmporiginX(), 1.5);
  EXPECT_EQ(config.get_pmpscaleY(), 0.99);
  ASSERT_EQ(config.get_CustomPapersizeList()->size(), 2u);
  EXPECT_EQ(config.get_ModifyStandardPapersizeList()->size(), 0u);
  ASSERT_EQ(config.get_FilterPapersizeList()->size(), 1u);
  EXPECT_STREQ((*config.get_CustomPapersizeList())[0]->name, L"自定义 1");
  EXPECT_EQ((*config.get_CustomPapersizeList())[1]->paperUnit, 2);
  EXPECT_EQ((*config.get_FilterPapersizeList())[0]->id, 1);
  EXPECT_TRUE(config.isSameDriverPC3AndPMP());
  ASSERT_TRUE(config.exPortPMP(path("out.pmp").c_str()));
  // The expectation is built from the same fixture, so a field that is dropped, reordered or
  // rounded between import and export shows up as a byte difference.
  PmpFixture written = fixture;
  written.header = L"PMPVER1.0";
  EXPECT_EQ(zarnReadFile(native("out.pmp")), written.bytes());
}

// Counts and records the file cannot hold: false, quickly, with the data
// cleared and never a half-filled record.
struct BadPmpCase {
  const char* name;
  // A function rather than finished bytes: the content is made when the test runs, and the case
  // table holds just the recipe.
  std::function<std::string()> bytes;
  // GoogleTest finds this friend through the argument's type and prints the case name in place of
  // a raw dump of the object.
  friend void PrintTo(const BadPmpCase& c, std::ostream* out) { *out << c.name; }
};

class BadPmpFiles : public PmpData, public ::testing::WithParamInterface<BadPmpCase> {};

TEST_P(BadPmpFiles, LeaveTheDataCleared) {
  zarnWriteFile(native("bad.pmp"), GetParam().bytes());
  PC3File config;
  makeHdi(config);
  // Old data goes in first. Without it the empty lists and sheet below would also be found on an
  // object that the failed import had left alone.
  Papersize p = paper(4097, L"old", 100, 5);
  config.addCustomPapersize(&p);
  config.set_pmpsheet(L"old");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(config.importPMP(path("bad.pmp").c_str()));
  // The limit is aimed at counts taken at their word: 0x7FFFFFFF stands for 2147483647 records,
  // and looping or allocating that far before noticing the end of the file would be far too slow.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_TRUE(config.get_CustomPapersizeList()->empty());
  EXPECT_TRUE(config.get_ModifyStandardPapersizeList()->empty());
  EXPECT_TRUE(config.get_FilterPapersizeList()->empty());
  EXPECT_TRUE(config.get_pmpsheet().IsEmpty());
  // A cleared scale is 1, not 0, while a cleared origin is 0, as AMissingFileClearsTheData shows.
  EXPECT_EQ(config.get_pmpscaleX(), 1.0);
}

// Each case but the last two spoils one thing in an otherwise good fixture. The fixture holds one
// hidden record, so a count of 2 makes the reader look for a record past the end.
// EndingInsideAString follows a good header with a length of 0x7FFFFFFF and no characters. The
// lambda at the end turns the case name into the test's suffix, so names must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPmpFiles,
    ::testing::Values(BadPmpCase{"WrongHeader", [] { PmpFixture f; f.header = L"PMPVER2.0"; return f.bytes(); }},
                      BadPmpCase{"HugeCustomCount", [] { PmpFixture f; f.customCount = 0x7FFFFFFF; return f.bytes(); }},
                      BadPmpCase{"HiddenCountOneTooMany", [] { PmpFixture f; f.hiddenCount = 2; return f.bytes(); }},
                      BadPmpCase{"EndingInsideARecord",
                                 [] { const std::string whole = PmpFixture().bytes(); return whole.substr(0, whole.size() - 10); }},
                      BadPmpCase{"EndingInsideAString",
                                 [] { return ArchiveBytes().str(L"PMPVER1.0").strLength(0x7FFFFFFF).bytes(); }},
                      BadPmpCase{"Empty", [] { return std::string(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PmpData, NegativeCountsMeanNoRecords) {
  PmpFixture fixture;
  // A count of -3 with no custom records behind it must be read as zero. The one modified record
  // found below shows that the reader stayed in step with the rest of the file.
  fixture.customCount = -3;
  fixture.customRecords.clear();
  zarnWriteFile(native("in.pmp"), fixture.bytes());
  PC3File config;
  ASSERT_TRUE(config.importPMP(path("in.pmp").c_str()));
  EXPECT_TRUE(config.get_CustomPapersizeList()->empty());
  EXPECT_EQ(config.get_ModifyStandardPapersizeList()->size(), 1u);
}

TEST_F(PmpData, AMissingFileClearsTheData) {
  PC3File config;
  // These values differ from the cleared ones, so the checks below prove a reset even though there
  // was no file to read.
  config.set_pmporiginX(5.0);
  config.set_pmpscaleX(3.0);
  config.set_pmpsheetFilter(L"x");
  EXPECT_FALSE(config.importPMP(path("missing.pmp").c_str()));
  EXPECT_EQ(config.get_pmpscaleX(), 1.0);
  EXPECT_EQ(config.get_pmporiginX(), 0.0);
  EXPECT_TRUE(config.get_pmpsheetFilter().IsEmpty());
}

TEST_F(PmpData, WritingNeedsATarget) {
  PC3File config;
  // An empty argument falls back to the name kept by set_pmpfile. Here that is empty too, so there
  // is nowhere to write and the answer is false.
  EXPECT_FALSE(config.exPortPMP(CString()));
  // The name is given without an extension, yet the file is looked for as named.pmp: the extension
  // is added on the way.
  config.set_pmpfile(path("named").c_str());
  EXPECT_TRUE(config.exPortPMP(CString()));
  EXPECT_TRUE(exists("named.pmp"));
}

TEST_F(PmpData, AFailedWriteLeavesTheOldFile) {
  zarnWriteFile(native("old.pmp"), "old papers");
  PC3File config;
  makeHdi(config);
  // Sixty papers make the file long enough to need more than one write. The failure armed below
  // lets one write through and stops the next, when part of the new content is already out.
  for (int32_t id = 0; id < 60; ++id) {
    Papersize p = paper(4097 + id, L"many", 100, 5);
    config.addCustomPapersize(&p);
  }
  zarnFailFileWriteAfter(1);
  EXPECT_FALSE(config.exPortPMP(path("old.pmp").c_str()));
  EXPECT_EQ(zarnReadFile(native("old.pmp")), "old papers");
  // One file means the old one: the partly written replacement must be removed as well.
  EXPECT_EQ(filesInFolder(), 1u);
}

// A configuration written as it was read (as the managed interface saves
// it) keeps a PMP file it could not read; once a paper is added, the
// papers are written.
TEST_F(PmpData, WritingTheConfigurationKeepsAPmpFileItCouldNotRead) {
  PC3File config;
  makeHdi(config);
  config.set_pmpfile(path("damaged.pmp").c_str());
  ASSERT_TRUE(config.exportPC3(path("plotter.pc3").c_str()));
  // The unreadable text goes in after the export, so whatever that export did at this path, this
  // is what the next import finds.
  zarnWriteFile(native("damaged.pmp"), "papers this reader does not know");
  PC3File read;
  // The configuration still loads when its PMP file cannot be read; the two results are separate.
  ASSERT_TRUE(read.importPC3(path("plotter.pc3").c_str()));
  EXPECT_TRUE(read.exportPC3(path("copy.pc3").c_str()));
  EXPECT_EQ(zarnReadFile(native("damaged.pmp")), "papers this reader does not know");
  PC3File copy;
  ASSERT_TRUE(copy.importPC3(path("copy.pc3").c_str()));
  EXPECT_EQ(copy.get_pmpfile(), CString(path("damaged.pmp").c_str()));

  Papersize p = paper(4097, L"Roll", 100, 5);
  read.addCustomPapersize(&p);
  EXPECT_TRUE(read.exportPC3(path("copy.pc3").c_str()));
  // The object read still names damaged.pmp, so its export put the new paper there, and the file
  // that could not be read before now imports.
  ASSERT_TRUE(copy.importPMP(path("damaged.pmp").c_str()));
  EXPECT_EQ(copy.get_CustomPapersizeList()->size(), 1u);
}

TEST_F(PmpData, ACustomPaperOfTheSameIdIsReplaced) {
  PC3File config;
  Papersize first = paper(4097, L"first", 100, 5);
  // Same id, but name, size, margin and unit all differ, so a field left over from the first paper
  // would be seen.
  Papersize second = paper(4097, L"second", 200, 6, 2);
  config.addCustomPapersize(&first);
  config.addCustomPapersize(&second);
  ASSERT_EQ(config.get_CustomPapersizeList()->size(), 1u);
  const Papersize& kept = *(*config.get_CustomPapersizeList())[0];
  // The list must own its copy: callers pass papers that live on the stack, some of them just for
  // one turn of a loop.
  EXPECT_NE(&kept, &second) << "a copy";
  EXPECT_STREQ(kept.name, L"second");
  EXPECT_EQ(kept.width, 200);
  EXPECT_EQ(kept.height, 400);
  EXPECT_EQ(kept.left, 6);
  EXPECT_EQ(kept.paperUnit, 2);
  EXPECT_EQ(kept.unit, 2) << "both units filled from the one read";
  config.deleteCustomPapersizeOfId(4097);
  EXPECT_TRUE(config.get_CustomPapersizeList()->empty());
  config.deleteCustomPapersizeOfId(1);  // none: nothing happens
}

TEST_F(PmpData, AModifiedPaperOfTheSameIdTakesOnlyTheMargins) {
  PC3File config;
  Papersize first = paper(9, L"A4", 100, 5);
  Papersize second = paper(9, L"other", 300, 8);
  config.addModifyStandardPapersize(&first);
  config.addModifyStandardPapersize(&second);
  ASSERT_EQ(config.get_ModifyStandardPapersizeList()->size(), 1u);
  const Papersize& kept = *(*config.get_ModifyStandardPapersizeList())[0];
  EXPECT_STREQ(kept.name, L"A4");
  EXPECT_EQ(kept.top, 8);
  // Even the first add drops the sizes: its width of 100 is stored as 0. The second add then
  // changes the margins from 5 to 8 and leaves the name A4.
  EXPECT_EQ(kept.width, 0) << "sizes are not used for a modified paper";
}

TEST_F(PmpData, HidingTwiceKeepsOneEntryAndShowingRemovesIt) {
  PC3File config;
  CString name(L"A4");
  // The last argument hides with true and shows with false. Being in the list is what hides a
  // paper, so showing it removes the entry instead of storing a 0.
  config.addFilterStandardPapersize(name, 9, true);
  config.addFilterStandardPapersize(name, 9, true);
  ASSERT_EQ(config.get_FilterPapersizeList()->size(), 1u);
  EXPECT_EQ((*config.get_FilterPapersizeList())[0]->hidden, 1);
  config.addFilterStandardPapersize(name, 9, false);
  EXPECT_TRUE(config.get_FilterPapersizeList()->empty());
}

struct SameDriverCase {
  const char* name;
  PC3File::plottype type;
  const wchar_t* pmpDriver;
  bool same;
  friend void PrintTo(const SameDriverCase& c, std::ostream* out) { *out << c.name; }
};

class SameDriver : public PmpData, public ::testing::WithParamInterface<SameDriverCase> {};

TEST_P(SameDriver, ComparesTheDriverOfThePrinterType) {
  PmpFixture fixture;
  fixture.driver = GetParam().pmpDriver;
  zarnWriteFile(native("in.pmp"), fixture.bytes());
  PC3File config;
  config.set_printerType(GetParam().type);
  // Both names are set in every case, so the printer type alone decides which one is compared: the
  // inner name for HdiDriver, the driver string for the two system types. Upper and lower case
  // count as equal.
  config.set_driverinner(L"ZarnHPGL");
  config.set_driverstring(L"HP DesignJet");
  ASSERT_TRUE(config.importPMP(path("in.pmp").c_str()));
  EXPECT_EQ(config.isSameDriverPC3AndPMP(), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SameDriver,
                         ::testing::Values(SameDriverCase{"HdiInnerName", PC3File::HdiDriver, L"ZarnHPGL", true},
                                           SameDriverCase{"HdiOtherCase", PC3File::HdiDriver, L"zarnhpgl", true},
                                           SameDriverCase{"HdiWindowsName", PC3File::HdiDriver, L"HP DesignJet", false},
                                           SameDriverCase{"SystemWindowsName", PC3File::SystemPrinter, L"hp designjet", true},
                                           SameDriverCase{"DefaultWindowsName", PC3File::DefaultSystemPrinter,
                                                          L"HP DesignJet", true},
                                           SameDriverCase{"SystemInnerName", PC3File::SystemPrinter, L"ZarnHPGL", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A configuration and its PMP file are written as a pair: a failure on
// either keeps both old files and names the one that failed.
class PC3AndPmpPair : public PmpData {
 protected:
  // Neither text is a real configuration or paper file, so any rewriting of either shows in a
  // plain comparison.
  void writeOldPair() {
    zarnWriteFile(native("pair.pc3"), "old configuration");
    zarnWriteFile(native("pair.pmp"), "old papers");
  }
  void makeConfig(PC3File& config) {
    makeHdi(config);
    config.set_description(L"new");
    // exportPC3AndPMP is given just the configuration's path; the second target comes from this
    // field.
    config.set_pmpfile(path("pair.pmp").c_str());
    Papersize p = paper(4097, L"Roll", 100, 5);
    config.addCustomPapersize(&p);
  }
};

TEST_F(PC3AndPmpPair, BothFilesAreWrittenAndReadBack) {
  writeOldPair();
  PC3File config;
  makeConfig(config);
  // A stale name must be emptied on success, since callers read it to learn which file failed.
  CString failed = L"stale";
  ASSERT_TRUE(config.exportPC3AndPMP(path("pair.pc3").c_str(), failed));
  EXPECT_TRUE(failed.IsEmpty());
  EXPECT_EQ(config.get_pc3_filename(), CString(L"pair.pc3"));
  PC3File back;
  ASSERT_TRUE(back.importPC3(path("pair.pc3").c_str()));
  EXPECT_EQ(back.get_description(), CString(L"new"));
  // The paper arrives through importPC3 alone, which therefore follows the stored name to the PMP
  // file.
  ASSERT_EQ(back.get_CustomPapersizeList()->size(), 1u);
  EXPECT_EQ(filesInFolder(), 2u);
}

TEST_F(PC3AndPmpPair, AFailureOnEitherFileKeepsTheOldPair) {
  // The table also pins the order of work. The first write belongs to the configuration and the
  // second to the PMP file, but the first rename is the PMP file's, so failing the next rename
  // names pair.pmp.
  const struct {
    const char* what;
    std::function<void()> arm;
    const char* failedFile;
  } kCases[] = {
      {"configuration write", [] { zarnFailNextFileWrite(); }, "pair.pc3"},
      {"PMP write", [] { zarnFailFileWriteAfter(1); }, "pair.pmp"},
      {"PMP rename", [] { zarnFailNextFileRename(); }, "pair.pmp"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    writeOldPair();
    PC3File config;
    makeConfig(config);
    config.set_pc3_filename(L"before.pc3");
    CString failed;
    // Armed last, so that the writes of the setup above cannot use up the failure meant for the
    // export.
    c.arm();
    EXPECT_FALSE(config.exportPC3AndPMP(path("pair.pc3").c_str(), failed));
    // ERROR_SUCCESS disarms: a failure that did not fire must not reach the checks or the next
    // case.
    zarnFailNextFileWrite(ERROR_SUCCESS);
    zarnFailNextFileRename(ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(failed.GetString()), path(c.failedFile));
    EXPECT_EQ(zarnReadFile(native("pair.pc3")), "old configuration");
    EXPECT_EQ(zarnReadFile(native("pair.pmp")), "old papers");
    // A failed export must not take over the new name either; on success this becomes pair.pc3,
    // without the folder.
    EXPECT_EQ(config.get_pc3_filename(), CString(L"before.pc3"));
    EXPECT_EQ(filesInFolder(), 2u);
  }
}

}  // namespace
