// The plotter configuration object: its defaults, the names and settings
// with rules of their own, copies, DEVMODE and names blocks, and the
// driver data text that carries a DEVMODE.
#include "PrintcoreTestSupport.h"

#include <printcore/devices/PC3File.h>

#include <win32/GlobalMemory.h>

#include <cstring>
#include <ostream>
#include <string>

namespace {

// Checks the configuration in memory: setters that change what they are given, copies, and the raw
// blocks made by its static functions. Where a setter must clear or keep something, the tests
// store a marker value first and look at it afterwards. Driver data connects the parts: for a
// driver, set_driverdata decodes its text into the DEVMODE, and set_paper_size then writes into
// that same DEVMODE. The empty fixture gives the parameterised suites below a common base.
class PlotConfiguration : public PrintcoreTest {};

TEST_F(PlotConfiguration, ANewOneHasTheDefaults) {
  PC3File config;
  // -1 means that the setting has not been given. 0 could not mean that, since it is a real answer
  // for some of them, such as overwrite.
  for (int value : {config.get_rasterandrenderdpi(), config.get_oledpi(), config.get_globaldpi(), config.get_overwrite(),
                    config.get_quality(), config.get_scale(), config.get_defaultsource(), config.get_color(),
                    config.get_yresolution(), config.get_logpixels(), config.get_ttoption(), config.get_dithertype(),
                    config.get_mediatype(), config.get_specversion(), config.get_driverversion(),
                    config.get_paper_orientation(), config.get_colormode(), config.get_defaultWidth(),
                    config.get_printorder(), config.get_paper_size(), config.get_paper_length(),
                    config.get_paper_width(), config.get_papersize_paperindex()})
    EXPECT_EQ(value, -1);
  EXPECT_EQ(config.get_gditextout(), 1);
  EXPECT_EQ(config.get_ttftextfill(), 1);
  EXPECT_EQ(config.get_printerType(), -1);
  EXPECT_EQ(config.get_papersize_unit(), 2);
  EXPECT_EQ(config.get_papersize_width(), -1.0);
  EXPECT_EQ(config.get_pmpscaleX(), 1.0);
  EXPECT_EQ(config.get_pmpscaleY(), 1.0);
  EXPECT_EQ(config.get_pmporiginX(), 0.0);
  EXPECT_EQ(config.get_MeasureRectUnit(), CKvDriverManager::Unit_Millimeter);
  EXPECT_EQ(config.get_pmpScaleX_Check(), 1.0);
  EXPECT_EQ(config.get_papersize_username(), CString(L"用户 1"));
  EXPECT_FALSE(config.isSystemDriver());
  EXPECT_FALSE(config.isHdiDriver());
  EXPECT_FALSE(config.isPrint2file());
  EXPECT_EQ(config.getDevmode(), nullptr);
  EXPECT_EQ(config.getPC3FileVersion(), PC3File::PC3FileVersionNone);
}

TEST_F(PlotConfiguration, TheTestsFollowThePrinterTypeAndPort) {
  PC3File config;
  config.set_printerType(PC3File::DefaultSystemPrinter);
  EXPECT_TRUE(config.isSystemDriver());
  EXPECT_TRUE(config.isDefaultSystemDriver());
  config.set_printerType(PC3File::HdiDriver);
  EXPECT_TRUE(config.isHdiDriver());
  EXPECT_FALSE(config.isSystemDriver());
  config.set_port(L"file:");
  EXPECT_TRUE(config.isFilePort());
  config.set_overwrite(1);
  EXPECT_TRUE(config.IsXOR());
}

TEST_F(PlotConfiguration, APaperIdTakesTheDevmodeWithItButNotTheStoredSizes) {
  PC3File config;
  // 65545 is 65536 + 9: the bit above the low 16 marks the turned paper and is dropped, which
  // leaves 9. No DEVMODE exists yet, and the call has to cope with that.
  config.set_paper_size(65545, 100, 200);
  EXPECT_EQ(config.get_paper_size(), 9) << "a turned paper's id";
  // The type has to be set before the driver data, because set_driverdata decodes the text for a
  // driver and merely keeps it for a system printer.
  config.set_printerType(PC3File::HdiDriver);
  DEVMODEW* block = PC3File::allocDevmode(224);
  const std::string marked = "ZARN HDI PC3" + std::string(448, '0');
  // The marker takes 12 characters, so byte n has its digits at 12 + 2n. Byte 68, dmSize, becomes
  // C then D, which is 0xDC = 220; byte 70, dmDriverExtra, becomes 4 followed by the 0 already
  // there.
  CString text(marked.c_str());
  // 220 + 4 zero bytes with dmSize 220 and dmDriverExtra 4 in digit pairs, low nibble first.
  text.SetAt(12 + 2 * 68, L'C'), text.SetAt(12 + 2 * 68 + 1, L'D'), text.SetAt(12 + 2 * 70, L'4');
  config.set_driverdata(text);
  ASSERT_NE(config.getDevmode(), nullptr);
  config.set_paper_size(65545, 100, 200);
  EXPECT_EQ(config.getDevmode()->dmPaperSize, 9);
  EXPECT_EQ(config.getDevmode()->dmPaperWidth, 100);
  EXPECT_EQ(config.getDevmode()->dmPaperLength, 200);
  // The dmFields bit tells a driver that dmPaperSize holds a value, so the number and the bit have
  // to be set together.
  EXPECT_TRUE(config.getDevmode()->dmFields & DM_PAPERSIZE);
  EXPECT_EQ(config.get_paper_width(), -1);
  EXPECT_EQ(config.get_paper_length(), -1);
  PC3File::freeDevmode(block);
  EXPECT_EQ(block, nullptr);
}

// One row type serves three suites; the folder and PMP suites do not read server and leave it
// empty.
struct TextCase {
  const char* name;
  const wchar_t* input;
  const wchar_t* stored;
  const wchar_t* server;  // for set_pc3_filename
  // GoogleTest calls this to print a failing row, which then shows its name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
};

class FileNames : public PlotConfiguration, public ::testing::WithParamInterface<TextCase> {};

TEST_P(FileNames, KeepTheLastPartAndNameTheServer) {
  PC3File config;
  config.set_server_name(L"before");
  config.set_pc3_filename(GetParam().input);
  EXPECT_EQ(config.get_pc3_filename(), CString(GetParam().stored));
  EXPECT_EQ(config.get_server_name(), CString(GetParam().server));
}

// A path that opens with two backslashes becomes the server name whole, while the file name is
// what follows the last backslash. Two backslashes with nothing after them name no server, and the
// file name is empty as well.
INSTANTIATE_TEST_SUITE_P(Names, FileNames,
                         ::testing::Values(TextCase{"Share", L"\\\\srv\\plotter", L"plotter", L"\\\\srv\\plotter"},
                                           TextCase{"Drive", L"C:\\a\\b.pc3", L"b.pc3", L""},
                                           TextCase{"NameAlone", L"b.pc3", L"b.pc3", L""},
                                           TextCase{"TwoBackslashesOnly", L"\\\\", L"", L""},
                                           TextCase{"Empty", L"", L"", L""}),
                         [](const auto& info) { return std::string(info.param.name); });

class Folders : public PlotConfiguration, public ::testing::WithParamInterface<TextCase> {};

TEST_P(Folders, KeepWhatComesBeforeTheLastBackslash) {
  PC3File config;
  config.set_pc3_path(GetParam().input);
  EXPECT_EQ(config.get_pc3_path(), CString(GetParam().stored));
}

// In \b.pc3 the last backslash is the first character, so nothing comes before it and the folder
// is empty, the same as for a text with no backslash.
INSTANTIATE_TEST_SUITE_P(Names, Folders,
                         ::testing::Values(TextCase{"Drive", L"C:\\a\\b.pc3", L"C:\\a", L""},
                                           TextCase{"NoBackslash", L"abc", L"", L""},
                                           TextCase{"Root", L"\\b.pc3", L"", L""}),
                         [](const auto& info) { return std::string(info.param.name); });

class PmpFiles : public PlotConfiguration, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PmpFiles, EndInPmp) {
  PC3File config;
  config.set_pmpfile(GetParam().input);
  EXPECT_EQ(config.get_pmpfile(), CString(GetParam().stored));
}

