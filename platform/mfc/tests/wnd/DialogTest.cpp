// Dialogs from templates: loading, creation, modal runs answered by a
// script, the dialog keyboard, and data exchange both ways.
#include "WndTestSupport.h"

#include <testing/TestLanguage.h>
#include <win32/Module.h>

namespace {

// Fixture that points MFC's resource lookup at a DLL of test templates for the length of one test.
// Tests build a dialog either modeless with Create, or modal with a handler queued beforehand that
// plays the user inside DoModal. They then compare the dialog's members, its controls and the logs
// of modal runs and message boxes.
class DialogTest : public WindowTest {
 protected:
  // gtest calls this once before the first test of the suite, so the tests share one module
  // handle. A failed load shows up as null, which SetUp checks before each test.
  static void SetUpTestSuite() { resources = ::LoadLibraryW(L"mfcwndtestres.dll"); }
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_NE(resources, nullptr);
    // The old handle has to be saved before the swap; the other way round, TearDown would put the
    // test DLL back instead.
    previous = AfxGetResourceHandle();
    AfxSetResourceHandle(resources);
  }
  void TearDown() override {
    AfxSetResourceHandle(previous);
    WindowTest::TearDown();
  }
  static HMODULE resources;
  HINSTANCE previous = nullptr;
};

HMODULE DialogTest::resources = nullptr;

// Binds the controls of template 500 to members. The initial values matter: tests expect to find
// them in the controls after creation and unchanged in the members after a cancel.
class SettingsDialog : public CDialog {
 public:
  SettingsDialog() : CDialog(500) {}

  CString name = L"first";
  int count = 3;
  int enabled = 1;
  // Zero-based position in the radio group that starts at 1004, so 1 stands for button 1005 and 2
  // for 1006.
  int size = 1;
  int pick = 0;
  CString flavour = L"mint";
  int listIndex = 2;
  CEdit nameEdit;

  // The lists are filled before the base call because CDialog::OnInitDialog runs the exchange from
  // members to controls. With empty lists, index 0 for 1007 and index 2 for 1009 would have
  // nothing to select.
  BOOL OnInitDialog() override {
    for (const wchar_t* text : {L"red", L"green", L"blue"}) SendDlgItemMessage(1007, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    for (const wchar_t* text : {L"mint", L"lemon"}) SendDlgItemMessage(1008, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    for (const wchar_t* text : {L"x", L"y", L"z"}) SendDlgItemMessage(1009, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    return CDialog::OnInitDialog();
  }
  // Runs in both directions: members to controls on opening, controls to members on OK. A failed
  // conversion or check throws and ends the pass, so the order here decides which bad field is
  // reported first. Each DDV call must come straight after the DDX call for its control, since a
  // failure sends the focus to the control exchanged last.
  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1001, nameEdit);
    DDX_Text(pDX, 1001, name);
    // Toward the controls this sets the edit's typing limit; on the way back it checks the length.
    DDV_MaxChars(pDX, name, 10);
    DDX_Text(pDX, 1002, count);
    DDV_MinMaxInt(pDX, count, 1, 9);
    DDX_Check(pDX, 1003, enabled);
    DDX_Radio(pDX, 1004, size);
    DDX_CBIndex(pDX, 1007, pick);
    // Exchanges text rather than an index, so a flavour outside the list can come back too.
    DDX_CBString(pDX, 1008, flavour);
    DDX_LBIndex(pDX, 1009, listIndex);
  }
};

TEST_F(DialogTest, TemplatesAreFoundByModuleAndThroughTheResourceChain) {
  const ZarnDialogTemplate* settings = zarnFindDialogTemplate(resources, 500);
  ASSERT_NE(settings, nullptr);
  EXPECT_STREQ(settings->caption, L"Settings");
  EXPECT_EQ(zarnFindDialogTemplate(resources, 599), nullptr);
  // A null module means a search that starts from the current resource handle. It must reach the
  // very same template, and once the handle is switched back the same call finds nothing.
  EXPECT_EQ(zarnFindDialogTemplate(nullptr, 500), settings);
  AfxSetResourceHandle(previous);
  EXPECT_EQ(zarnFindDialogTemplate(nullptr, 500), nullptr);
}

TEST_F(DialogTest, ModelessDialogIsBuiltFromItsTemplate) {
  SettingsDialog dialog;
  ASSERT_TRUE(dialog.Create(500));
  CString caption;
  dialog.GetWindowText(caption);
  EXPECT_EQ(caption, L"Settings");
  CRect client;
  dialog.GetClientRect(&client);
  // The sizes fit a font of 6 by 13 pixels: 212 * 6 / 4 = 318 and 160 * 13 / 8 = 260. Another
  // dialog font would change both.
  EXPECT_EQ(client, CRect(0, 0, 318, 260));  // 212 x 160 dialog units

  CWnd* edit = dialog.GetDlgItem(1001);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit, &dialog.nameEdit);  // DDX_Control took it over
  CRect rect;
  edit->GetWindowRect(&rect);
  dialog.ScreenToClient(&rect);
  // In the same units the left edge 75 is 50 * 6 / 4 and the right edge 225 is 150 * 6 / 4.
  // Vertical positions are rounded to whole pixels.
  EXPECT_EQ(rect, CRect(75, 8, 225, 31));
  wchar_t className[32];
  ::GetClassNameW(dialog.GetDlgItem(1007)->m_hWnd, className, 32);
  EXPECT_STREQ(className, L"ComboBox");
  EXPECT_NE(edit->GetFont(), nullptr);
  EXPECT_EQ(::GetFocus(), edit->m_hWnd);  // the first tab stop
  // DM_GETDEFID carries a flag in the high word, so only the low word is the button's id.
  EXPECT_EQ(LOWORD(dialog.GetDefID()), IDOK);

