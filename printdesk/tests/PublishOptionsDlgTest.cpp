// The publish option dialogs driven headlessly as a person would: the
// password confirmation, the option grid and the precision presets.
#include "PrintdeskTestSupport.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/publish/PublishOptionCells.h"
#include "printdesk/publish/PublishPasswordDlg.h"

#include <printcore/publish/DwfPrecision.h>

#include <mfc/Headless.h>
#include <mfc/UserInput.h>

#include <testing/TestLanguage.h>

namespace {

class PublishOptions : public PrintdeskTest {
 protected:
  // Runs a dialog on the lines; its result.
  template <class Dialog>
  static INT_PTR runLines(Dialog& dialog, const std::wstring& lines) {
    printdesk::ResourceHandleGuard resources;
    zarnEditorInput().clear();
    zarnEditorInput().queue(lines.c_str());
    const INT_PTR result = dialog.DoModal();
    zarnEditorInput().clear();
    return result;
  }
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
  std::wstring title, label, caution, first;
  bool firstEnabled = false;

 protected:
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
    firstEnabled = GetDlgItem(kPasswordId)->IsWindowEnabled() != FALSE;
    return result;
  }
};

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
  const auto boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"The password confirmation did not match.");
  EXPECT_EQ(boxes[0].caption, L"Password Match");
}

TEST_F(PublishOptions, EmptyPasswordsAskWhetherToGoOn) {
  ScopedLanguage english("en");
  ShownPasswordDialog stays(nullptr, printdesk::getPrintdeskresHandle());
  // OK on the question keeps the dialog; the lines then run out, which cancels it.
  EXPECT_EQ(runLines(stays, L"ok\nok\n"), IDCANCEL);
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONINFORMATION));
  zarnClearMessageBoxRecords();

  ShownPasswordDialog cancelled(nullptr, printdesk::getPrintdeskresHandle());
  cancelled.password = L"";
  zarnQueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(runLines(cancelled, L"ok\ntype 21001 late\n"), IDCANCEL);
  EXPECT_TRUE(cancelled.password.IsEmpty());
  EXPECT_TRUE(cancelled.firstEnabled);
}

TEST_F(PublishOptions, PasswordTextsNameTheOutput) {
  ScopedLanguage english("en");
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
    EXPECT_NE(dialog.caution.find(std::wstring(c.word) + L" passwords are case sensitive."), std::wstring::npos);
  }
}

// A grid in a window of its own, with the cells' records.
class PublishCells : public PublishOptions {
 protected:
  void SetUp() override {
    PublishOptions::SetUp();
    ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    list = std::make_unique<CPropListBox>();
    ASSERT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                             CRect(10, 10, 310, 210), &parent, 1000));
  }
  void TearDown() override {
    list.reset();
    parent.DestroyWindow();
    zarnPumpMessages();
    for (_CKvDisplayProperty* record : records) delete record;
    PublishOptions::TearDown();
  }
  template <class Cell>
  Cell* bound(const OdGiVariant& value) {
    auto* record = new _CKvDisplayProperty;
    record->addValue(L"Row", value);
    records.push_back(record);
    auto* cell = new Cell(list.get());
    cell->setPropertyValueIndex(0);
    cell->setPropertyValue(record);
    return cell;
  }
  void group(const std::vector<CPropListSubItem*>& cells) {
    auto* head = new CPropListItem(1);
    OdArray<CPropListSubItem*> all;
    for (CPropListSubItem* c : cells) all.push_back(c);
    head->generateSubItem(L"Group", all);
    list->addItem(head);
    list->Invalidate();
    zarnPumpMessages();
  }
  static CString valueOf(const _CKvDisplayProperty* record) { return record->values[0]->asString().c_str(); }

  CWnd parent;
  std::unique_ptr<CPropListBox> list;
  std::vector<_CKvDisplayProperty*> records;
};

int changeCalls = 0;
CString valueAtChange;
_CKvDisplayProperty* watchedRecord = nullptr;
void countChange(void*) {
  ++changeCalls;
  valueAtChange = watchedRecord->values[0]->asString().c_str();
}

