// The publish option dialogs driven headlessly as a person would: the
// password confirmation, the option grid and the precision presets.
#include "PrintdeskTestSupport.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/publish/AutoPublishOptionDlg.h"
#include "printdesk/publish/PrecisionDlg.h"
#include "printdesk/publish/PublishCombos.h"
#include "printdesk/publish/QuickPublishOptionDlg.h"
#include "printdesk/publish/PublishOptionCells.h"
#include "printdesk/publish/PublishOptionDlg.h"
#include "printdesk/publish/PublishPasswordDlg.h"

#include <printcore/publish/DwfPrecision.h>
#include <printcore/publish/PublishManager.h>

#include <host/ui/KvUiTaskDialog.h>
#include <mfc/DialogScript.h>
#include <mfc/ScriptLines.h>

#include <mfc/Headless.h>
#include <mfc/UserInput.h>

#include <testing/TestLanguage.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Base fixture of the whole set: it empties the presets file before a test and runs one dialog at
// a time on queued lines. The fixtures that override SetUp or TearDown call this class's version
// too, setting up after it and cleaning up before it.
class PublishOptions : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    // No user presets of an earlier test in the presets file.
    if (const char* appdata = std::getenv("ZARN_APPDATA")) {
      // The overload with an error code reports a failed removal there instead of throwing, so a
      // file that is missing or cannot be removed does not end SetUp.
      std::error_code ignored;
      std::filesystem::remove(std::filesystem::path(appdata) / "DwfPrecision.ini", ignored);
    }
  }
  // Runs a dialog on the lines; its result.
  template <class Dialog>
  static INT_PTR runLines(Dialog& dialog, const std::wstring& lines) {
    // A named local, so that it lives until DoModal has returned; a temporary would be gone before
    // the dialog is built.
    printdesk::ResourceHandleGuard resources;
    // Lines left by an earlier dialog would drive this one, so the queue is emptied before the new
    // lines go in and again once the dialog has ended.
    zarnEditorInput().clear();
    zarnEditorInput().queue(lines.c_str());
    // DoModal blocks until the dialog ends, so everything it is to read has to be queued by now.
    // The result is held while the leftover lines are dropped.
    const INT_PTR result = dialog.DoModal();
    zarnEditorInput().clear();
    return result;
  }
  // Reads the control from the live window, so it can be called only while the dialog is open,
  // such as from a modal handler.
  static std::wstring controlText(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
  }
};

// What the password dialog showed, kept when it ended.
class ShownPasswordDialog : public CKvPublishPasswordDialog {
 public:
  using CKvPublishPasswordDialog::CKvPublishPasswordDialog;
  // The controls are gone once DoModal returns, so their texts are copied here during
  // initialization and the tests read these members afterwards.
  std::wstring title, label, caution, first;
  bool firstEnabled = false;

 protected:
  // The base class fills and locks the controls, so it runs first; reading before it would catch
  // them without the texts under test. Its result is passed on unchanged.
  BOOL OnInitDialog() override {
    const BOOL result = CKvPublishPasswordDialog::OnInitDialog();
    CString text;
    GetWindowText(text);
    title = text.GetString();
    GetDlgItemText(kPasswordLabelId, text);
    label = text.GetString();
    GetDlgItemText(kCautionId, text);
    caution = text.GetString();
    GetDlgItemText(kPasswordId, text);
    first = text.GetString();
    // Tells a locked first field from one the user may type in; IsWindowEnabled returns a BOOL,
    // hence the comparison with FALSE.
    firstEnabled = GetDlgItem(kPasswordId)->IsWindowEnabled() != FALSE;
    return result;
  }
};

// With lock set, the first field already holds the password and is disabled, so the script types
// only into the confirmation, control 21002. "secret" against "Secret" is refused with one
// message, and the second try with the exact text ends the dialog with IDOK.
TEST_F(PublishOptions, LockedPasswordIsConfirmedOnlyByTheSameText) {
  ScopedLanguage english("en");
  ShownPasswordDialog dialog(nullptr, printdesk::getPrintdeskresHandle());
  dialog.kind = CKvPublishPasswordDialog::kDwf;
  dialog.password = L"Secret";
  dialog.lock = 1;
  // Another letter case does not match; the dialog stays until the same text comes.
  ASSERT_EQ(runLines(dialog, L"type 21002 secret\nok\ntype 21002 Secret\nok\n"), IDOK);
  EXPECT_EQ(dialog.password, CString(L"Secret"));
  EXPECT_EQ(dialog.first, L"Secret");
  EXPECT_FALSE(dialog.firstEnabled);
  // Exactly one box: the first try was refused, and the matching one brought no further message.
  const auto boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"The password confirmation did not match.");
  EXPECT_EQ(boxes[0].caption, L"Password Match");
}

// Covers both answers to the question that OK raises on an empty password. In the first run the
// second "ok" answers the question; had it pressed the dialog's own button again, a second
// question would have been recorded.
TEST_F(PublishOptions, EmptyPasswordsAskWhetherToGoOn) {
  ScopedLanguage english("en");
  ShownPasswordDialog stays(nullptr, printdesk::getPrintdeskresHandle());
  // OK on the question keeps the dialog; the lines then run out, which cancels it.
  EXPECT_EQ(runLines(stays, L"ok\nok\n"), IDCANCEL);
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONINFORMATION));
  // The records build up over dialogs, so the ones already checked are dropped before the next
  // dialog runs.
  zarnClearMessageBoxRecords();

  ShownPasswordDialog cancelled(nullptr, printdesk::getPrintdeskresHandle());
  cancelled.password = L"";
  // An answer queued ahead is given to the question when it appears. Cancel ends the dialog as
  // cancelled, and the typed line that follows must not reach the password, which stays empty.
  zarnQueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(runLines(cancelled, L"ok\ntype 21001 late\n"), IDCANCEL);
  EXPECT_TRUE(cancelled.password.IsEmpty());
  EXPECT_TRUE(cancelled.firstEnabled);
}

TEST_F(PublishOptions, PasswordTextsNameTheOutput) {
  ScopedLanguage english("en");
  // Kind 0 speaks of PDF, while kinds 1 and 2 share the DWF wording: kind 2 gives the title "DWF
  // Password" and a label ending in "published DWF:".
  const struct {
    int kind;
    const wchar_t* word;
  } cases[] = {{0, L"PDF"}, {1, L"DWF"}, {2, L"DWF"}};
  for (const auto& c : cases) {
    ShownPasswordDialog dialog(nullptr, printdesk::getPrintdeskresHandle());
    dialog.kind = c.kind;
    EXPECT_EQ(runLines(dialog, L"cancel\n"), IDCANCEL);
    EXPECT_EQ(dialog.title, std::wstring(c.word) + L" Password");
    EXPECT_EQ(dialog.label, std::wstring(L"Password or phrase to open published ") + c.word + L":");
    // A search and not a comparison, because the caution may hold more text around this sentence.
    EXPECT_NE(dialog.caution.find(std::wstring(c.word) + L" passwords are case sensitive."), std::wstring::npos);
  }
}

// A grid in a window of its own, with the cells' records.
class PublishCells : public PublishOptions {
 protected:
  // The grid is a child window, so the popup parent is created first. A failed ASSERT here makes
  // the framework skip the test body but still run TearDown, which copes with a list that was
  // never made.
  void SetUp() override {
    PublishOptions::SetUp();
    ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    list = std::make_unique<CPropListBox>();
    ASSERT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                             CRect(10, 10, 310, 210), &parent, 1000));
  }
  // The order matters: the grid goes before its parent window, and the records go last because the
  // cells hold plain pointers to them while the grid is being torn down.
  void TearDown() override {
    list.reset();
    parent.DestroyWindow();
    zarnPumpMessages();
    // The fixture deletes the records itself, since bound() creates them and the cells only refer
    // to them.
    for (_CKvDisplayProperty* record : records) delete record;
    PublishOptions::TearDown();
  }
  // Makes a cell tied to a record of its own holding one value. Records are stored in the order of
  // the calls, so the first cell's record is records[0], the second's records[1], and the tests
  // rely on those indexes.
  template <class Cell>
  Cell* bound(const OdGiVariant& value) {
    auto* record = new _CKvDisplayProperty;
    record->addValue(L"Row", value);
    records.push_back(record);
    auto* cell = new Cell(list.get());
    // The cell is told which of the record's values it stands for before it is given the record;
    // here that is the only one, at index 0.
    cell->setPropertyValueIndex(0);
    cell->setPropertyValue(record);
    return cell;
  }
  // Puts the cells under one group heading. The heading takes row 0 of the grid, so the first cell
  // sits in row 1, which is the row a test has to focus.
  void group(const std::vector<CPropListSubItem*>& cells) {
    auto* head = new CPropListItem(1);
    OdArray<CPropListSubItem*> all;
    for (CPropListSubItem* c : cells) all.push_back(c);
    head->generateSubItem(L"Group", all);
    list->addItem(head);
    // Invalidate only marks the grid for painting; the paint happens when the messages are pumped.
    // Without the pump a test would act on a grid not yet drawn.
    list->Invalidate();
    zarnPumpMessages();
  }
  // Reads the record and not the window, so it shows what the cell has stored, which can differ
  // from what it draws, as with a masked password.
  static CString valueOf(const _CKvDisplayProperty* record) { return record->values[0]->asString().c_str(); }

  CWnd parent;
  std::unique_ptr<CPropListBox> list;
  std::vector<_CKvDisplayProperty*> records;
};

