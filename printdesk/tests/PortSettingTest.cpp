// The port setting dialogs on their own and the ports tab's Configure Port:
// what they show at opening, what they refuse, and the serial settings the
// saved configuration holds.
#include "PrintdeskTestSupport.h"

#include "printdesk/plotconfig/PortSettingDlgs.h"
#include "printdesk/plotconfig/PrinterConfigDlg.h"

#include <win32/Utf16.h>
#include <mfc/DialogScript.h>
#include <mfc/MessageBox.h>
#include <mfc/ScriptLines.h>

namespace {

// Script lines, modal handlers and message box records live outside the fixture, so they are
// emptied around each test; otherwise one test's leftovers would drive or be counted against the
// next. A test queues its lines or a handler first and then opens the dialog, which uses them up
// while it runs.
class PortSettingDialogs : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearScriptLines();
    zarnClearMessageBoxRecords();
  }
  void TearDown() override {
    // Counted before the queue is emptied. A line still waiting means that a dialog closed earlier
    // than the script expected, or never opened.
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a line was left unread";
    zarnClearScriptLines();
    zarnClearModalHandlers();
    PrintdeskTest::TearDown();
  }
  // Asks the control by messages, as a user would see it. With nothing selected CB_GETCURSEL
  // answers a negative value and the result is an empty string. CB_GETLBTEXT is given no buffer
  // length, so an entry must stay below 64 characters.
  static CString comboText(CDialog& dialog, int id) {
    CString text;
    const LRESULT row = dialog.SendDlgItemMessage(id, CB_GETCURSEL, 0, 0);
    if (row < 0) return text;
    wchar_t buffer[64] = {};
    dialog.SendDlgItemMessage(id, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(buffer));
    return buffer;
  }
  // Keeps the order of the records. Comparing the whole vector with a single text therefore checks
  // the wording and also that exactly one box was shown.
  static std::vector<std::wstring> messages() {
    std::vector<std::wstring> texts;
    for (const ZarnMessageBoxRecord& record : zarnMessageBoxRecords()) texts.push_back(record.text);
    return texts;
  }
};

