// The print spooler over folders: printers as their printer.ini files say,
// the records packed as Windows packs them (size first), DEVMODEs merged
// and checked, every capability, printer device contexts and RAW jobs.
#include <win32/Files.h>
#include <win32/Gdi.h>
#include <win32/LastError.h>
#include <win32/Spooler.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Builds printers out of folders holding a printer.ini, then checks that the spooler's calls
// report what those files say. Most tests add this printer, and the numbers they expect come from
// its text, so changing a value here means changing the expectations too. The calls that fill
// buffers are made twice, first for the size and then for the data. Later tests carry the same
// settings on into DEVMODEs, capability lists, device contexts and RAW job files. Lengths are in
// tenths of a millimetre: 2100,2970 is A4.
const char kOffice[] =
    "[Printer]\nPort=USB001\nDriver=Zarn Wide Format 2\nComment=Second floor\nDefault=1\n"
    "[Papers]\n9=A4,2100,2970\n8=A3,2970,4200\n"
    "[Device]\nResolution=600\nMargins=42,50,43,60\nMinExtent=1000,1000\nMaxExtent=4200,4200\n"
    "Duplex=1\nColor=0\nTrueType=3\nCollate=0\nCopies=5\nMemory=2048\n"
    "MediaReady=A4,,A3\nResolutions=600x600,300x150\n"
    "[Bins]\n15=Automatically Select\n1=Upper tray of exactly 24\n"
    "[MediaTypes]\n1=Plain Paper\n259=Glossy\n"
    "[Driver]\nPath=C:\\drivers\\zwide.dll\nDataFile=C:\\drivers\\zwide.gpd\nConfigFile=C:\\drivers\\zwideui.dll\n"
    "DependentFiles=one.dll,two.ini\nPrivateBytes=24\n";

// Gives a test an empty spool folder named after it and points ZARN_SPOOL there. Printers may be
// added at any time, even between two calls: the default printer test first finds none, then adds
// two and finds one of them.
class SpoolerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root = zarnTestTempDir() + "/spool-" + test;
    fs::remove_all(root);
    fs::create_directories(root);
    setenv("ZARN_SPOOL", root.c_str(), 1);
  }
  void TearDown() override { setenv("ZARN_SPOOL", (zarnTestTempDir() + "/spool").c_str(), 1); }

  // The folder's name becomes the printer's name; the ini text supplies the rest.
  void addPrinter(const std::string& name, const std::string& ini) {
    fs::create_directories(root + "/" + name);
    zarnWriteFile(root + "/" + name + "/printer.ini", ini);
  }

  // Needs at least one printer: with none, the first call succeeds and the expectation of failure
  // breaks. The records point into the buffer itself, so callers must keep the returned vector
  // alive and must not read the records through a copy of it.
  std::vector<BYTE> printers(DWORD& count) {
    DWORD needed = 0;
    // A value no test expects, so that a count left unwritten is noticed.
    count = 99;
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &needed, &count));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    std::vector<BYTE> buffer(needed);
    EXPECT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, buffer.data(), needed,
                              &needed, &count));
    return buffer;
  }

  std::string root;
};

// DEVMODE names are held in 16-bit units whatever the width of wchar_t, so they need converting
// before they can be compared with wide literals.
std::wstring wide(const char16_t* units) { return zarnFromUtf16(units); }

