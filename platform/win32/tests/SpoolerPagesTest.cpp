// Documents on printer device contexts: each page lands as a PNG in the
// printer's queue folder (or the document's output file), read back by
// Pillow; calls out of order fail and leave nothing behind.
#include <win32/Gdi.h>
#include <win32/LastError.h>
#include <win32/Spooler.h>
#include <win32/Utf16.h>

#include <testing/PngPicture.h>
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// 50 dots an inch, margins of 10 mm: A4 is 413 x 585 dots, printable
// 373 x 545 from 20, 20.
const char kSmallPrinter[] =
    "[Printer]\nPort=LPT1:\n[Papers]\n9=A4,2100,2970\n[Device]\nResolution=50\nMargins=100,100,100,100\n";

class PrinterPages : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root = zarnTestTempDir() + "/pages-" + test;
    fs::remove_all(root);
    fs::create_directories(root + "/Small");
    zarnWriteFile(root + "/Small/printer.ini", kSmallPrinter);
    setenv("ZARN_SPOOL", root.c_str(), 1);
    objectsBefore = zarnGdiObjectCount();
  }
  void TearDown() override {
    setenv("ZARN_SPOOL", (zarnTestTempDir() + "/spool").c_str(), 1);
    EXPECT_EQ(zarnGdiObjectCount(), objectsBefore);
  }

  // The files of the printer's folder other than its printer.ini.
  std::set<std::string> queue() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root + "/Small"))
      if (entry.path().filename() != "printer.ini") names.insert(entry.path().filename().string());
    return names;
  }

  // A red square in the printable area's top-left corner, 30 dots a side.
  static void paintSquare(HDC dc) {
    RECT square{0, 0, 30, 30};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &square, red);
    DeleteObject(red);
  }

  std::string root;
  int objectsBefore = 0;
};