// The callback is a plain function and the test passes it a null argument, so its findings go into
// these globals. They outlive a test and must be set again before use.
int changeCalls = 0;
CString valueAtChange;
// Must point to a live record before the callback can run, since countChange reads through it
// without a check.
_CKvDisplayProperty* watchedRecord = nullptr;
void countChange(void*) {
  ++changeCalls;
  // The value is taken inside the callback, which is what proves the order: a record updated only
  // after the call would still show the old text here.
  valueAtChange = watchedRecord->values[0]->asString().c_str();
}

// Selecting by program, clearing the not-applicable state and adding the cell to the grid must all
// leave the count at 0; only the pick through the drop-down raises it to 1.
TEST_F(PublishCells, OnlyAUsersChangeCallsTheCallbackAfterTheValueIsTaken) {
  auto* combo = bound<CKvPublishOptionComboobx>(OdGiVariant(L""));
  for (const wchar_t* text : {L"Include", L"Exclude"}) combo->addString(text);
  changeCalls = 0;
  watchedRecord = records[0];
  combo->setChangeCallback(countChange, nullptr);
  // Selects "Exclude" by program, so that the later pick of "Include" at index 0 is a real change.
  combo->setCurSel(1);
  combo->setNotApplicable(false);
  group({combo});
  EXPECT_EQ(changeCalls, 0);
  EXPECT_EQ(valueOf(records[0]), CString(L"Exclude"));
  // Row 1 is the combo's row below the heading. It gets the focus and a repaint first, as it would
  // when a person clicks it, and only then is an item picked.
  list->setFocused(1, 1);
  list->Invalidate();
  zarnPumpMessages();
  ASSERT_TRUE(zarnPick(combo->getComboBox().m_hWnd, 0));
  zarnPumpMessages();
  EXPECT_EQ(changeCalls, 1);
  EXPECT_EQ(valueAtChange, CString(L"Include"));

  // With one argument the record's text becomes "N/A"; with false as the second argument the row
  // stays not applicable but the record goes back to the selected "Include".
  combo->setNotApplicable(true);
  EXPECT_EQ(valueOf(records[0]), CString(L"N/A"));
  EXPECT_EQ(records[0]->notApplicable, 1);
  combo->setNotApplicable(true, false);
  EXPECT_EQ(valueOf(records[0]), CString(L"Include")) << "the selected text shown, greyed";
}

// Not applicable replaces the path by "N/A", so the cell has to remember it. Marking it twice must
// not make the placeholder itself the remembered path, and clearing the mark brings "C:\Out" back.
TEST_F(PublishCells, FolderCellKeepsItsPathThroughNotApplicable) {
  auto* folder = bound<CKvPropertyForderEditor>(OdGiVariant(L"C:\\Out"));
  group({folder});
  folder->setNotApplicable(true);
  EXPECT_EQ(valueOf(records[0]), CString(L"N/A"));
  records[0]->values[0]->set(L"n/a");  // already reads N/A: the path kept before stays
  folder->setNotApplicable(true);
  EXPECT_EQ(folder->getRememberedPath(), CString(L"C:\\Out"));
  folder->setNotApplicable(false);
  EXPECT_EQ(valueOf(records[0]), CString(L"C:\\Out"));
  EXPECT_FALSE(folder->getEdit().IsWindowEnabled()) << "chosen by browsing only";
  EXPECT_TRUE(folder->getButton1().IsWindowEnabled());

  // The browse button opens a folder dialog that takes its answer from this queue, so stale lines
  // are dropped and each answer is queued just before its click.
  zarnEditorInput().clear();
  zarnEditorInput().queue(L"cancel\n");
  // The handler returns 0 when browsing was cancelled and the path is untouched, and 1 when a
  // folder was taken.
  EXPECT_EQ(folder->OnButton1Clk(), 0);
  EXPECT_EQ(valueOf(records[0]), CString(L"C:\\Out"));
  zarnEditorInput().queue(L"D:\\Published\n");
  EXPECT_EQ(folder->OnButton1Clk(), 1);
  EXPECT_EQ(valueOf(records[0]), CString(L"D:\\Published"));
  // A chosen folder goes into the record's new values as well as its current ones; a cell updating
  // only one of them would leave the two lists apart.
  EXPECT_EQ(records[0]->newValues[0]->asString(), OdString(L"D:\\Published"));
  EXPECT_TRUE(zarnLastNavDialog().foldersOnly);
}

// Two rules of the edit cells: typed text survives a spell of being not applicable, and a masked
// cell hides its text both as drawn and in the edit control.
TEST_F(PublishCells, TextCellGetsItsTypedTextBackAndPasswordsAreMasked) {
  auto* name = bound<CKvPublishOptionEdit>(OdGiVariant(L"Old"));
  auto* password = bound<CKvPublishOptionPasswordEdit>(OdGiVariant(L"abc"));
  auto* empty = bound<CKvPublishOptionPasswordEdit>(OdGiVariant(L""));
  password->setMasked(true);
  empty->setMasked(true);
  group({name, password, empty});
  // The text is put straight into the edit control, so the cell knows of it only after GetValue
  // takes it over. Skipping that call would bring back "Old" and not "Typed".
  name->getEdit().SetWindowText(L"Typed");
  ASSERT_EQ(name->GetValue(), 1);
  name->setNotApplicable(true);
  EXPECT_EQ(valueOf(records[0]), CString(L"N/A"));
  name->setNotApplicable(false);
  EXPECT_EQ(valueOf(records[0]), CString(L"Typed"));
  EXPECT_EQ(name->getValueText(), CString(L"Typed"));

  // One dot for each character, so "abc" gives three; an empty password gives no dots and shows as
  // an empty row.
  EXPECT_EQ(password->getValueText(), CString(L"\x25CF\x25CF\x25CF"));
  EXPECT_TRUE(empty->getValueText().IsEmpty());
  EXPECT_EQ(password->getEdit().GetStyle() & ES_PASSWORD, static_cast<DWORD>(ES_PASSWORD));
}

// The list holds no precision at 0, three built-in presets at 1 to 3, the user's "Mine" at 4 and
// the manager command at 5, which makes the count of 6.
TEST_F(PublishCells, PrecisionListEndsWithTheManagerCommand) {
  CKvDwfPrecisionManager manager;
  auto* mine = new CKvDWFPrecision;
  mine->name = L"Mine";
  // The manager keeps this very pointer and no copy: the test later gets the same address back
  // from currentPreset().
  manager.addPrecision(mine);
  auto* cell = bound<CKvPublishOptionPrecisionCombobox>(OdGiVariant(L""));
  cell->fillPrecisions();  // no manager yet: nothing
  EXPECT_EQ(cell->getComboBox().GetCount(), 0);
  cell->setManager(&manager);
  cell->fillPrecisions();
  group({cell});
  const int count = cell->getComboBox().GetCount();
  ASSERT_EQ(count, 6);
  EXPECT_EQ(cell->entryAt(count - 1)->kind, CKvPublishOptionPrecisionCombobox::kManager);
  // Index 4 is the first place after the built-in presets, so it is the user's own preset.
  cell->selectByIndex(4);
  EXPECT_EQ(cell->currentPreset(), mine);
  EXPECT_EQ(valueOf(records[0]), CString(L"Mine"));
  // Three choices that name no preset: the command, the entry for none, and an index past the end.
  // Each leads to index 0 and a null preset. The cell is put on 4 first, so falling back is a
  // visible change each time.
  for (int index : {count - 1, 0, 99}) {
    cell->selectByIndex(4);
    cell->selectByIndex(index);
    EXPECT_EQ(cell->getCurSel(), 0) << index;
    EXPECT_EQ(cell->currentPreset(), nullptr) << index;
  }
  cell->selectPrecision(&manager.architecture);
  EXPECT_EQ(cell->currentIndex(), 2);
  // A preset the manager does not hold cannot be found by its pointer, so the selection drops to 0
  // and does not stay on the architecture preset.
  CKvDWFPrecision stranger;
  cell->selectPrecision(&stranger);
  EXPECT_EQ(cell->currentIndex(), 0);
}


