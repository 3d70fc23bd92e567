// The plotter configuration editor driven by script lines and handlers:
// the general tab's texts, what OK writes, and a failed write that keeps
// the old files and the editor.
#include "PrintdeskTestSupport.h"

#include "printdesk/plotconfig/PrinterConfigDlg.h"

#include <win32/Utf16.h>
#include <mfc/DialogScript.h>
#include <mfc/MessageBox.h>
#include <mfc/ScriptLines.h>
#include <win32/Files.h>

namespace {

// Starts each test with an empty folder; the tests copy in the configuration they need with
// copyShipped. Most then run the whole editor through edit() and compare the files it left, while
// those that look at controls build the dialog themselves and read it from a modal handler.
// Besides the queue, handlers and message records, a simulated write failure is shared state that
// has to be reset.
class PrinterConfigEditor : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearScriptLines();
    zarnClearMessageBoxRecords();
    folder = std::filesystem::path(zarnTestTempDir()) / ("plotter-config-" + std::to_string(++configFolderCount));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // Checked before the clear below, which would hide a leftover line.
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a line was left unread";
    zarnClearScriptLines();
    zarnClearModalHandlers();
    // Takes back a failure that was armed but not used up; it would otherwise hit the first write
    // of a later test.
    zarnFailNextFileWrite(ERROR_SUCCESS);
    PrintdeskTest::TearDown();
  }
  // A copy of the shipped HPGL configuration.
  std::wstring copyShipped(const char* name) const {
    // Throws when the name is already there, as copy_file does not overwrite by default. Tests
    // that copy in a loop remove the old file first.
    std::filesystem::copy_file(std::filesystem::path(ZARN_SHIPPED_PLOTTERS) / "HPGL.pc3", folder / name);
    return windowsPath(folder / name);
  }
  // The raw contents, so that "unchanged" means the same bytes and not merely the same settings.
  std::string bytes(const char* name) const { return zarnReadFile((folder / name).string()); }
  // The configuration names a PMP file this reader cannot read (damaged,
  // or of another kind).
  void nameUnreadablePmp(const std::wstring& file, const std::wstring& pmp) const {
    // `pmp` has to be the path of Shop.pmp in the test's folder, because that is the file filled
    // at the end. It is filled last, after the export, so that exporting cannot alter its text. A
    // failed ASSERT leaves only this helper; callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
    // well.
    PC3File config;
    ASSERT_TRUE(config.importPC3(CString(file.c_str())));
    config.set_pmpfile(CString(pmp.c_str()));
    ASSERT_TRUE(config.exportPC3(CString(file.c_str())));
    ASSERT_TRUE(zarnWriteFile((folder / "Shop.pmp").string(), "papers this reader does not know"));
  }
  // Runs the editor from start to end and gives back its result. Empty `lines` queue nothing, for
  // files on which no dialog is expected to open: a line queued for them would stay unread and
  // fail TearDown.
  static int edit(const std::wstring& file, const wchar_t* lines, bool* refused = nullptr) {
    if (*lines) zarnQueueScriptLines(lines);
    CWnd* main = nullptr;
    return callPlotterEdit(&main, CString(file.c_str()), refused);
  }

  std::filesystem::path folder;
  static inline int configFolderCount = 0;
};

// Both calls return IDCANCEL, so only `refused` tells them apart. An empty name is no refusal and
// brings no message; an unreadable file is refused with one message and keeps its contents.
TEST_F(PrinterConfigEditor, RefusedFilesAndAnEmptyName) {
  // Starts as true, so the first check also proves that the call writes false to it.
  bool refused = true;
  EXPECT_EQ(edit(L"", L"", &refused), IDCANCEL);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(zarnMessageBoxRecords().empty());

  ASSERT_TRUE(zarnWriteFile((folder / "Broken.pc3").string(), "not a configuration"));
  EXPECT_EQ(edit(windowsPath(folder / "Broken.pc3"), L"", &refused), IDCANCEL);
  EXPECT_TRUE(refused);
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"不能识别的版本，不能读取。");
  EXPECT_EQ(bytes("Broken.pc3"), "not a configuration");
}