TEST_F(SpoolerTest, PrintersAreListedInFolderOrderWithTheSizeAskedFirst) {
  addPrinter("Zarn Office", kOffice);
  // Added second but listed first: the order ignores letter case. Plain byte order would put "Z"
  // before "a".
  addPrinter("another", "[Printer]\nOffline=1\n");
  // A folder without a printer.ini is not a printer, so the count stays at 2.
  fs::create_directories(root + "/not a printer");
  DWORD count = 0;
  std::vector<BYTE> buffer = printers(count);
  ASSERT_EQ(count, 2u);
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  EXPECT_STREQ(info[0].pPrinterName, L"another");
  EXPECT_STREQ(info[0].pPortName, L"LPT1:") << "the default port";
  EXPECT_EQ(info[0].Status, static_cast<DWORD>(PRINTER_STATUS_WORK_OFFLINE));
  EXPECT_TRUE(info[0].Attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE);
  EXPECT_STREQ(info[1].pPrinterName, L"Zarn Office");
  EXPECT_STREQ(info[1].pPortName, L"USB001");
  EXPECT_STREQ(info[1].pDriverName, L"Zarn Wide Format 2");
  EXPECT_STREQ(info[1].pComment, L"Second floor");
  EXPECT_TRUE(info[1].Attributes & PRINTER_ATTRIBUTE_DEFAULT);
  EXPECT_EQ(info[1].Status, 0u);
  ASSERT_NE(info[1].pDevMode, nullptr);
  // dmSize is the public part alone; the driver's private bytes, 24 from PrivateBytes, follow it
  // and are counted in dmDriverExtra.
  EXPECT_EQ(info[1].pDevMode->dmSize, 220);
  EXPECT_EQ(info[1].pDevMode->dmDriverExtra, 24);
  EXPECT_EQ(info[1].pDevMode->dmPaperSize, 9) << "the first paper";
  EXPECT_EQ(wide(info[1].pDevMode->dmDeviceName), L"Zarn Office");
  // Everything lies inside the caller's buffer.
  const BYTE* end = buffer.data() + buffer.size();
  EXPECT_GE(reinterpret_cast<const BYTE*>(info[1].pComment), buffer.data());
  // The DEVMODE and its private bytes take 220 + 24 = 244 bytes and may end exactly where the
  // buffer ends, hence "less or equal".
  EXPECT_LE(reinterpret_cast<const BYTE*>(info[1].pDevMode) + 220 + 24, end);
}

TEST_F(SpoolerTest, NoPrintersNoLevelTwoNoFolder) {
  // Both start at 5 so that the zeros checked below must have been written by the call.
  DWORD needed = 5, count = 5;
  // With nothing to list, a null buffer is large enough, so the call succeeds instead of asking
  // for room.
  EXPECT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count));
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(needed, 0u);
  // An unsupported level is refused even when there are no printers to describe.
  EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 1, nullptr, 0, &needed, &count));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));
  // A spool folder that does not exist counts as one without printers, not as an error.
  setenv("ZARN_SPOOL", (root + "/missing").c_str(), 1);
  EXPECT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count));
  EXPECT_EQ(count, 0u);
}