// The options dialog on a record, with a handler acting in it.
class PublishOptionsDialog : public PublishOptions {
 protected:
  using Act = std::function<void(CKvPublishOptionDialog&)>;
  // Runs the dialog on the caller's record and returns how it ended. The act has to do the
  // pressing, since DoModal blocks; what it learns gets out through variables it captures by
  // reference.
  INT_PTR run(PublishManager& record, const Act& act, bool showFileFormat = false) {
    printdesk::ResourceHandleGuard resources;
    CKvPublishOptionDialog dialog(nullptr, printdesk::getPrintdeskresHandle(), &record);
    // Set before DoModal, because the rows are built while the dialog opens.
    dialog.m_showFileFormat = showFileFormat;
    // Queued before DoModal so that it is waiting when the dialog appears. The cast holds only
    // because this dialog is the next one to open; a handler left over from elsewhere would be
    // given the wrong type.
    zarnQueueModalHandler([&](CDialog& live) { act(static_cast<CKvPublishOptionDialog&>(live)); });
    return dialog.DoModal();
  }
  // A person's choice of item `index` in a drop-down row.
  static void choose(CKvPublishOptionDialog& dialog, CKvPublishOptionDialog::Row row, int index) {
    CPropListBox& grid = dialog.grid();
    for (int r = 0; r < grid.GetCount(); ++r) {
      CPropListItem* item = grid.getItem(r);
      // Group headings are passed over, and the row is found by its cell's pointer, so the search
      // still works when other groups come, go or are folded.
      if (!item || item->isRootItem() || item->getSubItem() != dialog.rowCell(row)) continue;
      // The row takes the focus and is repainted before the pick, so that its drop-down is in
      // place, as it is for a person.
      grid.setFocused(r, 1);
      grid.Invalidate();
      zarnPumpMessages();
      // A fatal failure in a helper leaves only the helper: the handler that called choose goes
      // on, though the test is already marked as failed.
      ASSERT_TRUE(zarnPick(dialog.comboRow(row)->getComboBox().m_hWnd, index)) << row;
      zarnPumpMessages();
      return;
    }
    FAIL() << "row " << row << " is not in the grid";
  }
  // "(none)" marks a row without a property, so that it cannot be mistaken for a row showing "N/A"
  // or an empty text.
  static CString shown(CKvPublishOptionDialog& dialog, CKvPublishOptionDialog::Row row) {
    const _CKvDisplayProperty* property = dialog.rowProperty(row);
    return property ? CString(property->values[0]->asString().c_str()) : CString(L"(none)");
  }
  // Drives a dialog that is already open, from inside its handler. After a line such as "ok" the
  // window may be gone, so callers check it with IsWindow before using it again.
  static void lines(CDialog& dialog, const wchar_t* text) {
    zarnQueueScriptLines(text);
    zarnDriveDialogFromScript(dialog);
  }
  void TearDown() override {
    // The remembered password is shared by all dialogs in the process. Left in place, it would
    // fill the password row of a later test.
    rememberedPublishPassword().Empty();
    PublishOptions::TearDown();
  }
};

// The stored folder decides the selected item: an empty one gives 0, the exact ".\DwfAndPdf" gives
// 1, and anything else tested here gives 2. The match respects letter case, so ".\dwfandpdf"
// counts as a folder of its own and is the one shown in the folder row.
TEST_F(PublishOptionsDialog, TheLocationRowFollowsTheStoredFolder) {
  ScopedLanguage english("en");
  const struct {
    const wchar_t* folder;
    int selection;
    const wchar_t* folderRow;
  } cases[] = {{L"", 0, L"N/A"}, {L".\\DwfAndPdf", 1, L"N/A"}, {L".\\dwfandpdf", 2, L".\\dwfandpdf"}};
  for (const auto& c : cases) {
    PublishManager record;
    record.outputFolder = c.folder;
    // No item has index -1, so a handler that never ran would show up as a failure.
    int selection = -1;
    CString folderRow;
    run(record, [&](CKvPublishOptionDialog& d) {
      selection = d.comboRow(CKvPublishOptionDialog::kLocation)->getCurSel();
      folderRow = shown(d, CKvPublishOptionDialog::kFolder);
    });
    EXPECT_EQ(selection, c.selection) << c.folder;
    EXPECT_EQ(folderRow, CString(c.folderRow)) << c.folder;
  }
  // Drawing folder, then a folder of its own: the user's documents come back.
  PublishManager record;
  record.outputFolder = L".\\";
  CString afterChoice;
  ASSERT_EQ(run(record,
                [&](CKvPublishOptionDialog& d) {
                  choose(d, CKvPublishOptionDialog::kLocation, 2);
                  afterChoice = shown(d, CKvPublishOptionDialog::kFolder);
                  // Going back to item 1 after item 2 has filled the folder row checks that OK
                  // stores the chosen location, and not the folder the row held in between.
                  choose(d, CKvPublishOptionDialog::kLocation, 1);
                  lines(d, L"ok\n");
                }),
            IDOK);
  EXPECT_NE(afterChoice, CString(L"N/A"));
  EXPECT_FALSE(afterChoice.IsEmpty());
  EXPECT_EQ(record.outputFolder, CString(L".\\DwfAndPdf"));
}

// With single sheets the two name rows show "N/A". OK must leave the record's fields as they were,
// or the placeholder would end up as the file name in place of "Kept".
TEST_F(PublishOptionsDialog, SingleSheetRecordsKeepTheirNameOptions) {
  ScopedLanguage english("en");
  PublishManager record;
  record.pageType = PublishManager::kSingleSheet;
  record.promptForDwfName = 1;
  record.dwfName = L"Kept";
  CString naming, name;
  ASSERT_EQ(run(record,
                [&](CKvPublishOptionDialog& d) {
                  naming = shown(d, CKvPublishOptionDialog::kNaming);
                  name = shown(d, CKvPublishOptionDialog::kName);
                  lines(d, L"ok\n");
                }),
            IDOK);
  EXPECT_EQ(naming, CString(L"N/A"));
  EXPECT_EQ(name, CString(L"N/A"));
  EXPECT_EQ(record.promptForDwfName, 1);
  EXPECT_EQ(record.dwfName, CString(L"Kept"));
}

// Runs without choosing a language, so the expected messages are in the default one. The slash in
// "a/b" is refused and the dialog stays; "  Sheets  " is accepted on the second OK and stored
// without its outer blanks.
TEST_F(PublishOptionsDialog, AMultiSheetNameIsTrimmedAndCheckedForBadCharacters) {
  PublishManager record;
  record.pageType = PublishManager::kSingleSheet;
  // Writes only to the edit control and never tells the cell, so OK itself has to collect text
  // that is still being edited.
  auto typeName = [](CKvPublishOptionDialog& d, const wchar_t* typed) {
    auto* cell = static_cast<CKvPublishOptionEdit*>(d.rowCell(CKvPublishOptionDialog::kName));
    cell->getEdit().SetWindowText(typed);
  };
  bool stayed = false;
  ASSERT_EQ(run(record,
                [&](CKvPublishOptionDialog& d) {
                  // The record starts as single sheet, where the name is not applicable. The
                  // multi-sheet type comes first, then the naming item for a given name, and only
                  // then does the name row take a text.
                  choose(d, CKvPublishOptionDialog::kType, 0);
                  choose(d, CKvPublishOptionDialog::kNaming, 1);
                  typeName(d, L"a/b");
                  lines(d, L"ok\n");
                  // Looked up between the two OKs: the window has to exist and be visible, which
                  // shows that the refusal did not close or hide the dialog.
                  stayed = ::IsWindow(d.m_hWnd) && d.IsWindowVisible();
                  typeName(d, L"  Sheets  ");
                  lines(d, L"ok\n");
                }),
            IDOK);
  EXPECT_TRUE(stayed);
  const auto boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"'a/b'\n不是有效的文件名");
  EXPECT_EQ(boxes[0].caption, L"错误");
  EXPECT_EQ(record.dwfName, CString(L"Sheets"));
  EXPECT_EQ(record.pageType, PublishManager::kMultiSheet);
  // Choosing to give the name is stored as not prompting for it.
  EXPECT_EQ(record.promptForDwfName, 0);
}