// The ending is added, not swapped in: x.txt becomes x.txt.pmp. An existing ending is accepted in
// capitals too, a dot in a folder name does not count as one, and an empty name stays empty
// instead of turning into a bare ending.
INSTANTIATE_TEST_SUITE_P(Names, PmpFiles,
                         ::testing::Values(TextCase{"NoExtension", L"x", L"x.pmp", L""},
                                           TextCase{"UpperCase", L"x.PMP", L"x.PMP", L""},
                                           TextCase{"OtherExtension", L"C:\\p\\x.txt", L"C:\\p\\x.txt.pmp", L""},
                                           TextCase{"DottedFolder", L"C:\\p.d\\x", L"C:\\p.d\\x.pmp", L""},
                                           TextCase{"Empty", L"", L"", L""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotConfiguration, PmpNumbersAreKeptAsTexts) {
  PC3File config;
  // 0.5 and -2.25 are exact in binary and short in decimal, so they come back from text unchanged
  // and can be compared for equality.
  config.set_pmpscaleX(0.5);
  config.set_pmporiginY(-2.25);
  EXPECT_EQ(config.get_pmpscaleX(), 0.5);
  EXPECT_EQ(config.get_pmporiginY(), -2.25);
}

// A configuration with something in every kind of field.
void fill(PC3File& config) {
  config.set_printerType(PC3File::HdiDriver);
  config.set_description(L"desc");
  config.set_driverinner(L"inner");
  config.set_pc3_filename(L"\\\\srv\\a.pc3");
  config.set_pc3_path(L"C:\\cfg\\a.pc3");
  config.set_quality(600);
  config.set_Port_Rate(9600);
  config.set_print2file(true);
  config.set_papersize_width(210.0);
  config.set_TestRectX(5.0);
  config.set_MeasureRectUnit(CKvDriverManager::Unit_Inch);
  config.set_pmpsheet(L"sheet");
  config.set_pmpscaleY(2.0);
  config.set_pmpScaleX_Check(3.0);
  // The same local is added twice with a new id and is gone once fill returns, so the lists have
  // to hold copies, not its address.
  Papersize paper;
  paper.id = 4097;
  setPaperName(paper.name, L"custom");
  config.addCustomPapersize(&paper);
  paper.id = 9;
  config.addModifyStandardPapersize(&paper);
  CString name(L"A4");
  config.addFilterStandardPapersize(name, 9, true);
}

TEST_F(PlotConfiguration, ACopyTakesEverythingButTheScalesBeingChecked) {
  PC3File source;
  fill(source);
  PC3File copy;
  copy.set_pmpScaleX_Check(7.0);
  EXPECT_EQ(copy.copyFrom(&source), eOk);
  EXPECT_EQ(copy.get_description(), CString(L"desc"));
  EXPECT_EQ(copy.get_driverinner(), CString(L"inner"));
  EXPECT_EQ(copy.get_pc3_filename(), CString(L"a.pc3"));
  EXPECT_EQ(copy.get_server_name(), CString(L"\\\\srv\\a.pc3"));
  EXPECT_EQ(copy.get_pc3_path(), CString(L"C:\\cfg"));
  EXPECT_EQ(copy.get_quality(), 600);
  EXPECT_EQ(copy.get_Port_Rate(), 9600u);
  EXPECT_TRUE(copy.isPrint2file());
  EXPECT_EQ(copy.get_papersize_width(), 210.0);
  EXPECT_EQ(copy.get_TestRectX(), 5.0);
  EXPECT_EQ(copy.get_MeasureRectUnit(), CKvDriverManager::Unit_Inch);
  EXPECT_EQ(copy.get_pmpsheet(), CString(L"sheet"));
  EXPECT_EQ(copy.get_pmpscaleY(), 2.0);
  EXPECT_EQ(copy.get_pmpScaleX_Check(), 7.0) << "the check scales stay the target's";
  ASSERT_EQ(copy.get_CustomPapersizeList()->size(), 1u);
  ASSERT_EQ(copy.get_ModifyStandardPapersizeList()->size(), 1u);
  ASSERT_EQ(copy.get_FilterPapersizeList()->size(), 1u);
  // Different addresses show that the copy has entries of its own; sharing them would let one
  // configuration change the other's papers.
  EXPECT_NE((*copy.get_CustomPapersizeList())[0], (*source.get_CustomPapersizeList())[0]) << "deep";
  EXPECT_STREQ((*copy.get_CustomPapersizeList())[0]->name, L"custom");
  EXPECT_NE((*copy.get_FilterPapersizeList())[0], (*source.get_FilterPapersizeList())[0]);
}

TEST_F(PlotConfiguration, ACopyOfNothingIsRefusedAndOfItselfChangesNothing) {
  PC3File config;
  fill(config);
  EXPECT_EQ(config.copyFrom(nullptr), eInvalidInput);
  // A copy that emptied the target's lists before reading the source would lose them here, where
  // both are one object.
  EXPECT_EQ(config.copyFrom(&config), eOk);
  EXPECT_EQ(config.get_CustomPapersizeList()->size(), 1u);
  EXPECT_EQ(config.get_description(), CString(L"desc"));
}

TEST_F(PlotConfiguration, DevmodeBlocksAreMadeAndCopiedByTheirOwnSize) {
  // 220 is the fixed part of a DEVMODEW; a smaller request gives null, and bytes beyond it become
  // driver data: 300 gives 220 + 80.
  EXPECT_EQ(PC3File::allocDevmode(219), nullptr);
  DEVMODEW* block = PC3File::allocDevmode(300);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->dmSize, 220);
  EXPECT_EQ(block->dmDriverExtra, 80);
  // The last driver byte is marked so that the comparison below fails if the copy stops at dmSize.
  reinterpret_cast<BYTE*>(block)[299] = 0x5A;
  DEVMODEW* copy = PC3File::CopyDevmode(block);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::memcmp(copy, block, 300), 0);
  EXPECT_EQ(PC3File::CopyDevmode(nullptr), nullptr);
  PC3File::freeDevmode(block);
  PC3File::freeDevmode(copy);
  DEVMODEW* none = nullptr;
  PC3File::freeDevmode(none);
}