TEST_F(PrinterPages, APageLandsInTheQueueFolderAsTheWholeSheet) {
  HDC dc = CreateDCW(nullptr, L"Small", nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  DOCINFOW info{sizeof(DOCINFOW), L"Drawing1", nullptr, nullptr, 0};
  EXPECT_EQ(StartDocW(dc, &info), 1);
  ASSERT_EQ(StartPage(dc), 1);
  paintSquare(dc);
  EXPECT_EQ(EndPage(dc), 1);
  EXPECT_EQ(EndDoc(dc), 1);
  EXPECT_TRUE(DeleteDC(dc));
  ASSERT_EQ(queue(), (std::set<std::string>{"job1.png"}));
  const ZarnPngPicture page = zarnReadPngWithPillow(root + "/Small/job1.png");
  ASSERT_TRUE(page.read) << page.error;
  EXPECT_EQ(page.mode, "RGB");
  EXPECT_EQ(page.width, 413);
  EXPECT_EQ(page.height, 585);
  EXPECT_EQ(page.box(zarnIsInk), (ZarnPixelBox{20, 20, 50, 50}));
  EXPECT_EQ(page.count(zarnColourIs(0xFF0000)), 900);
}

// A page records the resolution it was printed at, so that a reader shows
// it at the paper's size: the printer's, or the DEVMODE's own (which may
// differ across and down).
TEST_F(PrinterPages, APageRecordsItsResolutionSoThatItReadsAtThePapersSize) {
  struct Case {
    const char* label;
    bool ownResolution;
    int across, down;  // dots an inch
    int width, height;
  };
  const Case cases[] = {{"the printer's", false, 50, 50, 413, 585}, {"the DEVMODE's", true, 100, 50, 827, 585}};
  for (const Case& c : cases) {
    DEVMODEW devmode{};
    devmode.dmSize = 220;
    if (c.ownResolution) {
      devmode.dmFields = DM_PAPERSIZE | DM_PRINTQUALITY | DM_YRESOLUTION;
      devmode.dmPaperSize = 9;  // A4
      devmode.dmPrintQuality = static_cast<short>(c.across);
      devmode.dmYResolution = static_cast<short>(c.down);
    }
    HDC dc = CreateDCW(nullptr, L"Small", nullptr, c.ownResolution ? &devmode : nullptr);
    ASSERT_NE(dc, nullptr) << c.label;
    const std::string output = root + "/" + (c.ownResolution ? "own" : "printer") + ".png";
    const std::wstring outputWide = zarnFromUtf8(output);
    DOCINFOW info{sizeof(DOCINFOW), L"Resolution", outputWide.c_str(), nullptr, 0};
    ASSERT_GT(StartDocW(dc, &info), 0) << c.label;
    ASSERT_EQ(StartPage(dc), 1);
    paintSquare(dc);
    ASSERT_EQ(EndDoc(dc), 1);
    DeleteDC(dc);
    const ZarnPngPicture page = zarnReadPngWithPillow(output);
    ASSERT_TRUE(page.read) << c.label << ": " << page.error;
    EXPECT_EQ(page.width, c.width) << c.label;
    EXPECT_EQ(page.height, c.height) << c.label;
    // Pillow reads the dots a metre back as dots an inch.
    EXPECT_NEAR(page.dotsPerInchX, c.across, 0.05) << c.label;
    EXPECT_NEAR(page.dotsPerInchY, c.down, 0.05) << c.label;
    EXPECT_NEAR(page.width / page.dotsPerInchX * 25.4, 210, 0.5) << c.label << ": A4's width";
    EXPECT_NEAR(page.height / page.dotsPerInchY * 25.4, 297, 0.5) << c.label << ": A4's height";
  }
}

TEST_F(PrinterPages, PagesAfterTheFirstAreNumberedAndAnOutputFileTakesThem) {
  HDC dc = CreateDCW(nullptr, L"Small", nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  const std::string output = root + "/out/sheet.png";
  const std::wstring outputWide = zarnFromUtf8(output);
  for (const wchar_t* destination : {static_cast<const wchar_t*>(nullptr), outputWide.c_str()}) {
    DOCINFOW info{sizeof(DOCINFOW), L"Two pages", destination, nullptr, 0};
    ASSERT_GT(StartDocW(dc, &info), 0);
    for (int page = 0; page < 2; ++page) {
      ASSERT_EQ(StartPage(dc), 1);
      if (page == 1) paintSquare(dc);
      ASSERT_EQ(EndPage(dc), 1);
    }
    ASSERT_EQ(EndDoc(dc), 1);
  }
  DeleteDC(dc);
  EXPECT_EQ(queue(), (std::set<std::string>{"job1.png", "job1-2.png"}));
  EXPECT_TRUE(fs::exists(root + "/out/sheet.png"));
  const ZarnPngPicture second = zarnReadPngWithPillow(root + "/out/sheet-2.png");
  ASSERT_TRUE(second.read) << second.error;
  EXPECT_EQ(second.count(zarnColourIs(0xFF0000)), 900);
  const ZarnPngPicture first = zarnReadPngWithPillow(root + "/Small/job1.png");
  ASSERT_TRUE(first.read) << first.error;
  EXPECT_TRUE(first.box(zarnIsInk).empty()) << "each page starts white";
}

// A document is printed whole or not at all: when one of its pages cannot
// reach its place (a folder there), the files written before stay whole.
TEST_F(PrinterPages, ADocumentWhosePageCannotReachItsPlaceLeavesTheEarlierFilesWhole) {
  struct Case {
    const char* label;
    const char* blocked;  // a folder in the way, in out/
    bool pageLeftOpen;    // the second page ended by EndDoc
  };
  const Case cases[] = {{"second page's place", "sheet-2.png", false},
                        {"second page's place, the page left open", "sheet-2.png", true},
                        {"second page's waiting file", "sheet-2.~page.png", false}};
  for (const Case& c : cases) {
    fs::remove_all(root + "/out");
    fs::create_directories(root + "/out/" + c.blocked);
    ASSERT_TRUE(zarnWriteFile(root + "/out/sheet.png", "an earlier print"));
    HDC dc = CreateDCW(nullptr, L"Small", nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    const std::string output = root + "/out/sheet.png";
    const std::wstring outputWide = zarnFromUtf8(output);
    DOCINFOW info{sizeof(DOCINFOW), L"Two pages", outputWide.c_str(), nullptr, 0};
    ASSERT_GT(StartDocW(dc, &info), 0) << c.label;
    for (int page = 0; page < 2; ++page) {
      ASSERT_EQ(StartPage(dc), 1) << c.label;
      paintSquare(dc);
      if (page == 0 || !c.pageLeftOpen) EndPage(dc);
    }
    EXPECT_EQ(EndDoc(dc), 0) << c.label;
    DeleteDC(dc);
    EXPECT_TRUE(zarnReadFile(root + "/out/sheet.png") == "an earlier print") << c.label << ": the earlier file replaced";
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(root + "/out")) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"sheet.png", c.blocked})) << c.label << ": no page left waiting";
  }
}