TEST_F(SpoolerTest, OpenGetAndCloseAPrinterInAnyLetterCase) {
  addPrinter("Zarn Office", kOffice);
  HANDLE printer = nullptr;
  EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(L"Nobody"), &printer, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(L"zarn OFFICE"), &printer, nullptr));
  DWORD needed = 0;
  EXPECT_FALSE(GetPrinterW(printer, 2, nullptr, 0, &needed));
  ASSERT_GT(needed, sizeof(PRINTER_INFO_2W));
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(GetPrinterW(printer, 2, buffer.data(), needed, &needed));
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  // The printer was opened as "zarn OFFICE", but its record keeps the folder's spelling.
  EXPECT_STREQ(info->pPrinterName, L"Zarn Office");
  EXPECT_EQ(info->pDevMode->dmPrintQuality, 600);
  EXPECT_EQ(info->pDevMode->dmColor, DMCOLOR_MONOCHROME);

  ASSERT_FALSE(GetPrinterDriverW(printer, nullptr, 3, nullptr, 0, &needed));
  std::vector<BYTE> driver(needed);
  ASSERT_TRUE(GetPrinterDriverW(printer, nullptr, 3, driver.data(), needed, &needed));
  const auto* files = reinterpret_cast<const DRIVER_INFO_3W*>(driver.data());
  EXPECT_STREQ(files->pName, L"Zarn Wide Format 2");
  EXPECT_STREQ(files->pDriverPath, L"C:\\drivers\\zwide.dll");
  EXPECT_STREQ(files->pConfigFile, L"C:\\drivers\\zwideui.dll");
  // The ini names no help file, and that gives a null pointer, not an empty string.
  EXPECT_EQ(files->pHelpFile, nullptr);
  ASSERT_NE(files->pDependentFiles, nullptr);
  EXPECT_STREQ(files->pDependentFiles, L"one.dll");
  // The list is a run of terminated strings closed by an empty one. "one.dll" takes 7 characters
  // and a terminator, so "two.ini" starts at 8 and the closing terminator is at 16.
  EXPECT_STREQ(files->pDependentFiles + 8, L"two.ini");
  EXPECT_EQ(files->pDependentFiles[16], L'\0');

  EXPECT_TRUE(ClosePrinter(printer));
  // The first close ends the handle, so a second one is an error that gets reported.
  EXPECT_FALSE(ClosePrinter(printer));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(SpoolerTest, TheDefaultPrinterWithItsSizeFirst) {
  DWORD size = 0;
  EXPECT_FALSE(GetDefaultPrinterW(nullptr, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  addPrinter("Plain", "[Printer]\n");
  addPrinter("Zarn Office", kOffice);
  // The error changes from "not found" to "buffer too small" once a printer has Default=1. "Plain"
  // lacks that key and is passed over, although it was added first.
  EXPECT_FALSE(GetDefaultPrinterW(nullptr, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // "Zarn Office" has 11 characters, and the terminator makes 12.
  EXPECT_EQ(size, 12u);
  std::wstring name(size, L'?');
  ASSERT_TRUE(GetDefaultPrinterW(&name[0], &size));
  // Compared as a C string because the buffer still includes the terminator. The "?" filling means
  // the match also proves that the terminator was written.
  EXPECT_STREQ(name.c_str(), L"Zarn Office");
}

TEST_F(SpoolerTest, DocumentPropertiesAnswerTheSizeFillAndMerge) {
  addPrinter("Zarn Office", kOffice);
  LPWSTR name = const_cast<LPWSTR>(L"Zarn Office");
  // Mode 0 with no buffers asks for the size of the whole DEVMODE: 220 public bytes and 24 private
  // ones.
  const LONG size = DocumentPropertiesW(nullptr, nullptr, name, nullptr, nullptr, 0);
  ASSERT_EQ(size, 244);
  // The filling is not zero, so members the call leaves unwritten would stand out.
  std::vector<BYTE> out(size, 0xCD);
  auto* devmode = reinterpret_cast<DEVMODEW*>(out.data());
  ASSERT_EQ(DocumentPropertiesW(nullptr, nullptr, name, devmode, nullptr, DM_OUT_BUFFER), 1);
  EXPECT_EQ(devmode->dmPaperSize, 9);
  EXPECT_EQ(devmode->dmPaperWidth, 2100);
  EXPECT_EQ(out[220], 'Z') << "the driver's own bytes";

  DEVMODEW input = *devmode;
  // dmFields decides which members of the input are merged. The copied A4 width and length are not
  // flagged, so choosing paper 8 brings in A3's own size and form name.
  input.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
  input.dmPaperSize = 8;
  input.dmOrientation = DMORIENT_LANDSCAPE;
  ASSERT_EQ(DocumentPropertiesW(nullptr, nullptr, name, devmode, &input, DM_IN_BUFFER | DM_OUT_BUFFER), 1);
  EXPECT_EQ(devmode->dmPaperSize, 8);
  // Landscape does not swap the stored size: the length is still A3's 4200, as the ini gives it.
  EXPECT_EQ(devmode->dmPaperLength, 4200);
  EXPECT_EQ(devmode->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(wide(devmode->dmFormName), L"A3");

  // Paper 0 with both lengths flagged asks for a size of the user's own. 1000 by 1500 fits the
  // printer's extents, the width lying exactly on the minimum of 1000.
  input.dmFields = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
  input.dmPaperSize = 0;
  input.dmPaperWidth = 1000;
  input.dmPaperLength = 1500;
  ASSERT_EQ(DocumentPropertiesW(nullptr, nullptr, name, devmode, &input, DM_IN_BUFFER | DM_OUT_BUFFER), 1);
  EXPECT_EQ(devmode->dmPaperSize, 0) << "a user size";
  EXPECT_EQ(devmode->dmPaperLength, 1500);

  // Taken after the last good merge, so the comparison below covers the private bytes as well as
  // the public members.
  const std::vector<BYTE> before = out;
  input.dmFields = DM_PAPERSIZE;
  input.dmPaperSize = 70;  // A6, which the printer does not have
  EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, name, devmode, &input, DM_IN_BUFFER | DM_OUT_BUFFER), -1);
  input.dmFields = DM_ORIENTATION;
  // Neither portrait (1) nor landscape (2).
  input.dmOrientation = 3;
  EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, name, devmode, &input, DM_IN_BUFFER | DM_OUT_BUFFER), -1);
  EXPECT_EQ(out, before) << "a refused merge changes nothing";
  EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, const_cast<LPWSTR>(L"Nobody"), nullptr, nullptr, 0), -1);

  // PublicBytes replaces the usual 220: 300 + 8 gives the 308 below, while DC_SIZE reports the
  // public 300 alone.
  addPrinter("Newer", "[Papers]\n9=A4,2100,2970\n[Driver]\nPublicBytes=300\nPrivateBytes=8\n");
  EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, const_cast<LPWSTR>(L"Newer"), nullptr, nullptr, 0), 308)
      << "a driver of a newer DEVMODE version";
  EXPECT_EQ(DeviceCapabilitiesW(L"Newer", nullptr, DC_SIZE, nullptr, nullptr), 300);
}

