// Where the plotter configuration editor's changes go when a caller hands
// it a configuration: the change save dialog's choices, the caller's copy,
// and the page setup dialog's Properties button end to end.
#include "PrintdeskTestSupport.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/plot/PageSetupDlg.h"
#include "printdesk/plotconfig/PrinterConfigDlg.h"

#include <win32/Utf16.h>
#include <mfc/DialogScript.h>
#include <mfc/MessageBox.h>
#include <mfc/ScriptLines.h>
#include <drawing/DbLayoutManager.h>

namespace {

// Drives the plotter configuration editor and its change save dialog with queued script lines,
// then compares the caller's PC3File in memory with the .pc3 file on disk. Script lines and modal
// handlers have to be queued before DoModal, which uses them up while the dialog is open. The
// fixture clears leftover lines and records before each test and afterwards requires that every
// queued line was read. Files are read back through a fresh PC3File, so a check sees what was
// written and not the object the editor worked on.
class ConfigurationTargets : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearScriptLines();
    zarnClearMessageBoxRecords();
    zarnClearModalRecords();
  }
  void TearDown() override {
    // Has to come before the clear below, which would make the count zero whatever happened. A
    // leftover line means that a dialog closed earlier than the script expected.
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a line was left unread";
    zarnClearScriptLines();
    zarnClearModalHandlers();
    PrintdeskTest::TearDown();
  }
  // Ends in a backslash, so that the cases can append a bare file name.
  std::wstring folderText() const { return windowsPath(configFolder) + L"\\"; }
  // A caller's configuration read from the plotter folder, bound as the
  // page setup dialog binds it.
  std::unique_ptr<PC3File> callers(const char* name) const {
    auto config = std::make_unique<PC3File>();
    // EXPECT and not ASSERT, because gtest's fatal assertions need a function that returns void.
    EXPECT_TRUE(config->initPC3(CString(windowsPath(configFolder / name).c_str()), true));
    config->initDriverMrg();
    return config;
  }
  // The raw content, so that a comparison notices a changed byte anywhere in the file, not only a
  // changed description.
  std::string bytes(const char* name) const { return zarnReadFile((configFolder / name).string()); }
  static CString descriptionIn(const std::filesystem::path& file) { return descriptionIn(windowsPath(file)); }
  static CString descriptionIn(const std::wstring& file) {
    PC3File saved;
    EXPECT_TRUE(saved.importPC3(CString(file.c_str())));
    return saved.get_description();
  }
  static CString driverIn(const std::filesystem::path& file) {
    PC3File saved;
    EXPECT_TRUE(saved.importPC3(CString(windowsPath(file).c_str())));
    return saved.get_driverinner();
  }
};