TEST_F(PrinterConfigEditor, TheGeneralTabShowsTheConfiguration) {
  // FILE: is recognised in either letter case and an empty port means background plotting; another
  // name is shown as it is.
  const struct {
    const wchar_t* port;
    const wchar_t* line;
  } kPorts[] = {{L"FILE:", L"端口: 文件"}, {L"file:", L"端口: 文件"}, {L"", L"端口: 后台打印"}, {L"LPT1:", L"端口: LPT1:"}};
  const std::wstring file = copyShipped("Shop.pc3");
  for (const auto& c : kPorts) {
    SCOPED_TRACE(zarnToUtf8(c.port));
    auto config = std::make_unique<PC3File>();
    ASSERT_TRUE(config->initPC3(CString(file.c_str()), true));
    config->initDriverMrg();
    // Changes the configuration in memory only. The file keeps its own port, so one copy serves
    // all four cases.
    config->set_port(c.port);
    auto editor = CKvPrinterConfigDlg::onFile(std::move(config));
    CString title, name, description, port, path, tip;
    // The handler reaches the tabs through `editor`, as `config` is empty after the move. It
    // copies the texts out because the controls do not outlive DoModal.
    zarnQueueModalHandler([&](CDialog& dialog) {
      dialog.GetWindowText(title);
      CKvPrinterConfigNormalSht& tab = editor->generalTab();
      tab.GetDlgItemText(CKvPrinterConfigNormalSht::kFileName, name);
      tab.GetDlgItemText(CKvPrinterConfigNormalSht::kDescription, description);
      tab.GetDlgItemText(CKvPrinterConfigNormalSht::kPortLine, port);
      tab.GetDlgItemText(CKvPrinterConfigNormalSht::kDriverPath, path);
      tip = tab.tooltipOf(CKvPrinterConfigNormalSht::kDescription);
      dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(editor->DoModal(), IDCANCEL);
    EXPECT_EQ(title, CString(L"绘图仪配置编辑器 - Shop.pc3"));
    EXPECT_EQ(name, CString(L"Shop.pc3"));
    EXPECT_EQ(description, CString(L"HP-GL pen plotter"));
    EXPECT_EQ(port, CString(c.line));
    // Only the six characters of the caption are compared, since the path after them depends on
    // where the driver is installed.
    EXPECT_EQ(path.Left(6), CString(L"驱动路径: "));
    EXPECT_EQ(tip, CString(L"显示要包括的有关绘图仪的信息。"));
  }
}

// The first three runs must leave the shipped bytes alone, so each starts from the same file and
// the copy is made once. Only the fourth, a new description confirmed with OK, may write.
TEST_F(PrinterConfigEditor, OkWritesTheFileOnlyForARealChange) {
  const std::wstring file = copyShipped("Shop.pc3");
  const std::string shipped = bytes("Shop.pc3");
  EXPECT_EQ(edit(file, L"ok\n"), IDOK);
  EXPECT_EQ(bytes("Shop.pc3"), shipped);
  // "pick 5440 0" brings the general tab to the front before its description is typed. The text
  // differs from "HP-GL pen plotter" only in letter case, which the editor does not take as a
  // change.
  EXPECT_EQ(edit(file, L"pick 5440 0\ntype 1023 HP-GL PEN PLOTTER\nok\n"), IDOK);
  EXPECT_EQ(bytes("Shop.pc3"), shipped) << "a change of letter case only";
  EXPECT_EQ(edit(file, L"pick 5440 0\ntype 1023 Shop plotter\ncancel\n"), IDCANCEL);
  EXPECT_EQ(bytes("Shop.pc3"), shipped);

  EXPECT_EQ(edit(file, L"pick 5440 0\ntype 1023 Shop plotter\nok\n"), IDOK);
  PC3File saved;
  ASSERT_TRUE(saved.importPC3(CString(file.c_str())));
  EXPECT_EQ(saved.get_description(), CString(L"Shop plotter"));
  // The port and the driver were not edited, so they have to come through the rewrite as they were
  // shipped.
  EXPECT_EQ(saved.get_port(), CString(L"FILE:"));
  EXPECT_EQ(saved.get_driverinner(), CString(L"HPGL 1.0"));
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
}

// A PMP file the configuration names but that cannot be read (damaged, or
// of another kind) was not loaded: OK without a change leaves it as it is.
TEST_F(PrinterConfigEditor, OkLeavesAPmpFileItCouldNotRead) {
  const std::wstring file = copyShipped("Shop.pc3");
  const std::wstring pmp = windowsPath(folder / "Shop.pmp");
  ASSERT_NO_FATAL_FAILURE(nameUnreadablePmp(file, pmp));
  EXPECT_EQ(edit(file, L"ok\n"), IDOK);
  EXPECT_EQ(bytes("Shop.pmp"), "papers this reader does not know");
}

// A change that touches no paper writes the configuration, which still
// names the PMP file it could not read, and leaves that file as it is; so
// does Save As on the settings tab.
TEST_F(PrinterConfigEditor, AChangeLeavesAPmpFileItCouldNotRead) {
  const std::wstring file = copyShipped("Shop.pc3");
  const std::wstring pmp = windowsPath(folder / "Shop.pmp");
  ASSERT_NO_FATAL_FAILURE(nameUnreadablePmp(file, pmp));
  // One editor does both: Save As writes Copy.pc3 first, while the description is still the old
  // one, then the description changes and OK writes Shop.pc3. Both files have to name the PMP file
  // afterwards, although its papers were not loaded.
  const std::wstring lines =
      L"click 1129\n" + windowsPath(folder / "Copy.pc3") + L"\npick 5440 0\ntype 1023 Shop plotter\nok\n";
  EXPECT_EQ(edit(file, lines.c_str()), IDOK);
  EXPECT_EQ(bytes("Shop.pmp"), "papers this reader does not know");
  for (const char* written : {"Shop.pc3", "Copy.pc3"}) {
    PC3File saved;
    saved.importPC3(CString(windowsPath(folder / written).c_str()));
    EXPECT_EQ(saved.get_pmpfile(), CString(pmp.c_str())) << written;
  }
  PC3File saved;
  saved.importPC3(CString(file.c_str()));
  EXPECT_EQ(saved.get_description(), CString(L"Shop plotter"));
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
}

TEST_F(PrinterConfigEditor, AFailedWriteKeepsTheOldFileAndTheEditorOpen) {
  const std::wstring file = copyShipped("Shop.pc3");
  const std::string shipped = bytes("Shop.pc3");
  // Armed after the copy has been made and before the editor starts, so that the failure meets the
  // write that the first OK causes.
  zarnFailNextFileWrite();
  // The first OK fails and says which file; Cancel then ends the editor.
  EXPECT_EQ(edit(file, L"pick 5440 0\ntype 1023 Shop plotter\nok\ncancel\n"), IDCANCEL);
  EXPECT_EQ(bytes("Shop.pc3"), shipped);
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_NE(zarnMessageBoxRecords()[0].text.find(L"Shop.pc3"), std::wstring::npos) << zarnMessageBoxRecords()[0].text;
  // Counts the folder's entries. One means that only Shop.pc3 is there and the failed write left
  // no temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

// The ports tab opens on the configuration's destination.
TEST_F(PrinterConfigEditor, ThePortsTabOpensOnTheConfigurationsDestination) {
  // The list is enabled only for a real port. "lpt1:" in small letters has to find the list's
  // LPT1:, so the lookup ignores letter case.
  const struct {
    const wchar_t* port;
    int radio;
    bool listEnabled;
    const wchar_t* selected;
  } kCases[] = {{L"FILE:", CKvPrinterConfigPortSht::kToFile, false, L""},
                {L"", CKvPrinterConfigPortSht::kBackground, false, L""},
                {L"lpt1:", CKvPrinterConfigPortSht::kToPort, true, L"LPT1:"},
                {L"COM1:", CKvPrinterConfigPortSht::kToPort, true, L"COM1:"}};
  const std::wstring file = copyShipped("Shop.pc3");
  for (const auto& c : kCases) {
    SCOPED_TRACE(zarnToUtf8(c.port));
    auto config = std::make_unique<PC3File>();
    ASSERT_TRUE(config->initPC3(CString(file.c_str()), true));
    config->set_port(c.port);
    auto editor = CKvPrinterConfigDlg::onFile(std::move(config));
    int checked = 0;
    bool listEnabled = false, showAllEnabled = false;
    CString selected;
    zarnQueueModalHandler([&](CDialog& dialog) {
      CKvPrinterConfigPortSht& tab = editor->portsTab();
      // Keeps the id of the ticked button; 0, the starting value, would mean that none is ticked
      // and matches no case.
      for (int id : {CKvPrinterConfigPortSht::kToPort, CKvPrinterConfigPortSht::kToFile,
                     CKvPrinterConfigPortSht::kBackground})
        if (tab.IsDlgButtonChecked(id) == BST_CHECKED) checked = id;
      listEnabled = tab.GetDlgItem(CKvPrinterConfigPortSht::kPortList)->IsWindowEnabled();
      showAllEnabled = tab.GetDlgItem(CKvPrinterConfigPortSht::kShowAll)->IsWindowEnabled();
      // Asked only when the list is in use; for a file or background plotting the table expects no
      // selected port.
      if (c.listEnabled) selected = tab.currentPort();
      dialog.EndDialog(IDCANCEL);
    });
    editor->DoModal();
    EXPECT_EQ(checked, c.radio);
    EXPECT_EQ(listEnabled, c.listEnabled);
    // Holds for the cases with a disabled list as well, so this box does not follow the list's
    // state.
    EXPECT_TRUE(showAllEnabled) << "a driver's configuration";
    if (c.listEnabled) { EXPECT_EQ(selected.CompareNoCase(c.selected), 0) << zarnToUtf8(selected.GetString()); }
  }
}

TEST_F(PrinterConfigEditor, OkStoresThePortChosenOnThePortsTab) {
  // The empty string is how background plotting is stored. COM1: is not the list's first entry, so
  // it can only come from the "cell" line. The last case ends on FILE:, the shipped port, and
  // shows that going back to a file drops the port chosen in between.
  const struct {
    const char* what;
    const wchar_t* lines;
    const wchar_t* port;
  } kCases[] = {
      {"background", L"pick 5440 1\nclick 1079\nok\n", L""},
      {"a listed port", L"pick 5440 1\nclick 1077\ncell 1033 1 0\nok\n", L"COM1:"},
      {"back to a file", L"pick 5440 1\nclick 1077\nclick 1078\nok\n", L"FILE:"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // copyShipped does not overwrite, and the case before has stored another port in this file.
    std::filesystem::remove(folder / "Shop.pc3");
    const std::wstring file = copyShipped("Shop.pc3");
    EXPECT_EQ(edit(file, c.lines), IDOK);
    PC3File saved;
    ASSERT_TRUE(saved.importPC3(CString(file.c_str())));
    EXPECT_EQ(saved.get_port(), CString(c.port));
    EXPECT_EQ(saved.get_description(), CString(L"HP-GL pen plotter"));
  }
  // Reopened, background plotting shows again; the general tab says so.
  std::filesystem::remove(folder / "Shop.pc3");
  const std::wstring file = copyShipped("Shop.pc3");
  EXPECT_EQ(edit(file, L"pick 5440 1\nclick 1079\nok\n"), IDOK);
  // Opens the saved file anew, so the empty port has to survive the writing and the reading before
  // the two tabs show it.
  auto config = std::make_unique<PC3File>();
  ASSERT_TRUE(config->initPC3(CString(file.c_str()), true));
  auto editor = CKvPrinterConfigDlg::onFile(std::move(config));
  bool background = false;
  CString portLine;
  zarnQueueModalHandler([&](CDialog& dialog) {
    background = editor->portsTab().IsDlgButtonChecked(CKvPrinterConfigPortSht::kBackground) == BST_CHECKED;
    editor->generalTab().GetDlgItemText(CKvPrinterConfigNormalSht::kPortLine, portLine);
    dialog.EndDialog(IDCANCEL);
  });
  editor->DoModal();
  EXPECT_TRUE(background);
  EXPECT_EQ(portLine, CString(L"端口: 后台打印"));
}

// NOWHERE9: is not in the port list, so the ports tab falls back to the first entry, LPT1:. A
// plain OK then writes that port although the user changed nothing.
TEST_F(PrinterConfigEditor, APortNotListedBecomesTheFirstEntryAndCountsAsAChange) {
  const std::wstring file = copyShipped("Shop.pc3");
  {
    // The block ends this PC3File before the editor opens the same file.
    PC3File config;
    ASSERT_TRUE(config.initPC3(CString(file.c_str()), true));
    config.set_port(L"NOWHERE9:");
    ASSERT_TRUE(config.exportPC3(CString(file.c_str())));
  }
  EXPECT_EQ(edit(file, L"ok\n"), IDOK);
  PC3File saved;
  ASSERT_TRUE(saved.importPC3(CString(file.c_str())));
  EXPECT_EQ(saved.get_port(), CString(L"LPT1:"));
}

// Network: the printer the connect-to-printer dialog names becomes the
// ticked entry, appended when the list lacks it, and OK stores it.
TEST_F(PrinterConfigEditor, NetworkConnectsAPrinterAsThePort) {
  const char* spool = std::getenv("ZARN_SPOOL");
  // getenv gives null for a variable that is not set, and a path must not be built from null.
  ASSERT_NE(spool, nullptr);
  // A printer is a folder below the spool directory with a printer.ini in it. Its own port is
  // NE07:, yet the configuration is expected to store the printer's name, "Office Plotter".
  std::filesystem::create_directories(std::filesystem::path(spool) / "Office Plotter");
  ASSERT_TRUE(zarnWriteFile((std::filesystem::path(spool) / "Office Plotter" / "printer.ini").string(),
                            "[Printer]\nPort=NE07:\n"));
  // With 1075 unticked the list lacks the printer, so connecting appends it. Without that line it
  // is listed already, and a name typed in small letters ticks the existing entry, whose spelling
  // is the one stored. Cancelling keeps LPT1: and adds nothing.
  const struct {
    const char* what;
    const wchar_t* lines;
    const wchar_t* port;
  } kCases[] = {
      {"appended to the list", L"pick 5440 1\nclick 1077\ncheck 1075 0\nclick 1026\nOffice Plotter\n", L"Office Plotter"},
      {"already listed", L"pick 5440 1\nclick 1077\nclick 1026\noffice plotter\n", L"Office Plotter"},
      {"cancelled", L"pick 5440 1\nclick 1077\ncheck 1075 0\nclick 1026\ncancel\n", L"LPT1:"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(folder / "Shop.pc3");
    const std::wstring file = copyShipped("Shop.pc3");
    auto config = std::make_unique<PC3File>();
    ASSERT_TRUE(config->initPC3(CString(file.c_str()), true));
    auto editor = CKvPrinterConfigDlg::onFile(std::move(config));
    std::vector<CString> ticked;
    CString current;
    int entriesOfPrinter = 0;
    CString description, printers;
    zarnQueueModalHandler([&](CDialog& dialog) {
      // Driven in two parts: the list has to be read after the connection and before "ok" closes
      // the dialog.
      zarnQueueScriptLines(c.lines);
      zarnDriveDialogFromScript(dialog);
      CKvPrinterConfigPortSht& tab = editor->portsTab();
      ticked = tab.tickedPorts();
      current = tab.currentPort();
      auto* list = static_cast<CListCtrl*>(tab.GetDlgItem(CKvPrinterConfigPortSht::kPortList));
      // Compares without regard to letter case, so an "office plotter" added beside the existing
      // entry would count as a second one and fail the test.
      for (int i = 0; i < list->GetItemCount(); ++i)
        if (list->GetItemText(i, 0).CompareNoCase(L"Office Plotter") == 0) {
          ++entriesOfPrinter;
          description = list->GetItemText(i, 1);
          printers = list->GetItemText(i, 2);
        }
      zarnQueueScriptLines(L"ok\n");
      zarnDriveDialogFromScript(dialog);
    });
    EXPECT_EQ(editor->DoModal(), IDOK);
    // The whole list of ticks is compared, so connecting a printer must also untick the port that
    // was ticked before.
    EXPECT_EQ(ticked, std::vector<CString>{CString(c.port)});
    EXPECT_EQ(current, CString(c.port));
    EXPECT_EQ(entriesOfPrinter, CString(c.port) == L"LPT1:" ? 0 : 1);
    if (entriesOfPrinter == 1) {
      EXPECT_EQ(description, CString(L"网络端口"));
      EXPECT_EQ(printers, CString(L"Office Plotter"));
    }
    PC3File saved;
    ASSERT_TRUE(saved.importPC3(CString(file.c_str())));
    EXPECT_EQ(saved.get_port(), CString(c.port));
  }
}

}  // namespace