  // The members went into the controls.
  ZarnDialogDriver driver(dialog);
  EXPECT_EQ(driver.text(1001), L"first");
  EXPECT_EQ(driver.text(1002), L"3");
  EXPECT_EQ(driver.checkState(1003), static_cast<UINT>(BST_CHECKED));
  // The member size is 1, and 1004 + 1 = 1005.
  EXPECT_EQ(driver.checkState(1005), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(driver.text(1008), L"mint");
  EXPECT_EQ(driver.selection(1009), 2);
  dialog.DestroyWindow();
}

TEST_F(DialogTest, ScriptedUserFillsTheDialogAndPressesOk) {
  SettingsDialog dialog;
  // The handler has to be queued first, because DoModal returns only after the dialog has ended.
  // The handler runs inside that call, and its ok() triggers the exchange back into the members.
  zarnQueueModalHandler([](CDialog& d) {
    ZarnDialogDriver user(d);
    EXPECT_TRUE(user.type(1001, L"second"));
    EXPECT_TRUE(user.type(1002, L"7"));
    EXPECT_TRUE(user.check(1003, BST_UNCHECKED));
    EXPECT_TRUE(user.click(1006));
    EXPECT_TRUE(user.pick(1007, 2));
    // Not one of the two strings added to the list, so this shows that free text reaches flavour.
    EXPECT_TRUE(user.type(1008, L"cherry"));
    EXPECT_TRUE(user.pick(1009, 0));
    EXPECT_TRUE(user.ok());
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Only the window is gone after the run; the C++ object stays, which is why its members can
  // still be read.
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  EXPECT_EQ(dialog.name, L"second");
  EXPECT_EQ(dialog.count, 7);
  EXPECT_EQ(dialog.enabled, 0);
  EXPECT_EQ(dialog.size, 2);
  EXPECT_EQ(dialog.pick, 2);
  EXPECT_EQ(dialog.flavour, L"cherry");
  EXPECT_EQ(dialog.listIndex, 0);
  const auto records = zarnModalRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].templateId, 500u);
  EXPECT_EQ(records[0].caption, L"Settings");
  EXPECT_EQ(records[0].result, IDOK);
  EXPECT_TRUE(records[0].answered);
}

// Cancelling skips the exchange back to the members, so the typed text is lost with the window.
TEST_F(DialogTest, CancelLeavesTheMembersAlone) {
  SettingsDialog dialog;
  zarnQueueModalHandler([](CDialog& d) {
    ZarnDialogDriver user(d);
    user.type(1001, L"changed");
    user.cancel();
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.name, L"first");
}

// A modal run must not hang a test. With no handler, or with one that returns without ending the
// dialog, DoModal gives IDCANCEL. The answered flag records whether a handler ran, not whether it
// closed the dialog.
TEST_F(DialogTest, UnansweredOrLeftOpenDialogsCloseAsCancelled) {
  SettingsDialog unanswered;
  EXPECT_EQ(unanswered.DoModal(), IDCANCEL);
  SettingsDialog leftOpen;
  zarnQueueModalHandler([](CDialog& d) { ZarnDialogDriver(d).type(1001, L"ignored"); });
  EXPECT_EQ(leftOpen.DoModal(), IDCANCEL);
  EXPECT_EQ(leftOpen.name, L"first");
  const auto records = zarnModalRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_FALSE(records[0].answered);
  EXPECT_TRUE(records[1].answered);
}

// A queued handler serves one dialog and goes before the standing one. The first run therefore
// returns 7, the second falls through to 42, and seen stops at 1.
TEST_F(DialogTest, StandingHandlerAnswersEveryDialogTheQueueDoesNot) {
  int seen = 0;
  zarnSetModalHandler([&](CDialog& d) {
    ++seen;
    d.EndDialog(42);
  });
  zarnQueueModalHandler([](CDialog& d) { d.EndDialog(7); });
  SettingsDialog first;
  SettingsDialog second;
  EXPECT_EQ(first.DoModal(), 7);
  EXPECT_EQ(second.DoModal(), 42);
  EXPECT_EQ(seen, 1);
}

// A dialog that cannot be created makes DoModal return -1 and Create return FALSE, and it leaves
// no entry in the modal log.
TEST_F(DialogTest, TemplatesThatCannotBeMadeFail) {
  CDialog missing(599);
  EXPECT_EQ(missing.DoModal(), -1);
  CDialog broken(502);
  EXPECT_EQ(broken.DoModal(), -1);
  EXPECT_FALSE(broken.Create(502));
  EXPECT_TRUE(zarnModalRecords().empty());
}

class EndsAtOnce : public CDialog {
 public:
  EndsAtOnce() : CDialog(503) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    EndDialog(IDRETRY);
    return TRUE;
  }
};

// The handler gets its turn only after OnInitDialog, and only if the dialog is still running. The
// result given to EndDialog there becomes the result of DoModal.
TEST_F(DialogTest, EndingInOnInitDialogSkipsTheHandler) {
  bool called = false;
  zarnSetModalHandler([&](CDialog&) { called = true; });
  EndsAtOnce dialog;
  EXPECT_EQ(dialog.DoModal(), IDRETRY);
  EXPECT_FALSE(called);
}

TEST_F(DialogTest, EnterAndEscapeWorkThroughTheDialogKeyboard) {
  SettingsDialog ok;
  zarnQueueModalHandler([](CDialog& d) {
    ZarnDialogDriver user(d);
    user.type(1002, L"4");
    user.pressEnter();
  });
  EXPECT_EQ(ok.DoModal(), IDOK);
  EXPECT_EQ(ok.count, 4);
  SettingsDialog escape;
  zarnQueueModalHandler([](CDialog& d) { ZarnDialogDriver(d).pressEscape(); });
  EXPECT_EQ(escape.DoModal(), IDCANCEL);
}

// Goes from 1001 to 1002 by a Tab key press, on to 1003 by NextDlgCtrl and back to 1002 by
// PrevDlgCtrl, so the keyboard and the direct calls must agree on the tab order.
TEST_F(DialogTest, TabMovesTheFocusAlongTheTabStops) {
  SettingsDialog dialog;
  ASSERT_TRUE(dialog.Create(500));
  dialog.ShowWindow(SW_SHOW);
  EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(1001)->m_hWnd);
  zarnPressKey(VK_TAB);
  EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(1002)->m_hWnd);
  dialog.NextDlgCtrl();
  EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(1003)->m_hWnd);
  dialog.PrevDlgCtrl();
  EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(1002)->m_hWnd);
  dialog.DestroyWindow();
}