// One row per capability: the count (or value) and what the entries say.
struct CapabilityCase {
  const char* label;
  WORD capability;
  int answer;
  // Left null where the returned number is the whole answer; the test then stops before passing a
  // buffer.
  std::function<void(const std::vector<BYTE>&)> check;
};

// Reads one name from an array of fixed-width slots. The range stops at the slot's end, so a name
// filling it needs no terminator; going through c_str() then cuts a shorter name at its first
// null.
std::wstring slot(const std::vector<BYTE>& bytes, size_t index, size_t chars) {
  const auto* names = reinterpret_cast<const wchar_t*>(bytes.data());
  return std::wstring(names + index * chars, names + index * chars + chars).c_str();
}

// The index counts items of type T, not bytes: entry<LONG>(b, 2) reads from byte 8.
template <class T>
T entry(const std::vector<BYTE>& bytes, size_t index) {
  return reinterpret_cast<const T*>(bytes.data())[index];
}

// SpoolerTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CapabilityTest : public SpoolerTest, public ::testing::WithParamInterface<CapabilityCase> {};

TEST_P(CapabilityTest, CountWithoutABufferEntriesWithOne) {
  addPrinter("Zarn Office", kOffice);
  const CapabilityCase& row = GetParam();
  EXPECT_EQ(DeviceCapabilitiesW(L"Zarn Office", L"USB001", row.capability, nullptr, nullptr), row.answer);
  if (!row.check) return;
  // DeviceCapabilitiesW is not told how large the buffer is, so it must be big enough beforehand.
  // The longest lists here are two names of 64 characters, 512 bytes even with a four-byte
  // wchar_t.
  std::vector<BYTE> buffer(4096, 0xEE);
  EXPECT_EQ(DeviceCapabilitiesW(L"Zarn Office", L"USB001", row.capability, reinterpret_cast<LPWSTR>(buffer.data()),
                                nullptr),
            row.answer);
  row.check(buffer);
}