TEST_F(PublishCells, OnlyAUsersChangeCallsTheCallbackAfterTheValueIsTaken) {
  auto* combo = bound<CKvPublishOptionComboobx>(OdGiVariant(L""));
  for (const wchar_t* text : {L"Include", L"Exclude"}) combo->addString(text);
  changeCalls = 0;
  watchedRecord = records[0];
  combo->setChangeCallback(countChange, nullptr);
  combo->setCurSel(1);
  combo->setNotApplicable(false);
  group({combo});
  EXPECT_EQ(changeCalls, 0);
  EXPECT_EQ(valueOf(records[0]), CString(L"Exclude"));
  list->setFocused(1, 1);
  list->Invalidate();
  zarnPumpMessages();
  ASSERT_TRUE(zarnPick(combo->getComboBox().m_hWnd, 0));
  zarnPumpMessages();
  EXPECT_EQ(changeCalls, 1);
  EXPECT_EQ(valueAtChange, CString(L"Include"));

  combo->setNotApplicable(true);
  EXPECT_EQ(valueOf(records[0]), CString(L"N/A"));
  EXPECT_EQ(records[0]->notApplicable, 1);
  combo->setNotApplicable(true, false);
  EXPECT_EQ(valueOf(records[0]), CString(L"Include")) << "the selected text shown, greyed";
}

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

  zarnEditorInput().clear();
  zarnEditorInput().queue(L"cancel\n");
  EXPECT_EQ(folder->OnButton1Clk(), 0);
  EXPECT_EQ(valueOf(records[0]), CString(L"C:\\Out"));
  zarnEditorInput().queue(L"D:\\Published\n");
  EXPECT_EQ(folder->OnButton1Clk(), 1);
  EXPECT_EQ(valueOf(records[0]), CString(L"D:\\Published"));
  EXPECT_EQ(records[0]->newValues[0]->asString(), OdString(L"D:\\Published"));
  EXPECT_TRUE(zarnLastNavDialog().foldersOnly);
}

TEST_F(PublishCells, TextCellGetsItsTypedTextBackAndPasswordsAreMasked) {
  auto* name = bound<CKvPublishOptionEdit>(OdGiVariant(L"Old"));
  auto* password = bound<CKvPublishOptionPasswordEdit>(OdGiVariant(L"abc"));
  auto* empty = bound<CKvPublishOptionPasswordEdit>(OdGiVariant(L""));
  password->setMasked(true);
  empty->setMasked(true);
  group({name, password, empty});
  name->getEdit().SetWindowText(L"Typed");
  ASSERT_EQ(name->GetValue(), 1);
  name->setNotApplicable(true);
  EXPECT_EQ(valueOf(records[0]), CString(L"N/A"));
  name->setNotApplicable(false);
  EXPECT_EQ(valueOf(records[0]), CString(L"Typed"));
  EXPECT_EQ(name->getValueText(), CString(L"Typed"));

  EXPECT_EQ(password->getValueText(), CString(L"\x25CF\x25CF\x25CF"));
  EXPECT_TRUE(empty->getValueText().IsEmpty());
  EXPECT_EQ(password->getEdit().GetStyle() & ES_PASSWORD, static_cast<DWORD>(ES_PASSWORD));
}

TEST_F(PublishCells, PrecisionListEndsWithTheManagerCommand) {
  CKvDwfPrecisionManager manager;
  auto* mine = new CKvDWFPrecision;
  mine->name = L"Mine";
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
  cell->selectByIndex(4);
  EXPECT_EQ(cell->currentPreset(), mine);
  EXPECT_EQ(valueOf(records[0]), CString(L"Mine"));
  for (int index : {count - 1, 0, 99}) {
    cell->selectByIndex(4);
    cell->selectByIndex(index);
    EXPECT_EQ(cell->getCurSel(), 0) << index;
    EXPECT_EQ(cell->currentPreset(), nullptr) << index;
  }
  cell->selectPrecision(&manager.architecture);
  EXPECT_EQ(cell->currentIndex(), 2);
  CKvDWFPrecision stranger;
  cell->selectPrecision(&stranger);
  EXPECT_EQ(cell->currentIndex(), 0);
}

}  // namespace