// A refused OK shows a message, returns the focus to the bad control and leaves the dialog
// running, so one handler can try several values. "abc" is no integer, 12 is outside 1 to 9, and 5
// passes.
TEST_F(DialogTest, BadValuesAreToldAndKeepTheDialogOpen) {
  SettingsDialog dialog;
  std::vector<std::wstring> focusAfterFailure;
  zarnQueueModalHandler([&](CDialog& d) {
    ZarnDialogDriver user(d);
    user.type(1002, L"abc");
    user.ok();
    EXPECT_TRUE(::IsWindow(d.m_hWnd));
    EXPECT_EQ(::GetFocus(), d.GetDlgItem(1002)->m_hWnd);
    user.type(1002, L"12");
    user.ok();
    user.type(1002, L"5");
    // DDV_MaxChars limited the edit when the dialog opened; a program's text is not limited.
    user.type(1001, L"much too long a name");
    EXPECT_EQ(user.text(1001), L"much too l");
    // Typing is cut at 10 characters, so setting the text directly is what brings 20 characters to
    // the length check and produces the third message.
    d.SetDlgItemText(1001, L"much too long a name");
    user.ok();
    user.type(1001, L"fine");
    user.ok();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.count, 5);
  EXPECT_EQ(dialog.name, L"fine");
  const auto boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, L"Please enter an integer.");
  EXPECT_EQ(boxes[1].text, L"Please enter an integer between 1 and 9.");
  EXPECT_EQ(boxes[2].text, L"Please enter no more than 10 characters.");
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
}

