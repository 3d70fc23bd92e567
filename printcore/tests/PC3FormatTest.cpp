// PC3 files: both versions, the DEVMODE size, the PMP path relative to the
// application data folder, the driver data text, the export path and
// server name, and files that are short, damaged or cannot be written.
#include "PlotFileFixtures.h"
#include "PlotFileTestSupport.h"

#include <printcore/devices/PC3File.h>

#include <chrono>
#include <cwctype>
#include <functional>
#include <cstring>
#include <ostream>

namespace {

// Writes files from a fixture, imports them, exports again and compares the result with bytes the
// fixture builds, so the expected format does not come from PC3File itself. The import reads the
// version, the DEVMODE size and block, then the description and the other fields, and loads the
// PMP file named by the configuration. The export makes the driver data text, writes the PC3 file
// and then the PMP file, and answers false if either write fails.
class Pc3Files : public PlotFileTest {
 protected:
  // Writes the fixture and imports it into config.
  bool import(PC3File& config, const Pc3Fixture& fixture, const std::string& name = "in.pc3") {
    zarnWriteFile(native(name), fixture.bytes());
    return config.importPC3(path(name).c_str());
  }
};

TEST_F(Pc3Files, AVersion11FileComesBackByteForByte) {
  Pc3Fixture fixture;
  fixture.pmpfile = L"";
  fixture.description = L"打印机 " + std::wstring(300, L'长');  // a long string of the word-length form
  PC3File config;
  ASSERT_TRUE(import(config, fixture));
  EXPECT_EQ(config.get_description(), CString(fixture.description.c_str()));
  EXPECT_EQ(config.get_driverinner(), CString(L"ZarnHPGL"));
  EXPECT_EQ(config.get_quality(), 600);
  EXPECT_EQ(config.get_paper_orientation(), 1);
  EXPECT_EQ(config.get_gditextout(), 0);
  EXPECT_EQ(config.get_Port_OutputTime(), 30000u);
  EXPECT_EQ(config.getDefaultExtName(), CString(L"plt"));
  EXPECT_TRUE(config.isPrint2file());
  EXPECT_EQ(config.get_pc3_filename(), CString(L"in.pc3"));
  EXPECT_EQ(std::wstring(config.get_pc3_path()), windows(native_));
  ASSERT_NE(config.getDevmode(), nullptr);
  EXPECT_EQ(std::memcmp(config.getDevmode(), fixture.devmode.data(), 224), 0);
  ASSERT_TRUE(config.exportPC3(path("out.pc3").c_str()));
  // The export rebuilds the driver data from the DEVMODE, so equal bytes also need the fixture's
  // text to agree with its DEVMODE.
  EXPECT_EQ(zarnReadFile(native("out.pc3")), fixture.bytes());
}

TEST_F(Pc3Files, AVersion10FileHasNoPrintToFileAndTextSettingsOfOne) {
  Pc3Fixture fixture;
  fixture.version = L"pc3version 1.0";
  fixture.print2file.reset();
  // The zeros stored here are in the file but must be overruled: a version 1.0 file reads as 1 for
  // both.
  fixture.settings[3] = 0;  // gditextout
  fixture.settings[4] = 0;  // ttftextfill
  PC3File config;
  config.set_print2file(true);
  ASSERT_TRUE(import(config, fixture));
  EXPECT_FALSE(config.isPrint2file());
  EXPECT_EQ(config.get_gditextout(), 1);
  EXPECT_EQ(config.get_ttftextfill(), 1);
  ASSERT_TRUE(config.exportPC3(path("out.pc3").c_str()));
  // The export writes version 1.1 although 1.0 was read, so the expected file gains the
  // print-to-file byte and the two ones.
  Pc3Fixture written = fixture;
  written.version = L"PC3Version 1.1";
  written.print2file = 0;
  written.settings[3] = written.settings[4] = 1;
  EXPECT_EQ(zarnReadFile(native("out.pc3")), written.bytes());
}

TEST_F(Pc3Files, APrintToFileByteOf2ReadsTrueAndIsWritten1) {
  Pc3Fixture fixture;
  fixture.print2file = 2;
  PC3File config;
  ASSERT_TRUE(import(config, fixture));
  EXPECT_TRUE(config.isPrint2file());
  ASSERT_TRUE(config.exportPC3(path("out.pc3").c_str()));
  const std::string written = zarnReadFile(native("out.pc3"));
  // Calling back() on an empty string is undefined, so an unreadable file has to stop the test
  // here.
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.back(), '\x01');
}