TEST_F(PrinterPages, APortAsTheOutputMeansThePrintersQueue) {
  HDC dc = CreateDCW(nullptr, L"Small", nullptr, nullptr);
  DOCINFOW info{sizeof(DOCINFOW), L"Port", L"LPT1:", nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  StartPage(dc);
  EXPECT_EQ(EndDoc(dc), 1) << "a page left open ends with the document";
  DeleteDC(dc);
  EXPECT_EQ(queue(), (std::set<std::string>{"job1.png"}));
}

TEST_F(PrinterPages, CallsOutOfOrderFailAndAnAbortedDocumentLeavesNothing) {
  HDC dc = CreateDCW(nullptr, L"Small", nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  DOCINFOW info{sizeof(DOCINFOW), L"Order", nullptr, nullptr, 0};
  EXPECT_EQ(StartPage(dc), 0) << "no document";
  EXPECT_EQ(EndDoc(dc), 0);
  EXPECT_EQ(StartDocW(dc, nullptr), 0);
  ASSERT_GT(StartDocW(dc, &info), 0);
  EXPECT_EQ(StartDocW(dc, &info), 0) << "one document at a time";
  EXPECT_EQ(EndPage(dc), 0) << "no page";
  ASSERT_EQ(StartPage(dc), 1);
  EXPECT_EQ(StartPage(dc), 0);
  paintSquare(dc);
  EXPECT_EQ(AbortDoc(dc), 1);
  EXPECT_EQ(EndDoc(dc), 0);
  DeleteDC(dc);
  EXPECT_TRUE(queue().empty());
  // Documents belong to printer DCs only.
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_EQ(StartDocW(memory, &info), 0);
  EXPECT_EQ(StartPage(memory), 0);
  DeleteDC(memory);
}

// Windows erases an aborted job whole: the pages it ended before reach
// neither the queue nor the output file, whose older content stays; a DC
// deleted before its document ended keeps nothing of it either.
TEST_F(PrinterPages, AnAbortedDocumentLeavesNoneOfItsEndedPages) {
  const std::string output = root + "/out/sheet.png";
  fs::create_directories(root + "/out");
  ASSERT_TRUE(zarnWriteFile(output, "an older sheet"));
  const std::wstring outputWide = zarnFromUtf8(output);
  for (const wchar_t* destination : {static_cast<const wchar_t*>(nullptr), outputWide.c_str()}) {
    for (const bool deleteDc : {false, true}) {
      HDC dc = CreateDCW(nullptr, L"Small", nullptr, nullptr);
      DOCINFOW info{sizeof(DOCINFOW), L"Half", destination, nullptr, 0};
      ASSERT_GT(StartDocW(dc, &info), 0);
      ASSERT_EQ(StartPage(dc), 1);
      ASSERT_EQ(EndPage(dc), 1);
      ASSERT_EQ(StartPage(dc), 1);
      if (!deleteDc) {
        EXPECT_EQ(AbortDoc(dc), 1);
      }
      DeleteDC(dc);
    }
  }
  EXPECT_TRUE(queue().empty());
  EXPECT_EQ(zarnReadFile(output), "an older sheet");
  EXPECT_EQ(std::distance(fs::directory_iterator(root + "/out"), fs::directory_iterator()), 1);
}

TEST_F(PrinterPages, DeletingADcInTheMiddleOfAPageKeepsNothing) {
  HDC dc = CreateDCW(nullptr, L"Small", nullptr, nullptr);
  DOCINFOW info{sizeof(DOCINFOW), L"Gone", nullptr, nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  ASSERT_EQ(StartPage(dc), 1);
  paintSquare(dc);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(queue().empty());
}

TEST_F(PrinterPages, TheDisplayDcMeasuresAtScreenResolution) {
  HDC screen = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  SIZE extent{};
  EXPECT_TRUE(GetTextExtentPoint32W(screen, L"abc", 3, &extent));
  EXPECT_GT(extent.cx, 0);
  EXPECT_TRUE(DeleteDC(screen));
  EXPECT_EQ(CreateDCW(nullptr, L"No such printer", nullptr, nullptr), nullptr);
}

}  // namespace