// Protection is on, prompting is off and there is no password, so OK has to ask. Going on without
// a password turns protection off in the record and does not switch to prompting.
TEST_F(PublishOptionsDialog, AnEmptyGivenPasswordAsksWhatToDo) {
  PublishManager record;
  record.passwordProtection = 1;
  record.promptForPassword = 0;
  // Back to the dialog first, then out without a password.
  zarnQueueTaskDialogAnswer(21200);
  // Answers are used in the order they were queued, so this one meets the second OK.
  zarnQueueTaskDialogAnswer(21201);
  int afterFirst = -1;
  ASSERT_EQ(run(record,
                [&](CKvPublishOptionDialog& d) {
                  lines(d, L"ok\n");
                  // Counted between the two OKs: one question so far shows that the first answer
                  // led back to the dialog and did not raise the question again.
                  afterFirst = static_cast<int>(zarnTaskDialogRecords().size());
                  lines(d, L"ok\n");
                }),
            IDOK);
  EXPECT_EQ(afterFirst, 1);
  const auto records = zarnTaskDialogRecords();
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records.back().mainInstruction,
            L"没有为 DWF 密码指定任何字符。要执行什么操作？");
  EXPECT_EQ(record.passwordProtection, 0);
  EXPECT_EQ(record.promptForPassword, 0);
}

// The first half confirms a password and so has it remembered; the second half opens another job
// that wants protection but has no password, and finds the remembered one filled in.
TEST_F(PublishOptionsDialog, AGivenPasswordIsConfirmedAndRemembered) {
  PublishManager record;
  record.passwordProtection = 1;
  record.password = L"Pw1";
  CString masked;
  ASSERT_EQ(run(record,
                [&](CKvPublishOptionDialog& d) {
                  // The cell hides "Pw1" behind three dots, whereas the record behind it keeps the
                  // plain text, as the check of the later job's row shows.
                  masked = static_cast<CKvPublishOptionPasswordEdit*>(d.rowCell(CKvPublishOptionDialog::kPassword))
                               ->getValueText();
                  // Cancel in the password dialog returns here; the same text confirms.
                  lines(d, L"ok\ncancel\nok\ntype 21002 Pw1\nok\n");
                }),
            IDOK);
  EXPECT_EQ(masked, CString(L"\x25CF\x25CF\x25CF"));
  EXPECT_EQ(rememberedPublishPassword(), CString(L"Pw1"));

  PublishManager later;
  later.passwordProtection = 1;
  CString row;
  run(later, [&](CKvPublishOptionDialog& d) {
    row = shown(d, CKvPublishOptionDialog::kPassword);
  });
  EXPECT_EQ(later.password, CString(L"Pw1"));
  EXPECT_EQ(row, CString(L"Pw1"));
}

// Options changed, OK sent back by the password confirmation, then Cancel:
// the caller's job keeps the options it had.
TEST_F(PublishOptionsDialog, OptionsReachTheRecordOnlyWithTheDialogsOk) {
  // Two ways for OK to be sent back. With "Pw1" the first cancel closes the password dialog and
  // the second the options; with no password the queued task dialog answer does the sending back,
  // so one cancel is enough.
  const struct {
    const wchar_t* password;
    const wchar_t* lines;  // after the changes
  } cases[] = {{L"Pw1", L"ok\ncancel\ncancel\n"}, {L"", L"ok\ncancel\n"}};
  for (const auto& c : cases) {
    PublishManager record;
    record.outputFolder = L".\\";
    record.passwordProtection = 1;
    record.password = c.password;
    // With no password the task dialog asks, and the user goes back.
    if (!*c.password) zarnQueueTaskDialogAnswer(21200);
    ASSERT_EQ(run(record,
                  [&](CKvPublishOptionDialog& d) {
                    // This choice would store ".\DwfAndPdf", so a record written at the first,
                    // unfinished OK would no longer read ".\" at the end.
                    choose(d, CKvPublishOptionDialog::kLocation, 1);
                    choose(d, CKvPublishOptionDialog::kLayerInfo, 0);
                    lines(d, c.lines);
                  }),
              IDCANCEL)
        << c.lines;
    EXPECT_EQ(record.outputFolder, CString(L".\\")) << c.lines;
    EXPECT_EQ(record.includeLayer, 0) << c.lines;
    EXPECT_EQ(record.passwordProtection, 1) << c.lines;
    EXPECT_EQ(record.password, CString(c.password)) << c.lines;
  }
}

// Return is the OK button: one press, one OK step, whichever row has the focus.
TEST_F(PublishOptionsDialog, ReturnRunsTheOkStepOnce) {
  // The name "a/b" gives the OK step something countable: one press handled by both the grid and
  // the dialog would bring two refusals.
  ScopedLanguage english("en");
  PublishManager named;
  named.pageType = PublishManager::kMultiSheet;
  named.dwfName = L"a/b";
  size_t refusals = 0;
  bool stayed = false;
  ASSERT_EQ(run(named,
                [&](CKvPublishOptionDialog& d) {
                  // The key goes to the grid and not to the OK button, since the grid is where the
                  // focus is while a row is being edited.
                  zarnPressKey(VK_RETURN, d.grid().m_hWnd);
                  zarnPumpMessages();
                  refusals = zarnMessageBoxRecords().size();
                  stayed = ::IsWindow(d.m_hWnd) && d.IsWindowVisible();
                  lines(d, L"cancel\n");
                }),
            IDCANCEL);
  EXPECT_EQ(refusals, 1u) << "the bad name is refused once";
  EXPECT_TRUE(stayed);

  PublishManager given;
  given.passwordProtection = 1;
  given.password = L"Pw1";
  // The count below takes in all recorded dialogs, so the records of the first half are dropped.
  zarnClearModalRecords();
  ASSERT_EQ(run(given,
                [&](CKvPublishOptionDialog& d) {
                  // The lines are queued before the key, because Return opens the password dialog,
                  // and that dialog has to find its input waiting while the key is still being
                  // handled.
                  zarnQueueScriptLines(L"type 21002 Pw1\nok\n");
                  zarnPressKey(VK_RETURN, d.grid().m_hWnd);
                  zarnPumpMessages();
                }),
            IDOK);
  int confirmations = 0;
  // Dialogs are told apart by their template, so the options dialog's own record does not count as
  // a confirmation.
  for (const ZarnModalRecord& shown : zarnModalRecords())
    if (shown.templateId == CKvPublishPasswordDialog::IDD) ++confirmations;
  EXPECT_EQ(confirmations, 1) << "the password is confirmed once";
}