// The DEVMODE size: 0 keeps the DEVMODE there was; 220 to 1048575 reads a block.
struct SizeCase {
  const char* name;
  size_t blockLength;   // bytes stored after the size
  uint32_t size;        // the size stored
  uint16_t dmSize;
  std::optional<uint16_t> driverExtra;
  bool reads;
  size_t copied;        // the DEVMODE's own length after the read (0: the earlier one)
  friend void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }
};

class DevmodeSizes : public Pc3Files, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(DevmodeSizes, DecideWhetherTheBlockIsRead) {
  PC3File earlier;
  Pc3Fixture first;
  // 230 is a length that no row below gives its new DEVMODE, so the length after the second import
  // tells which DEVMODE is held.
  first.devmode = devmodeBlock(230);
  ASSERT_TRUE(import(earlier, first, "first.pc3"));
  ASSERT_NE(earlier.getDevmode(), nullptr);

  Pc3Fixture fixture;
  fixture.devmode = GetParam().blockLength ? devmodeBlock(GetParam().blockLength, GetParam().dmSize, GetParam().driverExtra)
                                           : std::string();
  fixture.size = GetParam().size;
  // This text sits behind the block, so reading it correctly proves that the whole stored block
  // was consumed, even when the DEVMODE uses just part of it.
  fixture.description = L"after the block";
  zarnWriteFile(native("in.pc3"), fixture.bytes());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(earlier.importPC3(path("in.pc3").c_str()), GetParam().reads);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ASSERT_NE(earlier.getDevmode(), nullptr);
  const size_t length = earlier.getDevmode()->dmSize + earlier.getDevmode()->dmDriverExtra;
  if (GetParam().reads) {
    EXPECT_EQ(earlier.get_description(), CString(L"after the block"));
    EXPECT_EQ(earlier.getPC3FileVersion(), PC3File::PC3FileVersionNone);
    EXPECT_EQ(length, GetParam().copied ? GetParam().copied : 230u);
  } else {
    EXPECT_EQ(earlier.getPC3FileVersion(), PC3File::PC3FileVersionFailed);
    EXPECT_EQ(earlier.get_description(), CString(first.description.c_str())) << "nothing after the size is read";
    EXPECT_EQ(length, 230u) << "the earlier DEVMODE stays";
  }
}