TEST_F(PlotConfiguration, TheNamesBlockCountsBytes) {
  const size_t live = zarnGlobalLiveBlocks();
  void* handle = PC3File::AllocDevname(L"d", L"dev", L"p");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(GlobalSize(handle), 30u);
  const BYTE* block = static_cast<const BYTE*>(GlobalLock(handle));
  ASSERT_NE(block, nullptr);
  // The offsets count bytes from the start of the block, with names taking two bytes a character
  // and a closing zero. The four words take 8 bytes; then d takes 4 and ends at 12, dev takes 8
  // and ends at 20, and p takes 4 and ends at 24.
  EXPECT_EQ(block[0] | block[1] << 8, 8);
  EXPECT_EQ(block[2] | block[3] << 8, 12);
  EXPECT_EQ(block[4] | block[5] << 8, 20);
  EXPECT_EQ(block[6] | block[7] << 8, 24);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block + 8), 16), std::string("d\0\0\0d\0e\0v\0\0\0p\0\0\0", 16));
  GlobalUnlock(handle);
  GlobalFree(handle);
  EXPECT_EQ(zarnGlobalLiveBlocks(), live);
}

TEST_F(PlotConfiguration, TheNamesHandleNamesTheDriverByPrinterType) {
  PC3File config;
  config.set_driverstring(L"win");
  config.set_driverinner(L"hdi");
  config.set_plot_name(L"dev");
  config.set_port(L"LPT1:");
  // The loop changes the type alone, so the differing first name must come from driverstring for a
  // system printer and from driverinner for a driver.
  for (const auto& [type, driver] : {std::pair{PC3File::SystemPrinter, "w\0i\0n\0"}, std::pair{PC3File::HdiDriver, "h\0d\0i\0"}}) {
    config.set_printerType(type);
    void* handle = config.get_DevNamesHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(handle)) + 8, 6), std::string(driver, 6));
    GlobalUnlock(handle);
    GlobalFree(handle);
  }
}

