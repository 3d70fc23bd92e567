// The publish option dialogs driven headlessly as a person would: the
// password confirmation, the option grid and the precision presets.
#include "PrintdeskTestSupport.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/publish/PublishPasswordDlg.h"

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

}  // namespace