// The record keeps its default publish type, for which the format list has no item, hence the
// selection of -1. Choosing PDF, item 2, adds the driver group, and DWF, item 1, takes it away
// again.
TEST_F(PublishOptionsDialog, SheetSetFileFormatAndPdfDriverGroup) {
  ScopedLanguage english("en");
  PublishManager record;
  record.isSheetSet = 1;
  record.sheetSetName = L"Set A";
  int format = 0;
  // The results start at the opposite of what is expected, so a handler that did not run cannot
  // pass the checks.
  bool pdfAfterPdf = false, pdfAfterDwf = true, threeDna = false;
  CString user;
  ASSERT_EQ(run(record,
                [&](CKvPublishOptionDialog& d) {
                  format = d.comboRow(CKvPublishOptionDialog::kFileFormat)->getCurSel();
                  user = controlText(d, CKvPublishOptionDialog::kUserLineId).c_str();
                  // Both rows have to read "N/A"; one alone leaves the flag false.
                  threeDna = shown(d, CKvPublishOptionDialog::kXrefGroups) == L"N/A" &&
                             shown(d, CKvPublishOptionDialog::kMaterials) == L"N/A";
                  choose(d, CKvPublishOptionDialog::kFileFormat, 2);
                  pdfAfterPdf = d.findGroup(L"PDF driver options") != nullptr;
                  choose(d, CKvPublishOptionDialog::kFileFormat, 1);
                  pdfAfterDwf = d.findGroup(L"PDF driver options") != nullptr;
                  lines(d, L"cancel\n");
                },
                true),
            IDCANCEL);
  EXPECT_EQ(format, -1) << "type 2 has no file format";
  EXPECT_EQ(user, CString(L"Current sheet set: Set A"));
  EXPECT_TRUE(threeDna);
  EXPECT_TRUE(pdfAfterPdf);
  EXPECT_FALSE(pdfAfterDwf);
  EXPECT_EQ(record.publishType, PublishManager::kPublishPageSetupDevice) << "Cancel writes nothing";

  // OK with nothing selected in the format list must not turn the -1 into a stored type.
  ASSERT_EQ(run(record, [&](CKvPublishOptionDialog& d) { lines(d, L"ok\n"); }, true), IDOK);
  EXPECT_EQ(record.publishType, PublishManager::kPublishPageSetupDevice) << "no format chosen keeps type 2";
}


// The PDF driver group goes whole, also after it was folded and unfolded.
TEST_F(PublishOptionsDialog, ThePdfDriverGroupGoesWithAllItsRows) {
  // Starts from DWF, so the driver group is absent at first and the row count taken then is what
  // the grid has to return to.
  ScopedLanguage english("en");
  PublishManager record;
  record.isSheetSet = 1;
  record.publishType = PublishManager::kPublishDWF;
  // The two counts start out different, so the comparison at the end can hold only if the handler
  // has set them.
  int rowsBefore = -1, rowsAfter = -2;
  bool gone = false;
  ASSERT_EQ(run(record,
                [&](CKvPublishOptionDialog& d) {
                  CPropListBox& grid = d.grid();
                  rowsBefore = grid.GetCount();
                  choose(d, CKvPublishOptionDialog::kFileFormat, 2);
                  CPropListItem* group = d.findGroup(L"PDF driver options");
                  // A failed ASSERT in the handler returns from the handler alone, before the
                  // script that would close the dialog, but it does keep the null group out of the
                  // search below.
                  ASSERT_NE(group, nullptr);
                  for (int r = 0; r < grid.GetCount(); ++r)
                    if (grid.getItem(r) == group) {
                      // Folds the group with 1 and unfolds it with 0. Its rows are then open
                      // again, and removing the group has to take them along.
                      grid.collapseItem(r, 1);
                      grid.collapseItem(r, 0);
                      break;
                    }
                  choose(d, CKvPublishOptionDialog::kFileFormat, 1);
                  gone = d.findGroup(L"PDF driver options") == nullptr;
                  // The grid is repainted before counting. A row left behind by the removed group
                  // would make the count larger than before.
                  grid.Invalidate();
                  zarnPumpMessages();
                  rowsAfter = grid.GetCount();
                  lines(d, L"ok\n");
                },
                true),
            IDOK);
  EXPECT_TRUE(gone);
  EXPECT_EQ(rowsAfter, rowsBefore);
  EXPECT_EQ(record.publishType, PublishManager::kPublishDWF);
}

// The first pass opens the settings and presses OK with nothing changed, so values that no item
// stands for must survive. The second pass changes two rows and ends with Enter.
TEST_F(PublishOptionsDialog, AutomaticSettingsReadAndWriteTheirRows) {
  ScopedLanguage english("en");
  AutoPublishManager record;
  // Differs from the standard folder name only in letter case, so it is shown as a folder of its
  // own, item 2.
  record.outputFolder = L".\\dwfandpdf";
  record.passwordProtection = 1;
  record.promptForPassword = 0;
  // A value outside the list falls back to item 0, and OK then stores the 0: the one field this
  // pass is expected to change.
  record.publishTime = 9;  // no such time: "Save"
  record.publishLayouts = 2;
  record.publishType = PublishManager::kPublishPDF;
  int location = -1, protection = 0, time = -1, include = -1, format = -1;
  CString folder, title;
  CKvAutoPublishOptionDialog dialog(nullptr, printdesk::getPrintdeskresHandle(), &record);
  zarnQueueModalHandler([&](CDialog& live) {
    // The handler gets a plain dialog; the cast is right because this settings dialog is the next
    // one to open.
    auto& d = static_cast<CKvAutoPublishOptionDialog&>(live);
    location = d.comboRow(CKvPublishOptionDialog::kLocation)->getCurSel();
    folder = shown(d, CKvPublishOptionDialog::kFolder);
    protection = d.comboRow(CKvPublishOptionDialog::kProtection)->getCurSel();
    format = d.comboRow(CKvPublishOptionDialog::kFileFormat)->getCurSel();
    time = d.m_publishOnCombo->getCurSel();
    include = d.m_includeCombo->getCurSel();
    CString text;
    d.GetWindowText(text);
    title = text;
    lines(d, L"ok\n");
  });
  {
    printdesk::ResourceHandleGuard resources;
    ASSERT_EQ(dialog.DoModal(), IDOK);
  }
  EXPECT_EQ(title, CString(L"Auto Publish Settings"));
  EXPECT_EQ(location, 2);
  EXPECT_EQ(folder, CString(L".\\dwfandpdf"));
  // The selection of -1 must not be written back, which is why protection is still 1 and prompting
  // still 0 after OK.
  EXPECT_EQ(protection, -1) << "a password given in advance has no item here";
  EXPECT_EQ(format, 2);
  EXPECT_EQ(time, 0);
  EXPECT_EQ(include, 2);
  EXPECT_EQ(record.outputFolder, CString(L".\\dwfandpdf"));
  EXPECT_EQ(record.passwordProtection, 1);
  EXPECT_EQ(record.promptForPassword, 0);
  EXPECT_EQ(record.publishTime, 0);
  EXPECT_EQ(record.publishLayouts, 2);
  EXPECT_EQ(record.publishType, PublishManager::kPublishPDF);

  // The drawing folder chosen, then Enter in the grid: OK with what is shown.
  CKvAutoPublishOptionDialog second(nullptr, printdesk::getPrintdeskresHandle(), &record);
  // The second dialog works on the same record, now holding what the first one wrote; location 0
  // gives ".\" and protection 0 turns it off.
  zarnQueueModalHandler([&](CDialog& live) {
    auto& d = static_cast<CKvAutoPublishOptionDialog&>(live);
    choose(d, CKvPublishOptionDialog::kLocation, 0);
    choose(d, CKvPublishOptionDialog::kProtection, 0);
    // Enter reaches the grid while a row has the focus, so the choice just made has to be in the
    // record when the dialog ends.
    zarnPressKey(VK_RETURN, d.grid().m_hWnd);
    zarnPumpMessages();
  });
  {
    printdesk::ResourceHandleGuard resources;
    ASSERT_EQ(second.DoModal(), IDOK);
  }
  EXPECT_EQ(record.outputFolder, CString(L".\\"));
  EXPECT_EQ(record.passwordProtection, 0);
}


// The preset manager over a manager with the user's presets "Mine" and "Other".
class PublishPrecisionPresets : public PublishOptions {
 protected:
  // The base class removes the presets file first, so loading brings no user presets and "Mine"
  // and "Other" are the ones each test starts with.
  void SetUp() override {
    PublishOptions::SetUp();
    manager.loadPrecision();
    for (const wchar_t* name : {L"Mine", L"Other"}) {
      auto* preset = new CKvDWFPrecision;
      preset->name = name;
      // The key name is set along with the name; a later test checks that the two stay the same
      // when a rename is refused.
      preset->keyName = name;
      manager.addPrecision(preset);
    }
  }
  // Runs the preset dialog on the shared manager. The current preset is read before the dialog
  // goes out of scope; the pointer stays usable afterwards because the presets belong to the
  // fixture's manager.
  INT_PTR runManager(const std::wstring& script, CKvDWFPrecision* current = nullptr) {
    CKvPrecisionDialog dialog(nullptr, printdesk::getPrintdeskresHandle(), &manager, current);
    const INT_PTR result = runLines(dialog, script);
    shownCurrent = dialog.currentPreset();
    return result;
  }
  // Looks the preset up by name each time, so it would return null after a rename. Tests that try
  // to rename keep the pointer from before.
  CKvDWFPrecision* mine() const { return manager.findUserDefinePrecision(L"Mine"); }
  // The texts in the order the boxes appeared, so a test can compare the whole list and catch an
  // unexpected extra message.
  std::vector<std::wstring> messageTexts() const {
    std::vector<std::wstring> texts;
    for (const auto& box : zarnMessageBoxRecords()) texts.push_back(box.text);
    return texts;
  }