// Marked driver data: the marker, then two hex digits per byte (low
// nibble first) for a 220 + 4 byte DEVMODE whose dmPaperSize is 0x3A.
std::wstring markedText(const std::wstring& marker, bool lowerCaseDigit = false, bool oddDigit = false,
                        bool strayCharacters = false, size_t bytes = 224) {
  std::wstring digits(2 * bytes, L'0');
  auto setByte = [&](size_t at, int value) {
    if (2 * at + 1 >= digits.size()) return;
    digits[2 * at] = L"0123456789ABCDEF"[value & 0xF];
    digits[2 * at + 1] = L"0123456789ABCDEF"[value >> 4];
  };
  // Bytes 68, 70 and 78 are dmSize, dmDriverExtra and dmPaperSize. With the low nibble first, 220
  // = 0xDC is written CD and 0x3A is written A3.
  setByte(68, 220);
  setByte(70, 4);
  setByte(78, 0x3A);
  if (lowerCaseDigit) digits[2 * 78] = L'a';  // counts 0, not 10
  // Byte 223 is the last driver byte, so the other fields stay readable. It needs the full 224
  // bytes, so this option must not be combined with a smaller count.
  if (strayCharacters) digits[2 * 223] = L'z', digits[2 * 223 + 1] = L'!';
  std::wstring text = marker + digits;
  if (oddDigit) text += L'F';
  return text;
}