TEST_F(DialogTest, TheOwnerIsDisabledWhileTheDialogRuns) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
  CDialog dialog(503, &owner);
  // Starts as true so that a handler that did not run would fail the test. The state has to be
  // sampled inside the run, as the owner is enabled again by the time DoModal returns.
  bool ownerEnabledDuringRun = true;
  zarnQueueModalHandler([&](CDialog& d) {
    ownerEnabledDuringRun = owner.IsWindowEnabled() != FALSE;
    EXPECT_EQ(d.GetOwner(), &owner);
    d.EndDialog(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(ownerEnabledDuringRun);
  EXPECT_TRUE(owner.IsWindowEnabled());
  owner.DestroyWindow();
}

// Numbers in edits, both ways, as MFC writes and reads them.
class NumbersDialog : public CDialog {
 public:
  NumbersDialog() : CDialog(500) {}
  double scale = 0.1;
  float ratio = 2.5f;
  UINT positive = 7;
  // Only the first edit has a range, which is why -1 is accepted in 1002 while 11 is refused in
  // 1001.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 1001, scale);
    DDV_MinMaxDouble(pDX, scale, 0.0, 10.0);
    DDX_Text(pDX, 1002, ratio);
  }
};

TEST_F(DialogTest, FloatingPointRoundTrips) {
  NumbersDialog dialog;
  ASSERT_TRUE(dialog.Create(500));
  dialog.ShowWindow(SW_SHOW);
  ZarnDialogDriver user(dialog);
  // The text is written with limited precision, so the binary value nearest to 0.1 does not appear
  // as a long row of digits.
  EXPECT_EQ(user.text(1001), L"0.1");
  EXPECT_EQ(user.text(1002), L"2.5");
  // Surrounding blanks and an exponent are accepted on reading: this becomes 2.25.
  user.type(1001, L"  2.25e0 ");
  user.type(1002, L"-1");
  EXPECT_TRUE(dialog.UpdateData(TRUE));
  EXPECT_DOUBLE_EQ(dialog.scale, 2.25);
  EXPECT_FLOAT_EQ(dialog.ratio, -1.0f);
  user.type(1001, L"11");
  EXPECT_FALSE(dialog.UpdateData(TRUE));
  // 11 was a number out of range; a decimal comma fails earlier, in the conversion, and so gets
  // the other message.
  user.type(1001, L"1,5");
  EXPECT_FALSE(dialog.UpdateData(TRUE));
  const auto boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, L"Please enter a number between 0 and 10.");
  EXPECT_EQ(boxes[1].text, L"Please enter a number.");
  dialog.DestroyWindow();
}

// The refusals are MFC's words in the user's language.
TEST_F(DialogTest, BadValuesAreToldInTheUsersLanguage) {
  ScopedLanguage chinese("zh-CN");
  SettingsDialog dialog;
  zarnQueueModalHandler([&](CDialog& d) {
    ZarnDialogDriver user(d);
    // The third count is valid, so its ok() already ends the run with IDOK. The window lives until
    // the handler returns, so the steps after the loop still work on it and can add the message
    // about the length.
    for (const wchar_t* count : {L"abc", L"12", L"5"}) {
      user.type(1002, count);
      user.ok();
    }
    d.SetDlgItemText(1001, L"much too long a name");
    user.ok();
    user.type(1001, L"fine");
    user.ok();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  std::vector<std::wstring> told;
  for (const auto& box : zarnMessageBoxRecords())
    told.push_back(box.text);
  const std::vector<std::wstring> expected = {L"请输入一个整数。", L"请输入一个介于 1 和 9 之间的整数。",
                                              L"请输入不超过 10 个字符。"};
  EXPECT_EQ(told, expected);

  NumbersDialog numbers;
  ASSERT_TRUE(numbers.Create(500));
  numbers.ShowWindow(SW_SHOW);
  ZarnDialogDriver user(numbers);
  for (const wchar_t* scale : {L"11", L"1,5"}) {
    user.type(1001, scale);
    EXPECT_FALSE(numbers.UpdateData(TRUE));
  }
  const auto boxes = zarnMessageBoxRecords();
  // The log runs on through the test: three messages from the first dialog, then these two at
  // indexes 3 and 4.
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[3].text, L"请输入一个介于 0 和 10 之间的数字。");
  EXPECT_EQ(boxes[4].text, L"请输入一个数字。");
  numbers.DestroyWindow();
}

}  // namespace