// Lists keep the order of the ini file, so paper 9 comes before 8. The blank item in "A4,,A3" is
// skipped, leaving two ready media. Extents are packed with the width in the low word and the
// length in the high word: 1000 and 1000 give 65537000. An answer of 0, as for colour, means "no",
// while -1 means that the capability is unknown.
INSTANTIATE_TEST_SUITE_P(
    Spooler, CapabilityTest,
    ::testing::Values(
        CapabilityCase{"Papers", DC_PAPERS, 2,
                       [](const std::vector<BYTE>& b) {
                         EXPECT_EQ(entry<WORD>(b, 0), 9);
                         EXPECT_EQ(entry<WORD>(b, 1), 8);
                       }},
        CapabilityCase{"PaperNames", DC_PAPERNAMES, 2,
                       [](const std::vector<BYTE>& b) { EXPECT_EQ(slot(b, 1, CCHPAPERNAME), L"A3"); }},
        CapabilityCase{"PaperSizes", DC_PAPERSIZE, 2,
                       [](const std::vector<BYTE>& b) {
                         EXPECT_EQ(entry<POINT>(b, 1).x, 2970);
                         EXPECT_EQ(entry<POINT>(b, 1).y, 4200);
                       }},
        CapabilityCase{"Bins", DC_BINS, 2, [](const std::vector<BYTE>& b) { EXPECT_EQ(entry<WORD>(b, 0), 15); }},
        CapabilityCase{"BinNamesOfExactly24Characters", DC_BINNAMES, 2,
                       [](const std::vector<BYTE>& b) {
                         const auto* names = reinterpret_cast<const wchar_t*>(b.data());
                         // This name fills all 24 characters and leaves no room for a terminator,
                         // so the second slot is read by its exact bounds, 24 to 48.
                         EXPECT_EQ(std::wstring(names + 24, names + 48), L"Upper tray of exactly 24");
                       }},
        CapabilityCase{"Resolutions", DC_ENUMRESOLUTIONS, 2,
                       [](const std::vector<BYTE>& b) {
                         // Resolutions are pairs of LONGs, across then down: 600, 600, 300, 150.
                         // Items 2 and 3 are therefore the second pair.
                         EXPECT_EQ(entry<LONG>(b, 2), 300);
                         EXPECT_EQ(entry<LONG>(b, 3), 150);
                       }},
        CapabilityCase{"MediaReady", DC_MEDIAREADY, 2,
                       [](const std::vector<BYTE>& b) { EXPECT_EQ(slot(b, 1, CCHPAPERNAME), L"A3"); }},
        CapabilityCase{"MediaTypes", DC_MEDIATYPES, 2,
                       [](const std::vector<BYTE>& b) { EXPECT_EQ(entry<DWORD>(b, 1), 259u); }},
        CapabilityCase{"MediaTypeNames", DC_MEDIATYPENAMES, 2,
                       [](const std::vector<BYTE>& b) { EXPECT_EQ(slot(b, 1, CCHMEDIATYPENAME), L"Glossy"); }},
        CapabilityCase{"Duplex", DC_DUPLEX, 1, nullptr}, CapabilityCase{"Colour", DC_COLORDEVICE, 0, nullptr},
        CapabilityCase{"TrueType", DC_TRUETYPE, 3, nullptr}, CapabilityCase{"Collate", DC_COLLATE, 0, nullptr},
        CapabilityCase{"Copies", DC_COPIES, 5, nullptr}, CapabilityCase{"Memory", DC_PRINTERMEM, 2048, nullptr},
        CapabilityCase{"MinimumExtentPacked", DC_MINEXTENT, 1000 | 1000 << 16, nullptr},
        CapabilityCase{"MaximumExtentPacked", DC_MAXEXTENT, 4200 | 4200 << 16, nullptr},
        CapabilityCase{"DevmodeSize", DC_SIZE, 220, nullptr}, CapabilityCase{"PrivateBytes", DC_EXTRA, 24, nullptr},
        CapabilityCase{"Unknown", 999, -1, nullptr}),
    [](const ::testing::TestParamInfo<CapabilityCase>& info) { return std::string(info.param.label); });