TEST_F(PortSettingDialogs, TheSerialDialogPicksItsListsEntries) {
  // The first row holds values the dialog doesn't show as given: 14400, 8E1 and X come up as
  // 38400, 7E1 and 硬件. The other two rows must come up unchanged.
  const struct {
    int rate;
    const wchar_t* protocol;
    const wchar_t* flow;
    const wchar_t* rateShown;
    const wchar_t* protocolShown;
    const wchar_t* flowShown;
  } kCases[] = {
      {14400, L"8E1", L"X", L"38400", L"7E1", L"硬件"},
      {4800, L"8N1", L"无", L"4800", L"8N1", L"无"},
      {9600, L"7O2", L"Xon/Xoff", L"9600", L"7O2", L"Xon/Xoff"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rate);
    PortSettings settings;
    settings.port = L"COM3:";
    settings.rate = c.rate;
    settings.protocol = c.protocol;
    settings.flowControl = c.flow;
    CKvPortSetting dialog;
    dialog.setPortSettings(settings);
    CString title, rate, protocol, flow, input;
    // Runs inside DoModal, while the window and its controls exist. The texts are captured by
    // reference and checked afterwards; EndDialog is what lets DoModal return.
    zarnQueueModalHandler([&](CDialog& live) {
      live.GetWindowText(title);
      rate = comboText(live, CKvPortSetting::kRate);
      protocol = comboText(live, CKvPortSetting::kProtocol);
      flow = comboText(live, CKvPortSetting::kFlowControl);
      live.GetDlgItemText(CKvPortSetting::kInputTimeout, input);
      live.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(title, CString(L"设置 COM3: 端口"));
    EXPECT_EQ(rate, CString(c.rateShown));
    EXPECT_EQ(protocol, CString(c.protocolShown));
    EXPECT_EQ(flow, CString(c.flowShown));
    // The test never sets the input time-out, so 5000 is what a fresh PortSettings brings along.
    EXPECT_EQ(input, CString(L"5000"));
  }
}

TEST_F(PortSettingDialogs, TimeoutsOutsideTheirRangeKeepTheSerialDialogOpen) {
  // The first row sits on both limits, 3000 and 180000, which are allowed. Each of the others has
  // one field a single step outside and the other in range, so just one message is due.
  const struct {
    const wchar_t* input;
    const wchar_t* output;
    bool accepted;
  } kCases[] = {{L"3000", L"180000", true}, {L"2999", L"30000", false}, {L"5000", L"180001", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(zarnToUtf8(c.input));
    zarnClearMessageBoxRecords();
    // Rate entry 9 is 19200.
    CKvPortSetting dialog;
    // After a refused OK the dialog is still open and needs the extra cancel line to end. An
    // accepted row must not have that line, as it would stay unread and fail TearDown.
    const std::wstring lines = std::wstring(L"type 5925 ") + c.input + L"\ntype 5926 " + c.output +
                               L"\npick 5922 9\nok\n" + (c.accepted ? L"" : L"cancel\n");
    zarnQueueScriptLines(lines.c_str());
    // IDCANCEL in a refused row shows that the OK before it did not close the dialog.
    EXPECT_EQ(dialog.DoModal(), c.accepted ? IDOK : IDCANCEL);
    if (c.accepted) {
      EXPECT_EQ(dialog.getPortSettings().inputTimeout, 3000);
      EXPECT_EQ(dialog.getPortSettings().outputTimeout, 180000);
      EXPECT_EQ(dialog.getPortSettings().rate, 19200);
      EXPECT_TRUE(messages().empty());
    } else {
      EXPECT_EQ(messages(), std::vector<std::wstring>{L"请输入一个在 3000 和 180000 之间的整数。"});
    }
  }
}

TEST_F(PortSettingDialogs, TheParallelPortTimeoutIsAWholeNumberInItsRange) {
  // Two refusals are told apart: 1.5 is read as a number and falls below 1000, while .5 and 12a
  // don't count as numbers. A fraction is cut off, not rounded: 1500.7 gives 1500. 0 can mark a
  // refusal because it lies outside the accepted range.
  const struct {
    const wchar_t* typed;
    int timeout;  // 0: refused
    const wchar_t* message;
  } kCases[] = {
      {L"1.5", 0, L"请输入一个 1000 到 180000 之间的整数。"},
      {L".5", 0, L"请输入一个整数。"},
      {L"12a", 0, L"请输入一个整数。"},
      {L"1500.7", 1500, nullptr},
      {L"180000", 180000, nullptr},
      {L"180001", 0, L"请输入一个 1000 到 180000 之间的整数。"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(zarnToUtf8(c.typed));
    zarnClearMessageBoxRecords();
    CKvSet_LPT_Port dialog;
    dialog.port = L"LPT1:";
    CString title;
    // The handler reads the title first and then lets the script lines work the same open dialog.
    zarnQueueModalHandler([&](CDialog& live) {
      live.GetWindowText(title);
      zarnQueueScriptLines((std::wstring(L"type 5922 ") + c.typed + L"\nok\n" + (c.timeout ? L"" : L"cancel\n")).c_str());
      zarnDriveDialogFromScript(live);
    });
    EXPECT_EQ(dialog.DoModal(), c.timeout ? IDOK : IDCANCEL);
    EXPECT_EQ(title, CString(L"配置 LPT1: 端口"));
    if (c.timeout) {
      EXPECT_EQ(dialog.timeout, c.timeout);
      EXPECT_TRUE(messages().empty());
    } else {
      // The test sets no time-out itself, so 10000 is the value the dialog started with; the
      // refused text never reached it.
      EXPECT_EQ(dialog.timeout, 10000);
      EXPECT_EQ(messages(), std::vector<std::wstring>{c.message});
    }
  }
}

// Configure Port on the ports tab: a serial port opens its dialog with the
// reset rate and time-outs, and OK stores what it chose; another port is
// refused with a message.
TEST_F(PortSettingDialogs, ConfigurePortOnTheSerialPortStoresItsSettings) {
  // Works on a copy, since OK writes to the file. Overwriting lets the test run again in the same
  // temporary folder.
  const std::filesystem::path folder = std::filesystem::path(zarnTestTempDir()) / "configure-port";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::filesystem::path(ZARN_SHIPPED_PLOTTERS) / "HPGL.pc3", folder / "Shop.pc3",
                             std::filesystem::copy_options::overwrite_existing);
  const CString file(windowsPath(folder / "Shop.pc3").c_str());
  // The port's row has to be chosen before 1053 opens the serial dialog for it. The first ok
  // closes that dialog, the second the editor, which then writes the file.
  zarnQueueScriptLines(L"pick 5440 1\nclick 1077\ncell 1033 1 0\nclick 1053\npick 5923 8N1\ntype 5926 9000\nok\nok\n");
  CWnd* main = nullptr;
  EXPECT_EQ(callPlotterEdit(&main, file), IDOK);
  PC3File saved;
  ASSERT_TRUE(saved.importPC3(file));
  EXPECT_EQ(saved.get_port(), CString(L"COM1:"));
  // Rate and input time-out were not touched by the script: 9600 and 6000 are the dialog's opening
  // values, stored by its OK. Only 8N1 and 9000 were entered.
  EXPECT_EQ(saved.get_Port_Rate(), 9600u);
  EXPECT_EQ(saved.get_Port_Protocol(), CString(L"8N1"));
  EXPECT_EQ(saved.get_Port_InputTime(), 6000u);
  EXPECT_EQ(saved.get_Port_OutputTime(), 9000u);
  EXPECT_TRUE(messages().empty());

  // No dialog opens for the first row, so the single cancel belongs to the editor. The records
  // were just found empty, so the message below comes from this run.
  zarnQueueScriptLines(L"pick 5440 1\nclick 1077\ncell 1033 0 0\nclick 1053\ncancel\n");
  EXPECT_EQ(callPlotterEdit(&main, file), IDCANCEL);
  EXPECT_EQ(messages(), std::vector<std::wstring>{L"无法配置端口"});
}

// The serial dialog opens on 9600 and 6000; cancelled, it leaves the rate
// and time-outs the configuration had, which a later OK then keeps.
TEST_F(PortSettingDialogs, ACancelledSerialDialogKeepsTheStoredSettings) {
  const std::filesystem::path folder = std::filesystem::path(zarnTestTempDir()) / "configure-port-cancel";
  std::filesystem::create_directories(folder);
  const CString file(windowsPath(folder / "Shop.pc3").c_str());
  {
    // The stored values differ from the dialog's opening 9600 and 6000, so a mix-up would show.
    // The time-outs 1000 and 2000 are even below the 3000 the dialog accepts.
    PC3File config;
    ASSERT_TRUE(config.importPC3(CString(windowsPath(std::filesystem::path(ZARN_SHIPPED_PLOTTERS) / "HPGL.pc3").c_str())));
    config.set_port(L"COM1:");
    config.set_Port_Rate(19200);
    config.set_Port_InputTime(1000);
    config.set_Port_OutputTime(2000);
    ASSERT_TRUE(config.exportPC3(file));
  }
  // The first cancel ends only the serial dialog. The new description gives the final ok a change
  // to write; without it, unchanged settings in the file would prove little.
  zarnQueueScriptLines(L"pick 5440 1\ncell 1033 1 0\nclick 1053\ncancel\npick 5440 0\ntype 1023 Cutter by the door\nok\n");
  CWnd* main = nullptr;
  EXPECT_EQ(callPlotterEdit(&main, file), IDOK);
  PC3File saved;
  ASSERT_TRUE(saved.importPC3(file));
  EXPECT_EQ(saved.get_description(), CString(L"Cutter by the door")) << "the change was written";
  EXPECT_EQ(saved.get_port(), CString(L"COM1:"));
  EXPECT_EQ(saved.get_Port_Rate(), 19200u);
  EXPECT_EQ(saved.get_Port_InputTime(), 1000u);
  EXPECT_EQ(saved.get_Port_OutputTime(), 2000u);
}

// The ticked entry is the port: one tick at a time, by a click on the entry
// or on its box; a second click on the box leaves it ticked.
TEST_F(PortSettingDialogs, ThePortListTicksOneEntry) {
  const std::filesystem::path folder = std::filesystem::path(zarnTestTempDir()) / "port-ticks";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::filesystem::path(ZARN_SHIPPED_PLOTTERS) / "HPGL.pc3", folder / "Shop.pc3",
                             std::filesystem::copy_options::overwrite_existing);
  auto config = std::make_unique<PC3File>();
  ASSERT_TRUE(config->initPC3(CString(windowsPath(folder / "Shop.pc3").c_str()), true));
  // Set in memory only; the file keeps its own port. The configuration then moves into the editor,
  // and the local pointer is empty from there on.
  config->set_port(L"LPT1:");
  auto editor = CKvPrinterConfigDlg::onFile(std::move(config));
  const struct {
    const wchar_t* lines;
    int row;
  } kSteps[] = {
      {L"", 0},                      // at opening: the configuration's port
      {L"cell 1033 1 0\n", 1},        // a click on the entry
      {L"clickat 1033 5 29\n", 0},   // a click on the first entry's box
      {L"clickat 1033 5 29\n", 0},   // again: it stays ticked
  };
  std::vector<std::vector<CString>> ticked;
  std::vector<CString> expected;
  // The script driver returns once its lines are used up and leaves the dialog open, so the state
  // can be read after each step. Results are only collected here: a failing ASSERT would leave the
  // lambda before EndDialog.
  zarnQueueModalHandler([&](CDialog& live) {
    CKvPrinterConfigPortSht& tab = editor->portsTab();
    zarnQueueScriptLines(L"pick 5440 1\n");
    zarnDriveDialogFromScript(live);
    for (const auto& step : kSteps) {
      if (*step.lines) {
        zarnQueueScriptLines(step.lines);
        zarnDriveDialogFromScript(live);
      }
      ticked.push_back(tab.tickedPorts());
      expected.push_back(tab.currentPort());
    }
    live.EndDialog(IDCANCEL);
  });
  editor->DoModal();
  // Also catches a handler that never ran, and guards the fixed indexes used below.
  ASSERT_EQ(ticked.size(), std::size(kSteps));
  for (size_t i = 0; i < ticked.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(ticked[i].size(), 1u);
    EXPECT_EQ(ticked[i][0], expected[i]);
  }
  EXPECT_EQ(expected[0].CompareNoCase(L"LPT1:"), 0);
  // The click on the entry must really have moved the port, or the later steps would show nothing.
  EXPECT_NE(expected[1], expected[0]);
  EXPECT_EQ(expected[3], expected[2]);
}

}  // namespace