TEST_F(ConfigurationTargets, TheSaveDialogProposesTheFileInThePlotterFolder) {
  // The extension is replaced or added in lower case: Plotter3.PC3 is proposed as Plotter3.pc3 and
  // Fresh as Fresh.pc3. The folder text "D" does not appear in the proposal, which lies in the
  // plotter folder.
  const struct {
    const wchar_t* name;
    const wchar_t* folder;
    bool applyToThisPlot;
    const wchar_t* proposed;
    bool pathEnabled, firstShown, firstChecked;
    const wchar_t* explanation;
  } kCases[] = {
      {L"Plotter.pc3", L"D", true, L"Plotter.pc3", false, true, true, L"已对 PC3 打印机配置文件做出修改。"},
      {L"Plotter3.PC3", L"D", true, L"Plotter3.pc3", false, true, true, L"已对 PC3 打印机配置文件做出修改。"},
      {L"Fresh", L"", false, L"Fresh.pc3", true, false, false, L"已对打印机配置做出修改。"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(zarnToUtf8(c.name));
    CKvModifyConfigFile dialog;
    dialog.fileName = c.name;
    dialog.folder = c.folder;
    // True for the empty folder of the Fresh case, false for "D".
    dialog.newConfiguration = !*c.folder;
    dialog.applyToThisPlot = c.applyToThisPlot;
    CString path, explanation;
    bool pathEnabled = false, firstShown = false, firstChecked = false;
    // The controls can be read only while the dialog is open, so the handler copies their state
    // into locals that outlive DoModal and then cancels.
    zarnQueueModalHandler([&](CDialog& live) {
      live.GetDlgItemText(CKvModifyConfigFile::kPath, path);
      live.GetDlgItemText(CKvModifyConfigFile::kExplanation, explanation);
      pathEnabled = live.GetDlgItem(CKvModifyConfigFile::kPath)->IsWindowEnabled();
      firstShown = live.GetDlgItem(CKvModifyConfigFile::kFirstChoice)->IsWindowVisible();
      firstChecked = live.IsDlgButtonChecked(CKvModifyConfigFile::kFirstChoice) == BST_CHECKED;
      live.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(std::wstring(path.GetString()), folderText() + c.proposed);
    EXPECT_EQ(pathEnabled, c.pathEnabled);
    EXPECT_EQ(firstShown, c.firstShown);
    EXPECT_EQ(firstChecked, c.firstChecked);
    EXPECT_EQ(explanation, CString(c.explanation));
  }
}

TEST_F(ConfigurationTargets, TheSaveDialogsChoicesGiveTheTarget) {
  // A typed path is kept as typed, capitals included, while a temporary name is built from the
  // bare name: Fresh.PC3 gives Fresh(临时).pc3. In the last case the first ok must leave the dialog
  // open to read the cancel line; if it closed, the result would differ and a line would stay
  // unread.
  const struct {
    const char* what;
    const wchar_t* name;
    bool stored;
    const wchar_t* lines;
    INT_PTR result;
    // Empty when no file is to be written. A wstring and not a pointer, since some targets are put
    // together from the plotter folder at run time.
    std::wstring target;
    bool temporary;
  } kCases[] = {
      {"the current plot only", L"Plotter.pc3", true, L"ok\n", IDOK, L"", false},
      {"a temporary file", L"Fresh", false, L"check 5901 1\nok\n", IDOK, folderText() + L"Fresh(临时).pc3", true},
      {"a temporary file of a name with extension", L"Fresh.PC3", false, L"check 5901 1\nok\n", IDOK,
       folderText() + L"Fresh(临时).pc3", true},
      {"a typed file", L"Plotter.pc3", true, L"check 5902 1\ntype 5903 E:\\Plot\\Mine.PC3\nok\n", IDOK,
       L"E:\\Plot\\Mine.PC3", false},
      {"the proposed file", L"Plotter.pc3", true, L"check 5902 1\nok\n", IDOK, folderText() + L"Plotter.pc3", false},
      {"no .pc3 ending keeps the dialog open", L"Plotter.pc3", true,
       L"check 5902 1\ntype 5903 E:\\Plot\\Mine.pmp\nok\ncancel\n", IDCANCEL, L"", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CKvModifyConfigFile dialog;
    dialog.fileName = c.name;
    dialog.folder = c.stored ? L"D" : L"";
    dialog.newConfiguration = !c.stored;
    dialog.applyToThisPlot = true;
    zarnQueueScriptLines(c.lines);
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(std::wstring(dialog.targetPath().GetString()), c.target);
    EXPECT_EQ(dialog.temporary(), c.temporary);
  }
}

// What a changed OK writes and what the caller's configuration takes, for
// each way a caller builds the editor.
TEST_F(ConfigurationTargets, OkOnACallersConfiguration) {
  // The first ok of a changed case closes the editor, and the lines after it answer the save
  // dialog. The unchanged case and the wizard case have no such lines, because no save dialog may
  // open there. Declining the save dialog makes the editor itself return IDCANCEL.
  const struct {
    const char* what;
    bool askWhereToSave;
    const wchar_t* lines;
    INT_PTR result;
    bool fileRewritten;
    bool callerTakesIt;
  } kCases[] = {
      {"unchanged", true, L"ok\n", IDOK, false, false},
      {"the current plot only", true, L"pick 5440 0\ntype 1023 Shop plotter\nok\nok\n", IDOK, false, true},
      {"back into its file", true, L"pick 5440 0\ntype 1023 Shop plotter\nok\ncheck 5902 1\nok\n", IDOK, true, true},
      {"the save dialog declined", true, L"pick 5440 0\ntype 1023 Shop plotter\nok\ncancel\n", IDCANCEL, false, false},
      {"the add-plotter wizard", false, L"pick 5440 0\ntype 1023 Shop plotter\nok\n", IDOK, false, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Read again for each case, since a case that rewrites the file puts it back with
    // writeConfiguration at its end.
    const std::string before = bytes("Trace.pc3");
    auto caller = callers("Trace.pc3");
    // Taken before the editor runs, because the editor may change the caller's object.
    const CString description = caller->get_description();
    CKvPrinterConfigDlg editor(caller.get());
    editor.askWhereToSave = c.askWhereToSave;
    zarnQueueScriptLines(c.lines);
    EXPECT_EQ(editor.DoModal(), c.result);
    EXPECT_FALSE(editor.savedToNewFile);
    EXPECT_EQ(caller->get_description(), c.callerTakesIt ? CString(L"Shop plotter") : description);
    if (c.fileRewritten) {
      EXPECT_EQ(descriptionIn(configFolder / "Trace.pc3"), CString(L"Shop plotter"));
      // The driver must survive a save that changed only the description.
      EXPECT_EQ(driverIn(configFolder / "Trace.pc3"), CString(L"Zarn Trace 1.0"));
      // Writes the configuration anew so that the next case does not start with "Shop plotter" as
      // its description. Later cases depend on this, hence ASSERT.
      ASSERT_TRUE(writeConfiguration(configFolder / "Trace.pc3", L"Zarn Trace 1.0", L"FILE:", L"trc"));
    } else {
      EXPECT_EQ(bytes("Trace.pc3"), before);
    }
  }
}

// A configuration not stored yet, from the plot dialog: a temporary file
// beside the others, which the editor reports.
TEST_F(ConfigurationTargets, ANewConfigurationGoesToATemporaryFile) {
  auto caller = callers("Trace.pc3");
  // Without a path and with a bare name, the loaded configuration counts as one not stored yet.
  caller->set_pc3_path(L"");
  caller->set_pc3_filename(L"Fresh");
  CKvPrinterConfigDlg editor(caller.get());
  editor.offerApplyToPlotOnly = true;
  // The script checks no choice, so the second ok takes what the save dialog has selected on
  // opening.
  zarnQueueScriptLines(L"pick 5440 0\ntype 1023 Fresh plotter\nok\nok\n");
  EXPECT_EQ(editor.DoModal(), IDOK);
  EXPECT_TRUE(editor.savedToNewFile);
  EXPECT_EQ(descriptionIn(folderText() + L"Fresh(临时).pc3"), CString(L"Fresh plotter"));
  // The caller's configuration now names the file just written, no longer Fresh.
  EXPECT_EQ(caller->get_pc3_filename(), CString(L"Fresh(临时).pc3"));
}

// The page setup dialog's Properties: the editor on the current device; the
// changed description shows in the dialog and reaches the file chosen.
TEST_F(ConfigurationTargets, PageSetupPropertiesEditsTheCurrentDevice) {
  CKvPageSetupDlg dialog;
  ASSERT_TRUE(dialog.setLayout(OdDbLayoutManager::findLayoutNamed(database(), L"Model"), CString()));
  CString shown;
  // One queue serves all the dialogs in turn: the device is picked, the button opens the editor,
  // its ok opens the save dialog, and the last ok closes that.
  zarnQueueScriptLines(L"pick 618 Trace.pc3\nclick 630\npick 5440 0\ntype 1023 Shop plotter\nok\ncheck 5902 1\nok\n");
  zarnQueueModalHandler([&](CDialog& live) {
    // Returns once the nested dialogs are done, so the description read next is the one shown
    // after the edit.
    zarnDriveDialogFromScript(live);
    live.GetDlgItemText(CKvPageSetupDlg::kDescription, shown);
    live.EndDialog(IDCANCEL);
  });
  printdesk::ResourceHandleGuard resources;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(shown, CString(L"Shop plotter"));
  const auto records = zarnModalRecords();
  // Guards the indexing below. The page setup dialog comes first and the editor it opened second.
  ASSERT_GE(records.size(), 3u);
  EXPECT_EQ(records[0].templateId, 2050u);
  EXPECT_EQ(records[1].templateId, 585u);
  EXPECT_EQ(records[1].result, IDOK);
  EXPECT_EQ(descriptionIn(configFolder / "Trace.pc3"), CString(L"Shop plotter"));
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
}

}  // namespace