// The limits are tried from both sides: 219 and 1048576 fail, 220 and 1048575 pass. In the large
// block 220 + 40000 = 40220 bytes are kept out of 1048575. A good stored size is not enough: 224
// bytes with a dmSize of 200 are refused, and so are 220 + 100 = 320 claimed in 224.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DevmodeSizes,
    ::testing::Values(SizeCase{"ZeroKeepsTheEarlier", 0, 0, 220, std::nullopt, true, 0},
                      SizeCase{"Size219", 219, 219, 219, 0, false, 0},
                      SizeCase{"Size220", 220, 220, 220, std::nullopt, true, 220},
                      SizeCase{"Size1048575", 1048575, 1048575, 220, 40000, true, 40220},
                      SizeCase{"Size1048576", 1048576, 1048576, 220, 40000, false, 0},
                      SizeCase{"OwnSizeBelow220", 224, 224, 200, 10, false, 0},
                      SizeCase{"DriverBytesBeyondTheBlock", 224, 224, 220, 100, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pc3Files, AnUnknownVersionFailsBeforeAnyField) {
  Pc3Fixture fixture;
  fixture.version = L"PC3Version 2.0";
  PC3File config;
  EXPECT_FALSE(import(config, fixture));
  EXPECT_EQ(config.getPC3FileVersion(), PC3File::PC3FileVersionFailed);
  // The empty description shows that the read stopped at the version; the file name is set all the
  // same, so it cannot be taken as a sign of success.
  EXPECT_TRUE(config.get_description().IsEmpty());
  EXPECT_EQ(config.get_pc3_filename(), CString(L"in.pc3")) << "named before the read";
}

// Files that break off or claim more than they hold: false, quickly, the
// names and the fields read so far set, the PMP file not loaded.
struct ShortCase {
  const char* name;
  std::function<std::string(const std::string& whole)> cut;
  friend void PrintTo(const ShortCase& c, std::ostream* out) { *out << c.name; }
};

class ShortPc3Files : public Pc3Files, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortPc3Files, FailTheImportAndKeepWhatWasRead) {
  // The PMP file is really there and named in the fixture, so an unchanged sheet means that it was
  // not loaded, not that it was missing.
  zarnWriteFile(native("a.pmp"), PmpFixture().bytes());
  Pc3Fixture fixture;
  fixture.pmpfile = path("a.pmp");
  PC3File config;
  config.set_pmpsheet(L"before");
  zarnWriteFile(native("short.pc3"), GetParam().cut(fixture.bytes()));
  // A string that claims 2147483647 characters must not be reserved or filled before the end of
  // the short file is noticed, and the time limit checks that.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(config.importPC3(path("short.pc3").c_str()));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(config.get_pc3_filename(), CString(L"short.pc3"));
  EXPECT_EQ(config.get_description(), CString(fixture.description.c_str())) << "read before the cut";
  EXPECT_EQ(config.get_pmpsheet(), CString(L"before")) << "the PMP file is not loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, ShortPc3Files,
    ::testing::Values(ShortCase{"CutInHalf", [](const std::string& whole) { return whole.substr(0, whole.size() / 2); }},
                      ShortCase{"LastByteMissing", [](const std::string& whole) { return whole.substr(0, whole.size() - 1); }},
                      ShortCase{"StringLengthOf2To31Minus1",
                                [](const std::string& whole) {
                                  // The driver string's length, right after the description.
                                  Pc3Fixture f;
                                  // The position is found by writing the same leading fields
                                  // again: version, size 224, DEVMODE and description. These must
                                  // match the test's fixture, which changes pmpfile alone. The
                                  // false length is put in front of the real one, so the rest of
                                  // the file still follows it.
                                  const size_t at = ArchiveBytes().str(f.version).u32(224).raw(f.devmode).str(f.description).size();
                                  return whole.substr(0, at) + ArchiveBytes().strLength(0x7FFFFFFF).bytes() + whole.substr(at);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// The PMP path is kept relative to the application data folder when it lies inside it.
struct PmpPathCase {
  const char* name;
  // Holds placeholders for folders known at run time, which expand in the test below fills in.
  std::wstring full;
  std::wstring stored;
  bool pmpWritten;  // a folder that exists (in any letter case, as on Windows)
  friend void PrintTo(const PmpPathCase& c, std::ostream* out) { *out << c.name; }
};

class RelativePmpPaths : public Pc3Files, public ::testing::WithParamInterface<PmpPathCase> {};

std::wstring upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

TEST_P(RelativePmpPaths, AreStoredRelativeAndReadBackWhole) {
  const std::wstring app = appData();
  std::filesystem::create_directories(nativeAppData() + "/Plot/PMP");
  // The search heeds letter case, so the two application folder keys stay apart; one occurrence of
  // a key is replaced.
  auto expand = [&](std::wstring text) {
    for (const auto& [key, value] : {std::pair<std::wstring, std::wstring>{L"<app>", app}, {L"<APP>", upper(app)},
                                     {L"<here>", windows(native_)}}) {
      const size_t at = text.find(key);
      if (at != std::wstring::npos) text.replace(at, key.size(), value);
    }
    return text;
  };
  Pc3Fixture fixture;
  fixture.pmpfile = expand(GetParam().stored);
  PC3File config;
  ASSERT_TRUE(import(config, fixture));
  EXPECT_EQ(std::wstring(config.get_pmpfile()), expand(GetParam().full));
  EXPECT_EQ(config.exportPC3(path("out.pc3").c_str()), GetParam().pmpWritten) << "false when the PMP file is not";
  EXPECT_EQ(zarnReadFile(native("out.pc3")), fixture.bytes());
  EXPECT_EQ(std::wstring(config.get_pmpfile()), expand(GetParam().full)) << "the member keeps the whole path";
}

// Inside the folder, the application path and its backslash are cut off and Plot\PMP\a.pmp is
// stored. The comparison heeds letter case: the folder in capitals does not count as inside, and
// its path is stored whole.
INSTANTIATE_TEST_SUITE_P(
    Paths, RelativePmpPaths,
    ::testing::Values(PmpPathCase{"InsideTheFolder", L"<app>\\Plot\\PMP\\a.pmp", L"Plot\\PMP\\a.pmp", true},
                      PmpPathCase{"OtherDrive", L"D:<here>\\a.pmp", L"D:<here>\\a.pmp", true},
                      PmpPathCase{"FolderInOtherCase", L"<APP>\\a.pmp", L"<APP>\\a.pmp", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pc3Files, TheDefaultPrinterIsWrittenWithoutDevmodeDriverDataOrPmpFile) {
  Pc3Fixture fixture;
  fixture.printerType = 2;
  fixture.pmpfile = path("default.pmp");
  PC3File config;
  ASSERT_TRUE(import(config, fixture));
  // Kept to compare later: the export leaves driver data out of the file, not out of the
  // configuration.
  const CString driverData = config.get_driverdata();
  ASSERT_TRUE(config.exportPC3(path("out.pc3").c_str()));
  Pc3Fixture written = fixture;
  // The PMP path stays in the expected file, although the PMP file itself is not written.
  written.devmode.clear();
  written.driverdata = L"";
  EXPECT_EQ(zarnReadFile(native("out.pc3")), written.bytes());
  EXPECT_EQ(config.get_driverdata(), driverData) << "the member is left as it was";
  EXPECT_FALSE(exists("default.pmp"));
}

TEST_F(Pc3Files, TheDriverDataTextIsMadeFromTheDevmode) {
  Pc3Fixture fixture;
  fixture.devmode = devmodeBlock(224);
  fixture.devmode[100] = '\x3A';
  fixture.driverdata = L"stale";
  PC3File config;
  ASSERT_TRUE(import(config, fixture));
  ASSERT_TRUE(config.exportPC3(path("out.pc3").c_str()));
  const std::wstring text(config.get_driverdata());
  // Two line breaks of 2 characters and 2 * 224 = 448 digits make 452. The digits of byte 100
  // therefore start at 2 + 200.
  ASSERT_EQ(text.size(), 452u);
  EXPECT_EQ(text.substr(0, 2), L"\r\n");
  EXPECT_EQ(text.substr(450), L"\r\n");
  EXPECT_EQ(text.substr(2 + 200, 2), L"A3") << "low nibble first";
}

// A forward slash separates folders: a mixed path and a native one land in
// their folders, not as one odd name in the current folder.
TEST_F(Pc3Files, ForwardSlashesOfTheExportPathSeparateFolders) {
  std::filesystem::create_directories(native("Plots/A3"));
  PC3File config;
  config.set_printerType(PC3File::SystemPrinter);
  // If backslashes were the sole separators, Plots/A3 would be taken as one folder name, and that
  // slip is what the check for Plots_A3 looks for.
  ASSERT_TRUE(config.exportPC3((windows(native_) + L"\\Plots/A3\\dev.pc3").c_str()));
  EXPECT_TRUE(exists("Plots/A3/dev.pc3"));
  EXPECT_FALSE(exists("Plots_A3"));
  EXPECT_EQ(config.get_pc3_filename(), CString(L"dev.pc3"));
  EXPECT_EQ(std::wstring(config.get_pc3_path()), path("Plots/A3"));

  ASSERT_TRUE(config.exportPC3(zarnFromUtf8(native("native.pc3")).c_str()));
  EXPECT_TRUE(exists("native.pc3"));
  EXPECT_EQ(config.get_pc3_filename(), CString(L"native.pc3"));
}

TEST_F(Pc3Files, TheServerNameFollowsTheExportPath) {
  // A share path of this machine: "\\" and the folder without its leading separator.
  const std::wstring share = L"\\\\" + path("dev.pc3").substr(1);
  const std::wstring drive = L"C:" + path("dev.pc3");
  for (const auto& [target, server] : {std::pair{share, share}, std::pair{drive, std::wstring()}}) {
    PC3File config;
    config.set_printerType(PC3File::SystemPrinter);
    config.set_server_name(L"before");
    ASSERT_TRUE(config.exportPC3(target.c_str())) << zarnToUtf8(target);
    PC3File back;
    // Both targets are the same file, read back by a path that names no server, so the name must
    // come from the file's contents.
    ASSERT_TRUE(back.importPC3(path("dev.pc3").c_str()));
    EXPECT_EQ(std::wstring(back.get_server_name()), server);
  }
}

TEST_F(Pc3Files, AnExportWhosePmpFileCannotBeWrittenFailsButKeepsThePc3File) {
  Pc3Fixture fixture;
  // The folder is missing, so the PMP file can be neither read nor written. The import passes over
  // that; the export answers false although the PC3 file is complete, so false does not mean that
  // no file was made.
  fixture.pmpfile = path("no-folder\\a.pmp");
  PC3File config;
  ASSERT_TRUE(import(config, fixture));
  EXPECT_FALSE(config.exportPC3(path("out.pc3").c_str()));
  EXPECT_EQ(zarnReadFile(native("out.pc3")), fixture.bytes());
}

TEST_F(Pc3Files, AFailedWriteLeavesTheOldFileAndItsPmpFile) {
  Pc3Fixture fixture;
  // 220 + 19780 = 20000 bytes, so that the export takes several writes and can fail in the middle.
  fixture.devmode = devmodeBlock(20000, 220, 19780);  // several buffers
  fixture.pmpfile = path("a.pmp");
  zarnWriteFile(native("a.pmp"), PmpFixture().bytes());
  PC3File config;
  ASSERT_TRUE(import(config, fixture));
  zarnWriteFile(native("old.pc3"), "the old configuration");
  // Armed last, so that the failure hits the export and not the files being prepared.
  zarnFailFileWriteAfter(2);
  EXPECT_FALSE(config.exportPC3(path("old.pc3").c_str()));
  EXPECT_EQ(zarnReadFile(native("old.pc3")), "the old configuration");
  EXPECT_EQ(zarnReadFile(native("a.pmp")), PmpFixture().bytes()) << "not written after a failure";
  EXPECT_EQ(filesInFolder(), 3u) << "in.pc3, old.pc3, a.pmp";
}

TEST_F(Pc3Files, AFileThatCannotBeOpenedOrCreatedChangesNothing) {
  PC3File config;
  // The name changes once the file is open, as the damaged files above show; a file that cannot be
  // opened leaves the old name.
  config.set_pc3_filename(L"kept.pc3");
  EXPECT_FALSE(config.importPC3(path("missing.pc3").c_str()));
  EXPECT_FALSE(config.exportPC3(path("no-folder\\x.pc3").c_str()));
  EXPECT_EQ(config.get_pc3_filename(), CString(L"kept.pc3"));
}

TEST_F(Pc3Files, TheImportLoadsThePmpFileWhateverTheReadAnswered) {
  zarnWriteFile(native("a.pmp"), PmpFixture().bytes());
  Pc3Fixture fixture;
  fixture.pmpfile = path("a.pmp");
  PC3File config;
  ASSERT_TRUE(import(config, fixture));
  EXPECT_EQ(config.get_pmpsheet(), CString(L"ISO A1"));
  ASSERT_EQ(config.get_CustomPapersizeList()->size(), 1u);
  // A bad DEVMODE size after a good read: the PMP data come from the file named before.
  fixture.size = 5;
  // A refused size still ends in loading the PMP file, unlike a file that breaks off in
  // ShortPc3Files. The path is the one left by the first import, because this read stopped before
  // the path.
  zarnWriteFile(native("bad.pc3"), fixture.bytes());
  config.set_pmpsheet(L"changed");
  EXPECT_FALSE(config.importPC3(path("bad.pc3").c_str()));
  EXPECT_EQ(config.get_pmpsheet(), CString(L"ISO A1"));
}

}  // namespace
