// Ports as folders, the page brackets of RAW jobs, and printers that cannot
// be opened.
#include <win32/Files.h>
#include <win32/LastError.h>
#include <win32/Spooler.h>
#include <win32/Utf16.h>

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks where data written to a port ends up, how pages nest inside a RAW job, and how a printer
// that refuses to open behaves when listed, opened or chosen in the connect dialog. A test lays
// out folders and printer.ini files under a root of its own, calls the API, and reads back files,
// errors or reports. ZARN_SPOOL carries that root to the spooler. Added ports live beside the
// root, in a folder with the same name plus "-ports".
class SpoolerPortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    root = zarnTestTempDir() + "/spool-ports-" + test;
    fs::remove_all(root);
    // The ports folder is a sibling of the root, so removing the root does not reach it. A port
    // folder left from an earlier run would show up in the list and shift the job numbers.
    fs::remove_all(root + "-ports");
    fs::create_directories(root);
    setenv("ZARN_SPOOL", root.c_str(), 1);
  }
  void TearDown() override { setenv("ZARN_SPOOL", (zarnTestTempDir() + "/spool").c_str(), 1); }

  // Asks for the size first, then fills a buffer of that size. The names are copied into strings
  // because pPortName points into the buffer, which is gone when the method returns.
  std::vector<std::wstring> ports() {
    DWORD needed = 0, count = 0;
    EnumPortsW(nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    EXPECT_TRUE(EnumPortsW(nullptr, 2, buffer.data(), needed, &needed, &count));
    std::vector<std::wstring> names;
    const auto* info = reinterpret_cast<const PORT_INFO_2W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) names.push_back(info[i].pPortName);
    return names;
  }

  std::string root;
};

TEST_F(SpoolerPortsTest, AddedPortsFollowTheBuiltInOnesAndTakeWhatIsWrittenToThem) {
  // Creating the folder is all it takes to add a port; it is listed after the three built-in ones.
  fs::create_directories(root + "-ports/NE01:");
  const std::vector<std::wstring> expected{L"LPT1:", L"COM1:", L"FILE:", L"NE01:"};
  EXPECT_EQ(ports(), expected);

  for (const char* text : {"first", "second"}) {
    // The port is opened as "ne01:" though its folder is "NE01:", so letter case does not matter.
    // CREATE_ALWAYS does not overwrite the earlier output here: opening twice gives job1.prn and
    // job2.prn.
    HANDLE port = CreateFileW(L"ne01:", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_FLAG_WRITE_THROUGH, nullptr);
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(port, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr));
    CloseHandle(port);
  }
  EXPECT_EQ(zarnReadFile(root + "-ports/NE01:/job1.prn"), "first");
  EXPECT_EQ(zarnReadFile(root + "-ports/NE01:/job2.prn"), "second");
  HANDLE builtIn = CreateFileW(L"LPT1:", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(builtIn, INVALID_HANDLE_VALUE);
  CloseHandle(builtIn);
  // The test neither made this folder nor wrote a byte, yet opening and closing the port leaves a
  // job file. Numbering is per port, so it starts at job1 again.
  EXPECT_TRUE(fs::exists(root + "-ports/LPT1:/job1.prn"));
}

TEST_F(SpoolerPortsTest, PagesAreBracketedInsideADocument) {
  fs::create_directories(root + "/Queue");
  zarnWriteFile(root + "/Queue/printer.ini", "[Printer]\nPort=LPT1:\n");
  HANDLE printer = nullptr;
  ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(L"Queue"), &printer, nullptr));
  EXPECT_FALSE(StartPagePrinter(printer));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SPL_NO_STARTDOC));
  DOC_INFO_1W doc{const_cast<LPWSTR>(L"plot"), nullptr, const_cast<LPWSTR>(L"RAW")};
  ASSERT_NE(StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc)), 0u);
  // The document is open but no page is, so there is nothing to end.
  EXPECT_FALSE(EndPagePrinter(printer));
  EXPECT_TRUE(StartPagePrinter(printer));
  EXPECT_FALSE(StartPagePrinter(printer));
  DWORD written = 0;
  EXPECT_TRUE(WritePrinter(printer, const_cast<char*>("PG;"), 3, &written));
  EXPECT_TRUE(EndPagePrinter(printer));
  EXPECT_TRUE(EndDocPrinter(printer));
  EXPECT_TRUE(ClosePrinter(printer));
  // The page calls add no bytes of their own, and the refused ones above did not spoil the job.
  EXPECT_EQ(zarnReadFile(root + "/Queue/job1.prn"), "PG;");
}