TEST_F(SpoolerTest, CapabilitiesOfAnUnknownPrinterAndAUserSizeOfTheDevmode) {
  addPrinter("Zarn Office", kOffice);
  EXPECT_EQ(DeviceCapabilitiesW(L"Nobody", L"LPT1:", DC_PAPERS, nullptr, nullptr), -1);
  DEVMODEW devmode{};
  devmode.dmSize = 220;
  devmode.dmFields = DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
  devmode.dmPaperSize = DMPAPER_USER;
  devmode.dmPaperWidth = 1234;
  devmode.dmPaperLength = 2345;
  // The DEVMODE's own size is added after the printer's two papers, which makes 3 and puts it at
  // index 2 below.
  ASSERT_EQ(DeviceCapabilitiesW(L"Zarn Office", nullptr, DC_PAPERS, nullptr, &devmode), 3);
  std::vector<POINT> sizes(3);
  DeviceCapabilitiesW(L"Zarn Office", nullptr, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(sizes.data()), &devmode);
  EXPECT_EQ(sizes[2].x, 1234);
  EXPECT_EQ(sizes[2].y, 2345);
}

TEST_F(SpoolerTest, PrinterDeviceContextsKnowTheirPage) {
  // Margins run left, top, right, bottom. At 600 dots an inch the width is 215.9 / 25.4 * 600 =
  // 5100 dots, the left margin of 4.2 mm rounds to 99 and the right one of 4.3 mm to 102. Top and
  // bottom are 0, so the printable height equals the sheet's.
  addPrinter("Letter", "[Papers]\n1=Letter,2159,2794\n[Device]\nResolution=600\nMargins=42,0,43,0\n");
  addPrinter("Zarn Office", kOffice);
  HDC letter = CreateDCW(L"WINSPOOL", L"Letter", nullptr, nullptr);
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(GetDeviceCaps(letter, LOGPIXELSX), 600);
  EXPECT_EQ(GetDeviceCaps(letter, PHYSICALWIDTH), 5100);
  EXPECT_EQ(GetDeviceCaps(letter, PHYSICALOFFSETX), 99);
  EXPECT_EQ(GetDeviceCaps(letter, HORZRES), 5100 - 99 - 102);
  EXPECT_EQ(GetDeviceCaps(letter, VERTRES), GetDeviceCaps(letter, PHYSICALHEIGHT));
  EXPECT_EQ(GetDeviceCaps(letter, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_TRUE(DeleteDC(letter));

  std::vector<BYTE> block(DocumentPropertiesW(nullptr, nullptr, const_cast<LPWSTR>(L"Zarn Office"), nullptr,
                                              nullptr, 0));
  auto* devmode = reinterpret_cast<DEVMODEW*>(block.data());
  DocumentPropertiesW(nullptr, nullptr, const_cast<LPWSTR>(L"Zarn Office"), devmode, nullptr, DM_OUT_BUFFER);
  // The changed DEVMODE overrides the ini: 300 dots an inch instead of 600, and the sheet turned.
  // The margins turn with it, so 6 mm becomes 71 dots across and 4.2 mm becomes 50 down.
  devmode->dmOrientation = DMORIENT_LANDSCAPE;
  devmode->dmPrintQuality = 300;
  devmode->dmYResolution = 300;
  HDC office = CreateDCW(L"Zarn Wide Format 2", L"Zarn Office", nullptr, devmode);
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(GetDeviceCaps(office, LOGPIXELSY), 300);
  EXPECT_EQ(GetDeviceCaps(office, PHYSICALWIDTH), 3508) << "A4 turned: 297 mm across";
  EXPECT_EQ(GetDeviceCaps(office, PHYSICALOFFSETX), 71) << "the portrait's bottom margin, 6 mm";
  EXPECT_EQ(GetDeviceCaps(office, PHYSICALOFFSETY), 50) << "the portrait's left margin";
  EXPECT_TRUE(DeleteDC(office));

  // A setting the printer cannot meet makes the whole call fail; it does not fall back to the
  // default paper.
  devmode->dmPaperSize = 70;
  EXPECT_EQ(CreateDCW(nullptr, L"Zarn Office", nullptr, devmode), nullptr) << "a paper the printer lacks";
  EXPECT_EQ(CreateDCW(nullptr, L"Nobody", nullptr, nullptr), nullptr);
}

TEST_F(SpoolerTest, RawJobsBecomeWholeFiles) {
  addPrinter("Zarn Office", kOffice);
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(L"Zarn Office"), &printer, nullptr));
  DWORD written = 0;
  EXPECT_FALSE(WritePrinter(printer, const_cast<char*>("x"), 1, &written));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SPL_NO_STARTDOC));

  DOC_INFO_1W document{const_cast<LPWSTR>(L"plot"), nullptr, const_cast<LPWSTR>(L"RAW")};
  const DWORD job = StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&document));
  EXPECT_EQ(job, 1u);
  ASSERT_TRUE(WritePrinter(printer, const_cast<char*>("IN;SP1;"), 7, &written));
  EXPECT_EQ(written, 7u);
  EXPECT_FALSE(fs::exists(root + "/Zarn Office/job1.prn")) << "not before the job ends";
  ASSERT_TRUE(EndDocPrinter(printer));
  EXPECT_EQ(zarnReadFile(root + "/Zarn Office/job1.prn"), "IN;SP1;");

  const std::string target = root + "/out.plt";
  const std::wstring wideTarget = zarnFromUtf8(target);
  // The structure borrows the pointer, so wideTarget has to outlive the StartDocPrinterW call
  // below.
  document.pOutputFile = const_cast<LPWSTR>(wideTarget.c_str());
  EXPECT_EQ(StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&document)), 2u);
  WritePrinter(printer, const_cast<char*>("PG;"), 3, &written);
  ASSERT_TRUE(EndDocPrinter(printer));
  EXPECT_EQ(zarnReadFile(target), "PG;");

  document.pOutputFile = nullptr;
  // The number is 2 again because the job sent to out.plt put no file in the printer's folder,
  // where job1.prn is still the last one.
  EXPECT_EQ(StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&document)), 2u);
  WritePrinter(printer, const_cast<char*>("lost"), 4, &written);
  // Closing the handle without EndDocPrinter drops the job: neither the finished name nor the
  // "~part" file may remain.
  EXPECT_TRUE(ClosePrinter(printer)) << "a job that never ends";
  EXPECT_FALSE(fs::exists(root + "/Zarn Office/job2.prn"));
  EXPECT_FALSE(fs::exists(root + "/Zarn Office/job2.prn.~part"));

  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(L"Zarn Office"), &printer, nullptr));
  // A data type other than RAW is refused when the document starts, with job number 0, before any
  // data is written.
  document.pDatatype = const_cast<LPWSTR>(L"EMF");
  EXPECT_EQ(StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&document)), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATATYPE));
  ClosePrinter(printer);
}

// The built-in ports exist without any printer or port folder.
TEST_F(SpoolerTest, ThreePortsAtBothLevels) {
  DWORD needed = 0, count = 0;
  EXPECT_FALSE(EnumPortsW(nullptr, 1, nullptr, 0, &needed, &count));
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(EnumPortsW(nullptr, 1, buffer.data(), needed, &needed, &count));
  ASSERT_EQ(count, 3u);
  const auto* ports = reinterpret_cast<const PORT_INFO_1W*>(buffer.data());
  EXPECT_STREQ(ports[0].pName, L"LPT1:");
  EXPECT_STREQ(ports[1].pName, L"COM1:");
  EXPECT_STREQ(ports[2].pName, L"FILE:");
  EXPECT_FALSE(EnumPortsW(nullptr, 2, nullptr, 0, &needed, &count));
  // Level 2 records have more members, so the buffer is sized anew. From here on "ports" must not
  // be used, because it points at the old contents.
  buffer.assign(needed, 0);
  ASSERT_TRUE(EnumPortsW(nullptr, 2, buffer.data(), needed, &needed, &count));
  EXPECT_STREQ(reinterpret_cast<const PORT_INFO_2W*>(buffer.data())[2].pPortName, L"FILE:");
}

}  // namespace