  CKvDwfPrecisionManager manager;
  CKvDWFPrecision* shownCurrent = nullptr;
};

// A refused resolution is replaced by 200 and not by the value it had. The upper limit belongs to
// the range: 100100000 is stored, 100100001 is refused.
TEST_F(PublishPrecisionPresets, ResolutionsMustBeWholeNumbersInRange) {
  const struct {
    const wchar_t* typed;
    const wchar_t* message;  // null: accepted
    int stored;
  } cases[] = {{L"1a0", L"请输入一个整数。 ", 200},
               {L"100100001", L"请输入一个 150 到 100,100,000 之间的整数。 ", 200},
               {L"100100000", nullptr, 100100000}};
  for (const auto& c : cases) {
    zarnClearMessageBoxRecords();
    // Starts from 300, which is neither 200 nor a typed value, so the stored result shows that the
    // dialog wrote the field.
    mine()->gradientResolution = 300;
    zarnClearScriptLines();
    // A refused value is answered in its message box; OK is pressed again.
    const std::wstring presses = c.message ? L"ok\nok\nok\n" : L"ok\n";
    const INT_PTR result = runManager(std::wstring(L"tree 830 Mine\ntype 837 ") + c.typed + L"\n" + presses);
    // Script lines that left a report fail the test, so a script that missed its control cannot
    // pass unnoticed.
    for (const auto& report : zarnScriptLineReports()) ADD_FAILURE() << zarnToUtf8(report);
    ASSERT_EQ(result, IDOK) << c.typed;
    const auto texts = messageTexts();
    if (c.message) {
      ASSERT_EQ(texts.size(), 1u) << c.typed;
      EXPECT_EQ(texts[0], c.message);
    } else {
      EXPECT_TRUE(texts.empty()) << c.typed;
    }
    EXPECT_EQ(mine()->gradientResolution, c.stored) << c.typed;
  }
}

// Names are compared without regard to letter case, so "OTHER" collides with "Other". The rename
// is dropped and the dialog can still be cancelled.
TEST_F(PublishPrecisionPresets, AnotherPresetsNameInOtherCaseIsRefused) {
  CKvDWFPrecision* preset = mine();
  EXPECT_EQ(runManager(L"tree 830 Mine\ntype 839 OTHER\nok\ncancel\n"), IDCANCEL);
  const auto texts = messageTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], L"相同的预设名称已在使用。\n\n您需要输入其他名称。");
  EXPECT_EQ(preset->name, OdString(L"Mine"));
}

TEST_F(PublishPrecisionPresets, PresetsAddedAreSavedAlsoOnCancelAndFeetStayFeet) {
  // A new preset (named in the small dialog), then Cancel.
  EXPECT_EQ(runManager(L"click 834\ntype 828 Fresh\nok\ncancel\n"), IDCANCEL);
  // A second manager reads the file again, so the checks see what was saved and not what the first
  // manager still has in memory.
  CKvDwfPrecisionManager reread;
  ASSERT_EQ(reread.loadPrecision(), 5100);
  const CKvDWFPrecision* fresh = reread.findUserDefinePrecision(L"Fresh");
  ASSERT_NE(fresh, nullptr);
  // Nobody typed these two values: they are what a newly added preset starts with.
  EXPECT_EQ(fresh->blackAndWhiteResolution, 400);
  EXPECT_DOUBLE_EQ(fresh->desiredPrecision, 0.1);

  // Feet on "Mine", made current; shown again when selected later.
  ASSERT_EQ(runManager(L"tree 830 Mine\npick 831 1\npick 846 1\nclick 833\nok\n"), IDOK);
  EXPECT_EQ(mine()->unit, CKvDWFPrecision::Unit_foot);
  EXPECT_EQ(shownCurrent, mine());
  int unitShown = -1;
  // The script comes in two parts because the unit has to be read between them, after "Mine" is
  // selected and before the dialog closes.
  zarnQueueModalHandler([&](CDialog& live) {
    zarnQueueScriptLines(L"tree 830 Mine\n");
    zarnDriveDialogFromScript(live);
    // Item 1 is the one picked for feet in the run before, so the unit list has to show it again
    // and not fall back to its first item.
    unitShown = static_cast<int>(live.GetDlgItem(CKvPrecisionDialog::kImperialUnitId)->SendMessage(CB_GETCURSEL));
    zarnQueueScriptLines(L"cancel\n");
    zarnDriveDialogFromScript(live);
  });
  CKvPrecisionDialog again(nullptr, printdesk::getPrintdeskresHandle(), &manager, mine());
  {
    printdesk::ResourceHandleGuard resources;
    again.DoModal();
  }
  EXPECT_EQ(unitShown, 1);
}

// The finest precisions the lists offer come back from the presets file as chosen.
TEST_F(PublishPrecisionPresets, TheFinestPrecisionsAreSavedWhole) {
  // Item n of the metric list is ten to the power of minus n, so 7 means 0.0000001; item 7 of the
  // other list is 1/128, or 0.0078125. Both need seven decimals, so text cut to six would not
  // bring them back.
  const struct {
    const wchar_t* script;
    double precision;
  } cases[] = {{L"tree 830 Mine\npick 859 7\nok\n", 0.0000001},
               {L"tree 830 Mine\npick 831 1\npick 850 7\nok\n", 1.0 / 128},
               {L"tree 830 Mine\npick 831 0\npick 859 3\nok\n", 0.001}};
  for (const auto& c : cases) {
    ASSERT_EQ(runManager(c.script), IDOK) << c.precision;
    // Checks memory first and the file after it, so a failure tells a wrong choice from a wrong
    // save.
    ASSERT_DOUBLE_EQ(mine()->desiredPrecision, c.precision);
    CKvDwfPrecisionManager reread;
    ASSERT_EQ(reread.loadPrecision(), 5100);
    const CKvDWFPrecision* saved = reread.findUserDefinePrecision(L"Mine");
    ASSERT_NE(saved, nullptr);
    EXPECT_DOUBLE_EQ(saved->desiredPrecision, c.precision);
  }
}

// A precision the lists do not hold (one read from a file) is kept when the
// preset is only looked at, and replaced when the user picks one.
TEST_F(PublishPrecisionPresets, APrecisionTheListsLackIsKeptUntilOneIsPicked) {
  // 0.002 lies between the list's 0.01 and 0.001, so no item can stand for it.
  mine()->desiredPrecision = 0.002;
  // Leaving a preset takes its fields over, so going to "Mine" and away again is the moment when
  // an unselected list could overwrite 0.002.
  ASSERT_EQ(runManager(L"tree 830 Other\ntree 830 Mine\ntree 830 Other\nok\n"), IDOK);
  EXPECT_DOUBLE_EQ(mine()->desiredPrecision, 0.002);
  ASSERT_EQ(runManager(L"tree 830 Mine\npick 859 2\nok\n"), IDOK);
  EXPECT_DOUBLE_EQ(mine()->desiredPrecision, 0.01);
}