TEST_F(SpoolerPortsTest, APrinterThatRefusesToOpenIsStillListed) {
  fs::create_directories(root + "/Locked");
  zarnWriteFile(root + "/Locked/printer.ini", "[Printer]\nRefuseOpen=1\n");
  DWORD needed = 0, count = 0;
  EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_NETWORK, nullptr, 2, nullptr, 0, &needed,
                &count);
  std::vector<BYTE> buffer(needed);
  ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_NETWORK, nullptr, 2,
                            buffer.data(), needed, &needed, &count));
  EXPECT_EQ(count, 1u);
  HANDLE printer = nullptr;
  // RefuseOpen blocks opening, not listing. The error is access denied, not an invalid name,
  // because the printer is known.
  EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(L"Locked"), &printer, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

}  // namespace

namespace {

// The connect-to-printer dialog: what each answer gives.
TEST_F(SpoolerPortsTest, ConnectToPrinterDialogAnswersAnOpenPrinterOrNothing) {
  fs::create_directories(root + "/Shared Plotter");
  zarnWriteFile(root + "/Shared Plotter/printer.ini", "[Printer]\nPort=NE01:\n");
  fs::create_directories(root + "/Locked");
  zarnWriteFile(root + "/Locked/printer.ini", "[Printer]\nRefuseOpen=1\n");
  std::vector<std::wstring> reports;
  std::vector<std::wstring> sourceLines{L"shared plotter", L"Nobody"};
  // The first callback hands out the next answer, or nullopt when none is left; the second
  // receives the messages meant for the user. The line is copied before the erase, which destroys
  // the front element.
  zarnSetConnectToPrinterSource({[&]() -> std::optional<std::wstring> {
                                   if (sourceLines.empty()) return std::nullopt;
                                   std::wstring line = sourceLines.front();
                                   sourceLines.erase(sourceLines.begin());
                                   return line;
                                 },
                                 [&](const std::wstring& message) { reports.push_back(message); }});
  // Queued answers are used up before the source is asked, so these three match the first three
  // rows of the table below, in order.
  zarnQueueConnectToPrinterAnswer(L"Shared Plotter");
  zarnQueueConnectToPrinterAnswer(L"CANCEL");
  zarnQueueConnectToPrinterAnswer(L"Locked");
  struct Case {
    const wchar_t* printer;  // null: no printer connected
    DWORD error;
  };
  const Case cases[] = {
      {L"Shared Plotter", 0},                  // queued, first
      {nullptr, ERROR_CANCELLED},              // queued "CANCEL"
      {nullptr, ERROR_ACCESS_DENIED},          // queued, refuses to open
      {L"Shared Plotter", 0},                  // from the source, any case
      {nullptr, ERROR_INVALID_PRINTER_NAME},   // from the source, unknown
      {nullptr, ERROR_CANCELLED},              // no answer left
  };
  for (const Case& c : cases) {
    // Clears the error so that the value compared below comes from this call and not from the
    // previous row.
    SetLastError(0);
    HANDLE printer = ConnectToPrinterDlg(nullptr, 0);
    if (!c.printer) {
      EXPECT_EQ(printer, nullptr);
      EXPECT_EQ(GetLastError(), c.error);
      continue;
    }
    ASSERT_NE(printer, nullptr);
    DWORD needed = 0;
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(GetPrinterW(printer, 2, buffer.data(), needed, &needed));
    // The name comes back as the folder spells it, even for the row answered with "shared
    // plotter".
    EXPECT_EQ(std::wstring(reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->pPrinterName), c.printer);
    EXPECT_TRUE(ClosePrinter(printer));
  }
  // Cancelling is not reported: six rows give four failures, but two of those are cancellations.
  ASSERT_EQ(reports.size(), 2u);  // the refused and the unknown printer
  EXPECT_EQ(reports[1], L"Connect to printer: no printer \"Nobody\" can be connected.");
  // Told in the user's language.
  {
    ScopedLanguage chinese("zh-CN");
    zarnQueueConnectToPrinterAnswer(L"Nobody");
    EXPECT_EQ(ConnectToPrinterDlg(nullptr, 0), nullptr);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2], L"连接打印机：无法连接打印机 \"Nobody\"。");
  }
  // The callbacks hold references to reports and sourceLines, so they must be removed before those
  // locals go out of scope.
  zarnSetConnectToPrinterSource({});
}

}  // namespace