struct MarkedCase {
  const char* name;
  std::wstring text;
  bool taken;
  int paperSize;
  friend void PrintTo(const MarkedCase& c, std::ostream* out) { *out << c.name; }
};

class MarkedDriverData : public PlotConfiguration, public ::testing::WithParamInterface<MarkedCase> {};

TEST_P(MarkedDriverData, GivesTheDevmodeOrFallsBackToTheDriverLibrary) {
  PC3File config;
  config.set_printerType(PC3File::HdiDriver);
  // No such driver exists, so a DEVMODE can come from the text alone; with a real driver the
  // fallback would hide a refused text.
  config.set_driverinner(L"NoSuchDriver");
  config.set_driverdata(GetParam().text.c_str());
  EXPECT_EQ(config.get_driverdata(), CString(GetParam().text.c_str()));
  if (!GetParam().taken) {
    EXPECT_EQ(config.getDevmode(), nullptr) << "the driver library has none to give";
    return;
  }
  ASSERT_NE(config.getDevmode(), nullptr);
  EXPECT_EQ(config.getDevmode()->dmSize, 220);
  EXPECT_EQ(config.getDevmode()->dmDriverExtra, 4);
  EXPECT_EQ(config.getDevmode()->dmPaperSize, GetParam().paperSize);
}

// 219 bytes give 438 digits, under the 440 that 220 bytes need. 222 bytes give 444 digits and pass
// that test, but the block itself claims 220 + 4 = 224 bytes and is refused for that.
INSTANTIATE_TEST_SUITE_P(
    Texts, MarkedDriverData,
    ::testing::Values(MarkedCase{"ZarnMarker", markedText(L"ZARN HDI PC3"), true, 0x3A},
                      MarkedCase{"OlderMarker", markedText(L"QOVA HDI PC3"), true, 0x3A},
                      MarkedCase{"MarkerInOtherCase", markedText(L"zarn hdi pc3"), true, 0x3A},
                      MarkedCase{"OddLastDigitIgnored", markedText(L"ZARN HDI PC3", false, true), true, 0x3A},
                      MarkedCase{"LowerCaseDigitCountsZero", markedText(L"ZARN HDI PC3", true), true, 0x30},
                      MarkedCase{"OtherCharactersCountZero", markedText(L"ZARN HDI PC3", false, false, true), true,
                                 0x3A},
                      MarkedCase{"FewerThan440Digits", markedText(L"ZARN HDI PC3", false, false, false, 219), false, 0},
                      MarkedCase{"BlockLongerThanTheDigits", markedText(L"ZARN HDI PC3", false, false, false, 222),
                                 false, 0},
                      MarkedCase{"NoMarker", markedText(L"ZARN HDI PC4"), false, 0},
                      MarkedCase{"MarkerAlone", L"ZARN HDI PC3", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotConfiguration, ASystemPrintersDriverDataIsOnlyKept) {
  PC3File config;
  config.set_printerType(PC3File::SystemPrinter);
  config.set_driverdata(markedText(L"ZARN HDI PC3").c_str());
  EXPECT_EQ(config.getDevmode(), nullptr);
}

TEST_F(PlotConfiguration, AnUnusableBlockKeepsTheEarlierDevmode) {
  PC3File config;
  config.set_printerType(PC3File::HdiDriver);
  config.set_driverdata(markedText(L"ZARN HDI PC3").c_str());
  ASSERT_NE(config.getDevmode(), nullptr);
  const DEVMODEW* before = config.getDevmode();
  // dmSize + dmDriverExtra = 220 + 4 needs 224 bytes; 222 are given.
  config.set_driverdata(markedText(L"ZARN HDI PC3", false, false, false, 222).c_str());
  // The pointer is compared, not the contents: the earlier block itself stays, so a pointer got
  // before a refused text can still be used.
  EXPECT_EQ(config.getDevmode(), before);
}

}  // namespace