TEST_F(PublishPrecisionPresets, ImportingADuplicateImportsNothing) {
  // The file holds one preset with a name in use and one new one. The clash stops the whole
  // import: "Third" is not added, and "Mine" does not get the description "again".
  const std::filesystem::path list = std::filesystem::path(zarnTestTempDir()) / "presets.dsd";
  {
    // The stream lives in a block of its own, so the file is flushed and closed before the dialog
    // reads it.
    std::ofstream out(list);
    out << "[DWF6ePlot]\nType=0\n[Precision:Mine]\nDescription=again\n[Precision:Third]\nUnitScale=inch\n";
  }
  const size_t before = manager.UserDefinePrecisions().size();
  // The line after the click answers the file dialog with the path; "ok" then closes the message,
  // and "cancel" the preset dialog.
  EXPECT_EQ(runManager(L"click 867\n" + windowsPath(list) + L"\nok\ncancel\n"), IDCANCEL);
  EXPECT_EQ(manager.UserDefinePrecisions().size(), before);
  const auto texts = messageTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], L"相同的预设名称已在使用。\n\n您需要输入其他名称。");
  EXPECT_EQ(mine()->description, OdString(L""));
}

// A file chosen for import that holds no preset is told so, whatever it is:
// a list without presets, an empty file, a binary file, a plot style table.
TEST_F(PublishPrecisionPresets, ImportingAFileWithoutPresetsSaysSo) {
  const struct {
    const char* name;
    // A string object and not a plain pointer, because the binary sample contains a zero byte. Its
    // length of 14 is given outright; otherwise the text would end after "PMPVER1.0".
    std::string bytes;
  } files[] = {
      {"sheets.dsd", "[DWF6Version]\nVer=1\n[DWF6Sheet:A]\nDWG=C:\\a.dwg\nLayout=Model\n"},
      {"empty.dsd", ""},
      {"binary.dsd", std::string("PMPVER1.0\0\x78\x9c\x01\x02", 14)},
      {"table.dsd", "Zarn plot style table 1\nkind=named\ndescription=\nlineweights=0\n"},
  };
  const size_t before = manager.UserDefinePrecisions().size();
  for (const auto& f : files) {
    // Names the file in any failure, since the checks in the loop are the same for each.
    SCOPED_TRACE(f.name);
    const std::filesystem::path list = std::filesystem::path(zarnTestTempDir()) / f.name;
    ASSERT_TRUE(zarnWriteFile(list.string(), f.bytes));
    // Cleared for each file, so the comparison below asks for exactly one message per import.
    zarnClearMessageBoxRecords();
    EXPECT_EQ(runManager(L"click 867\n" + windowsPath(list) + L"\nok\ncancel\n"), IDCANCEL);
    EXPECT_EQ(manager.UserDefinePrecisions().size(), before);
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"选定的 DSD 文件中未定义自定义精度预设。\n需要选择其他 DSD 文件。"});
    // The bytes are compared afterwards: trying to import a file must not alter it.
    EXPECT_EQ(zarnReadFile(list.string()), f.bytes);
  }
}

// A name left empty after its refusal, when the user goes on to another
// preset (its message answered), is no name: the preset keeps its own, in
// the tree and the presets file, and takes the other fields edited.
TEST_F(PublishPrecisionPresets, ANameLeftEmptyIsNotTakenWhenAnotherPresetIsSelected) {
  // Taken before the dialog runs, so the checks reach the same preset even if its name had been
  // changed.
  CKvDWFPrecision* preset = mine();
  // Selecting "Other" is what takes over the fields of "Mine": the description is accepted and the
  // empty name refused. The first "ok" closes that message, the second the dialog.
  ASSERT_EQ(runManager(L"tree 830 Mine\ntype 848 edited\ntype 839 \ntree 830 Other\nok\nok\n"), IDOK);
  for (const auto& report : zarnScriptLineReports()) ADD_FAILURE() << zarnToUtf8(report);
  EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"此名称的长度必须至少为一个字符"});
  EXPECT_EQ(preset->name, OdString(L"Mine"));
  EXPECT_EQ(preset->keyName, OdString(L"Mine"));
  EXPECT_EQ(preset->description, OdString(L"edited"));
  CKvDwfPrecisionManager reread;
  ASSERT_EQ(reread.loadPrecision(), 5100);
  ASSERT_NE(reread.findUserDefinePrecision(L"Mine"), nullptr);
  EXPECT_EQ(reread.findUserDefinePrecision(L"Mine")->description, OdString(L"edited"));
  // An empty name that slipped through would be in the file as a preset without a name.
  EXPECT_EQ(reread.findUserDefinePrecision(L""), nullptr);
  // The tree still names it: it is found there again.
  zarnClearMessageBoxRecords();
  // The tree line finds its item by text, so it leaves a report, and fails below, if the tree had
  // lost the name.
  ASSERT_EQ(runManager(L"tree 830 Mine\nok\n"), IDOK);
  for (const auto& report : zarnScriptLineReports()) ADD_FAILURE() << zarnToUtf8(report);
}


// A resolution refused as another preset is clicked keeps the tree on the
// preset its fields show: the fields are not taken for the one clicked.
TEST_F(PublishPrecisionPresets, ARefusedResolutionKeepsTheTreeOnThePresetShown) {
  // Both presets get descriptions of their own and "Other" a resolution of 600, so that fields
  // stored into the wrong preset would show.
  mine()->description = L"mine's";
  CKvDWFPrecision* other = manager.findUserDefinePrecision(L"Other");
  other->description = L"other's";
  other->gradientResolution = 600;
  std::wstring selected, name, resolution;
  // The state has to be read while the dialog is open, after the refusal is answered and before
  // OK, so the handler runs the script in two parts.
  zarnQueueModalHandler([&](CDialog& live) {
    zarnQueueScriptLines(L"tree 830 Mine\ntype 837 abc\ntree 830 Other\nok\n");
    zarnDriveDialogFromScript(live);
    CWnd* tree = live.GetDlgItem(CKvPrecisionDialog::kTreeId);
    // The caret item is the tree's selected one. It is asked for by message because only the plain
    // window is at hand here.
    const auto item = reinterpret_cast<HTREEITEM>(tree->SendMessage(TVM_GETNEXTITEM, TVGN_CARET, 0));
    wchar_t text[64] = {};
    TVITEMW query{};
    query.mask = TVIF_TEXT | TVIF_HANDLE;
    // The caller supplies the item, the buffer and its size; without the buffer the control would
    // have nowhere to write the text.
    query.hItem = item;
    query.pszText = text;
    query.cchTextMax = 64;
    tree->SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
    selected = text;
    CString value;
    live.GetDlgItemText(CKvPrecisionDialog::kNameId, value);
    name = value.GetString();
    live.GetDlgItemText(CKvPrecisionDialog::kGradientId, value);
    resolution = value.GetString();
    // OK takes the fields over once more. They must go to "Mine", which gets 200 in place of
    // "abc", while "Other" keeps its 600.
    zarnQueueScriptLines(L"ok\n");
    zarnDriveDialogFromScript(live);
  });
  CKvPrecisionDialog dialog(nullptr, printdesk::getPrintdeskresHandle(), &manager, nullptr);
  {
    printdesk::ResourceHandleGuard resources;
    ASSERT_EQ(dialog.DoModal(), IDOK);
  }
  for (const auto& report : zarnScriptLineReports()) ADD_FAILURE() << zarnToUtf8(report);
  EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"请输入一个整数。 "});
  EXPECT_EQ(selected, L"Mine");
  EXPECT_EQ(name, L"Mine");
  EXPECT_EQ(resolution, L"200");
  EXPECT_EQ(other->description, OdString(L"other's"));
  EXPECT_EQ(other->gradientResolution, 600);
  EXPECT_EQ(mine()->description, OdString(L"mine's"));
  EXPECT_EQ(mine()->gradientResolution, 200);
}


// The quick options on a record, with a handler acting in it.
class PublishQuickOptions : public PublishOptionsDialog {
 protected:
  using QuickAct = std::function<void(CKvQuickPublishOptionDialog&)>;
  // The counterpart of run() for the quick dialog, so that the handler gets the type with the
  // precision cell; the handler is again queued before the blocking DoModal.
  INT_PTR runQuick(QuickPublishManager& record, const QuickAct& act) {
    printdesk::ResourceHandleGuard resources;
    CKvQuickPublishOptionDialog dialog(nullptr, printdesk::getPrintdeskresHandle(), &record);
    zarnQueueModalHandler([&](CDialog& live) { act(static_cast<CKvQuickPublishOptionDialog&>(live)); });
    return dialog.DoModal();
  }
  // The precision row is reached through its own cell and not through a Row value, so choose()
  // cannot find it. The steps are the same: find, focus, repaint, pick.
  static void choosePrecision(CKvQuickPublishOptionDialog& dialog, int index) {
    CPropListBox& grid = dialog.grid();
    for (int r = 0; r < grid.GetCount(); ++r) {
      CPropListItem* item = grid.getItem(r);
      if (!item || item->isRootItem() || item->getSubItem() != dialog.precisionCell()) continue;
      grid.setFocused(r, 1);
      grid.Invalidate();
      zarnPumpMessages();
      ASSERT_TRUE(zarnPick(dialog.precisionCell()->getComboBox().m_hWnd, index));
      zarnPumpMessages();
      return;
    }
    FAIL() << "no precision row";
  }
};

TEST_F(PublishQuickOptions, SingleSheetTypeIsShownGreyedAndTheNameDefaultsToTheDrawing) {
  // The drawing's name has two dots on purpose: the default output name ends at the first, giving
  // "Plan" and not "Plan.v2".
  kvDocManagerPtr()->curDocument()->setFileName(L"C:\\Work\\Plan.v2.dwg");
  QuickPublishManager record;
  record.pageType = PublishManager::kSingleSheet;
  // Loads the record from the open drawing before the dialog is shown.
  ASSERT_EQ(record.loadOpenDocPublishRecord(0, nullptr), 5100);
  CString type, naming, name;
  // Starts as editable, so the expected 0 has to come from the dialog.
  int typeEditable = 1;
  ASSERT_EQ(runQuick(record,
                     [&](CKvQuickPublishOptionDialog& d) {
                       type = shown(d, CKvPublishOptionDialog::kType);
                       typeEditable = d.rowCell(CKvPublishOptionDialog::kType)->isEnableEdit();
                       naming = shown(d, CKvPublishOptionDialog::kNaming);
                       name = shown(d, CKvPublishOptionDialog::kName);
                       lines(d, L"ok\n");
                     }),
            IDOK);
  EXPECT_EQ(type, CString(L"单页文件"));
  EXPECT_EQ(typeEditable, 0);
  EXPECT_EQ(naming, CString(L"N/A"));
  EXPECT_EQ(name, CString(L"N/A"));
  // The row showed "N/A", yet the record has the real default name, so the placeholder was not
  // stored.
  EXPECT_EQ(record.dwfName, CString(L"Plan"));
  EXPECT_EQ(record.currentPrecisionName, CString(L"无"));
  EXPECT_EQ(record.precisionIndex, 0);
}

// The first run stores a listed choice as index, name and preset together. The second goes through
// the manager command and has to come back with the new preset selected.
TEST_F(PublishQuickOptions, PrecisionChoicesAndThePresetManager) {
  QuickPublishManager record;
  int firstIndex = -1;
  ASSERT_EQ(runQuick(record,
                     [&](CKvQuickPublishOptionDialog& d) {
                       firstIndex = d.precisionCell()->getCurSel();
                       choosePrecision(d, 2);
                       lines(d, L"ok\n");
                     }),
            IDOK);
  EXPECT_EQ(firstIndex, 0);
  EXPECT_EQ(record.precisionIndex, 2);
  // The stored name has to agree with the name inside the stored preset, or the two would describe
  // different precisions.
  EXPECT_EQ(record.currentPrecisionName, CString(record.currentPrecision.name.c_str()));
  EXPECT_EQ(record.currentPrecision.unit, CKvDWFPrecision::Unit_inch);

  // The manager's command: a preset made there and made current is chosen after it closes.
  CString chosen;
  int count = 0;
  ASSERT_EQ(runQuick(record,
                     [&](CKvQuickPublishOptionDialog& d) {
                       // Queued before the pick, because choosing the command opens the preset
                       // manager and that dialog reads these lines. They add "Mine", make it
                       // current and close the manager.
                       zarnQueueScriptLines(L"click 834\ntype 828 Mine\nok\nclick 833\nok\n");
                       // The command is the last entry however many presets there are, so its
                       // index is worked out from the count.
                       choosePrecision(d, d.precisionCell()->getComboBox().GetCount() - 1);
                       // Read once the pick is over, when the manager has closed and the list has
                       // been filled again: none, three built-in presets, "Mine" at 4 and the
                       // command make 6.
                       chosen = d.precisionCell()->getCurText();
                       count = d.precisionCell()->getComboBox().GetCount();
                       lines(d, L"ok\n");
                     }),
            IDOK);
  EXPECT_EQ(chosen, CString(L"Mine"));
  EXPECT_EQ(count, 6);
  EXPECT_EQ(record.precisionIndex, 4);
  EXPECT_EQ(record.currentPrecisionName, CString(L"Mine"));
}

// Return is pressed while the precision row still has the focus, so the choice must already count
// and not be lost or reset as the dialog closes.
TEST_F(PublishQuickOptions, ReturnKeepsThePrecisionChosen) {
  QuickPublishManager record;
  ASSERT_EQ(runQuick(record,
                     [&](CKvQuickPublishOptionDialog& d) {
                       choosePrecision(d, 3);
                       zarnPressKey(VK_RETURN, d.grid().m_hWnd);
                       zarnPumpMessages();
                     }),
            IDOK);
  EXPECT_EQ(record.precisionIndex, 3);
  EXPECT_EQ(record.currentPrecisionName, CString(record.currentPrecision.name.c_str()));
  EXPECT_EQ(record.currentPrecision.unit, CKvDWFPrecision::Unit_inch);
}


// Unlike the grid cell's list, this combo puts separators around the presets, so a built-in preset
// sits one place lower than it does there. The separators can be passed over but must not stay
// selected.
TEST_F(PublishCells, PrecisionComboSkipsItsSeparators) {
  CKvDwfPrecisionManager manager;
  CKvUiPrecisionComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           CRect(10, 220, 200, 400), &parent, 1100));
  combo.fill(manager);
  ASSERT_EQ(combo.GetCount(), 7);
  // By kind: 0 is no precision, 2 a separator, 1 a preset and 3 the manager command. Without user
  // presets that makes seven entries, with separators at 1 and 5.
  const int kinds[] = {0, 2, 1, 1, 1, 2, 3};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(combo.entryAt(i)->kind, kinds[i]) << i;

  CKvDWFPrecision stranger;
  combo.select(&manager.civilEngineering);
  EXPECT_EQ(combo.GetCurSel(), 4);
  // A preset that is not in the list moves the selection from 4 to 0, with no current preset.
  combo.select(&stranger);
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_EQ(combo.currentPreset(), nullptr);

  // A wheel turn that leaves the separator selected moves on in its direction.
  const struct {
    // The sign is the direction: a negative turn goes down the list, from the separator at 5 to 6,
    // and a positive one goes up to 4.
    short delta;
    int after;
  } turns[] = {{-120, 6}, {120, 4}};
  for (const auto& turn : turns) {
    // Put back on the separator for each turn, so both directions start from the same place.
    combo.SetCurSel(5);
    // The wheel distance travels in the upper half of the parameter, so the signed value is packed
    // as a 16-bit word.
    combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(turn.delta)), 0);
    EXPECT_EQ(combo.GetCurSel(), turn.after) << turn.delta;
  }
  // Closed on a separator: the current preset's item again.
  combo.select(&manager.architecture);
  // Setting the selection by program sends no notification, so the combo still takes architecture,
  // at 3, as its current preset while the separator at 1 is showing.
  combo.SetCurSel(1);
  // The notification is sent to the parent, as a real drop-down does on closing; the combo has to
  // get it from there.
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(1100, CBN_CLOSEUP), reinterpret_cast<LPARAM>(combo.m_hWnd));
  EXPECT_EQ(combo.GetCurSel(), 3);

  CComboBox empty;
  ASSERT_TRUE(empty.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 50, 80), &parent, 1101));
  // With no items there is nothing to select, so the result is CB_ERR and not 0. Once filled, the
  // value 7 finds the second item, and the unknown 99 falls back to the first.
  selectComboByItemData(empty, 7);
  EXPECT_EQ(empty.GetCurSel(), CB_ERR);
  empty.SetItemData(empty.AddString(L"a"), 3);
  empty.SetItemData(empty.AddString(L"b"), 7);
  selectComboByItemData(empty, 7);
  EXPECT_EQ(empty.GetCurSel(), 1);
  selectComboByItemData(empty, 99);
  EXPECT_EQ(empty.GetCurSel(), 0);
}

}  // namespace
